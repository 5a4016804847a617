/*
 * Splits a network file, fed in pieces of any length, into a list of records and collects findings
 * about them. feed() drops the provisional view of the end, completes a record held back earlier,
 * then alternates readInOrder(), which takes clean stretches quickly, with step(), which handles
 * one record by the current phase and reports what is wrong. Phases run from header to
 * intersections to additional points, with Unplaced as the final stop. What was really placed is
 * committed before finishView() adds its view on top. gatherValues() must come before the bytes
 * whose values takeValues() is to hand over.
 */
#include "NetworkReader.h"

#include "Decode.h"
#include "FileState.h"
#include "FileSupport.h"
#include "ReaderParts.h"
#include "Recognition.h"
#include "Records.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

namespace netfile {

using namespace readerparts;


const char* recordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::NetworkHeader: return "NetworkHeader";
    case RecordKind::CrossHeader: return "CrossHeader";
    case RecordKind::PointInteraction: return "PointInteraction";
    case RecordKind::AdPointsHeader: return "AdPointsHeader";
    case RecordKind::AdPointRecord: return "AdPointRecord";
    // Leaves the switch for the return below it, so a value outside the enumeration gets the same
    // name.
    case RecordKind::Unplaced: break;
    }
    return "Unplaced";
}

// Binary search for the first record starting after the offset; the one before it is the answer.
// With records at 0, 10 and 20, offset 15 finds the one at 20 and returns index 1. This needs the
// list sorted by offset. An offset past the end of the last record still gives that record, and an
// empty list gives NoRecord.
std::size_t recordAt(const NetworkReader& reader, std::uint64_t offset)
{
    const auto& records = reader.records();
    const auto it = std::upper_bound(records.begin(), records.end(), offset,
                                     [](std::uint64_t o, const RecordEntry& r) { return o < r.offset; });
    return it == records.begin() ? Finding::NoRecord : std::size_t(it - records.begin() - 1);
}

// Intersections and additional points are numbered from 0 as in the record list, but the point
// within an intersection counts from 1.
std::string describeRecord(const RecordEntry& record)
{
    switch (record.kind) {
    case RecordKind::NetworkHeader: return "the network header";
    case RecordKind::CrossHeader: return "intersection " + std::to_string(record.number);
    case RecordKind::PointInteraction: return "intersection " + std::to_string(record.number) + ", point " + std::to_string(record.point);
    case RecordKind::AdPointsHeader: return "the additional-points header";
    case RecordKind::AdPointRecord: return "additional point " + std::to_string(record.number);
    case RecordKind::Unplaced: break;
    }
    return "unplaced bytes";
}

// ---- Placing records ----

void NetworkReader::place(State& state, RecordKind kind, std::size_t size, std::uint32_t number, std::uint8_t point)
{
    // Takes the current offset as the record's start, so callers must place a record before they
    // advance state.offset, and before they report on it, since report() attaches findings to the
    // last record in the list.
    records_.push_back({clamp32(state.offset), static_cast<std::uint32_t>(size), number, kind, point});
}

void NetworkReader::list(const Finding& finding)
{
    // Notes are listed even when the list is full, though they take up room in it like the others.
    // Warnings and errors past the limit are only counted, with the offset of the first one kept.
    if (finding.severity == Severity::Note || findings_.size() < MaxListedFindings) {
        findings_.push_back(finding);
        return;
    }
    if (summary_.unlisted++ == 0)
        summary_.firstUnlistedOffset = finding.offset;
}

