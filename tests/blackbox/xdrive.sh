# Drives the real program from outside, as a user would, on a private Xvfb server.
# Sourced by the black-box test and by scripts/screenshots; needs bash, Xvfb, xdpyinfo, xdotool.
#
# Under a bare Xvfb there is no window manager: a top-level window sits at the position it asked
# for, without a frame, and gets the keyboard only when given it (windowfocus) or clicked.
# Every wait below is bounded polling; nothing relies on a fixed sleep alone.

XD_TIMEOUT=${XD_TIMEOUT:-20}   # seconds for any one wait
XD_SCALE=${XD_SCALE:-1}        # QT_SCALE_FACTOR the program runs with: designed px -> screen px
XD_XVFB_PID=
XD_APP_PID=
XD_WORK=                       # private folder for the server's and the program's files
XD_APP_ARGS=()                 # arguments xd_start_app gives the program

xd_fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$XD_WORK/app.log" "$XD_WORK/xvfb.log"; do
    if [ -n "$XD_WORK" ] && [ -s "$log" ]; then
      echo "-- last lines of ${log##*/}:" >&2
      tail -n 20 "$log" >&2
    fi
  done
  exit 1
}

xd_log() {
  echo "-- $*" >&2
}

# Polls "$@" every 50 ms until it succeeds; gives up after XD_TIMEOUT seconds.
xd_wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + XD_TIMEOUT))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      xd_fail "timed out after ${XD_TIMEOUT}s waiting for $what"
    fi
    sleep 0.05
  done
}

# Starts Xvfb on a display it picks itself (-displayfd: no race with other servers) and
# exports DISPLAY. $1 = screen size such as 1280x1024.
xd_start_x() {
  local size=${1:-1280x1024}
  local tool
  for tool in Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || xd_fail "$tool is missing: run scripts/bootstrap"
  done
  XD_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zarn-x.XXXXXX")
  local fdfile=$XD_WORK/display
  : >"$fdfile"
  # The server's socket file lives in /tmp/.X11-unix, which it would create where there is none
  # (a chroot, a container) and leave behind. There, it listens only on Linux's abstract socket
  # of the same name, which clients try first and which goes away with the server.
  local listen=(-nolisten tcp)
  [ -d /tmp/.X11-unix ] || listen+=(-nolisten unix)
  Xvfb -displayfd 3 -screen 0 "${size}x24" "${listen[@]}" -noreset 3>"$fdfile" \
    >"$XD_WORK/xvfb.log" 2>&1 &
  XD_XVFB_PID=$!
  xd_wait_for "Xvfb to announce its display" xd_xvfb_announced "$fdfile"
  export DISPLAY=":$(tr -dc '0-9' <"$fdfile")"
  xd_wait_for "Xvfb on $DISPLAY to answer" xdpyinfo >/dev/null 2>&1
  xd_log "Xvfb on $DISPLAY ($size)"
}

xd_xvfb_announced() {
  kill -0 "$XD_XVFB_PID" 2>/dev/null || xd_fail "Xvfb ended before it was ready"
  grep -q '[0-9]' "$1"
}

xd_stop_app() {
  if [ -n "$XD_APP_PID" ] && kill -0 "$XD_APP_PID" 2>/dev/null; then
    kill -KILL "$XD_APP_PID" 2>/dev/null || true
    wait "$XD_APP_PID" 2>/dev/null || true
  fi
  XD_APP_PID=
}

# Ends the program and the server this file started, and removes the private folder. Runs from
# an EXIT trap, where set -e still applies: every step tolerates failure.
xd_cleanup() {
  xd_stop_app
  if [ -n "$XD_XVFB_PID" ]; then
    kill -TERM "$XD_XVFB_PID" 2>/dev/null || true
    wait "$XD_XVFB_PID" 2>/dev/null || true
    XD_XVFB_PID=
  fi
  if [ -n "$XD_WORK" ]; then
    rm -rf "$XD_WORK" || true
    XD_WORK=
  fi
}

