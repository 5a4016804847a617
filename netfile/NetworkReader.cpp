#include "NetworkReader.h"

#include "Decode.h"
#include "Records.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace netfile {

namespace {

constexpr std::size_t PointSize = layout::PointInteraction::Size;
constexpr std::size_t CrossSize = layout::CrossHeader::Size;
constexpr std::size_t AdHeaderSize = layout::AdPointsHeader::Size;
constexpr std::size_t AdPointSize = layout::AdPointRecord::Size;
constexpr std::size_t HeaderSize = layout::NetworkHeader::Size;
constexpr std::size_t PointsPerCross = layout::PointInteraction::LineCount; // four points, four lines

// Bytes needed to tell a cross header from a point record from anything else.
constexpr std::size_t CrossSignatureEnd = layout::CrossHeader::Fill + layout::CrossHeader::FillWidth;
constexpr std::size_t PointSignatureEnd = layout::PointInteraction::ConstantsEnd;
static_assert(CrossSignatureEnd <= PointSignatureEnd);

// Records between two checkpoints of the reader's state: a re-read after a change reads at
// most this many records before the change, and the checkpoints of a full-size file take a few
// kilobytes.
constexpr std::size_t CheckpointEvery = 4096;

std::uint32_t clamp32(std::uint64_t v)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, std::numeric_limits<std::uint32_t>::max()));
}

Finding finding(FindingKind kind, std::uint64_t offset)
{
    Finding f;
    f.kind = kind;
    f.severity = severityOf(kind);
    f.offset = offset;
    return f;
}

// Findings about one field's value, which a change of that record's bytes may change; the
// others follow from where records stand and from the counts.
bool isValueFinding(FindingKind kind)
{
    switch (kind) {
    case FindingKind::CrossValueNotFinite:
    case FindingKind::LinkedPointOutOfRange:
    case FindingKind::PointDistanceNotFinite:
    case FindingKind::LineStateInvalid:
    case FindingKind::LineConstantNotZero:
    case FindingKind::LineDistanceNotFinite:
    case FindingKind::AdPointValueNotFinite:
    case FindingKind::AdPointReferenceOutOfRange:
        return true;
    default:
        return false;
    }
}

// Every float field of the layout holds a number: NaN or infinity is an error.
void checkFinite(const Finding& about, std::size_t field, float value, std::vector<Finding>& out)
{
    if (std::isfinite(value))
        return;
    Finding f = about;
    f.offset += field;
    f.field = static_cast<std::uint16_t>(field);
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

} // namespace

const char* recordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::NetworkHeader: return "NetworkHeader";
    case RecordKind::CrossHeader: return "CrossHeader";
    case RecordKind::PointInteraction: return "PointInteraction";
    case RecordKind::AdPointsHeader: return "AdPointsHeader";
    case RecordKind::AdPointRecord: return "AdPointRecord";
    case RecordKind::Unplaced: break;
    }
    return "Unplaced";
}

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
    records_.push_back({clamp32(state.offset), static_cast<std::uint32_t>(size), number, kind, point});
}

void NetworkReader::list(const Finding& finding)
{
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
    f.record = records_.empty() ? Finding::NoRecord : records_.size() - 1;
    list(f);
    if (f.severity == Severity::Error) {
        ++summary_.errors;
        if (!summary_.firstProblemOffset) {
            summary_.firstProblemOffset = f.offset;
            if (f.record != Finding::NoRecord)
                summary_.firstProblemRecord = f.record;
        }
    } else if (f.severity == Severity::Warning) {
        ++summary_.warnings;
    }
    if (breaksStructure(f.kind)) {
        state.broken = true;
        state.brokenOffset = f.offset;
        state.brokenRecord = f.record;
    }
}

