#pragma once

#include "RepairKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    ShortDistance,            // number, point, field; found: the distance's bits; expected: the road's length's bits
                              // (rounded to the centimetre); count: the linked intersection; line: how (DistanceHow);
                              // metres: the straight line (to the centimetre), the additional points on the road
    LongDistance,             // as ShortDistance
    OneWay,                   // number, point; found: the linked intersection, which links none of number's
    SelfLink,                 // number, point
    DoubleLink,               // number, point; found: the linked intersection; expected: the earlier point linking it
    SamePlace,                // number; found: the earlier intersection there; expected: their distance's bits
    OffLink,                  // number (the additional point), field; found, expected: its general position;
                              // line: how (OffLinkHow); metres: the distance off the segment, the segment's length
    Isolated,                 // number
    Steep,                    // number, point; found: the linked intersection; metres: the height difference,
                              // the distance on the ground
};

// How a distance differs from its road (Finding::line): Shorter or Longer than it by more than
// the slack; StraightOnBentRoad, the straight line between the intersections where the road runs
// through additional points and is longer; ExtraDigit, more than 3 times it (a digit too many).
enum class DistanceHow : std::uint8_t { Shorter, StraightOnBentRoad, Longer, ExtraDigit };
// A distance finding's DistanceHow; a value out of range (a finding made elsewhere) reads as the
// plain one of its kind.
constexpr DistanceHow distanceHowOf(FindingKind kind, std::uint8_t line)
{
    const auto how = static_cast<DistanceHow>(line);
    if (kind == FindingKind::ShortDistance)
        return how == DistanceHow::StraightOnBentRoad ? how : DistanceHow::Shorter;
    return how == DistanceHow::Longer ? how : DistanceHow::ExtraDigit;
}

// How an additional point lies off the link of its general position (Finding::line).
// GeneralNone: a general position naming none (field: which); RealNone: the real position's
// first point naming none.
enum class OffLinkHow : std::uint8_t { FarFromLine, BeyondFirst, BeyondSecond, SameIntersection, NoSuchIntersection, GeneralNone, RealNone };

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
    std::array<float, 2> metres{};        // OffLink, Steep: the two lengths the finding measures

    static constexpr std::size_t NoRecord = static_cast<std::size_t>(-1);

    bool operator==(const Finding&) const = default;
};

// What is true of every finding of a kind, said once: how grave it is, what it does to the
// reading of the rest, which repair mends it, and for the consistency checks the name a user
// ignores it by. The words are describeFinding()'s (in English) and the editor's (translated).
struct FindingInfo {
    FindingKind kind;
    Severity severity = Severity::Error;
    // A structural problem: what follows can no longer be placed by the layout, and is not checked.
    bool breaksStructure = false;
    // About one field's value, which a change of that record's bytes may change; the others follow
    // from where records stand and from the counts.
    bool valueFinding = false;
    // Says only that the file ends before a record the layout expects.
    bool endsEarly = false;
    // The mechanical repair that mends findings of this kind, if there is one. The repair itself
    // checks what it needs on the bytes (a cross header where a point record is due is removed
    // when it repeats the one before it, else the missing points are appended).
    std::optional<RepairKind> repair;
    // A consistency check's short name, which its findings end with ("short-distance" ...); empty
    // for the reader's findings.
    std::string_view check;
};

