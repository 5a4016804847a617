#pragma once

#include "Decode.h"
#include "RecordKind.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace netfile {

// Bytes the reader could not place as a record, kept as they are.
struct UnplacedBytes {
    std::vector<std::uint8_t> bytes;
};

// One record of a network file as a value: what every tool decodes, shows, changes and writes
// back. Every byte of the record is in it (fill, constants, reserved words, state bytes as
// stored, floats as bit patterns), so decoding and encoding again gives the record's bytes.
using RecordValue = std::variant<NetworkHeaderValues, CrossHeaderValues, PointInteractionValues,
                                 AdPointsHeaderValues, AdPointRecordValues, UnplacedBytes>;

// Bytes of another size than the kind's record, or kind Unplaced: UnplacedBytes.
RecordValue decodeRecord(RecordKind kind, std::span<const std::uint8_t> bytes);
RecordKind kindOf(const RecordValue& value);
std::size_t encodedSize(const RecordValue& value);
// Appends exactly the record's bytes, written through the record encoders.
void encodeRecord(const RecordValue& value, std::vector<std::uint8_t>& out);

// The size of a placed record of this kind; 0 for Unplaced, which has no fixed size.
std::size_t recordSize(RecordKind kind);

} // namespace netfile