std::size_t NetworkReader::step(State& state, std::span<const std::uint8_t> bytes, bool atEnd)
{
    using P = State::Phase;
    if (bytes.empty())
        return 0;
    if (state.phase == P::Unplaced)
        return stepUnplaced(state, bytes);
    if (state.offset >= MaxNetworkFileSize) {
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
    if (v.format != layout::NetworkFormat) {
        Finding f = finding(FindingKind::NotANetworkFile, state.offset + layout::NetworkHeader::Format);
        f.found = v.format;
        f.expected = layout::NetworkFormat;
        f.field = layout::NetworkHeader::Format;
        report(state, f);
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

std::size_t NetworkReader::stepCrosses(State& state, std::span<const std::uint8_t> bytes, bool atEnd)
{
    if (bytes.size() < PointSignatureEnd && !atEnd)
        return 0;
    if (looksLikeCrossHeader(bytes))
        return placeCross(state, bytes);
    if (looksLikePointInteraction(bytes))
        return placePoint(state, bytes);

    const bool sectionMayEnd = state.crosses == 0 || state.points >= PointsPerCross;
    if (!sectionMayEnd) {
        // Where a point record must stand there is neither a point record nor a cross header.
        if (bytes.size() < PointSignatureEnd)
            return 0; // cut short: the end-of-data view says so
        Finding f = finding(FindingKind::NotAPointRecord, state.offset);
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
    if (bytes.size() < CrossSize)
        return 0;
    place(state, RecordKind::CrossHeader, CrossSize, state.crosses, 0);
    if (state.crosses > 0 && state.points < PointsPerCross) {
        Finding f = finding(FindingKind::CrossInsteadOfPoint, state.offset);
        f.number = state.crosses - 1;
        f.point = static_cast<std::uint8_t>(state.points + 1);
        report(state, f);
    } else if (state.crosses >= state.intersectionCount && !state.crossCountReported) {
        Finding f = finding(FindingKind::CrossBeyondCount, state.offset);
        f.number = state.crosses;
        f.expected = state.intersectionCount;
        f.found = std::int64_t(state.crosses) + 1;
        report(state, f);
        state.crossCountReported = true;
    }
    ++state.crosses;
    state.points = 0;
    if (!state.broken) {
        const auto record = bytes.first<CrossSize>();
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
    const auto point = static_cast<std::uint8_t>(std::min<std::uint32_t>(state.points, 255));
    place(state, RecordKind::PointInteraction, PointSize, state.crosses == 0 ? 0 : state.crosses - 1, point);
    if (state.crosses == 0) {
        report(state, finding(FindingKind::PointBeforeFirstCross, state.offset));
    } else if (state.points > PointsPerCross) {
        Finding f = finding(FindingKind::FifthPoint, state.offset);
        f.number = state.crosses - 1;
        f.point = point;
        report(state, f);
    }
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
    state.additionalPointCount = v.additionalPointCount;
    if (!state.broken)
        resolveReferences(state);
    state.phase = State::Phase::AdPoints;
    state.offset += AdHeaderSize;
    if (v.additionalPointCount == 0 && !state.broken)
        state.expectedEnd = state.offset;
    return AdHeaderSize;
}

std::size_t NetworkReader::stepAdPoints(State& state, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < AdPointSize)
        return 0;
    place(state, RecordKind::AdPointRecord, AdPointSize, state.adPoints, 0);
    ++state.adPoints;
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

// ---- Checking values ----

void NetworkReader::checkRecord(const State& state, std::size_t record, std::span<const std::uint8_t> bytes,
                                std::vector<Finding>& out) const
{
    const RecordEntry& r = records_[record];
    Finding about;
    about.offset = r.offset;
    about.record = record;
    about.number = r.number;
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
        if (v.linkedPoint != layout::NoPoint && v.linkedPoint >= state.intersectionCount) {
            Finding f = as(FindingKind::LinkedPointOutOfRange);
            f.offset += L::LinkedPoint;
            f.field = L::LinkedPoint;
            f.found = v.linkedPoint;
            f.expected = state.intersectionCount;
            out.push_back(f);
        }
        checkFinite(as(FindingKind::PointDistanceNotFinite), L::Distance, v.distance, out);
        for (std::size_t k = 0; k < v.lines.size(); ++k) {
            const LineEntryValues& line = v.lines[k];
            const std::size_t at = L::Lines + k * layout::LineEntry::Size;
            about.line = static_cast<std::uint8_t>(k + 1);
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
        checkPosition<L>(as(FindingKind::AdPointValueNotFinite), v, out);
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
    assert(records_[record].number == crossReferences_.size());
    crossReferences_.push_back({static_cast<std::uint32_t>(record), decodeCrossHeader(bytes).additionalPoints});
}

void NetworkReader::crossReferenceFindings(std::size_t cross, std::uint16_t count, std::vector<Finding>& out) const
{
    const CrossReferences& refs = crossReferences_[cross];
    const RecordEntry& r = records_[refs.record];
    for (std::size_t k = 0; k < refs.values.size(); ++k) {
        if (refs.values[k] == layout::NoPoint || additionalPointNumber(refs.values[k]) < count)
            continue;
        Finding f = finding(FindingKind::CrossReferenceOutOfRange, 0);
        f.field = static_cast<std::uint16_t>(layout::CrossHeader::AdditionalPoints + 2 * k);
        f.offset = r.offset + f.field;
        f.record = refs.record;
        f.number = r.number;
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
    for (std::size_t c = 0; c < crossReferences_.size(); ++c) {
        checked_.clear();
        crossReferenceFindings(c, count, checked_);
        for (const Finding& f : checked_) {
            list(f);
            ++summary_.warnings;
        }
    }
}

// ---- Feeding ----

NetworkReader::NetworkReader()
{
    feed({});
}

void NetworkReader::reserveFor(std::uint64_t fileSize)
{
    // A file in the prescribed order averages about 43 bytes a record; a little more room than
    // that spares the copy a growing vector makes, which would double the peak.
    records_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, MaxNetworkFileSize) / 40 + 4));
}

void NetworkReader::showCommitted()
{
    // Forget the end-of-data view.
    records_.resize(committedRecords_);
    findings_.resize(committedFindings_);
    summary_ = committedSummary_;
}

void NetworkReader::keepCheckpoint()
{
    const std::size_t last = checkpoints_.empty() ? 0 : checkpoints_.back().records;
    if (state_.phase == State::Phase::Unplaced || records_.size() < last + CheckpointEvery)
        return;
    checkpoints_.push_back({state_, summary_, records_.size(), findings_.size(), crossReferences_.size()});
}

void NetworkReader::feed(std::span<const std::uint8_t> bytes)
{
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
            std::copy_n(joined.begin(), available, carry_.begin());
            carryLength_ = available;
            pos = bytes.size();
            break;
        }
        if (used >= carryLength_) {
            pos += used - carryLength_;
            carryLength_ = 0;
        } else {
            std::copy(carry_.begin() + static_cast<std::ptrdiff_t>(used), carry_.begin() + static_cast<std::ptrdiff_t>(carryLength_), carry_.begin());
            carryLength_ -= used;
        }
    }
    if (carryLength_ == 0) {
        while (pos < bytes.size()) {
            keepCheckpoint();
            const std::size_t used = step(state_, bytes.subspan(pos), false);
            if (used == 0)
                break;
            pos += used;
        }
        const std::size_t rest = bytes.size() - pos;
        assert(rest < carry_.size());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), rest, carry_.begin());
        carryLength_ = rest;
    }

    committedRecords_ = records_.size();
    committedFindings_ = findings_.size();
    committedSummary_ = summary_;
    viewingEnd_ = true;
    finishView();
    viewingEnd_ = false;
}

