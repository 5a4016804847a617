#pragma once

#include "RepairKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace netfile {

enum class Severity : std::uint8_t { Error, Warning, Note };

// What the reader can find wrong with a network file, one kind per thing it says. Each kind
// uses some of a Finding's numbers, listed after it; describeFinding() words them.
enum class FindingKind : std::uint8_t {
    // The network header.
    NotANetworkFile,          // found: the format value; expected: the format value of a network file
    NoIntersections,          // the header counts 0 intersections
    NetworkHeaderReserved,    // found: the reserved word
    FileTooLarge,             // expected: the largest size a network file can have
    // The intersections' structure.
    CrossInsteadOfPoint,      // number, point: the point record due; a cross header stands there
    CrossBeyondCount,         // number: the cross header; expected: the header's count; found: cross headers so far
    PointBeforeFirstCross,    // number 0: a point record where intersection 0's cross header is due
    FifthPoint,               // number; point: 5 and up
    NotAPointRecord,          // number, point; bytes: what stands at +8..+19
    FewerIntersections,       // expected: the header's count; found: cross headers before the additional-points header
    AdPointsHeaderReserved,   // found: the reserved word
    // The values of a record (field: the field's offset in its record).
    CrossValueNotFinite,      // number, field; found: the float's bits
    LinkedPointOutOfRange,    // number, point, field; found: the linked point; expected: the intersection count
    PointDistanceNotFinite,   // number, point, field; found: the float's bits
    LineStateInvalid,         // number, point, line, field; found: the state byte
    LineConstantNotZero,      // number, point, line, field; found: the constant
    LineDistanceNotFinite,    // number, point, line, field; found: the float's bits
    AdPointValueNotFinite,    // number (the additional point), field; found: the float's bits
    AdPointReferenceOutOfRange, // number, field; found: the additional point referred to; expected: the count
    CrossReferenceOutOfRange, // number, point (the cross header's additional point 1..4), field; found, expected as above
    // The file's end.
    EmptyFile,
    EndsBeforeNetworkHeader,  // found: bytes of it there; count: records missing
    EndsBeforeCrossHeader,    // number: the intersection due; found, count as above
    EndsBeforePoint,          // number, point: the point record due; found, count as above
    EndsBeforeAdPointsHeader, // found, count as above
    EndsBeforeAdPoint,        // number: the additional point due; found, count as above
    RunsOn,                   // count: bytes after the last expected record
    // Notes.
    NotCheckedFromHere,       // count: bytes from the first structural problem to the end
    FindingsNotListed,        // count: errors and warnings counted but not listed
    // The explanation of a file whose records leave the prescribed order (Alignment.h): one wrong
    // press. findingOf()/pressOf() there put a Press into a Finding's numbers and back.
    WrongPress,
    // What the values say about each other (Consistency.h): warnings, each named by its check.
    ShortDistance,            // number, point, field; found: the distance's bits; expected: the straight line's bits
                              // (rounded to the centimetre); count: the linked intersection
    LongDistance,             // as ShortDistance
    OneWay,                   // number, point; found: the linked intersection, which links none of number's
    SelfLink,                 // number, point
    DoubleLink,               // number, point; found: the linked intersection; expected: the earlier point linking it
    SamePlace,                // number; found: the earlier intersection there; expected: their distance's bits
    OffLink,                  // number (the additional point), field; found, expected: its general position;
                              // line: how (OffLinkHow); count: the distance off the segment's bits << 32 | the segment's
    Isolated,                 // number
    Steep,                    // number, point; found: the linked intersection; expected: the height difference's
                              // bits; count: the distance on the ground's bits
};

// How an additional point lies off the link of its general position (Finding::line).
enum class OffLinkHow : std::uint8_t { FarFromLine, BeyondFirst, BeyondSecond, SameIntersection, NoSuchIntersection };

struct Finding {
    FindingKind kind = FindingKind::EmptyFile;
    Severity severity = Severity::Error;
    std::uint64_t offset = 0;        // where in the file
    std::size_t record = NoRecord;   // index into the reader's records(), or NoRecord for the file as a whole
    std::uint32_t number = 0;        // the intersection or additional point it is about
    std::uint8_t point = 0;          // point 1..4 (5 and up when doubled), or a cross header's additional point 1..4
    std::uint8_t line = 0;           // line 1..4
    std::uint16_t field = 0;         // the field's offset in its record
    std::int64_t expected = 0;       // what the layout or a count asks for
    std::int64_t found = 0;          // what the file holds (a float field: its bit pattern)
    std::uint64_t count = 0;         // records missing, bytes, findings
    std::array<std::uint8_t, 12> bytes{}; // NotAPointRecord: the bytes where a point record's constants are due

    static constexpr std::size_t NoRecord = static_cast<std::size_t>(-1);

    bool operator==(const Finding&) const = default;
};

// The severity every finding of the kind has.
Severity severityOf(FindingKind kind);
// A structural problem: what follows can no longer be placed by the layout, and is not checked.
bool breaksStructure(FindingKind kind);
// The finding in English, as `zarn check` prints it after "FILE:OFFSET: error: ".
std::string describeFinding(const Finding& finding);
// The numbers a finding's words carry, in the same digits wherever it is worded (here in English,
// in the editor through its translations). A float field's bits as metres, without the unit: the
// shortest decimal that reads back as the same float, with a point in every language ("45",
// "141.42").
std::string metresText(std::int64_t bits);
// A short distance's bits as whole millimetres (4 for 0.004).
long long millimetres(std::int64_t bits);
// A steep finding's slope in whole per cent, rounded down; none when one intersection stands
// straight above the other (nothing between them on the ground).
std::optional<long long> slopePercent(const Finding& steep);
// The mechanical repair that mends findings of this kind, if there is one. The repair itself
// checks what it needs on the bytes (a cross header where a point record is due is removed when
// it repeats the one before it, else the missing points are appended).
std::optional<RepairKind> repairFor(FindingKind kind);

} // namespace netfile
