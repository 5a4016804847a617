/*
 * Turns the bare numbers of a Finding or a Press into English sentences. describeFinding() gets
 * the sentence from words(), which picks it by kind and builds it from small helpers for the
 * place, the unit and the count, then adds the check's name where the kind has one. A WrongPress
 * finding is first turned back into a Press and worded by describePress(). describeForFix() words
 * some presses differently and leaves the others to describePress(), while describePressRepair()
 * says what was done about them. The functions work from their argument alone and share no state,
 * so they can be called in any order.
 */
#include "Finding.h"

#include "Alignment.h"
#include "Consistency.h"
#include "ConsistencyPayload.h"
#include "FieldText.h"
#include "Layout.h"
#include "Records.h"

#include <bit>
#include <cmath>
#include <span>

namespace netfile {

namespace {

// Takes the widest unsigned type, so the one-byte point and line numbers come out as digits.
// Values that may be negative must not pass through here: the signed found and expected go to
// std::to_string directly wherever their sign could matter.
std::string num(std::uint64_t value) { return std::to_string(value); }

// The constant block every point record carries, as the encoder writes it.
std::string designedPointConstants()
{
    // Starts from zeroed bytes and lets the encoder fill in the constants, so the text shows what
    // the encoder really writes and follows it if the layout changes.
    PointInteraction record{};
    PointInteractionEncoder(record).setConstants();
    using L = layout::PointInteraction;
    // ConstantsEnd is one past the last constant byte, so the difference is the length of the
    // block.
    return hexBytes(std::span(record).subspan(L::ConstantFloat, L::ConstantsEnd - L::ConstantFloat));
}

std::string intersection(const Finding& f) { return "intersection " + num(f.number); }
std::string point(const Finding& f) { return intersection(f) + ", point " + num(f.point); }
std::string line(const Finding& f) { return point(f) + ", line " + num(f.line); }
std::string additionalPoint(const Finding& f) { return "additional point " + num(f.number); }

std::string notFinite(const Finding& f)
{
    // The float's bit pattern sits in the low 32 bits of found. This is asked only for values
    // already found not to be finite, so whatever is not NaN must be an infinity: 0x7FC00000 gives
    // "NaN", 0x7F800000 gives "infinite". The sign of an infinity is not told.
    return std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(f.found))) ? "NaN" : "infinite";
}

// The four float fields that cross headers and additional-point records share by name.
std::string floatFieldName(const Finding& f)
{
    // The field is an offset within its own record, and the two record types have their own
    // layouts, so the kind must choose the offsets before the field can be compared.
    const bool cross = f.kind == FindingKind::CrossValueNotFinite;
    const std::size_t x = cross ? layout::CrossHeader::X : layout::AdPointRecord::X;
    const std::size_t y = cross ? layout::CrossHeader::Y : layout::AdPointRecord::Y;
    const std::size_t z = cross ? layout::CrossHeader::Z : layout::AdPointRecord::Z;
    if (f.field == x)
        return "X";
    if (f.field == y)
        return "Y";
    if (f.field == z)
        return "Z";
    // What is left after X, Y and Z is taken to be the speed factor; an offset of no float field
    // would be named so too.
    return "speed factor";
}

// Builds one sentence for the findings that say the file stops too soon. With 5 bytes found and 3
// records missing before intersection 7's cross header it reads "the file ends early: expected
// intersection 7's cross header (only 5 bytes of it are there), 3 records missing besides the
// additional points".
std::string endsEarly(const Finding& f, const std::string& expected, const char* besides)
{
    std::string message = "the file ends early: expected " + expected;
    // Without a single byte of the record the file ends exactly between two records, and the
    // remark in brackets is left out.
    if (f.found > 0)
        message += " (only " + num(static_cast<std::uint64_t>(f.found)) + " bytes of it are there)";
    message += ", " + num(f.count) + (f.count == 1 ? " record" : " records") + " missing" + besides;
    return message;
}

std::string metres(std::int64_t bits) { return metresText(bits) + " m"; }
// Goes by way of the bits, so that a float from a payload and a bit pattern from a finding print
// the same digits. The unsigned step keeps a set sign bit from being spread over the upper half of
// the 64-bit number.
std::string metres(float value) { return metres(static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value))); }

} // namespace

