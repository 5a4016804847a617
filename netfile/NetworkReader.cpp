#include "NetworkReader.h"

#include "Decode.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>

namespace netfile {

namespace {

constexpr std::size_t PointSize = layout::PointInteraction::Size;
constexpr std::size_t CrossSize = layout::CrossHeader::Size;
constexpr std::size_t AdHeaderSize = layout::AdPointsHeader::Size;
constexpr std::size_t AdPointSize = layout::AdPointRecord::Size;
constexpr std::size_t HeaderSize = layout::NetworkHeader::Size;
constexpr std::size_t PointsPerCross = layout::PointInteraction::LineCount; // four points, four lines
constexpr std::uint16_t NoPointRef = 0xFFFF;

// Bytes needed to tell a cross header from a point record from anything else.
constexpr std::size_t CrossSignatureEnd = layout::CrossHeader::Fill + layout::CrossHeader::FillWidth;
constexpr std::size_t PointSignatureEnd = layout::PointInteraction::ConstantsEnd;
static_assert(CrossSignatureEnd <= PointSignatureEnd);

std::string num(std::uint64_t value) { return std::to_string(value); }

std::string hexBytes(std::span<const std::uint8_t> bytes)
{
    std::string text;
    char buffer[4];
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        text += buffer;
    }
    return text;
}

std::string pointName(std::uint32_t cross, std::uint32_t point)
{
    return "intersection " + num(cross) + ", point " + num(point);
}

bool finite(float v) { return std::isfinite(v); }

std::uint32_t clamp32(std::uint64_t v)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, std::numeric_limits<std::uint32_t>::max()));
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
    case RecordKind::CrossHeader: return "intersection " + num(record.number);
    case RecordKind::PointInteraction: return pointName(record.number, record.point);
    case RecordKind::AdPointsHeader: return "the additional-points header";
    case RecordKind::AdPointRecord: return "additional point " + num(record.number);
    case RecordKind::Unplaced: break;
    }
    return "unplaced bytes";
}

void NetworkReader::place(State& state, RecordKind kind, std::size_t size, std::uint32_t number, std::uint8_t point)
{
    records_.push_back({clamp32(state.offset), static_cast<std::uint32_t>(size), number, kind, point});
}

void NetworkReader::list(Severity severity, std::uint64_t offset, std::size_t record, std::string message)
{
    if (severity == Severity::Note || findings_.size() < MaxListedFindings) {
        findings_.push_back({severity, offset, record, std::move(message)});
        return;
    }
    if (summary_.unlisted++ == 0)
        summary_.firstUnlistedOffset = offset;
}

void NetworkReader::report(State& state, Severity severity, std::uint64_t offset, std::string message, bool structural)
{
    // After the first structural problem the reader still places records, but what it would
    // say about them follows from that problem, so it says nothing.
    if (state.broken)
        return;
    const std::size_t record = records_.empty() ? Finding::NoRecord : records_.size() - 1;
    list(severity, offset, record, std::move(message));
    if (severity == Severity::Error) {
        ++summary_.errors;
        if (!summary_.firstProblemOffset) {
            summary_.firstProblemOffset = offset;
            if (record != Finding::NoRecord)
                summary_.firstProblemRecord = record;
        }
    } else if (severity == Severity::Warning) {
        ++summary_.warnings;
    }
    if (structural) {
        state.broken = true;
        state.brokenOffset = offset;
        state.brokenRecord = record;
    }
}