void NetworkReader::report(State& state, Finding f)
{
    // After the first structural problem the reader still places records, but what it would
    // say about them follows from that problem, so it says nothing.
    if (state.broken)
        return;
    // The last record placed so far. For a problem found before anything is placed at that offset,
    // such as a missing point record, this is the record preceding the problem.
    f.record = records_.empty() ? Finding::NoRecord : records_.size() - 1;
    list(f);
    if (f.severity == Severity::Error) {
        ++summary_.errors;
        // Only errors set the first problem; an earlier warning does not.
        if (!summary_.firstProblemOffset) {
            summary_.firstProblemOffset = f.offset;
            if (f.record != Finding::NoRecord)
                summary_.firstProblemRecord = f.record;
        }
    } else if (f.severity == Severity::Warning) {
        ++summary_.warnings;
    }
    // Set after the finding is listed, so the problem that breaks the structure is itself reported
    // and those after it are not.
    if (breaksStructure(f.kind)) {
        state.broken = true;
        state.brokenOffset = f.offset;
        state.brokenRecord = f.record;
    }
}

// Handles at most one record, or all the bytes once they are unplaced, and returns how many bytes
// it used. 0 means the bytes are too few to decide or to fill the record, and the caller must
// offer them again with more behind them.
std::size_t NetworkReader::step(State& state, std::span<const std::uint8_t> bytes, bool atEnd)
{
    using P = State::Phase;
    if (bytes.empty())
        return 0;
    if (state.phase == P::Unplaced)
        return stepUnplaced(state, bytes);
    // Tested where a record starts, so one that begins below the limit is still placed whole even
    // if it ends beyond it.
    if (state.offset >= MaxNetworkFileSize) {
        // Where the additional points counted by the header are already complete, the size is not
        // reported: what follows is surplus whatever the limit.
        if (!state.expectedEnd) {
            Finding f = finding(FindingKind::FileTooLarge, state.offset);
            f.expected = static_cast<std::int64_t>(MaxNetworkFileSize);
            report(state, f);
        }
        state.phase = P::Unplaced;
        return stepUnplaced(state, bytes);
    }
    switch (state.phase) {
    case P::Header: return stepHeader(state, bytes);
    case P::Crosses: return stepCrosses(state, bytes, atEnd);
    case P::AdPoints: return stepAdPoints(state, bytes);
    case P::Unplaced: break;
    }
    return 0;
}

// Uses up every byte it is given, so nothing is held back in this phase. The end of the last entry
// is computed in 64 bits to keep the sum from wrapping; if it meets the current offset the entry
// is extended, otherwise a new one begins.
std::size_t NetworkReader::stepUnplaced(State& state, std::span<const std::uint8_t> bytes)
{
    // Everything from the first unplaceable byte on is one entry that grows with the file.
    if (!records_.empty() && records_.back().kind == RecordKind::Unplaced
        && records_.back().offset + std::uint64_t(records_.back().size) == clamp32(state.offset))
        records_.back().size = clamp32(std::uint64_t(records_.back().size) + bytes.size());
    else
        records_.push_back({clamp32(state.offset), clamp32(bytes.size()), 0, RecordKind::Unplaced, 0});
    state.offset += bytes.size();
    return bytes.size();
}

std::size_t NetworkReader::stepHeader(State& state, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < HeaderSize)
        return 0;
    const NetworkHeaderValues v = decodeNetworkHeader(bytes.first<HeaderSize>());
    place(state, RecordKind::NetworkHeader, HeaderSize, 0, 0);
    state.intersectionCount = v.intersectionCount;
    state.phase = State::Phase::Crosses;
    // Reserving for the announced count up front avoids copying while the values come in. The page
    // hint must follow the reservation, which may move the buffer.
    if (gathered_ && gathered_->intersections.capacity() < v.intersectionCount) {
        gathered_->intersections.reserve(v.intersectionCount);
        preferLargePages(gathered_->intersections.data(), gathered_->intersections.capacity() * sizeof(NetworkValues::Intersection));
    }
    if (v.format != layout::NetworkFormat) {
        Finding f = finding(FindingKind::NotANetworkFile, state.offset + layout::NetworkHeader::Format);
        f.found = v.format;
        f.expected = layout::NetworkFormat;
        f.field = layout::NetworkHeader::Format;
        report(state, f);
        // Overrides the phase set above: the header stays listed as a record, but everything
        // behind it becomes unplaced bytes.
        state.phase = State::Phase::Unplaced;
    } else {
        if (v.intersectionCount == 0) {
            Finding f = finding(FindingKind::NoIntersections, state.offset + layout::NetworkHeader::Count);
            f.field = layout::NetworkHeader::Count;
            report(state, f);
        }
        if (v.reserved != 0) {
            Finding f = finding(FindingKind::NetworkHeaderReserved, state.offset + layout::NetworkHeader::Reserved);
            f.field = layout::NetworkHeader::Reserved;
            f.found = v.reserved;
            f.expected = 0;
            report(state, f);
        }
    }
    state.offset += HeaderSize;
    return HeaderSize;
}