std::string metresText(std::int64_t bits)
{
    // The cast keeps the low 32 bits, which are the whole pattern of the float.
    return floatText(std::bit_cast<float>(static_cast<std::uint32_t>(bits)), ".");
}

long long millimetres(std::int64_t bits)
{
    // Multiplies as double, so that the product is not rounded to a float before llround: the
    // float nearest 0.004 gives about 4.0000002 and so 4.
    return std::llround(double(std::bit_cast<float>(static_cast<std::uint32_t>(bits))) * 1000);
}

std::optional<long long> slopePercent(const Finding& steep)
{
    const double rise = steepOf(steep).rise;
    const double run = steepOf(steep).ground;
    // Written as a negation so that a NaN is turned away along with zero; the division below needs
    // a positive distance on the ground.
    if (!(run > 0))
        return std::nullopt;
    // A rise of 12.59 m over 10 m is 125.9 %, told as 125.
    return static_cast<long long>(std::floor(rise / run * 100));
}

std::optional<long long> longerPercent(const Finding& f)
{
    const double road = distanceOf(f).road;
    const double distance = distanceOf(f).distance;
    // Turns away a NaN as well as a road of no length, before it becomes the divisor.
    if (!(road > 0))
        return std::nullopt;
    // The excess is measured against the road, not against the typed distance: 141.42 m typed for
    // a road of 100 m is 41 % longer.
    return std::llround((distance - road) / road * 100);
}

namespace {

// What a distance is compared with: the straight line, or the road through its additional points.
std::string road(const Finding& f)
{
    // Reads the road and its points from the payload alone. describeDistanceFix() relies on this:
    // it puts another length into a copy of the finding and has it worded here.
    const DistancePayload d = distanceOf(f);
    if (d.points == 0)
        return "the straight line of " + metres(d.road) + " between them";
    return "its road of " + metres(d.road) + " through " + num(d.points)
        + (d.points == 1 ? " additional point" : " additional points");
}

} // namespace