void NetworkReader::checkCross(State& state, std::span<const std::uint8_t, CrossSize> bytes)
{
    const CrossHeaderValues v = decodeCrossHeader(bytes);
    // Names are built only for a finding: most records have none, and building them for every
    // record would cost more than reading it.
    const auto name = [&] { return "intersection " + num(state.crosses - 1); };
    const std::array<std::pair<const char*, float>, 4> floats{{{"X", v.x}, {"Y", v.y}, {"Z", v.z}, {"speed factor", v.speedFactor}}};
    const std::array<std::size_t, 4> offsets{layout::CrossHeader::X, layout::CrossHeader::Y, layout::CrossHeader::Z,
                                             layout::CrossHeader::SpeedFactor};
    for (std::size_t i = 0; i < floats.size(); ++i)
        if (!finite(floats[i].second))
            report(state, Severity::Error, state.offset + offsets[i],
                   name() + ": " + floats[i].first + " is " + (std::isnan(floats[i].second) ? "NaN" : "infinite"));
    if (state.broken)
        return;
    if (viewingEnd_)
        return; // the end-of-data view is thrown away at the next feed; so are its references
    for (std::uint8_t k = 0; k < v.additionalPoints.size(); ++k)
        if (v.additionalPoints[k] != NoPointRef)
            pendingReferences_.push_back({static_cast<std::uint32_t>(records_.size() - 1), v.additionalPoints[k], k});
}

void NetworkReader::checkPoint(State& state, std::span<const std::uint8_t, PointSize> bytes)
{
    const PointInteractionValues v = decodePointInteraction(bytes);
    const auto name = [&] { return pointName(state.crosses - 1, state.points); };
    if (v.linkedPoint != NoPointRef && v.linkedPoint >= state.intersectionCount)
        report(state, Severity::Warning, state.offset + layout::PointInteraction::LinkedPoint,
               name() + ": linked point " + num(v.linkedPoint) + " is neither 65535 (an empty point) nor an intersection of the file (0 to "
                   + num(state.intersectionCount) + " - 1)");
    if (!finite(v.distance))
        report(state, Severity::Error, state.offset + layout::PointInteraction::Distance,
               name() + ": distance is " + (std::isnan(v.distance) ? "NaN" : "infinite"));
    for (std::size_t k = 0; k < v.lines.size(); ++k) {
        const LineEntryValues& line = v.lines[k];
        const std::uint64_t at = state.offset + layout::PointInteraction::Lines + k * layout::LineEntry::Size;
        const auto lineName = [&] { return name() + ", line " + num(k + 1); };
        if (line.state > 3)
            report(state, Severity::Warning, at + layout::LineEntry::State,
                   lineName() + ": state byte " + num(line.state) + " is none of 0 to 3");
        if (line.constant != 0)
            report(state, Severity::Warning, at + layout::LineEntry::Constant,
                   lineName() + ": constant is " + num(line.constant) + ", not 0");
        if (!finite(line.distance))
            report(state, Severity::Error, at + layout::LineEntry::Distance,
                   lineName() + ": distance is " + (std::isnan(line.distance) ? "NaN" : "infinite"));
    }
}

void NetworkReader::checkAdPoint(State& state, std::span<const std::uint8_t, AdPointSize> bytes)
{
    const AdPointRecordValues v = decodeAdPointRecord(bytes);
    const auto name = [&] { return "additional point " + num(state.adPoints - 1); };
    const std::array<std::pair<const char*, float>, 4> floats{{{"X", v.x}, {"Y", v.y}, {"Z", v.z}, {"speed factor", v.speedFactor}}};
    const std::array<std::size_t, 4> offsets{layout::AdPointRecord::X, layout::AdPointRecord::Y, layout::AdPointRecord::Z,
                                             layout::AdPointRecord::SpeedFactor};
    for (std::size_t i = 0; i < floats.size(); ++i)
        if (!finite(floats[i].second))
            report(state, Severity::Error, state.offset + offsets[i],
                   name() + ": " + floats[i].first + " is " + (std::isnan(floats[i].second) ? "NaN" : "infinite"));
    const std::uint16_t count = state.additionalPointCount.value_or(0);
    if (v.realSecond != NoPointRef && additionalPointNumber(v.realSecond) >= count)
        report(state, Severity::Warning, state.offset + layout::AdPointRecord::RealSecond,
               name() + ": real position's additional point " + num(additionalPointNumber(v.realSecond))
                   + " is not below the additional-point count " + num(count));
}

