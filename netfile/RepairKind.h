#pragma once

#include <cstdint>

namespace netfile {

// The mechanical repairs a network file's problems may have. The checker's findings name the
// one that mends them; the editor's "Fix" and `zarn fix` apply them through one code path.
// Listed in the order a full repair applies them: removals first, then insertions, counts last,
// each on the result of the one before.
enum class RepairKind : std::uint8_t {
    RemoveRepeatedCross,     // a cross header repeating the one before it byte for byte, no points between
    RemoveRepeatedPoint,     // a point record repeating the one before it byte for byte (a fifth point)
    RemoveTrailingBytes,     // bytes after the last expected record, or a record cut short at the end
    AppendEmptyPoints,       // an intersection with fewer than four point records
    InsertAdPointsHeader,    // no additional-points header, but whole additional-point records after the last intersection
    RewriteConstants,        // wrong constants, fill or reserved words
    SetIntersectionCount,    // the header's intersection count differs from the cross headers found
    SetAdditionalPointCount, // the additional-points count differs from the records found
};

} // namespace netfile