# Starts the program in folder $2 with environment assignments $3... ; program path is $1.
# The environment is that of a plain desktop session: the xcb platform, no platform theme (so
# the save dialog is Qt's own), and a home and configuration of its own inside XD_WORK.
xd_start_app() {
  local program=$1 dir=$2
  shift 2
  local home=$XD_WORK/home
  mkdir -p "$home/.config" "$home/runtime"
  chmod 700 "$home/runtime"
  (
    cd "$dir" || exit 1
    exec env -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
      -u GNOME_DESKTOP_SESSION_ID -u KDE_FULL_SESSION -u QT_SCALE_FACTOR -u QT_QPA_PLATFORM \
      QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic HOME="$home" \
      XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
      QT_SCALE_FACTOR="$XD_SCALE" "$@" "$program" "${XD_APP_ARGS[@]}"
  ) >>"$XD_WORK/app.log" 2>&1 &
  XD_APP_PID=$!
}

xd_app_running() {
  [ -n "$XD_APP_PID" ] && kill -0 "$XD_APP_PID" 2>/dev/null
}

# Ids of the visible top-level windows whose title is exactly $1. Titles are compared here and
# not by xdotool's --name, which does not match non-Latin titles.
xd_windows_named() {
  local id
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
    fi
  done
}

# A visible window titled $1 other than the ids in $2 (space separated); succeeds if one exists
# and stores it in XD_FOUND.
xd_find_window() {
  local id
  XD_FOUND=
  for id in $(xd_windows_named "$1"); do
    case " $2 " in *" $id "*) continue ;; esac
    XD_FOUND=$id
    return 0
  done
  return 1
}

# As xd_find_window, but a program that has ended fails the run at once.
xd_find_live_window() {
  xd_app_running || xd_fail "the program ended while waiting for window \"$1\""
  xd_find_window "$@"
}

# Waits for a visible window titled $1 (not one of the ids in $2), gives it the keyboard and
# leaves its id in XD_FOUND.
xd_wait_window() {
  xd_wait_for "window \"$1\"" xd_find_live_window "$1" "${2:-}"
  # --sync waits for the focus to arrive; bounded, so a lost event cannot hang the run.
  timeout 5 xdotool windowfocus --sync "$XD_FOUND" 2>/dev/null || true
}

xd_window_gone() {
  ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! xd_is_viewable "$1"
}

xd_is_viewable() {
  xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | grep -qx "$1"
}

xd_wait_window_gone() {
  xd_wait_for "window $1 to close" xd_window_gone "$1"
}

# Screen position of a window's client area (no frame without a window manager).
xd_origin() {
  local X Y WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}

# Clicks at (x, y) given in the window's designed client coordinates.
xd_click() {
  local wid=$1 x=$2 y=$3 ox oy
  read -r ox oy < <(xd_origin "$wid")
  timeout 5 xdotool mousemove --sync $((ox + x * XD_SCALE)) $((oy + y * XD_SCALE)) ||
    xd_fail "the pointer did not reach ($x, $y) of window $wid"
  xdotool click 1
}

# Clicks an edit box at (x, y), selects what it holds and types $4 over it.
xd_type_at() {
  local wid=$1 x=$2 y=$3 text=$4
  xd_click "$wid" "$x" "$y"
  xdotool key ctrl+a
  if [ -n "$text" ]; then
    xdotool type --delay 15 -- "$text"
  else
    xdotool key BackSpace
  fi
}

xd_key() {
  xdotool key "$@"
}

xd_file_size() {
  if [ -e "$1" ]; then stat -c %s "$1"; else echo -1; fi
}

xd_size_is() {
  [ "$(xd_file_size "$1")" = "$2" ]
}

xd_wait_size() {
  xd_wait_for "$1 to hold $2 bytes (has $(xd_file_size "$1"))" xd_size_is "$1" "$2"
}

# The file's bytes as lower-case hex without separators.
xd_hex() {
  od -An -v -tx1 "$1" | tr -d ' \n'
}

# Grabs a window into a PNG once two grabs in a row agree, so a window still painting is not
# caught half drawn.
xd_grab() {
  local wid=$1 out=$2 prev=$XD_WORK/grab-prev.png cur=$XD_WORK/grab-cur.png n
  import -window "$wid" "$prev" 2>/dev/null
  for n in $(seq 1 40); do
    sleep 0.1
    import -window "$wid" "$cur" 2>/dev/null
    if cmp -s <(convert "$prev" rgb:- 2>/dev/null) <(convert "$cur" rgb:- 2>/dev/null); then
      break
    fi
    mv "$cur" "$prev"
  done
  convert "$cur" -strip "$out"
}
