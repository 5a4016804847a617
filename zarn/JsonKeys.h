#pragma once

// The keys of the network file's JSON (README.md), named once for the writer (dump --json) and
// the parser (pack). Each object's keys are listed in the order dump writes them; the parser
// knows a key by its place in that list.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zarn::json {

namespace key {
inline constexpr char Format[] = "format";
inline constexpr char IntersectionCount[] = "intersectionCount";
inline constexpr char Crosses[] = "crosses";
inline constexpr char AdditionalPointCount[] = "additionalPointCount";
inline constexpr char AdditionalPoints[] = "additionalPoints"; // the list, and a cross's four references
inline constexpr char X[] = "x";
inline constexpr char Y[] = "y";
inline constexpr char Z[] = "z";
inline constexpr char TrafficLight[] = "trafficLight";
inline constexpr char SpeedFactor[] = "speedFactor";
inline constexpr char Points[] = "points";
inline constexpr char LinkedPoint[] = "linkedPoint";
inline constexpr char Distance[] = "distance";
inline constexpr char Lines[] = "lines";
inline constexpr char Fill[] = "fill";
inline constexpr char State[] = "state";
inline constexpr char RealPosition[] = "realPosition";
inline constexpr char GeneralPosition[] = "generalPosition";
} // namespace key

enum class RootKey { Format, IntersectionCount, Crosses, AdditionalPointCount, AdditionalPoints };
inline constexpr std::array<std::string_view, 5> RootKeys{key::Format, key::IntersectionCount, key::Crosses, key::AdditionalPointCount,
                                                          key::AdditionalPoints};

enum class CrossKey { X, Y, Z, TrafficLight, SpeedFactor, AdditionalPoints, Points };
inline constexpr std::array<std::string_view, 7> CrossKeys{key::X, key::Y, key::Z, key::TrafficLight, key::SpeedFactor,
                                                           key::AdditionalPoints, key::Points};

enum class PointKey { LinkedPoint, Distance, Lines, Fill };
inline constexpr std::array<std::string_view, 4> PointKeys{key::LinkedPoint, key::Distance, key::Lines, key::Fill};

enum class LineKey { State, Distance, Fill };
inline constexpr std::array<std::string_view, 3> LineKeys{key::State, key::Distance, key::Fill};

enum class AdPointKey { X, Y, Z, SpeedFactor, RealPosition, GeneralPosition };
inline constexpr std::array<std::string_view, 6> AdPointKeys{key::X, key::Y, key::Z, key::SpeedFactor, key::RealPosition,
                                                             key::GeneralPosition};

// Literal text joined with keys when compiled, so the writer appends one piece where the text
// has several: concat("{ \"", key::X, "\": ").
template <std::size_t... N>
consteval auto concat(const char (&... parts)[N])
{
    std::array<char, (N + ...) - sizeof...(N)> text{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, text.begin() + static_cast<std::ptrdiff_t>(at)), at += N - 1), ...);
    return text;
}

} // namespace zarn::json
