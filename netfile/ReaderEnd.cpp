#include "NetworkReader.h"

#include "ReaderParts.h"
#include "Records.h"

#include <algorithm>
#include <cassert>
#include <limits>

// What the reader says once the data so far is all there is: the records still held back placed,
// the counts summed up, and what the end lacks or has too much of.
namespace netfile {

using namespace readerparts;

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
    if (summary_.unlisted > 0)
        findings_.push_back(notListedNote(summary_.firstUnlistedOffset, summary_.unlisted));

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
