/*
 * Judges the values inside records whose place and kind are already settled, and appends a Finding
 * for each one out of bounds. checkRecord takes one record at a time and goes through it field by
 * field only when valuesClean has not already passed it. A cross header's references to additional
 * points need a count that is learned later, so keepReferences stores them and resolveReferences
 * tests them afterwards, with crossReferenceFindings building the findings. The stored list is
 * indexed by intersection number, so cross headers must be kept in that order.
 */
#include "NetworkReader.h"

#include "Decode.h"
#include "ReaderParts.h"
#include "Records.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace netfile {

using namespace readerparts;

namespace {

// Every float field of the layout holds a number: NaN or infinity is an error.
void checkFinite(const Finding& about, std::size_t field, float value, std::vector<Finding>& out)
{
    if (std::isfinite(value))
        return;
    // The caller passes a finding whose offset is the start of the record; adding the field's
    // place makes it a position in the file, while f.field stays relative to the record.
    Finding f = about;
    f.offset += field;
    f.field = static_cast<std::uint16_t>(field);
    // The raw bits are kept because found holds an integer: positive infinity is stored as
    // 0x7F800000.
    f.found = std::bit_cast<std::uint32_t>(value);
    out.push_back(f);
}

// The position and speed factor that cross headers and additional-point records both carry.
template <typename Layout, typename Values>
void checkPosition(const Finding& about, const Values& v, std::vector<Finding>& out)
{
    checkFinite(about, Layout::X, v.x, out);
    checkFinite(about, Layout::Y, v.y, out);
    checkFinite(about, Layout::Z, v.z, out);
    checkFinite(about, Layout::SpeedFactor, v.speedFactor, out);
}

// Whether checkRecord finds nothing in a record.
bool valuesClean(const RecordEntry& r, std::uint16_t intersectionCount, std::optional<std::uint16_t> additionalPointCount,
                 std::span<const std::uint8_t> bytes)
{
    // This must accept no record that checkRecord would fault, since checkRecord returns at once
    // on true and the finding would be lost. A needless false costs only the slower pass. The
    // fixed-size first<> calls need bytes to hold the whole record of its kind.
    switch (r.kind) {
    case RecordKind::CrossHeader:
        return crossValuesClean(bytes.first<CrossSize>());
    case RecordKind::PointInteraction:
        return pointValuesClean(bytes.first<PointSize>(), intersectionCount);
    case RecordKind::AdPointRecord: {
        // Without a known count this is 0, so every additional-point record is beyond it and
        // passes. With a count of 5, records 0 to 4 are examined.
        const std::uint16_t count = additionalPointCount.value_or(0);
        return r.number >= count || adPointValuesClean(bytes.first<AdPointSize>(), count);
    }
    case RecordKind::NetworkHeader:
    case RecordKind::AdPointsHeader:
    case RecordKind::Unplaced:
        return true;
    }
    return true;
}

} // namespace

// ---- Checking values ----

void NetworkReader::checkRecord(const State& state, std::size_t record, std::span<const std::uint8_t> bytes,
                                std::vector<Finding>& out) const
{
    const RecordEntry& r = records_[record];
    if (valuesClean(r, state.intersectionCount, state.additionalPointCount, bytes))
        return;
    Finding about;
    about.offset = r.offset;
    about.record = record;
    about.number = r.number;
    // Captures about by reference, so the point and line numbers set further down appear in
    // findings made after that moment and not in earlier ones.
    const auto as = [&](FindingKind kind) {
        Finding f = about;
        f.kind = kind;
        f.severity = severityOf(kind);
        return f;
    };
    switch (r.kind) {
    case RecordKind::CrossHeader:
        checkPosition<layout::CrossHeader>(as(FindingKind::CrossValueNotFinite), decodeCrossHeader(bytes.first<CrossSize>()), out);
        break;
    case RecordKind::PointInteraction: {
        using L = layout::PointInteraction;
        const PointInteractionValues v = decodePointInteraction(bytes.first<PointSize>());
        about.point = r.point;
        // Intersections are numbered from 0: with 10 of them, 9 is accepted and 10 is reported,
        // while NoPoint is accepted whatever the count.
        if (v.linkedPoint != layout::NoPoint && v.linkedPoint >= state.intersectionCount) {
            Finding f = as(FindingKind::LinkedPointOutOfRange);
            f.offset += L::LinkedPoint;
            f.field = L::LinkedPoint;
            f.found = v.linkedPoint;
            f.expected = state.intersectionCount;
            out.push_back(f);
        }
        // Stands before the loop so that this finding, which concerns the whole point, carries no
        // line number.
        checkFinite(as(FindingKind::PointDistanceNotFinite), L::Distance, v.distance, out);
        for (std::size_t k = 0; k < v.lines.size(); ++k) {
            const LineEntryValues& line = v.lines[k];
            const std::size_t at = L::Lines + k * layout::LineEntry::Size;
            about.line = static_cast<std::uint8_t>(k + 1);
            // The state is compared as a raw byte, with Parking as the highest value accepted.
            if (line.state > static_cast<std::uint8_t>(LineState::Parking)) {
                Finding f = as(FindingKind::LineStateInvalid);
                f.field = static_cast<std::uint16_t>(at + layout::LineEntry::State);
                f.offset += f.field;
                f.found = line.state;
                out.push_back(f);
            }
            if (line.constant != 0) {
                Finding f = as(FindingKind::LineConstantNotZero);
                f.field = static_cast<std::uint16_t>(at + layout::LineEntry::Constant);
                f.offset += f.field;
                f.found = line.constant;
                f.expected = 0;
                out.push_back(f);
            }
            checkFinite(as(FindingKind::LineDistanceNotFinite), at + layout::LineEntry::Distance, line.distance, out);
        }
        break;
    }
    case RecordKind::AdPointRecord: {
        using L = layout::AdPointRecord;
        const std::uint16_t count = state.additionalPointCount.value_or(0);
        if (r.number >= count)
            break; // beyond the count: bytes running on, not an additional point
        const AdPointRecordValues v = decodeAdPointRecord(bytes.first<AdPointSize>());
        // One kind serves all four floats; the field offset in each finding tells which one it
        // was.
        checkPosition<L>(as(FindingKind::AdPointValueNotFinite), v, out);
        // Compared as an additional point's number and not as stored, and found below holds that
        // number too, so it can be read against expected.
        if (v.realSecond != layout::NoPoint && additionalPointNumber(v.realSecond) >= count) {
            Finding f = as(FindingKind::AdPointReferenceOutOfRange);
            f.offset += L::RealSecond;
            f.field = L::RealSecond;
            f.found = additionalPointNumber(v.realSecond);
            f.expected = count;
            out.push_back(f);
        }
        break;
    }
    case RecordKind::NetworkHeader:
    case RecordKind::AdPointsHeader:
    case RecordKind::Unplaced:
        break;
    }
}

