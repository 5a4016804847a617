// Feeds arbitrary text to parseIntField. Beyond crashes it checks that
//  - a rejected text fails with exactly the user-facing message, quoting the text as typed;
//  - the accepted language is exactly the documented one (a small reference reader below);
//  - an accepted value shown again with intToText is canonical and parses to the same value.
#include "netfile/Conversions.h"
#include "netfile/Error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "parseIntField property broken: %s; text: \"%.*s\"\n", what,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Spaces; one sign; decimal digits in the int32 range, or "$", "x", "X", "0x", "0X" and at most
// eight significant hex digits read as 32 bits (then negated under "-"); nothing after.
std::optional<std::int32_t> reference(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    const std::size_t first = i;
    std::uint64_t value = 0;
    if (hex) {
        for (; i < s.size() && hexDigit(s[i]) >= 0; ++i) {
            value = value * 16 + static_cast<std::uint64_t>(hexDigit(s[i]));
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        if (i == first || i != s.size()) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(s[i] - '0');
        if (value > 2147483648u) return std::nullopt;
    }
    if (i == first || i != s.size()) return std::nullopt;
    if (!negative && value > 2147483647u) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

bool canonicalDecimal(const std::string& t)
{
    std::size_t i = t.starts_with('-') ? 1 : 0;
    if (i == t.size()) return false;
    if (t[i] == '0' && (t.size() > i + 1 || i == 1)) return false; // leading zero or "-0"
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = reference(text);

    std::optional<std::int32_t> got;
    try {
        got = netfile::parseIntField(text);
    } catch (const netfile::Error& e) {
        // what() is a C string: a text with a NUL byte is quoted up to that byte.
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        if (std::string_view(e.what()) != message.c_str())
            fail("wrong failure message", text);
    }
    if (got.has_value() != expected.has_value())
        fail(got ? "accepted a text outside the integer form" : "rejected a valid integer text", text);
    if (!got)
        return 0;
    if (*got != *expected)
        fail("wrong value", text);

    const std::string shown = netfile::intToText(*got);
    if (!canonicalDecimal(shown))
        fail("intToText gave a non-canonical decimal", text);
    try {
        if (netfile::parseIntField(shown) != *got)
            fail("value changed when shown and parsed again", text);
    } catch (const netfile::Error&) {
        fail("the shown value does not parse", text);
    }
    return 0;
}