// Decides by content what stands here: a cross header, a point record, or neither, which begins
// the additional-points section if the current intersection is complete. The order of the
// questions matters, as a cross header is recognised even where a point record is due, and
// placeCross() then reports the missing point.
std::size_t NetworkReader::stepCrosses(State& state, std::span<const std::uint8_t> bytes, bool atEnd)
{
    // Too few bytes to tell the kinds apart. More may come, so wait, unless this is the end of the
    // data and the decision has to be made with what there is.
    if (bytes.size() < PointSignatureEnd && !atEnd)
        return 0;
    if (looksLikeCrossHeader(bytes))
        return placeCross(state, bytes);
    if (looksLikePointInteraction(bytes))
        return placePoint(state, bytes);

    // The section can end before the first cross header or once the current intersection has its
    // four points, not between them.
    const bool sectionMayEnd = state.crosses == 0 || state.points >= PointsPerCross;
    if (!sectionMayEnd) {
        // Where a point record must stand there is neither a point record nor a cross header.
        if (bytes.size() < PointSignatureEnd)
            return 0; // cut short: the end-of-data view says so
        Finding f = finding(FindingKind::NotAPointRecord, state.offset);
        // crosses already counts the open intersection, hence the -1, and points holds those seen
        // so far. With 3 cross headers and 2 points after the last, the finding names intersection
        // 2, point 3.
        f.number = state.crosses - 1;
        f.point = static_cast<std::uint8_t>(state.points + 1);
        f.field = layout::PointInteraction::ConstantFloat;
        std::copy_n(bytes.begin() + layout::PointInteraction::ConstantFloat, f.bytes.size(), f.bytes.begin());
        report(state, f);
        state.phase = State::Phase::Unplaced;
        return stepUnplaced(state, bytes);
    }
    // At the very end, a few bytes where a cross header is due are that header cut short,
    // unless they are exactly an additional-points header counting 0.
    if (atEnd && state.crosses < state.intersectionCount && bytes.size() < CrossSignatureEnd
        && !(bytes.size() == AdHeaderSize && bytes[0] == 0 && bytes[1] == 0))
        return 0;
    if (bytes.size() < AdHeaderSize)
        return 0;
    // Neither kind: the additional-points section starts here.
    return placeAdPointsHeader(state, bytes);
}