// The words of a finding, the check's name aside.
std::string words(const Finding& f)
{
    // What found, expected, count, line and field mean depends on the kind, as listed at
    // FindingKind, so a case may only use the numbers its kind fills in. Every case returns by
    // itself; none runs on into the next sentence.
    switch (f.kind) {
    case FindingKind::NotANetworkFile:
        return "not a network file: the format value is " + std::to_string(f.found) + ", expected " + std::to_string(f.expected);
    case FindingKind::NoIntersections:
        return "the header counts 0 intersections";
    case FindingKind::NetworkHeaderReserved:
        return "the network header's reserved field is " + std::to_string(f.found) + ", not 0";
    case FindingKind::FileTooLarge:
        return "the file is larger than any network file can be (" + std::to_string(f.expected) + " bytes)";
    case FindingKind::CrossInsteadOfPoint:
        return point(f) + ": found a cross header instead of a point record (a point record is missing, or \"SetCross\" was pressed twice)";
    case FindingKind::CrossBeyondCount:
        return intersection(f) + ": the header counts " + std::to_string(f.expected) + " intersections, but another cross header follows";
    case FindingKind::PointBeforeFirstCross:
        return intersection(f) + ": expected its cross header, found a point record";
    case FindingKind::FifthPoint:
        return intersection(f) + ": a point record after its four points (a point record doubled, or \"SetIntForOnePoint\" pressed once too often)";
    // The printed range includes both ends, hence the 1 taken off ConstantsEnd. The bytes found
    // and the designed ones are written by the same hexBytes(), so the two can be compared by eye.
    case FindingKind::NotAPointRecord:
        return point(f) + ": not a point record: the constant bytes at +" + num(layout::PointInteraction::ConstantFloat) + "..+"
            + num(layout::PointInteraction::ConstantsEnd - 1) + " are " + hexBytes(f.bytes) + ", a point record has "
            + designedPointConstants();
    case FindingKind::FewerIntersections:
        // Intersections are numbered from 0, so the last of 5 is intersection 4. With none found
        // there is no such number, and the text says what the header follows instead.
        return "the header counts " + std::to_string(f.expected) + " intersections, but the file holds " + std::to_string(f.found)
            + (f.found == 0 ? std::string(" (the additional-points header follows the network header directly)")
                            : " (the additional-points header follows intersection " + std::to_string(f.found - 1) + ")");
    case FindingKind::AdPointsHeaderReserved:
        return "the additional-points header's reserved field is " + std::to_string(f.found) + ", not 0";
    case FindingKind::CrossValueNotFinite:
        return intersection(f) + ": " + floatFieldName(f) + " is " + notFinite(f);
    // The "- 1" is part of the text and is not worked out: a count of 120 reads "(0 to 120 - 1)",
    // which shows the count itself and never turns into -1 for a count of 0.
    case FindingKind::LinkedPointOutOfRange:
        return point(f) + ": linked point " + std::to_string(f.found) + " is neither 65535 (an empty point) nor an intersection of the file (0 to "
            + std::to_string(f.expected) + " - 1)";
    case FindingKind::PointDistanceNotFinite:
        return point(f) + ": distance is " + notFinite(f);
    case FindingKind::LineStateInvalid:
        return line(f) + ": state byte " + std::to_string(f.found) + " is none of 0 to 3";
    case FindingKind::LineConstantNotZero:
        return line(f) + ": constant is " + std::to_string(f.found) + ", not 0";
    case FindingKind::LineDistanceNotFinite:
        return line(f) + ": distance is " + notFinite(f);
    case FindingKind::AdPointValueNotFinite:
        return additionalPoint(f) + ": " + floatFieldName(f) + " is " + notFinite(f);
    case FindingKind::AdPointReferenceOutOfRange:
        return additionalPoint(f) + ": real position's additional point " + std::to_string(f.found)
            + " is not below the additional-point count " + std::to_string(f.expected);
    case FindingKind::CrossReferenceOutOfRange:
        return intersection(f) + ": additional point " + num(f.point) + " refers to additional point " + std::to_string(f.found)
            + ", not below the additional-point count " + std::to_string(f.expected);
    case FindingKind::EmptyFile:
        return "the file is empty";
    case FindingKind::EndsBeforeNetworkHeader:
        // The number missing covers only what can be counted so far. How many additional points
        // there should be stands in their own header, which is not reached here or in the next
        // three cases, so the text names them separately. EndsBeforeAdPoint comes after that
        // header and needs no such addition.
        return endsEarly(f, "the network header", " besides the intersections and additional points");
    case FindingKind::EndsBeforeCrossHeader:
        return endsEarly(f, intersection(f) + "'s cross header", " besides the additional points");
    case FindingKind::EndsBeforePoint:
        return endsEarly(f, point(f), " besides the additional points");
    case FindingKind::EndsBeforeAdPointsHeader:
        return endsEarly(f, "the additional-points header", " besides the additional points");
    case FindingKind::EndsBeforeAdPoint:
        return endsEarly(f, additionalPoint(f), "");
    case FindingKind::RunsOn:
        return "the file runs on " + num(f.count) + " bytes after the last expected record";
    case FindingKind::NotCheckedFromHere:
        return "not checked from here on (" + num(f.count) + " bytes up to the end of the file)";
    case FindingKind::FindingsNotListed:
        return num(f.count) + " more findings from here on are counted but not listed";
    case FindingKind::WrongPress: {
        // The press travels inside the finding's numbers and is unpacked first. An explanation
        // that is not certain is introduced as one possibility; Unexplained offers no explanation,
        // so that introduction would make no sense before it.
        const Press p = pressOf(f);
        return p.certain() || p.kind == PressKind::Unexplained ? describePress(p) : "one possible explanation: " + describePress(p);
    }
    case FindingKind::ShortDistance:
    case FindingKind::LongDistance: {
        const DistancePayload d = distanceOf(f);
        // The four ways share this beginning, and each case adds its own comparison with the road.
        const std::string distance = point(f) + ": the distance " + metres(d.distance) + " to intersection " + num(d.to);
        switch (d.how) {
        case DistanceHow::Shorter:
            return distance + " is shorter than " + road(f);
        case DistanceHow::StraightOnBentRoad:
            return distance + " is the straight line between them, not " + road(f);
        case DistanceHow::Longer: {
            // There is no percentage for a road of no length; the sentence then says just "is
            // longer than".
            const auto percent = longerPercent(f);
            return distance + " is " + (percent ? std::to_string(*percent) + " % " : std::string()) + "longer than " + road(f)
                + " (moved since it was typed?)";
        }
        case DistanceHow::ExtraDigit:
            return distance + " is more than 3 times " + road(f) + " (a digit too many?)";
        }
        // Reached only with a value that is none of the four ways.
        return {};
    }
    case FindingKind::OneWay:
        return point(f) + " links intersection " + std::to_string(f.found) + ", but no point of intersection " + std::to_string(f.found)
            + " links intersection " + num(f.number);
    case FindingKind::SelfLink:
        return point(f) + " links its own intersection";
    // Here expected holds a point number, that of the earlier point with the same link, not a
    // count.
    case FindingKind::DoubleLink:
        return point(f) + " links intersection " + std::to_string(f.found) + ", as point " + std::to_string(f.expected) + " does";
    case FindingKind::SamePlace:
        // The distance is below 1 cm, so it is told in millimetres: 0.004 m reads "4 mm apart".
        // millimetres() takes a bit pattern, hence the conversion of the payload's value.
        return intersection(f) + " stands within 1 cm of intersection " + std::to_string(samePlaceOf(f).twin) + " ("
            + std::to_string(millimetres(payload::bits(samePlaceOf(f).apart))) + " mm apart)";
    case FindingKind::OffLink:
        // The line number of this kind holds an OffLinkHow. A value outside the enumeration
        // matches no case and gives no words, so describeFinding() would then return only the
        // check's name in brackets.
        switch (static_cast<OffLinkHow>(f.line)) {
        case OffLinkHow::FarFromLine:
            return additionalPoint(f) + " lies " + metres(offLinkOf(f).off) + " from the line between intersections " + std::to_string(f.found)
                + " and " + std::to_string(f.expected) + " of its general position, more than a quarter of their " + metres(offLinkOf(f).length);
        case OffLinkHow::BeyondFirst:
        case OffLinkHow::BeyondSecond:
            // found is the first intersection of the general position and expected the second.
            // With 3 and 8, BeyondSecond reads "lies beyond intersection 8, off the line between
            // intersections 3 and 8".
            return additionalPoint(f) + " lies beyond intersection "
                + std::to_string(static_cast<OffLinkHow>(f.line) == OffLinkHow::BeyondFirst ? f.found : f.expected)
                + ", off the line between intersections " + std::to_string(f.found) + " and " + std::to_string(f.expected)
                + " of its general position";
        case OffLinkHow::SameIntersection:
            return additionalPoint(f) + ": its general position names intersection " + std::to_string(f.found) + " twice";
        case OffLinkHow::NoSuchIntersection:
            return additionalPoint(f) + ": its general position names intersection " + std::to_string(f.found)
                + ", which the file does not hold";
        case OffLinkHow::GeneralNone:
            return additionalPoint(f) + ": its general position names no intersection";
        case OffLinkHow::RealNone:
            return additionalPoint(f) + ": its real position names no point";
        }
        return {};
    case FindingKind::Isolated:
        return intersection(f) + " links no other intersection, and none links it";
    case FindingKind::Steep: {
        const SteepPayload s = steepOf(f);
        const std::string rises = point(f) + ": intersection " + std::to_string(s.to) + " lies " + metres(s.rise) + " higher or lower";
        // An empty slope means there is no distance on the ground to divide by, and the last
        // sentence of this case takes over.
        if (const auto slope = slopePercent(f))
            return rises + ", " + metres(s.ground) + " away on the ground (a slope of " + std::to_string(*slope)
                + " %, more than 100 %)";
        return rises + " at the same place on the ground (one stands straight above the other)";
    }
    }
    // Reached only when the kind is none of the enumerators.
    return {};
}

