#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace netfile {

// Typed decimals are computed in the x87 80-bit extended format (64-bit significand).
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::is_iec559,
              "decimal fields must be computed in the 80-bit extended format (64-bit significand); "
              "this platform's long double is something else");

// Text of an integer edit box -> signed 32-bit value.
// Throws Error("'<text>' is not a valid integer value").
std::int32_t parseIntField(std::string_view text);

// Text of a decimal edit box -> extended value. decimalSeparator is the UTF-8 encoding of the
// one separator character in force (the first character of the regional setting, or ".").
// Throws Error("'<text>' is not a valid floating point value").
Extended parseFloatField(std::string_view text, std::string_view decimalSeparator);

// Rounds to the nearest float32 (ties to even) and returns its bit pattern.
// Throws Error("Floating point overflow") at magnitude 2^128 - 2^103 or more.
std::uint32_t float32Bits(Extended value);

// An integer as decimal text: optional "-", no leading zeros, no grouping.
std::string intToText(std::int64_t value);

} // namespace netfile