std::size_t NetworkReader::placeCross(State& state, std::span<const std::uint8_t> bytes)
{
    // The kind is already recognised from the leading bytes, but nothing is placed until the whole
    // record is there.
    if (bytes.size() < CrossSize)
        return 0;
    place(state, RecordKind::CrossHeader, CrossSize, state.crosses, 0);
    // An intersection is cut off by the next cross header. The finding names the first point
    // missing from the previous intersection, not the new one.
    if (state.crosses > 0 && state.points < PointsPerCross) {
        Finding f = finding(FindingKind::CrossInsteadOfPoint, state.offset);
        f.number = state.crosses - 1;
        f.point = static_cast<std::uint8_t>(state.points + 1);
        report(state, f);
    } else if (state.crosses >= state.intersectionCount && !state.crossCountReported) {
        // With a header count of 5, the sixth cross header arrives while crosses is 5 and gives
        // expected 5, found 6. The flag keeps later surplus headers from repeating it.
        Finding f = finding(FindingKind::CrossBeyondCount, state.offset);
        f.number = state.crosses;
        f.expected = state.intersectionCount;
        f.found = std::int64_t(state.crosses) + 1;
        report(state, f);
        state.crossCountReported = true;
    }
    // Gathered values are not rolled back as the record list is, so records that exist only in the
    // end-of-data view must stay out of them.
    if (gathered_ && !viewingEnd_)
        gatherCross(records_.size() - 1, bytes.first<CrossSize>());
    // Advanced after placing and reporting, which use the zero-based number, and before the
    // checks, which therefore see this header as counted.
    ++state.crosses;
    state.points = 0;
    if (!state.broken) {
        const auto record = bytes.first<CrossSize>();
        // checked_ is a member so that its storage is reused from record to record. Its findings
        // go through report() one by one, so one that breaks the structure silences those after
        // it.
        checked_.clear();
        checkRecord(state, records_.size() - 1, record, checked_);
        for (const Finding& f : checked_)
            report(state, f);
        // The end-of-data view is thrown away at the next feed; so are its references.
        if (!viewingEnd_)
            keepReferences(records_.size() - 1, record);
    }
    state.offset += CrossSize;
    return CrossSize;
}

std::size_t NetworkReader::placePoint(State& state, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < PointSize)
        return 0;
    ++state.points;
    // The list stores the point in 8 bits; the 300th point record in a row is listed as 255
    // instead of wrapping to 44.
    const auto point = static_cast<std::uint8_t>(std::min<std::uint32_t>(state.points, 255));
    // Before any cross header there is no intersection to belong to; 0 is used because subtracting
    // 1 would wrap around.
    place(state, RecordKind::PointInteraction, PointSize, state.crosses == 0 ? 0 : state.crosses - 1, point);
    if (state.crosses == 0) {
        report(state, finding(FindingKind::PointBeforeFirstCross, state.offset));
    } else if (state.points > PointsPerCross) {
        Finding f = finding(FindingKind::FifthPoint, state.offset);
        f.number = state.crosses - 1;
        f.point = point;
        report(state, f);
    }
    if (gathered_ && !viewingEnd_)
        gatherPoint(records_.size() - 1, bytes.first<PointSize>());
    if (!state.broken) {
        checked_.clear();
        checkRecord(state, records_.size() - 1, bytes.first<PointSize>(), checked_);
        for (const Finding& f : checked_)
            report(state, f);
    }
    state.offset += PointSize;
    return PointSize;
}

std::size_t NetworkReader::placeAdPointsHeader(State& state, std::span<const std::uint8_t> bytes)
{
    const AdPointsHeaderValues v = decodeAdPointsHeader(bytes.first<AdHeaderSize>());
    place(state, RecordKind::AdPointsHeader, AdHeaderSize, 0, 0);
    if (state.crosses < state.intersectionCount) {
        Finding f = finding(FindingKind::FewerIntersections, state.offset);
        f.expected = state.intersectionCount;
        f.found = state.crosses;
        report(state, f);
    }
    if (v.reserved != 0) {
        Finding f = finding(FindingKind::AdPointsHeaderReserved, state.offset + layout::AdPointsHeader::Reserved);
        f.field = layout::AdPointsHeader::Reserved;
        f.found = v.reserved;
        f.expected = 0;
        report(state, f);
    }
    // Must be set before the phase changes: stepAdPoints() and readInOrder() dereference it
    // without testing.
    state.additionalPointCount = v.additionalPointCount;
    if (gathered_ && gathered_->adPoints.capacity() < v.additionalPointCount) {
        gathered_->adPoints.reserve(v.additionalPointCount);
        preferLargePages(gathered_->adPoints.data(), gathered_->adPoints.capacity() * sizeof(NetworkValues::AdPoint));
    }
    // The references kept for each cross header could not be judged earlier, as the number of
    // additional points is known only from this record on.
    if (!state.broken)
        resolveReferences(state);
    state.phase = State::Phase::AdPoints;
    state.offset += AdHeaderSize;
    // With no additional points announced, the file is complete right after this header.
    if (v.additionalPointCount == 0 && !state.broken)
        state.expectedEnd = state.offset;
    return AdHeaderSize;
}