void NetworkReader::resolveReferences(State& state)
{
    const std::uint16_t count = state.additionalPointCount.value_or(0);
    for (const PendingReference& ref : pendingReferences_) {
        const std::uint16_t number = additionalPointNumber(ref.value);
        if (number < count)
            continue;
        const RecordEntry& cross = records_[ref.record];
        const std::uint64_t offset = cross.offset + layout::CrossHeader::AdditionalPoints + 2u * ref.field;
        // Reported against the cross header, which lies before the point where the count became known.
        list(Severity::Warning, offset, ref.record,
             "intersection " + num(cross.number) + ": additional point " + num(ref.field + 1) + " refers to additional point "
                 + num(number) + ", not below the additional-point count " + num(count));
        ++summary_.warnings;
    }
    if (!viewingEnd_)
        pendingReferences_.clear();
}

std::size_t NetworkReader::step(State& state, std::span<const std::uint8_t> bytes, bool atEnd)
{
    using P = State::Phase;
    if (bytes.empty())
        return 0;

    if (state.phase == P::Unplaced) {
        // Everything from the first unplaceable byte on is one entry that grows with the file.
        if (!records_.empty() && records_.back().kind == RecordKind::Unplaced
            && records_.back().offset + std::uint64_t(records_.back().size) == clamp32(state.offset))
            records_.back().size = clamp32(std::uint64_t(records_.back().size) + bytes.size());
        else
            records_.push_back({clamp32(state.offset), clamp32(bytes.size()), 0, RecordKind::Unplaced, 0});
        state.offset += bytes.size();
        return bytes.size();
    }

    if (state.offset >= MaxNetworkFileSize) {
        if (!state.expectedEnd)
            report(state, Severity::Error, state.offset,
                   "the file is larger than any network file can be (" + num(MaxNetworkFileSize) + " bytes)", true);
        state.phase = P::Unplaced;
        return step(state, bytes, atEnd);
    }

    switch (state.phase) {
    case P::Header: {
        if (bytes.size() < HeaderSize)
            return 0;
        const NetworkHeaderValues v = decodeNetworkHeader(bytes.first<HeaderSize>());
        place(state, RecordKind::NetworkHeader, HeaderSize, 0, 0);
        state.intersectionCount = v.intersectionCount;
        state.phase = P::Crosses;
        if (v.format != 2) {
            report(state, Severity::Error, state.offset + layout::NetworkHeader::Format,
                   "not a network file: the format value is " + std::to_string(v.format) + ", expected 2", true);
            state.phase = P::Unplaced;
        } else {
            if (v.intersectionCount == 0)
                report(state, Severity::Error, state.offset + layout::NetworkHeader::Count, "the header counts 0 intersections");
            if (v.reserved != 0)
                report(state, Severity::Warning, state.offset + layout::NetworkHeader::Reserved,
                       "the network header's reserved field is " + num(v.reserved) + ", not 0");
        }
        state.offset += HeaderSize;
        return HeaderSize;
    }

    case P::Crosses: {
        if (bytes.size() < PointSignatureEnd && !atEnd)
            return 0;
        const bool cross = looksLikeCrossHeader(bytes);
        const bool point = !cross && looksLikePointInteraction(bytes);
        const bool sectionMayEnd = state.crosses == 0 || state.points >= PointsPerCross;

        if (cross) {
            if (bytes.size() < CrossSize)
                return 0;
            place(state, RecordKind::CrossHeader, CrossSize, state.crosses, 0);
            if (state.crosses > 0 && state.points < PointsPerCross)
                report(state, Severity::Error, state.offset,
                       pointName(state.crosses - 1, state.points + 1) + ": found a cross header instead of a point record"
                           + " (a point record is missing, or \"SetCross\" was pressed twice)", true);
            else if (state.crosses >= state.intersectionCount && !state.crossCountReported) {
                report(state, Severity::Error, state.offset,
                       "intersection " + num(state.crosses) + ": the header counts " + num(state.intersectionCount)
                           + " intersections, but another cross header follows");
                state.crossCountReported = true;
            }
            ++state.crosses;
            state.points = 0;
            if (!state.broken)
                checkCross(state, bytes.first<CrossSize>());
            state.offset += CrossSize;
            return CrossSize;
        }

        if (point) {
            if (bytes.size() < PointSize)
                return 0;
            ++state.points;
            place(state, RecordKind::PointInteraction, PointSize, state.crosses == 0 ? 0 : state.crosses - 1,
                  static_cast<std::uint8_t>(std::min<std::uint32_t>(state.points, 255)));
            if (state.crosses == 0)
                report(state, Severity::Error, state.offset,
                       "intersection 0: expected its cross header, found a point record", true);
            else if (state.points > PointsPerCross)
                report(state, Severity::Error, state.offset,
                       "intersection " + num(state.crosses - 1) + ": a point record after its four points"
                           + " (a point record doubled, or \"SetIntForOnePoint\" pressed once too often)", true);
            if (!state.broken)
                checkPoint(state, bytes.first<PointSize>());
            state.offset += PointSize;
            return PointSize;
        }

        if (!sectionMayEnd) {
            // Where a point record must stand there is neither a point record nor a cross header.
            if (bytes.size() < PointSignatureEnd)
                return 0; // cut short: the end-of-data view says so
            report(state, Severity::Error, state.offset,
                   pointName(state.crosses - 1, state.points + 1) + ": not a point record: the constant bytes at +8..+19 are "
                       + hexBytes(bytes.subspan(layout::PointInteraction::ConstantFloat, 12))
                       + ", a point record has BB 30 49 40 00 CC 64 00 00 00 CC CC",
                   true);
            state.phase = P::Unplaced;
            return step(state, bytes, atEnd);
        }
        // At the very end, a few bytes where a cross header is due are that header cut short,
        // unless they are exactly an additional-points header counting 0.
        if (atEnd && state.crosses < state.intersectionCount && bytes.size() < CrossSignatureEnd
            && !(bytes.size() == AdHeaderSize && bytes[0] == 0 && bytes[1] == 0))
            return 0;

        if (bytes.size() < AdHeaderSize)
            return 0;
        // Neither kind: the additional-points section starts here.
        const AdPointsHeaderValues v = decodeAdPointsHeader(bytes.first<AdHeaderSize>());
        place(state, RecordKind::AdPointsHeader, AdHeaderSize, 0, 0);
        if (state.crosses < state.intersectionCount)
            report(state, Severity::Error, state.offset,
                   "the header counts " + num(state.intersectionCount) + " intersections, but the file holds "
                       + num(state.crosses) + " (the additional-points header follows intersection "
                       + (state.crosses == 0 ? std::string("-") : num(state.crosses - 1)) + ")");
        if (v.reserved != 0)
            report(state, Severity::Warning, state.offset + layout::AdPointsHeader::Reserved,
                   "the additional-points header's reserved field is " + num(v.reserved) + ", not 0");
        state.additionalPointCount = v.additionalPointCount;
        if (!state.broken)
            resolveReferences(state);
        state.phase = P::AdPoints;
        state.offset += AdHeaderSize;
        if (v.additionalPointCount == 0 && !state.broken)
            state.expectedEnd = state.offset;
        return AdHeaderSize;
    }

    case P::AdPoints: {
        if (bytes.size() < AdPointSize)
            return 0;
        place(state, RecordKind::AdPointRecord, AdPointSize, state.adPoints, 0);
        ++state.adPoints;
        const bool expected = state.adPoints <= *state.additionalPointCount;
        if (expected && !state.broken)
            checkAdPoint(state, bytes.first<AdPointSize>());
        state.offset += AdPointSize;
        if (state.adPoints == *state.additionalPointCount && !state.broken)
            state.expectedEnd = state.offset;
        return AdPointSize;
    }

    case P::Unplaced:
        break;
    }
    return 0;
}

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

