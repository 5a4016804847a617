#include "Conversions.h"

#include "Error.h"
#include "Float32.h"

#include <array>
#include <cmath>
#include <string>

namespace netfile {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only the space character counts as a blank: a tab or another white space is an invalid character.
std::size_t skipSpaces(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// At most one sign, directly before the number; true for "-".
bool readSign(std::string_view text, std::size_t& i)
{
    if (i >= text.size() || (text[i] != '+' && text[i] != '-'))
        return false;
    return text[i++] == '-';
}

[[noreturn]] void invalidInteger(std::string_view text)
{
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void invalidFloat(std::string_view text)
{
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

// 10^0 .. 10^27 all fit a 64-bit significand exactly (5^27 < 2^64), so scaling by one of them
// is a single correctly rounded multiplication or division.
constexpr int ExactPowers = 27;
constexpr std::array<Extended, ExactPowers + 1> exactPowersOfTen()
{
    std::array<Extended, ExactPowers + 1> powers{};
    Extended p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}
constexpr auto PowersOfTen = exactPowersOfTen();

Extended scaleByPowerOfTen(Extended value, long long exponent)
{
    if (value == 0 || exponent == 0)
        return value;
    const bool up = exponent > 0;
    unsigned long long remaining = up ? static_cast<unsigned long long>(exponent)
                                      : 0ull - static_cast<unsigned long long>(exponent);
    if (remaining <= ExactPowers)
        return up ? value * PowersOfTen[remaining] : value / PowersOfTen[remaining];
    // Beyond the exact powers: steps small enough that the power itself stays finite, so a
    // huge mantissa with a huge negative scale still lands in range instead of dividing by inf.
    constexpr unsigned long long Step = 4000;
    while (remaining > 0 && value != 0 && std::isfinite(value)) {
        const unsigned long long step = remaining < Step ? remaining : Step;
        const Extended power = std::pow(Extended{10}, static_cast<Extended>(step));
        value = up ? value * power : value / power;
        remaining -= step;
    }
    return value;
}

} // namespace

std::int32_t parseIntField(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = skipSpaces(text, 0);
    const bool negative = readSign(text, i);
    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n)
        invalidInteger(text);

    if (hex) {
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0)
                invalidInteger(text);
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu)
                invalidInteger(text);
        }
        // The 32 bits are a signed value; a "-" negates it with 32-bit wrap-around.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    constexpr std::uint64_t NegativeLimit = 2147483648u;
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            invalidInteger(text);
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > NegativeLimit)
            invalidInteger(text);
    }
    if (!negative && value == NegativeLimit)
        invalidInteger(text);
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                    : static_cast<std::int32_t>(value);
}

Extended parseFloatField(std::string_view text, std::string_view decimalSeparator)
{
    if (decimalSeparator.empty())
        decimalSeparator = ".";
    const std::size_t n = text.size();
    std::size_t i = skipSpaces(text, 0);
    const bool negative = readSign(text, i);

    Extended value = 0;
    bool mantissaSeen = false;
    long long fractionDigits = 0;
    for (; i < n && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        mantissaSeen = true;
    }
    if (text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        mantissaSeen = true;
        for (; i < n && isDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            ++fractionDigits;
        }
    }
    if (!mantissaSeen)
        invalidFloat(text);

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Digits are taken only while the exponent so far is below 500; one left over is
        // an invalid character below.
        for (; i < n && isDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    i = skipSpaces(text, i);
    if (i != n || !std::isfinite(value))
        invalidFloat(text);

    value = scaleByPowerOfTen(value, exponent - fractionDigits);
    if (!std::isfinite(value))
        invalidFloat(text);
    return negative ? -value : value;
}

namespace detail {

void throwFloat32StoreError(Extended value)
{
    if (std::isnan(value))
        throw Error("Invalid floating point operation");
    throw Error("Floating point overflow");
}

} // namespace detail

std::uint32_t float32Bits(Extended value)
{
    return detail::toFloat32Bits(value);
}

std::string intToText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace netfile