// ---- The end-of-data view ----

void NetworkReader::finishView()
{
    State state = state_;
    const std::span<const std::uint8_t> rest = placeHeldBack(state);
    const std::uint64_t end = state.offset + rest.size();
    assert(end == fed_);
    const std::uint64_t missing = summarizeCounts(state, end);
    reportEnd(state, rest, missing, end);
}

// Places what the held-back bytes still hold, as if nothing more followed; returns what is left.
std::span<const std::uint8_t> NetworkReader::placeHeldBack(State& state)
{
    std::span<const std::uint8_t> rest = std::span(carry_).first(carryLength_);
    while (!rest.empty()) {
        const std::size_t used = step(state, rest, true);
        if (used == 0)
            break;
        rest = rest.subspan(used);
    }
    return rest;
}

// The summary's counts; returns how many records the layout still expects at the end.
std::uint64_t NetworkReader::summarizeCounts(const State& state, std::uint64_t end)
{
    using P = State::Phase;
    summary_.bytes = end;
    summary_.intersectionCount.reset();
    if (!records_.empty() && records_.front().kind == RecordKind::NetworkHeader)
        summary_.intersectionCount = state.intersectionCount;
    summary_.additionalPointCount = state.additionalPointCount;
    summary_.intersections = state.crosses;
    // Records after the last one the header counts run on; they are no additional points.
    summary_.additionalPoints = state.additionalPointCount ? std::min<std::uint32_t>(state.adPoints, *state.additionalPointCount)
                                                           : state.adPoints;
    summary_.structureBroken = state.broken;

    std::uint64_t missing = 0;
    if (!state.broken) {
        switch (state.phase) {
        case P::Header:
            missing = 1;
            break;
        case P::Crosses:
            if (state.crosses > 0 && state.points < PointsPerCross)
                missing += PointsPerCross - state.points;
            if (state.crosses < state.intersectionCount)
                missing += (std::uint64_t(state.intersectionCount) - state.crosses) * (1 + PointsPerCross);
            missing += 1;
            break;
        case P::AdPoints:
            if (state.adPoints < *state.additionalPointCount)
                missing = *state.additionalPointCount - state.adPoints;
            break;
        case P::Unplaced:
            break;
        }
    }
    summary_.missingRecords = missing;
    return missing;
}