void NetworkReader::keepReferences(std::size_t record, std::span<const std::uint8_t, CrossSize> bytes)
{
    // crossReferenceFindings and resolveReferences index this list directly, so entry n has to
    // belong to intersection n; a cross header skipped or kept twice would shift all later ones.
    assert(records_[record].number == crossReferences_.size());
    using L = layout::CrossHeader;
    // The four loads below are written out by hand, two bytes apart; another count in the layout
    // stops the build here.
    static_assert(L::AdditionalPointCount == 4);
    crossReferences_.push_back({static_cast<std::uint32_t>(record),
                                {le::loadU16<L::AdditionalPoints>(bytes), le::loadU16<L::AdditionalPoints + 2>(bytes),
                                 le::loadU16<L::AdditionalPoints + 4>(bytes), le::loadU16<L::AdditionalPoints + 6>(bytes)}});
}

void NetworkReader::crossReferenceFindings(std::size_t cross, std::uint16_t count, std::vector<Finding>& out) const
{
    const CrossReferences& refs = crossReferences_[cross];
    const RecordEntry& r = records_[refs.record];
    for (std::size_t k = 0; k < refs.values.size(); ++k) {
        // Must stay the same test as inRange in resolveReferences, which decides whether this
        // function is called at all.
        if (refs.values[k] == layout::NoPoint || additionalPointNumber(refs.values[k]) < count)
            continue;
        Finding f = finding(FindingKind::CrossReferenceOutOfRange, 0);
        f.field = static_cast<std::uint16_t>(layout::CrossHeader::AdditionalPoints + 2 * k);
        f.offset = r.offset + f.field;
        f.record = refs.record;
        f.number = r.number;
        // Here point holds which of the header's references is meant, from 1 to 4: the third has k
        // = 2 and its field at AdditionalPoints + 4.
        f.point = static_cast<std::uint8_t>(k + 1);
        f.found = additionalPointNumber(refs.values[k]);
        f.expected = count;
        out.push_back(f);
    }
}

void NetworkReader::resolveReferences(State& state)
{
    // Listed against the cross headers, which lie before the point where the count became known.
    const std::uint16_t count = state.additionalPointCount.value_or(0);
    if (!viewingEnd_)
        state.referenceFindings = findings_.size();
    const auto inRange = [count](std::uint16_t value) { return value == layout::NoPoint || additionalPointNumber(value) < count; };
    for (std::size_t c = 0; c < crossReferences_.size(); ++c) {
        // Nearly every cross header's references are in range: told apart at a glance.
        const auto& values = crossReferences_[c].values;
        if (std::all_of(values.begin(), values.end(), inRange))
            continue;
        // A member used as scratch space, which keeps its capacity between headers.
        // crossReferenceFindings only appends, so without clearing, the previous header's findings
        // would be listed and counted again.
        checked_.clear();
        crossReferenceFindings(c, count, checked_);
        for (const Finding& f : checked_) {
            list(f);
            ++summary_.warnings;
        }
    }
}

} // namespace netfile
