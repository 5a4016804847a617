#pragma once

#include "Edit.h"
#include "Finding.h"
#include "NetworkReader.h"
#include "NetworkValues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Consistency checks: what a network file says about itself that cannot all be true, the kind
// of thing a mistyped number leaves behind (a digit too many in a distance, a sign lost, a
// linked point or a general position naming the wrong intersection). They run after the reader,
// on a file whose structure is intact and that holds every record its counts call for
// (valuesComparable, FileState.h), and give warnings only: the file is still a file.
namespace netfile {

namespace consistency {
// A point's distance is compared with the length of its road (Road.h): the straight line between
// the two intersections, or the line through the additional points between them. One that differs
// from it by more than DistanceSlackMetres and more than DistanceSlackShare of it, either way, is
// a short or a long distance: a distance typed to the metre, or measured on a picture of the map,
// stays within that; a bent road measured straight (4 to 8 % short on a curve) and a straight road
// left with its old distance after an end was moved (36 % long for a 230 m street whose end came
// 60 m closer) do not.
inline constexpr double DistanceSlackMetres = 0.5;
inline constexpr double DistanceSlackShare = 0.01;
// A distance longer than LongFactor times its road plus LongSlackMetres has a digit too many (an
// extra digit makes it ten times as long); the slack keeps a short road between two close
// intersections from being called so.
inline constexpr double LongFactor = 3.0;
inline constexpr double LongSlackMetres = 10.0;
// Two intersections this close (in space) are at the same place.
inline constexpr double SamePlaceMetres = 0.01;
// An additional point farther from the segment between its general position's intersections
// than this share of their distance, or beyond an end of it by more than SamePlaceMetres, is
// off its link.
inline constexpr double OffLinkShare = 0.25;
// Two linked intersections whose heights differ by more than this times their distance on the
// ground (a slope over 100 %) are steep.
inline constexpr double SteepSlope = 1.0;
} // namespace consistency

// Every consistency check, in the order the checks are listed: the finding kinds that name a check.
inline constexpr auto ConsistencyKinds = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const FindingInfo& info : findinginfo::Table)
            n += info.check.empty() ? 0 : 1;
        return n;
    }();
    std::array<FindingKind, count> kinds{};
    std::size_t n = 0;
    for (const FindingInfo& info : findinginfo::Table)
        if (!info.check.empty())
            kinds[n++] = info.kind;
    return kinds;
}();

constexpr bool isConsistencyKind(FindingKind kind) { return !infoOf(kind).check.empty(); }
// The short name a check's findings end with, "short-distance" ...; empty for other kinds.
constexpr std::string_view checkName(FindingKind kind) { return infoOf(kind).check; }
// The check of that name, if there is one.
std::optional<FindingKind> checkNamed(std::string_view name);

// Which checks run.
class CheckSet {
public:
    static CheckSet all() { return CheckSet(AllBits); }
    static CheckSet none() { return CheckSet(0); }
    bool has(FindingKind kind) const { return (bits_ & bit(kind)) != 0; }
    void add(FindingKind kind) { bits_ |= bit(kind); }
    void remove(FindingKind kind) { bits_ &= ~bit(kind); }
    bool empty() const { return bits_ == 0; }
    bool operator==(const CheckSet&) const = default;

private:
    static constexpr std::uint32_t AllBits = (1u << ConsistencyKinds.size()) - 1;
    explicit CheckSet(std::uint32_t bits) : bits_(bits) {}
    // The checks' kinds stand together at the end of FindingKind, in ConsistencyKinds' order.
    static constexpr std::uint32_t bit(FindingKind kind)
    {
        const unsigned i = static_cast<unsigned>(kind) - static_cast<unsigned>(ConsistencyKinds.front());
        return i < ConsistencyKinds.size() ? 1u << i : 0u;
    }
    std::uint32_t bits_;
};

// Gathers the values from the file's bytes, given in order from its start in pieces of any
// size, each after the reader has placed every record the piece holds: a caller that keeps no
// copy of the file feeds each piece once the reader has read the next one.
class ValueCollector {
public:
    explicit ValueCollector(const NetworkReader& reader);
    void feed(std::span<const std::uint8_t> bytes);
    // The values; not checkable when the bytes ended before the reader's last record, or when the
    // file's values cannot be compared (valuesComparable).
    NetworkValues finish();

private:
    void take(std::size_t record, std::span<const std::uint8_t> bytes);
    void reserve();

    const NetworkReader& reader_;
    NetworkValues values_;
    std::uint64_t fed_ = 0;
    std::size_t next_ = 0; // the next record to take
    std::array<std::uint8_t, layout::PointInteraction::Size> carry_{};
    std::size_t carryLength_ = 0;
};

NetworkValues collectValues(std::span<const std::uint8_t> file, const NetworkReader& reader);

// What the checks found: warnings in file order, at most MaxListedFindings of them listed and a
// note counting the rest (FindingsNotListed), as the reader does.
struct ConsistencyReport {
    std::vector<Finding> findings;
    std::size_t warnings = 0; // listed and not
};

ConsistencyReport checkConsistency(NetworkValues values, CheckSet checks = CheckSet::all());
ConsistencyReport checkConsistency(std::span<const std::uint8_t> file, const NetworkReader& reader, CheckSet checks = CheckSet::all());

// The checks of one file kept up to date through its edits, for an editor: after an edit only the
// intersections and additional points whose findings the changed values can reach are checked
// again (a record's neighbours, the points linking a moved intersection, the additional points
// naming it, those standing near its old and new place), so that an edit costs the same on the
// largest file as on a small one. Its report is always the one checkConsistency gives for the
// same bytes.
class ConsistencyTracker {
public:
    // Everything checked for these bytes, which the reader has read.
    ConsistencyTracker(std::span<const std::uint8_t> file, const NetworkReader& reader);
    ~ConsistencyTracker();
    ConsistencyTracker(const ConsistencyTracker&) = delete;
    ConsistencyTracker& operator=(const ConsistencyTracker&) = delete;

    // The same reader has read the changed bytes: the records before `first` are placed as before
    // and say what they said; inPlace, only [first, end) say something new (as
    // NetworkReader::Reread tells), otherwise every record from `first` on was placed anew.
    void changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end, bool inPlace);

    // At most `listed` findings listed, the rest counted (an editor shows a few hundred rows).
    ConsistencyReport report(CheckSet checks = CheckSet::all(), std::size_t listed = MaxListedFindings) const;

    class State;

private:
    std::unique_ptr<State> state_;
};

// The distance a short-distance or long-distance finding offers to set: the length of its road,
// rounded to the centimetre. None for other findings, and
// where the two intersections stand at one place (a road of no length is no mend).
std::optional<float> distanceFix(const Finding& finding);

// The safe fixes: each point record's distance that a short-distance or long-distance finding
// names set to its distanceFix; every other byte as it was. Empty when there is nothing to fix.
Edit fixDistances(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const Finding> findings);
// Every such distance of the file, with the findings it mends in file order.
struct DistanceFixes {
    Edit edit;
    std::vector<Finding> fixed;
};
DistanceFixes fixAllDistances(std::span<const std::uint8_t> file, const NetworkReader& reader);
// "intersection 3, point 1: the distance 500 m to intersection 4 set to the straight line of 50 m"
// ("... set to its road of 52.3 m through 2 additional points" on a road that has them).
std::string describeDistanceFix(const Finding& finding);

} // namespace netfile