namespace findinginfo {
using enum FindingKind;
using enum RepairKind;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;
constexpr Severity E = Severity::Error;
constexpr FindingInfo entry(FindingKind kind, Severity severity, bool breaks = false, bool value = false, bool endsEarly = false,
                            std::optional<RepairKind> repair = std::nullopt, std::string_view check = {})
{
    return {kind, severity, breaks, value, endsEarly, repair, check};
}
// In FindingKind's order.
inline constexpr std::array Table{
    entry(NotANetworkFile, E, true),
    entry(NoIntersections, E),
    entry(NetworkHeaderReserved, W, false, false, false, RewriteConstants),
    entry(FileTooLarge, E, true),
    entry(CrossInsteadOfPoint, E, true, false, false, AppendEmptyPoints),
    entry(CrossBeyondCount, E, false, false, false, SetIntersectionCount),
    entry(PointBeforeFirstCross, E, true),
    entry(FifthPoint, E, true, false, false, RemoveRepeatedPoint),
    entry(NotAPointRecord, E, true, false, false, RewriteConstants),
    entry(FewerIntersections, E, false, false, false, SetIntersectionCount),
    entry(AdPointsHeaderReserved, W, false, false, false, RewriteConstants),
    entry(CrossValueNotFinite, E, false, true),
    entry(LinkedPointOutOfRange, W, false, true),
    entry(PointDistanceNotFinite, E, false, true),
    entry(LineStateInvalid, W, false, true),
    entry(LineConstantNotZero, W, false, true, false, RewriteConstants),
    entry(LineDistanceNotFinite, E, false, true),
    entry(AdPointValueNotFinite, E, false, true),
    entry(AdPointReferenceOutOfRange, W, false, true),
    // Checked once the additional-point count is known, not with its record's values.
    entry(CrossReferenceOutOfRange, W),
    entry(EmptyFile, E),
    entry(EndsBeforeNetworkHeader, E, false, false, true),
    entry(EndsBeforeCrossHeader, E, false, false, true, SetIntersectionCount),
    entry(EndsBeforePoint, E, false, false, true, AppendEmptyPoints),
    entry(EndsBeforeAdPointsHeader, E, false, false, true, InsertAdPointsHeader),
    entry(EndsBeforeAdPoint, E, false, false, true, SetAdditionalPointCount),
    entry(RunsOn, E, false, false, false, RemoveTrailingBytes),
    entry(NotCheckedFromHere, N),
    entry(FindingsNotListed, N),
    entry(WrongPress, E),
    entry(ShortDistance, W, false, false, false, std::nullopt, "short-distance"),
    entry(LongDistance, W, false, false, false, std::nullopt, "long-distance"),
    entry(OneWay, W, false, false, false, std::nullopt, "one-way"),
    entry(SelfLink, W, false, false, false, std::nullopt, "self-link"),
    entry(DoubleLink, W, false, false, false, std::nullopt, "double-link"),
    entry(SamePlace, W, false, false, false, std::nullopt, "same-place"),
    entry(OffLink, W, false, false, false, std::nullopt, "off-link"),
    entry(Isolated, W, false, false, false, std::nullopt, "isolated"),
    entry(Steep, W, false, false, false, std::nullopt, "steep"),
};
static_assert([] {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (static_cast<std::size_t>(Table[i].kind) != i)
            return false;
    return Table.back().kind == Steep;
}(), "one entry per finding kind, in FindingKind's order");
} // namespace findinginfo

constexpr const FindingInfo& infoOf(FindingKind kind) { return findinginfo::Table[static_cast<std::size_t>(kind)]; }
constexpr Severity severityOf(FindingKind kind) { return infoOf(kind).severity; }
constexpr bool breaksStructure(FindingKind kind) { return infoOf(kind).breaksStructure; }
constexpr std::optional<RepairKind> repairFor(FindingKind kind) { return infoOf(kind).repair; }

// The note that closes a list cut short: how many findings were counted but not listed, from
// the first of them on.
inline Finding notListedNote(std::uint64_t firstOffset, std::uint64_t count)
{
    Finding note;
    note.kind = FindingKind::FindingsNotListed;
    note.severity = severityOf(note.kind);
    note.offset = firstOffset;
    note.count = count;
    return note;
}

// The finding in English, as `zarn check` prints it after "FILE:OFFSET: error: " (FindingWords.cpp).
std::string describeFinding(const Finding& finding);
// The numbers a finding's words carry, in the same digits wherever it is worded (here in English,
// in the editor through its translations). A float field's bits as metres, without the unit: the
// shortest decimal that reads back as the same float, with a point in every language ("45",
// "141.42").
std::string metresText(std::int64_t bits);
// A short distance's bits as whole millimetres (4 for 0.004).
long long millimetres(std::int64_t bits);
// How much longer a long distance is than its road, in whole per cent rounded to the nearest;
// none for a road of no length.
std::optional<long long> longerPercent(const Finding& longDistance);
// A steep finding's slope in whole per cent, rounded down; none when one intersection stands
// straight above the other (nothing between them on the ground).
std::optional<long long> slopePercent(const Finding& steep);

} // namespace netfile
