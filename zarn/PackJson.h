#pragma once

#include "netfile/Decode.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// A JSON input that cannot be packed; what() names the JSON path of the bad value first
// ("/crosses/3/points/1/lines/2/state: expected one of ...").
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest JSON text pack reads: many times what the largest network file's JSON takes.
inline constexpr std::uint64_t MaxJsonSize = 256ull << 20;

// Builds the network file the JSON describes (schema in README.md) with the record encoders.
// GeoJSON (a root object with a "type" member) is packed as packGeoJson() packs it.
std::vector<std::uint8_t> packJson(std::string_view text);

// A point record as the wizard starts one: the designed constants and fill, all else zero.
const netfile::PointInteractionValues& designedPoint();

// A JSON number's text as the nearest float32, ties to even, straight from the decimal digits.
// Throws PackError("... does not fit float32") beyond the float32 range; tiny values become
// zero or subnormal, keeping their sign.
float float32FromText(const std::string& text);

} // namespace zarn
