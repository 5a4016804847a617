#pragma once

#include <cstdint>

namespace netfile {

// The mechanical repairs a network file's problems may have. The checker's findings name the
// one that mends them; the editor's "Fix" and `zarn fix` apply them through one code path.
// Each mends one wrong press that the alignment of the file's records names (Alignment.h).
enum class RepairKind : std::uint8_t {
    RemoveRepeatedCross,     // a cross header repeating the one before it byte for byte, no points between
    RemoveRepeatedPoint,     // a point record repeating the one before it byte for byte
    RemoveTrailingBytes,     // bytes after the last record too few for one, or a record cut short at the end
    AppendEmptyPoints,       // an intersection with fewer than four point records: empty ones appended
    InsertAdPointsHeader,    // no additional-points header, but whole additional-point records after the last intersection
    RewriteConstants,        // wrong constants, fill or reserved words
    SetIntersectionCount,    // the header's intersection count differs from the cross headers found
    SetAdditionalPointCount, // the additional-points count differs from the records found
    RemoveRepeatedRecord,    // the network header, the additional-points header or an additional point pressed twice
    MoveCrossHeader,         // a cross header recorded after its own four points, moved before them
    InsertCrossHeader,       // a forgotten cross header, inserted with the values "Add intersection" uses
};

} // namespace netfile
