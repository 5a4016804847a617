#include "ScaleBar.h"

#include <cmath>

namespace mapgeom {

namespace {

// 10 to the power `exponent` in superscript digits: "10¹⁵", "10⁻⁴".
std::string powerOfTen(int exponent)
{
    static const char* const Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (exponent < 0)
        text += "⁻";
    const std::string digits = std::to_string(std::abs(exponent));
    for (char digit : digits)
        text += Superscripts[digit - '0'];
    return text;
}

// The round length's leading digit and power of ten: 1, 2 or 5 times 10^exponent.
void split(double length, int& digit, int& exponent)
{
    exponent = static_cast<int>(std::floor(std::log10(length)));
    digit = static_cast<int>(std::lround(length / std::pow(10.0, exponent)));
    if (digit >= 10) { // rounding at the edge of a power
        digit = 1;
        ++exponent;
    }
}

// digit × 10^exponent in plain decimal digits, for small exponents.
std::string plain(int digit, int exponent)
{
    if (exponent >= 0)
        return std::to_string(digit) + std::string(static_cast<std::size_t>(exponent), '0');
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + std::to_string(digit);
}

} // namespace

double scaleBarLength(double limit)
{
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    for (double step : {5.0, 2.0})
        if (step * power <= limit)
            return step * power;
    return power;
}

ScaleBarText scaleBarText(double length)
{
    int digit = 1, exponent = 0;
    split(length, digit, exponent);
    if (exponent < -3)
        return {std::to_string(digit) + " × " + powerOfTen(exponent), ScaleBarText::Unit::Metres};
    if (exponent < 3)
        return {plain(digit, exponent), ScaleBarText::Unit::Metres};
    if (exponent < 9)
        return {plain(digit, exponent - 3), ScaleBarText::Unit::Kilometres};
    return {std::to_string(digit) + " × " + powerOfTen(exponent - 3), ScaleBarText::Unit::Kilometres};
}

} // namespace mapgeom
