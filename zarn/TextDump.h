#pragma once

#include "OutputBuffer.h"

#include "netfile/NetworkReader.h"

#include <span>

namespace zarn {

// The readable listing: per record its offset, type and place in the file, then every field.
void writeTextDump(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

} // namespace zarn