std::string describeDistanceFix(const Finding& f)
{
    // Works on copies, so the caller's finding keeps its numbers. The typed distance is kept for
    // the first half of the sentence, while the new one takes the road's place in the payload.
    DistancePayload d = distanceOf(f);
    const float typed = d.distance;
    // Where distanceFix() has no value to offer, the typed distance stands on both sides of "set
    // to".
    d.road = distanceFix(f).value_or(typed);
    Finding set = f;
    // Packs the changed payload back into a finding, because road() reads only findings. With 45 m
    // typed, 141.42 m as the fix and no additional points it ends "the distance 45 m to
    // intersection 8 set to the straight line of 141.42 m between them".
    put(set, d);
    return "intersection " + std::to_string(f.number) + ", point " + std::to_string(f.point) + ": the distance " + metres(typed)
        + " to intersection " + std::to_string(d.to) + " set to " + road(set);
}

std::string describeFinding(const Finding& f)
{
    // Only the consistency checks have a name, so a finding of theirs ends with, say, "
    // [short-distance]", while the reader's findings end with their words.
    const std::string_view check = infoOf(f.kind).check;
    return check.empty() ? words(f) : words(f) + " [" + std::string(check) + ']';
}

// A wrong press, in the wizard's words.
namespace {

// Only 1 takes the singular, so 0 reads "0 bytes".
std::string plural(std::uint64_t n, const char* one, const char* many) { return num(n) + " " + (n == 1 ? one : many); }
std::string intersectionOf(const Press& p) { return "intersection " + num(p.number); }
std::string pointOf(const Press& p) { return intersectionOf(p) + ", point " + num(p.point); }

} // namespace