// What the end of the data lacks or has too much of, and what that leaves of the summary.
void NetworkReader::reportEnd(const State& state, std::span<const std::uint8_t> rest, std::uint64_t missing, std::uint64_t end)
{
    using P = State::Phase;
    if (state.broken) {
        Finding f = finding(FindingKind::NotCheckedFromHere, state.brokenOffset);
        f.record = state.brokenRecord;
        f.count = end - state.brokenOffset;
        findings_.push_back(f);
    } else if (fed_ == 0) {
        findings_.push_back(finding(FindingKind::EmptyFile, 0));
        ++summary_.errors;
    } else if (missing > 0) {
        // The record the layout expects next.
        Finding f = finding(FindingKind::EndsBeforeNetworkHeader, state.offset);
        if (state.phase == P::Crosses) {
            if (state.crosses > 0 && state.points < PointsPerCross) {
                f = finding(FindingKind::EndsBeforePoint, state.offset);
                f.number = state.crosses - 1;
                f.point = static_cast<std::uint8_t>(state.points + 1);
            } else if (state.crosses < state.intersectionCount) {
                f = finding(FindingKind::EndsBeforeCrossHeader, state.offset);
                f.number = state.crosses;
            } else {
                f = finding(FindingKind::EndsBeforeAdPointsHeader, state.offset);
            }
        } else if (state.phase == P::AdPoints) {
            f = finding(FindingKind::EndsBeforeAdPoint, state.offset);
            f.number = state.adPoints;
        }
        f.found = static_cast<std::int64_t>(rest.size());
        f.count = missing;
        findings_.push_back(f);
        ++summary_.errors;
    } else if (state.expectedEnd && end > *state.expectedEnd) {
        Finding f = finding(FindingKind::RunsOn, *state.expectedEnd);
        f.count = end - *state.expectedEnd;
        findings_.push_back(f);
        ++summary_.errors;
    }
    if (!rest.empty())
        records_.push_back({clamp32(state.offset), static_cast<std::uint32_t>(rest.size()), 0, RecordKind::Unplaced, 0});
    if (summary_.unlisted > 0) {
        Finding f = finding(FindingKind::FindingsNotListed, summary_.firstUnlistedOffset);
        f.count = summary_.unlisted;
        findings_.push_back(f);
    }

    if (!summary_.firstProblemOffset)
        for (std::size_t i = committedFindings_; i < findings_.size(); ++i)
            if (findings_[i].severity == Severity::Error) {
                summary_.firstProblemOffset = findings_[i].offset;
                if (findings_[i].record != Finding::NoRecord)
                    summary_.firstProblemRecord = findings_[i].record;
                break;
            }
    summary_.complete = !state.broken && missing == 0 && state.expectedEnd && end == *state.expectedEnd;
}

// ---- Reading a change ----

NetworkReader::Reread NetworkReader::replaced(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t oldLength,
                                              std::uint64_t newLength)
{
    assert(from + oldLength <= fed_ && from + newLength <= file.size() && file.size() - newLength == fed_ - oldLength);
    if (oldLength == newLength)
        if (const std::optional<Reread> inPlace = recheckInPlace(file, from, newLength))
            return *inPlace;
    const std::size_t kept = readAgainFrom(file, from);
    return {kept, records_.size(), false};
}