void NetworkReader::feed(std::span<const std::uint8_t> bytes)
{
    // Forget the previous end-of-data view.
    records_.resize(committedRecords_);
    findings_.resize(committedFindings_);
    summary_ = committedSummary_;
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

void NetworkReader::finishView()
{
    using P = State::Phase;
    State state = state_;
    // Place what the held-back bytes still hold, as if nothing more followed.
    std::span<const std::uint8_t> rest = std::span(carry_).first(carryLength_);
    while (!rest.empty()) {
        const std::size_t used = step(state, rest, true);
        if (used == 0)
            break;
        rest = rest.subspan(used);
    }
    const std::uint64_t end = state.offset + rest.size();
    assert(end == fed_);

    summary_.bytes = fed_;
    summary_.intersectionCount.reset();
    if (!records_.empty() && records_.front().kind == RecordKind::NetworkHeader)
        summary_.intersectionCount = state.intersectionCount;
    summary_.additionalPointCount = state.additionalPointCount;
    summary_.intersections = state.crosses;
    summary_.additionalPoints = state.adPoints;
    summary_.structureBroken = state.broken;

    std::uint64_t missing = 0;
    std::string expected;
    if (!state.broken) {
        switch (state.phase) {
        case P::Header:
            missing = 1;
            expected = "the network header";
            break;
        case P::Crosses: {
            const std::uint64_t n = state.intersectionCount;
            if (state.crosses > 0 && state.points < PointsPerCross) {
                missing += PointsPerCross - state.points;
                expected = pointName(state.crosses - 1, state.points + 1);
            } else if (state.crosses < n) {
                expected = "intersection " + num(state.crosses) + "'s cross header";
            } else {
                expected = "the additional-points header";
            }
            if (state.crosses < n)
                missing += (n - state.crosses) * (1 + PointsPerCross);
            missing += 1;
            break;
        }
        case P::AdPoints:
            if (state.adPoints < *state.additionalPointCount) {
                missing = *state.additionalPointCount - state.adPoints;
                expected = "additional point " + num(state.adPoints);
            }
            break;
        case P::Unplaced:
            break;
        }
    }
    summary_.missingRecords = missing;

    if (state.broken) {
        const std::uint64_t after = end - state.brokenOffset;
        findings_.push_back({Severity::Note, state.brokenOffset, state.brokenRecord,
                             "not checked from here on (" + num(after) + " bytes up to the end of the file)"});
    } else if (fed_ == 0) {
        findings_.push_back({Severity::Error, 0, Finding::NoRecord, "the file is empty"});
        ++summary_.errors;
    } else if (missing > 0) {
        std::string message = "the file ends early: expected " + expected;
        if (!rest.empty())
            message += " (only " + num(rest.size()) + " bytes of it are there)";
        message += ", " + num(missing) + (missing == 1 ? " record" : " records") + " missing";
        if (state.phase == P::Header)
            message += " besides the intersections and additional points";
        else if (!state.additionalPointCount)
            message += " besides the additional points";
        findings_.push_back({Severity::Error, state.offset, Finding::NoRecord, std::move(message)});
        ++summary_.errors;
    } else if (state.expectedEnd && end > *state.expectedEnd) {
        findings_.push_back({Severity::Error, *state.expectedEnd, Finding::NoRecord,
                             "the file runs on " + num(end - *state.expectedEnd) + " bytes after the last expected record"});
        ++summary_.errors;
    }
    if (!rest.empty())
        records_.push_back({clamp32(state.offset), static_cast<std::uint32_t>(rest.size()), 0, RecordKind::Unplaced, 0});
    if (summary_.unlisted > 0)
        findings_.push_back({Severity::Note, summary_.firstUnlistedOffset, Finding::NoRecord,
                             num(summary_.unlisted) + " more findings from here on are counted but not listed"});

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

} // namespace netfile
