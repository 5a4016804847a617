#pragma once

#include "OutputBuffer.h"

#include "netfile/NetworkReader.h"
#include "netfile/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarn {

// The network file as JSON (the schema is in README.md): the header counts, the intersections
// with their point records, the additional points. Files laid out another way than the schema
// can say (see whyNotJson) are not written.

// Why the file cannot be written as JSON that packs back to the same bytes, or nothing when it can.
std::optional<std::string> whyNotJson(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

// Writes the JSON; call only when whyNotJson() said nothing.
void writeJson(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

// The JSON names of the line state codes 0..3 are the format's own names of the states.
using netfile::LineStateNames;
// The name of one code, nullptr beyond 3.
const char* lineStateName(std::uint8_t code);

} // namespace zarn