// A change that leaves every record where it was and of its kind changes only what those
// records' values say: their own findings, and the cross headers' references.
std::optional<NetworkReader::Reread> NetworkReader::recheckInPlace(std::span<const std::uint8_t> file, std::uint64_t from,
                                                                   std::uint64_t length)
{
    const std::uint64_t to = from + length;
    if (length == 0)
        return Reread{records_.size(), records_.size(), true};
    // Held-back bytes, a file beyond the records' 32-bit offsets, findings past the listed
    // ones: read again.
    if (to > state_.offset || state_.offset > std::numeric_limits<std::uint32_t>::max() || committedSummary_.unlisted > 0
        || summary_.unlisted > 0)
        return std::nullopt;

    const auto begin = records_.begin();
    const auto committedEnd = begin + static_cast<std::ptrdiff_t>(committedRecords_);
    const auto first = std::upper_bound(begin, committedEnd, from, [](std::uint64_t at, const RecordEntry& r) { return at < r.offset; }) - 1;
    const std::size_t firstIndex = static_cast<std::size_t>(first - begin);
    std::size_t endIndex = firstIndex;
    while (endIndex < committedRecords_ && records_[endIndex].offset < to)
        ++endIndex;

    // Every record touched must keep its kind: the bytes that told it apart still do.
    for (std::size_t i = firstIndex; i < endIndex; ++i) {
        const RecordEntry& r = records_[i];
        const std::span<const std::uint8_t> at = file.subspan(r.offset);
        switch (r.kind) {
        case RecordKind::CrossHeader:
            if (!looksLikeCrossHeader(at))
                return std::nullopt;
            break;
        case RecordKind::PointInteraction:
            if (looksLikeCrossHeader(at) || !looksLikePointInteraction(at))
                return std::nullopt;
            break;
        case RecordKind::AdPointRecord:
            break;
        default: // the headers' counts and format place what follows; unplaced bytes are named in findings
            return std::nullopt;
        }
        // A record shorter than a signature was told apart by the bytes after it too; the
        // network header only by standing first.
        if (i > 0 && records_[i - 1].kind != RecordKind::NetworkHeader && records_[i - 1].size < PointSignatureEnd
            && from < records_[i - 1].offset + PointSignatureEnd)
            return std::nullopt;
        if (state_.broken && i == state_.brokenRecord)
            return std::nullopt;
    }

    showCommitted();
    for (std::size_t i = firstIndex; i < endIndex; ++i)
        if (!state_.broken || i < state_.brokenRecord) // after the structure broke nothing is checked
            recheckRecord(i, file.subspan(records_[i].offset, records_[i].size));
    if (findings_.size() > MaxListedFindings)
        return std::nullopt; // a fresh read would stop listing some of them

    // The first error may have come or gone.
    summary_.firstProblemOffset.reset();
    summary_.firstProblemRecord.reset();
    const auto firstError = std::find_if(findings_.begin(), findings_.end(), [](const Finding& f) { return f.severity == Severity::Error; });
    const std::size_t firstErrorAt = static_cast<std::size_t>(firstError - findings_.begin());
    if (firstError != findings_.end()) {
        summary_.firstProblemOffset = firstError->offset;
        if (firstError->record != Finding::NoRecord)
            summary_.firstProblemRecord = firstError->record;
    }
    for (Checkpoint& c : checkpoints_) {
        c.summary.firstProblemOffset.reset();
        c.summary.firstProblemRecord.reset();
        if (firstErrorAt < c.findings) {
            c.summary.firstProblemOffset = firstError->offset;
            if (firstError->record != Finding::NoRecord)
                c.summary.firstProblemRecord = firstError->record;
        }
    }

    committedFindings_ = findings_.size();
    committedSummary_ = summary_;
    viewingEnd_ = true;
    finishView();
    viewingEnd_ = false;
    return Reread{firstIndex, endIndex, true};
}