// Keeps cutting records of this size even beyond the announced count; the phase does not end by
// itself.
std::size_t NetworkReader::stepAdPoints(State& state, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < AdPointSize)
        return 0;
    place(state, RecordKind::AdPointRecord, AdPointSize, state.adPoints, 0);
    if (gathered_ && !viewingEnd_)
        gatherAdPoint(state, records_.size() - 1, bytes.first<AdPointSize>());
    ++state.adPoints;
    // adPoints now includes this record. With a count of 3, the fourth record is placed in the
    // list but its values are not checked.
    if (state.adPoints <= *state.additionalPointCount && !state.broken) {
        checked_.clear();
        checkRecord(state, records_.size() - 1, bytes.first<AdPointSize>(), checked_);
        for (const Finding& f : checked_)
            report(state, f);
    }
    state.offset += AdPointSize;
    if (state.adPoints == *state.additionalPointCount && !state.broken)
        state.expectedEnd = state.offset;
    return AdPointSize;
}

// ---- The values the consistency checks read ----

namespace {

// Reinterprets the stored bits without converting them, so NaN patterns arrive as they are in the
// file. Takes a run-time position, unlike the fixed-offset loads used for additional points.
float floatAt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::bit_cast<float>(le::loadAt(bytes, at, 4));
}

NetworkValues::AdPoint adPointValues(std::size_t record, std::span<const std::uint8_t, AdPointSize> b)
{
    using L = layout::AdPointRecord;
    // Positional initialisation: the order here must follow the order of the fields in
    // NetworkValues::AdPoint.
    return {std::bit_cast<float>(le::loadU32<L::X>(b)),
            std::bit_cast<float>(le::loadU32<L::Y>(b)),
            std::bit_cast<float>(le::loadU32<L::Z>(b)),
            static_cast<std::uint32_t>(record),
            le::loadU16<L::GeneralFirst>(b),
            le::loadU16<L::GeneralSecond>(b),
            le::loadU16<L::RealFirst>(b)};
}

// The number-th item, made where it is the next (as records come in order, nearly always).
template <typename T>
T& itemAt(std::vector<T>& items, std::uint32_t number)
{
    // A number beyond the end fills the gap with default items. The returned reference holds only
    // until the next growth of the vector.
    if (number >= items.size())
        items.resize(number + 1u);
    return items[number];
}

// Intersection `number`'s cross header and its four point records, the cross header the
// record-th.
void gatherIntersection(std::vector<NetworkValues::Intersection>& crosses, std::uint32_t number, std::size_t record,
                        std::span<const std::uint8_t, CrossSize + PointsPerCross * PointSize> b)
{
    using C = layout::CrossHeader;
    using P = layout::PointInteraction;
    NetworkValues::Intersection& c = itemAt(crosses, number);
    c.x = floatAt(b, C::X);
    c.y = floatAt(b, C::Y);
    c.z = floatAt(b, C::Z);
    c.record = static_cast<std::uint32_t>(record);
    for (std::size_t p = 0; p < PointsPerCross; ++p) {
        // Point records follow the cross header without gaps, so point p (from 0) starts p record
        // sizes after it.
        const std::size_t at = CrossSize + p * PointSize;
        c.distances[p] = floatAt(b, at + P::Distance);
        c.linked[p] = static_cast<std::uint16_t>(le::loadAt(b, at + P::LinkedPoint, 2));
    }
}

} // namespace

// Starts with an empty set and discards values gathered before. Records already placed are not
// revisited, so call it before feeding the file; the header must still come for the reservation to
// happen.
void NetworkReader::gatherValues()
{
    gathered_.emplace();
}

