// Feeds arbitrary text to parseFloatField and stores accepted values with float32Bits.
// Beyond crashes it checks that
//  - failures carry exactly the user-facing messages;
//  - with "." as separator, a text of the documented form whose value is plainly in range is
//    accepted, and nothing else is;
//  - an accepted text with at most 19 digits and a power-of-ten scale within +-27 (where the
//    extended intermediate is the correctly rounded product or quotient) stores the same float32
//    bytes as strtof of that text. The only mismatch allowed is the double rounding the design
//    accepts: the extended intermediate lies exactly halfway between two float32 values.
// Other separators ("," and a two-byte one) are fed too, for crashes and messages only.
#include "netfile/Conversions.h"
#include "netfile/Error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using netfile::Extended;

std::uint64_t compared = 0;
std::uint64_t acceptedHalfway = 0;

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "parseFloatField property broken: %s; text: \"%.*s\"\n", what,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

void report()
{
    std::fprintf(stderr, "float32 stores compared with strtof: %llu, halfway double roundings accepted: %llu\n",
                 static_cast<unsigned long long>(compared), static_cast<unsigned long long>(acceptedHalfway));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The documented form with "." as separator, and what the properties need to know about it.
struct Form {
    bool valid = false;
    int digits = 0;          // before and after the separator
    int fractionDigits = 0;
    int exponent = 0;        // signed
};

Form scan(std::string_view s)
{
    Form f;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++f.digits;
    bool separator = false;
    if (i < s.size() && s[i] == '.') {
        separator = true;
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            ++f.digits;
            ++f.fractionDigits;
        }
    }
    if (f.digits == 0 && !separator)
        return f;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        int e = 0;
        // Exponent digits are taken only while the exponent read so far is below 500.
        for (; i < s.size() && isDigit(s[i]) && e < 500; ++i)
            e = e * 10 + (s[i] - '0');
        f.exponent = negative ? -e : e;
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    f.valid = i == s.size();
    return f;
}

// True when |v| lies exactly halfway between two adjacent float32 values (2^128 counting as the
// value above the largest finite one, so the overflow threshold is such a point too).
bool halfway(Extended v)
{
    const Extended a = std::fabs(v);
    if (a == 0 || !std::isfinite(a)) return false;
    const int e = std::max(std::ilogb(a), -126);
    const Extended scaled = std::ldexp(a, 23 - e); // in float32 ulps: exact, a power of two
    return scaled - std::floor(scaled) == 0.5L;
}

std::optional<Extended> parse(std::string_view text, std::string_view separator)
{
    try {
        return netfile::parseFloatField(text, separator);
    } catch (const netfile::Error& e) {
        // what() is a C string: a text with a NUL byte is quoted up to that byte.
        const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
        if (std::string_view(e.what()) != message.c_str())
            fail("wrong failure message", text);
        return std::nullopt;
    }
}

std::optional<std::uint32_t> store(Extended v, std::string_view text)
{
    try {
        return netfile::float32Bits(v);
    } catch (const netfile::Error& e) {
        if (std::string_view(e.what()) != "Floating point overflow")
            fail("wrong overflow message", text);
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (std::string_view other : {std::string_view(","), std::string_view("\xD9\xAB")})
        if (const auto v = parse(text, other))
            store(*v, text);

    const auto value = parse(text, ".");
    const Form form = scan(text);
    const int scale = form.exponent - form.fractionDigits;
    if (value && !form.valid)
        fail("accepted a text outside the decimal form", text);
    if (!value && form.valid && form.digits <= 19 && std::abs(scale) <= 4000)
        fail("rejected a valid decimal text that is in range", text);
    if (!value)
        return 0;

    const auto bits = store(*value, text);
    if (!form.valid || form.digits == 0 || form.digits > 19 || std::abs(scale) > 27)
        return 0;

    ++compared;
    const std::string terminated(text);
    const float reference = std::strtof(terminated.c_str(), nullptr);
    const bool same = bits ? *bits == std::bit_cast<std::uint32_t>(reference) : std::isinf(reference);
    if (same)
        return 0;
    if (!halfway(*value))
        fail(bits ? "float32 bytes differ from strtof and the value is not a halfway case"
                  : "overflow reported for a value strtof stores as finite, not a halfway case",
             text);
    ++acceptedHalfway;
    return 0;
}