std::string describePress(const Press& p)
{
    // Chooses by kind first and, where the wording depends on it, by the record pressed. The
    // meaning of count, from and to changes with the kind: count is point records for
    // PointsMissing but bytes for CutShort, RunsOn and Unexplained.
    switch (p.kind) {
    case PressKind::Repeated:
        switch (p.record) {
        case RecordKind::NetworkHeader: return "the network header: \"Next>\" of the start window pressed twice (a repeat of the header)";
        case RecordKind::CrossHeader: return intersectionOf(p) + ": \"SetCross\" pressed twice (a repeat of the cross header before it)";
        case RecordKind::PointInteraction: return pointOf(p) + ": \"SetIntForOnePoint\" pressed twice (a repeat of the record before it)";
        case RecordKind::AdPointsHeader: return "the additional-points header: \"Set>\" pressed twice (a repeat of the header before it)";
        case RecordKind::AdPointRecord: return "additional point " + num(p.number) + ": \"SetPoint\" pressed twice (a repeat of the record before it)";
        // A repeat of a record with no place in the layout has no button to name and gets the
        // general words below.
        case RecordKind::Unplaced: break;
        }
        return "a record pressed twice";
    case PressKind::CrossAfterPoints:
        return intersectionOf(p) + ": its cross header stands after its four points (\"SetCross\" pressed after them)";
    case PressKind::CrossMissing:
        return intersectionOf(p) + ": its cross header is missing (\"SetCross\" not pressed)";
    case PressKind::PointsMissing:
        // An intersection has four points, so the presses made are 4 less the missing ones: 1
        // missing gives "3 times", 3 missing give "once". The count must not exceed 4, as the
        // subtraction would go below zero and num() is unsigned.
        return intersectionOf(p) + ": " + (p.count == 1 ? "a point record is" : num(p.count) + " point records are")
            + " missing (\"SetIntForOnePoint\" pressed " + (p.count == 3 ? std::string("once") : num(4 - p.count) + " times") + ", not 4 times)";
    case PressKind::AdHeaderMissing:
        return "the additional-points header is missing (\"Set>\" not pressed)";
    case PressKind::CutShort:
        return (p.record == RecordKind::AdPointRecord ? "additional point " + num(p.number)
                                                      : std::string(p.record == RecordKind::CrossHeader ? "a cross header" : "a point record"))
            + ": the file ends " + plural(p.count, "byte", "bytes") + " into it (the record is cut short)";
    case PressKind::RunsOn:
        return "the file runs on " + plural(p.count, "byte", "bytes") + " after the last record, too few for a record";
    case PressKind::ConstantsDamaged:
        switch (p.record) {
        case RecordKind::NetworkHeader: return "the network header's reserved field is " + num(std::uint64_t(p.from)) + ", not 0";
        case RecordKind::AdPointsHeader: return "the additional-points header's reserved field is " + num(std::uint64_t(p.from)) + ", not 0";
        default:
            // For a point record from is a mark, not a value as for the two headers above: nonzero
            // means the constant block at +8..+19, zero a line's constant.
            return pointOf(p) + (p.from ? ": its constant bytes at +8..+19 are damaged" : ": a line's constant is not 0");
        }
    case PressKind::IntersectionCount:
        // from is the number the header holds and to the number of records there;
        // describePressRepair() names to as the new count.
        return "the header counts " + num(std::uint64_t(p.from)) + " intersections, the file holds " + num(std::uint64_t(p.to));
    case PressKind::AdPointCount:
        return "the additional-points header counts " + num(std::uint64_t(p.from)) + ", the file holds " + num(std::uint64_t(p.to));
    case PressKind::Unexplained:
        return "from here on (" + plural(p.count, "byte", "bytes") + ") the records fit no order of wrong presses";
    }
    return {};
}