void NetworkReader::gatherCross(std::size_t record, std::span<const std::uint8_t, CrossSize> b)
{
    NetworkValues::Intersection& c = itemAt(gathered_->intersections, records_[record].number);
    c.x = floatAt(b, layout::CrossHeader::X);
    c.y = floatAt(b, layout::CrossHeader::Y);
    c.z = floatAt(b, layout::CrossHeader::Z);
    // gatherPoint() compares against this index to tell whether a point record really belongs to
    // this cross header.
    c.record = static_cast<std::uint32_t>(record);
}

void NetworkReader::gatherPoint(std::size_t record, std::span<const std::uint8_t, PointSize> b)
{
    // A point record after its cross header, in its place among the four.
    const RecordEntry& r = records_[record];
    auto& crosses = gathered_->intersections;
    // Turns away a point record before the first cross header, when the list is still empty, and
    // one beyond the fourth.
    if (r.number >= crosses.size() || r.point < 1 || r.point > PointsPerCross)
        return;
    NetworkValues::Intersection& c = crosses[r.number];
    // The position in the record list must match too: with the cross header as record 6, point 3
    // has to be record 9.
    if (c.record == NetworkValues::None || record != c.record + r.point)
        return;
    c.distances[r.point - 1u] = floatAt(b, layout::PointInteraction::Distance);
    c.linked[r.point - 1u] = le::loadU16<layout::PointInteraction::LinkedPoint>(b);
}

void NetworkReader::gatherAdPoint(const State& state, std::size_t record, std::span<const std::uint8_t, AdPointSize> b)
{
    // Records after the last one the header counts run on: no additional points.
    const std::uint32_t number = records_[record].number;
    if (!state.additionalPointCount || number >= *state.additionalPointCount)
        return;
    itemAt(gathered_->adPoints, number) = adPointValues(record, b);
}

// Hands the values over and ends the gathering; a second call without gatherValues() returns an
// empty set. The result points to this reader's own record list, so it must not outlive the
// reader, and a later feed changes what it sees.
NetworkValues NetworkReader::takeValues()
{
    if (!gathered_)
        return {};
    NetworkValues values = std::move(*gathered_);
    gathered_.reset();
    // Records placed only in the end-of-data view were not gathered (none of them holds values
    // when whole records were fed: a whole record is placed as it comes).
    bool reached = true;
    // Looks through the records that exist only in the end-of-data view. If one of them carries
    // values, the gathered set lacks them and is marked as not checkable.
    for (std::size_t i = committedRecords_; i < records_.size() && reached; ++i)
        reached = records_[i].kind != RecordKind::CrossHeader && records_[i].kind != RecordKind::PointInteraction
            && records_[i].kind != RecordKind::AdPointRecord;
    values.checkable = reached && valuesComparable(summary_);
    // Brings both lists to the lengths in the summary, cutting surplus items or adding default
    // ones, so they can be indexed by those counts.
    values.intersections.resize(summary_.intersections);
    values.adPoints.resize(summary_.additionalPoints);
    values.records = &records_;
    return values;
}

