#pragma once

#include "Finding.h"
#include "RecordKind.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A wrong file read as the wrong presses that made it, and only that: what is not whole records
// (bytes added, lost, cut off or running on, a damaged reserved field) is named where it stands,
// and from the first press whose intent is not certain (such a place, or two explanations as
// short as each other with different results) nothing to the end of the file is certain. The records are recognised by their bytes
// (Recognition.h) and aligned against the order the wizard prescribes (the network header; a
// cross header and four point records per intersection; the additional-points header; the
// additional points) at the least cost in wrong presses: a record pressed twice, a cross header
// recorded after its points, a record not pressed, a count typed wrong. Linear in the file's size:
// only the stretches where the records leave that order are aligned, each on its own.
namespace netfile {

enum class PressKind : std::uint8_t {
    Repeated,         // record: pressed twice, an identical repeat of the record before it (from 1: pressed again later, a copy of an earlier one)
    CrossAfterPoints, // a cross header recorded after its own four points
    CrossMissing,     // "SetCross" not pressed: a cross header is due where a point record stands
    PointsMissing,    // count: point records not pressed, due at offset
    AdHeaderMissing,  // "Set>" not pressed (count: the additional-point records after the intersections)
    CutShort,         // the file ends count bytes into the record due (0: before it): record, number, point name it
    RunsOn,           // count: bytes after the last record that make no record, junk or more
    ConstantsDamaged, // record: a point record's constants, a line constant or a reserved word damaged
    IntersectionCount, // from: the network header's count; to: the intersections found
    AdPointCount,     // from: the additional-points header's count; to: the additional points found
    Unexplained,      // count: bytes from offset on out of step (bytes added or lost), left as they are
};

// Bytes [offset, offset + removed) of the explained file replaced by inserted.
struct ByteChange {
    std::uint64_t offset = 0;
    std::uint64_t removed = 0;
    std::vector<std::uint8_t> inserted;
};

struct Press {
    PressKind kind = PressKind::Unexplained;
    RecordKind record = RecordKind::Unplaced;
    std::uint64_t offset = 0;  // where it happened, in the explained file
    std::uint32_t number = 0;  // the intersection or additional point, as intended
    std::uint8_t point = 0;    // point 1..4
    std::uint64_t count = 0;
    std::int64_t from = 0, to = 0;
    // Its repair, in the explained file's offsets; empty when there is nothing to do.
    std::vector<ByteChange> changes;
    // 0: certain. Otherwise the presses of one ambiguous stretch share this number, and `choice`
    // tells its candidate explanations apart; none of them is certain.
    std::uint32_t ambiguity = 0;
    std::uint8_t choice = 0;
    bool certain() const { return ambiguity == 0 && kind != PressKind::Unexplained; }
};

struct Explanation {
    std::vector<Press> presses; // by offset
    // The intent of every wrong press is certain and every byte is placed.
    bool certain = true;
};

Explanation explain(std::span<const std::uint8_t> file);

// The press in the wizard's words: "intersection 7, point 1: "SetIntForOnePoint" pressed twice
// (a repeat of the record before it)".
std::string describePress(const Press& press);
// The press as `zarn fix` words it: as describePress, with a file cut short ("the file ends 14
// bytes into additional point 3: it was cut short; the records before it are intact"), bytes
// out of step and a record pressed again later said in full.
std::string describeForFix(const Press& press);
// What its repair does: "removed the repeat".
std::string describePressRepair(const Press& press);

// A press as a finding (FindingKind::WrongPress; a warning when its intent is not certain), and
// back (without its changes).
Finding findingOf(const Press& press);
Press pressOf(const Finding& finding);

} // namespace netfile