std::string describeForFix(const Press& p)
{
    // Only the presses that need other words here are handled. Whatever leaves this switch by a
    // break is worded by describePress() at the end.
    switch (p.kind) {
    case PressKind::Repeated:
        // A nonzero from marks a copy of an earlier record rather than of the one directly before
        // it, which the usual "pressed twice" would get wrong. Other records, and repeats with
        // from at 0, keep the usual words.
        if (p.from && p.record == RecordKind::CrossHeader)
            return intersectionOf(p) + ": \"SetCross\" pressed again later (a copy of an earlier cross header)";
        if (p.from && p.record == RecordKind::PointInteraction)
            return pointOf(p) + ": \"SetIntForOnePoint\" pressed again later (a copy of an earlier record)";
        break;
    case PressKind::CutShort: {
        std::string due;
        switch (p.record) {
        case RecordKind::CrossHeader: due = intersectionOf(p) + "'s cross header"; break;
        case RecordKind::PointInteraction:
            // Point 0 stands for no particular point: the record begun comes after the four points
            // of the intersection, so the text names the intersection instead.
            due = p.point ? pointOf(p) : "a point record after " + intersectionOf(p) + "'s four points";
            break;
        case RecordKind::AdPointRecord: due = "additional point " + num(p.number); break;
        default: due = "the record due"; break;
        }
        // With 5 bytes of additional point 12 this reads "the file ends 5 bytes into additional
        // point 12". A count of 0 means that nothing of the record is there, and the sentence
        // below says "ends before" instead.
        if (p.count > 0)
            return "the file ends " + plural(p.count, "byte", "bytes") + " into " + due + ": it was cut short; the records before it are intact";
        return "the file ends before " + due + ": it was cut short there; the records before it are intact";
    }
    case PressKind::RunsOn:
        return "the file runs on " + plural(p.count, "byte", "bytes") + " after the last record: bytes that make no record";
    case PressKind::Unexplained:
        return "bytes were added or lost here or soon after: from here on (" + plural(p.count, "byte", "bytes")
            + ") the records are out of step; nothing from here on is changed";
    default: break;
    }
    return describePress(p);
}

std::string describePressRepair(const Press& p)
{
    // Says what a repair did, in the past tense, and changes nothing itself. It uses the same
    // Press as the description, so its count must be read by kind again: empty records appended,
    // additional points counted by a new header, or bytes removed.
    switch (p.kind) {
    case PressKind::Repeated: return "removed the repeat";
    case PressKind::CrossAfterPoints: return "moved the cross header before its points";
    case PressKind::CrossMissing:
        return "inserted a cross header with the values \"Add intersection\" uses; enter its position and speed factor";
    case PressKind::PointsMissing:
        return "appended " + plural(p.count, "empty point record", "empty point records") + "; enter what the missing points link to";
    case PressKind::AdHeaderMissing: return "inserted an additional-points header counting " + num(p.count);
    case PressKind::CutShort:
    case PressKind::RunsOn: return "removed " + plural(p.count, "byte", "bytes") + " at the end";
    case PressKind::ConstantsDamaged:
        // A point record has its constants rewritten whether the whole block or only a line's
        // constant was wrong; for a header it is the reserved field that becomes 0.
        return p.record == RecordKind::PointInteraction ? "rewrote its constants to the designed values" : "set it to 0";
    case PressKind::IntersectionCount:
    case PressKind::AdPointCount: return "set the count to " + num(std::uint64_t(p.to));
    // Nothing is repaired for an unexplained stretch, so the text stays empty.
    case PressKind::Unexplained: break;
    }
    return {};
}

} // namespace netfile