// Whole records in the prescribed order. Each is placed as step() would place it, the checkpoints
// kept before each as feed() keeps them; anything step() would say something about is left to it.
std::size_t NetworkReader::readInOrder(std::span<const std::uint8_t> bytes)
{
    // A point record never looks like a cross header (step() asks that first): its constant word
    // stands where a cross header has fill bytes.
    static_assert(layout::PointInteraction::ConstantWord == layout::CrossHeader::Fill + 1
                  && (layout::PointInteraction::ConstantWordValue & 0xFF) != layout::FillByte);
    constexpr std::size_t Intersection = CrossSize + PointsPerCross * PointSize;
    State& s = state_;
    // After a structural problem, or at the size limit, every record is left to step().
    if (s.broken || s.offset >= MaxNetworkFileSize)
        return 0;
    // Records from the largest size on are step()'s to refuse.
    bytes = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), MaxNetworkFileSize - s.offset)));
    std::size_t pos = 0;
    // Runs before a record is placed, so that the checkpoint describes the state in front of it.
    // Testing the distance here spares a call for nearly every record.
    const auto checkpoint = [&] {
        if (records_.size() >= (checkpoints_.empty() ? 0 : checkpoints_.back().records) + CheckpointEvery)
            keepCheckpoint();
    };
    if (s.phase == State::Phase::Crosses) {
        // Takes whole intersections only, below the header's count and after a complete one. A
        // surplus cross header, or one standing where a point is due, is thus left for step() to
        // report.
        while (bytes.size() - pos >= Intersection && s.crosses < s.intersectionCount && (s.crosses == 0 || s.points >= PointsPerCross)) {
            const auto whole = bytes.subspan(pos).first<Intersection>();
            const auto cross = whole.first<CrossSize>();
            if (!looksLikeCrossHeader(cross) || !crossValuesClean(cross))
                break;
            // All four points are tested before anything is placed, because a placed record is not
            // taken back here. One doubtful point sends the whole intersection to step().
            bool clean = true;
            for (std::size_t p = 0; p < PointsPerCross && clean; ++p) {
                const auto point = whole.subspan(CrossSize + p * PointSize).first<PointSize>();
                clean = looksLikePointInteraction(point) && pointValuesClean(point, s.intersectionCount);
            }
            if (!clean)
                break;
            checkpoint();
            place(s, RecordKind::CrossHeader, CrossSize, s.crosses, 0);
            keepReferences(records_.size() - 1, cross);
            // Must come before the points are placed, while the cross header is still the last
            // record.
            if (gathered_)
                gatherIntersection(gathered_->intersections, s.crosses, records_.size() - 1, whole);
            const std::uint32_t number = s.crosses++;
            s.points = 0;
            s.offset += CrossSize;
            for (std::uint8_t p = 1; p <= PointsPerCross; ++p) {
                checkpoint();
                // Points and offset advance record by record, not once per intersection, so a
                // checkpoint falling between two points holds a state that agrees with the list.
                s.points = p;
                place(s, RecordKind::PointInteraction, PointSize, number, p);
                s.offset += PointSize;
            }
            pos += Intersection;
        }
    } else if (s.phase == State::Phase::AdPoints) {
        const std::uint16_t count = *s.additionalPointCount;
        // Stops one short of the count, because step() has to place the last record to set the
        // expected end. With a count of 3, numbers 0 and 1 are taken here and 2 is left.
        while (bytes.size() - pos >= AdPointSize && s.adPoints + 1 < count) {
            const auto record = bytes.subspan(pos).first<AdPointSize>();
            if (!adPointValuesClean(record, count))
                break;
            checkpoint();
            // The record is not placed yet, so the list's size is the index it is about to get.
            if (gathered_)
                itemAt(gathered_->adPoints, s.adPoints) = adPointValues(records_.size(), record);
            place(s, RecordKind::AdPointRecord, AdPointSize, s.adPoints++, 0);
            s.offset += AdPointSize;
            pos += AdPointSize;
        }
    }
    // 0 tells feed() to let step() handle the next record.
    return pos;
}

// ---- Feeding ----

NetworkReader::NetworkReader()
{
    // Feeding nothing builds the end-of-data view, so a new reader already describes an empty
    // file.
    feed({});
}

// Changes capacity only, and is best called before the first bytes. A file of 4000 bytes gets room
// for 104 records and the references of 17 cross headers. The caps bound the memory however large
// the stated size is; 65535 is the most a 16-bit count can announce.
void NetworkReader::reserveFor(std::uint64_t fileSize)
{
    // A file in the prescribed order averages about 43 bytes a record; a little more room than
    // that spares the copy a growing vector makes, which would double the peak.
    records_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, MaxNetworkFileSize) / 40 + 4));
    // Megabytes written once, record by record: a page fault every 4 KiB would cost a good part
    // of the reading.
    preferLargePages(records_.data(), records_.capacity() * sizeof(RecordEntry));
    // And each cross header's references: an intersection takes 236 bytes.
    crossReferences_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize / (CrossSize + PointsPerCross * PointSize) + 1, 65535)));
    preferLargePages(crossReferences_.data(), crossReferences_.capacity() * sizeof(CrossReferences));
}

