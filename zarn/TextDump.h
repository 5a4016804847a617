#pragma once

#include "OutputBuffer.h"

#include "netfile/NetworkReader.h"

#include <span>

namespace zarn {

// The readable listing: per record its offset, type and place in the file, then every field.
void writeTextDump(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

// One line per record that names it ("intersection 3, point 2: linked point 4, ..."), without
// offsets: a line-by-line diff of two versions then shows each changed record as a line that
// says which it is, and an inserted record as one inserted line. Fill and constants appear only
// where they are not the designed bytes.
void writeRecordLines(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

} // namespace zarn
