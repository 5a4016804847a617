#!/usr/bin/env bash
# Reads each built manual page with man, as a user would, under no locale (LANG=, ASCII output)
# and under C.UTF-8: troff must not warn in either, the UTF-8 reading must show every Cyrillic
# word of the page, and the ASCII reading must keep each of those words as Latin letters in the
# same place rather than drop it.
#   check-man-pages.sh PAGE.gz...
set -euo pipefail
command -v man >/dev/null || { echo "FAIL: man is missing: run scripts/bootstrap --test" >&2; exit 1; }
out=$(mktemp -d "${TMPDIR:-/tmp}/zarn-man.XXXXXX")
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for page in "$@"; do
  name=$(basename "$page" .gz)
  for locale in none C.UTF-8; do
    lang=$locale
    [ "$locale" = none ] && lang=
    # One line per paragraph, so both readings can be compared line by line.
    env -i PATH="$PATH" HOME="$out" LANG="$lang" MANWIDTH=2000 MAN_KEEP_FORMATTING= \
      man -l "$page" >"$out/$name.$locale" 2>"$out/$name.$locale.err" || fail "$name: man -l failed under LANG=$lang"
    [ -s "$out/$name.$locale.err" ] && fail "$name under LANG=$lang: $(head -3 "$out/$name.$locale.err")"
  done
  # Perl is part of every Debian system. Each UTF-8 line with Cyrillic becomes a pattern in
  # which each Cyrillic word stands for a run of Latin letters; the ASCII reading must match.
  perl -CSD -e '
    my ($utf8, $ascii, $name) = @ARGV;
    open my $u, "<:encoding(UTF-8)", $utf8 or die; my @u = <$u>;
    open my $a, "<:encoding(UTF-8)", $ascii or die; my $a_text = join "", <$a>;
    my $bad = 0;
    if ($a_text =~ /([^\x00-\x7F])/) { print STDERR "FAIL: $name: non-ASCII text under LANG=\n"; $bad = 1 }
    my $words = 0;
    for my $line (@u) {
      next unless $line =~ /\p{Cyrillic}/;
      chomp $line;
      $words += () = $line =~ /\p{Cyrillic}+/g;
      my $pattern = join "", map { /\p{Cyrillic}/ ? "[A-Za-z\"\x27]+" : quotemeta } split /(\p{Cyrillic}+)/, $line;
      next if $a_text =~ /^$pattern$/m;
      print STDERR "FAIL: $name: under LANG= this line lost its Russian words: $line\n"; $bad = 1;
    }
    print "$name: $words Cyrillic words, transliterated under LANG=\n";
    exit $bad;
  ' "$out/$name.C.UTF-8" "$out/$name.none" "$name" || failures=$((failures + 1))
  # Every Cyrillic word of the source must reach the UTF-8 reading.
  while read -r word; do
    grep -qF -- "$word" "$out/$name.C.UTF-8" || fail "$name: \"$word\" missing under LANG=C.UTF-8"
  done < <(zcat "$page" | perl -CSD -ne 'print "$_\n" for /\p{Cyrillic}+/g' | sort -u)
done
((failures == 0)) || exit 1
echo "PASS: $# manual pages read cleanly under LANG= and LANG=C.UTF-8"