// Replaces the findings about one record's values (and a cross header's references) by what its
// new bytes give, keeping findings in the order a fresh read lists them.
void NetworkReader::recheckRecord(std::size_t record, std::span<const std::uint8_t> bytes)
{
    const RecordEntry& r = records_[record];
    const bool beforeAdPoints = r.kind != RecordKind::AdPointRecord;
    const std::optional<std::size_t> references = state_.referenceFindings;

    // Findings are listed record by record, each record's structural ones first, except the
    // cross headers' references, listed together once the additional-points header is read.
    std::size_t at = 0;
    while (at < findings_.size()) {
        const Finding& f = findings_[at];
        if (beforeAdPoints && references && at == *references)
            break;
        if (f.kind != FindingKind::CrossReferenceOutOfRange && f.record != Finding::NoRecord
            && (f.record > record || (f.record == record && isValueFinding(f.kind))))
            break;
        ++at;
    }
    std::size_t end = at;
    while (end < findings_.size() && findings_[end].record == record && isValueFinding(findings_[end].kind))
        ++end;
    checked_.clear();
    checkRecord(state_, record, bytes, checked_);
    replaceFindings(at, end, record, beforeAdPoints);

    if (r.kind != RecordKind::CrossHeader)
        return;
    CrossReferences& refs = crossReferences_[r.number];
    assert(refs.record == record);
    const auto values = decodeCrossHeader(bytes.first<CrossSize>()).additionalPoints;
    if (values == refs.values)
        return;
    refs.values = values;
    if (!state_.referenceFindings)
        return; // not listed yet: listed from the new values once the count is known

    // They were listed when the additional-points header was read, a few records after the
    // last cross header, intersection by intersection.
    at = *state_.referenceFindings;
    while (at < findings_.size() && findings_[at].kind == FindingKind::CrossReferenceOutOfRange && findings_[at].record < record)
        ++at;
    end = at;
    while (end < findings_.size() && findings_[end].kind == FindingKind::CrossReferenceOutOfRange && findings_[end].record == record)
        ++end;
    std::size_t header = crossReferences_.back().record;
    while (header < committedRecords_ && records_[header].kind != RecordKind::AdPointsHeader)
        ++header;
    checked_.clear();
    crossReferenceFindings(r.number, state_.additionalPointCount.value_or(0), checked_);
    replaceFindings(at, end, header, false);
}

// Puts checked_ in the place of findings [at, end), listed while reading record `listedAt`,
// and keeps what counts findings in step: the summary, the place of the cross headers'
// references (which move when the new findings go before them, or at their place when
// `beforeReferences`), and the checkpoints taken after that record.
void NetworkReader::replaceFindings(std::size_t at, std::size_t end, std::size_t listedAt, bool beforeReferences)
{
    std::ptrdiff_t errors = 0, warnings = 0;
    for (std::size_t i = at; i < end; ++i)
        --(findings_[i].severity == Severity::Error ? errors : warnings);
    for (const Finding& f : checked_)
        ++(f.severity == Severity::Error ? errors : warnings);
    const auto delta = static_cast<std::ptrdiff_t>(checked_.size()) - static_cast<std::ptrdiff_t>(end - at);
    findings_.erase(findings_.begin() + static_cast<std::ptrdiff_t>(at), findings_.begin() + static_cast<std::ptrdiff_t>(end));
    findings_.insert(findings_.begin() + static_cast<std::ptrdiff_t>(at), checked_.begin(), checked_.end());

    const auto add = [](std::size_t& value, std::ptrdiff_t by) { value = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(value) + by); };
    const auto move = [&](std::optional<std::size_t>& references) {
        if (references && (*references > at || (*references == at && beforeReferences)))
            add(*references, delta);
    };
    add(summary_.errors, errors);
    add(summary_.warnings, warnings);
    move(state_.referenceFindings);
    for (Checkpoint& c : checkpoints_)
        if (c.records > listedAt) {
            add(c.findings, delta);
            add(c.summary.errors, errors);
            add(c.summary.warnings, warnings);
            move(c.state.referenceFindings);
        }
}

// Reads the file again from the last checkpoint the change cannot have touched.
std::size_t NetworkReader::readAgainFrom(std::span<const std::uint8_t> file, std::uint64_t from)
{
    // The records before a checkpoint were told apart by at most a signature's worth of bytes
    // after their start.
    while (!checkpoints_.empty() && checkpoints_.back().state.offset + PointSignatureEnd > from)
        checkpoints_.pop_back();
    if (checkpoints_.empty()) {
        *this = NetworkReader();
        feed(file);
        return 0;
    }
    const Checkpoint& c = checkpoints_.back();
    records_.resize(c.records);
    findings_.resize(c.findings);
    crossReferences_.resize(c.crossReferences);
    state_ = c.state;
    summary_ = c.summary;
    committedRecords_ = c.records;
    committedFindings_ = c.findings;
    committedSummary_ = c.summary;
    fed_ = c.state.offset;
    carryLength_ = 0;
    const std::size_t kept = c.records;
    feed(file.subspan(c.state.offset));
    return kept;
}

} // namespace netfile