void NetworkReader::showCommitted()
{
    // Forget the end-of-data view.
    records_.resize(committedRecords_);
    // Cutting to the committed lengths is enough because the view adds its entries behind the
    // committed ones. The summary has to be copied back, as its counters were changed in place.
    findings_.resize(committedFindings_);
    summary_ = committedSummary_;
}

// Saves the state and summary but just the lengths of the lists, which describe them as long as
// they grow at the end. The Unplaced phase is left out: there the last entry grows in place, which
// a length would not show.
void NetworkReader::keepCheckpoint()
{
    const std::size_t last = checkpoints_.empty() ? 0 : checkpoints_.back().records;
    if (state_.phase == State::Phase::Unplaced || records_.size() < last + CheckpointEvery)
        return;
    checkpoints_.push_back({state_, summary_, records_.size(), findings_.size(), crossReferences_.size()});
}

void NetworkReader::feed(std::span<const std::uint8_t> bytes)
{
    // Has to come first; otherwise records from the view would stay in the list and be placed
    // again once their bytes are complete.
    showCommitted();
    fed_ += bytes.size();

    std::size_t pos = 0;
    // First complete the record held back from the last feed, lending it bytes from the new ones.
    while (carryLength_ > 0) {
        std::array<std::uint8_t, 2 * layout::PointInteraction::Size> joined{};
        const std::size_t lent = std::min(layout::PointInteraction::Size, bytes.size() - pos);
        std::copy_n(carry_.begin(), carryLength_, joined.begin());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), lent, joined.begin() + static_cast<std::ptrdiff_t>(carryLength_));
        const std::size_t available = carryLength_ + lent;
        const std::size_t used = step(state_, std::span(joined).first(available), false);
        if (used == 0) {
            // Too few bytes even with all the new ones (a whole record's worth always decides).
            assert(pos + lent == bytes.size() && available < carry_.size());
            // Everything on hand still makes no record, so the held bytes and the new ones
            // together become the new carry.
            std::copy_n(joined.begin(), available, carry_.begin());
            carryLength_ = available;
            pos = bytes.size();
            break;
        }
        if (used >= carryLength_) {
            // Only the part of the record that came from the new bytes is skipped: with 10 bytes
            // held and 30 used, pos moves by 20.
            pos += used - carryLength_;
            carryLength_ = 0;
        } else {
            // The record ended within the held bytes. The rest moves to the front and the loop
            // goes round again; pos stays, since none of the lent bytes were used.
            std::copy(carry_.begin() + static_cast<std::ptrdiff_t>(used), carry_.begin() + static_cast<std::ptrdiff_t>(carryLength_), carry_.begin());
            carryLength_ -= used;
        }
    }
    // If something is still held back, it already contains all the new bytes and there is nothing
    // left to read.
    if (carryLength_ == 0) {
        while (pos < bytes.size()) {
            // Tried again after each step(), so the quick path resumes as soon as the record that
            // stopped it is dealt with.
            if (const std::size_t read = readInOrder(bytes.subspan(pos))) {
                pos += read;
                continue;
            }
            keepCheckpoint();
            const std::size_t used = step(state_, bytes.subspan(pos), false);
            if (used == 0)
                break;
            pos += used;
        }
        // The start of a record whose end has not arrived. It is kept for the next feed, and
        // state_ still stands at its first byte.
        const std::size_t rest = bytes.size() - pos;
        assert(rest < carry_.size());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), rest, carry_.begin());
        carryLength_ = rest;
    }

    // Recorded before the view is built, since showCommitted() returns to exactly this point at
    // the next feed.
    committedRecords_ = records_.size();
    committedFindings_ = findings_.size();
    committedSummary_ = summary_;
    // While this is set, the placing functions neither gather values nor keep references for the
    // records they add.
    viewingEnd_ = true;
    finishView();
    viewingEnd_ = false;
}

} // namespace netfile
