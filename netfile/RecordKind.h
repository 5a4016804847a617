#pragma once

#include <cstdint>

namespace netfile {

// What a stretch of a network file is, as the reader places it. Records carry no type tag:
// the kind follows from where a record stands and from its constant bytes.
enum class RecordKind : std::uint8_t {
    NetworkHeader,
    CrossHeader,
    PointInteraction,
    AdPointsHeader,
    AdPointRecord,
    Unplaced // bytes the reader cannot place (after a broken structure, or a record cut short)
};

} // namespace netfile
