#pragma once

#include "ConsistencyParts.h"
#include "ConsistencyRoads.h"
#include "PlaceGrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The checks of one file's values, and what they keep to follow its edits. Not for use outside
// the checks.
namespace netfile::consistency {

// Collects the findings, listing at most MaxListedFindings.
class Listing {
public:
    Listing(CheckSet checks, std::size_t limit, const std::vector<RecordEntry>* records)
        : checks_(checks), limit_(limit), records_(records)
    {
    }
    bool wants(FindingKind kind) const { return checks_.has(kind); }
    void add(Finding f)
    {
        f.severity = severityOf(f.kind);
        f.offset = (*records_)[f.record].offset;
        ++report_.warnings;
        if (report_.findings.size() < limit_) {
            report_.findings.push_back(f);
            return;
        }
        if (unlisted_++ == 0)
            firstUnlisted_ = f.offset;
    }
    // A finding was left unlisted: the rest are only counted.
    bool overflowed() const { return unlisted_ > 0; }
    void countMore(std::size_t findings)
    {
        report_.warnings += findings;
        unlisted_ += findings;
    }
    ConsistencyReport finish()
    {
        if (unlisted_ > 0) {
            report_.findings.push_back(notListedNote(firstUnlisted_, unlisted_));
        }
        return std::move(report_);
    }

private:
    CheckSet checks_;
    std::size_t limit_;
    const std::vector<RecordEntry>* records_;
    ConsistencyReport report_;
    std::uint64_t unlisted_ = 0;
    std::uint64_t firstUnlisted_ = 0;
};

// A finding about a record; its offset is set when it is listed (a look into the records for
// every point checked would cost more than the checks).
inline Finding about(FindingKind kind, std::uint32_t number, std::uint32_t record)
{
    Finding f;
    f.kind = kind;
    f.number = number;
    f.record = record;
    return f;
}

// How a distance differs from its road of `road` metres (rounded to the centimetre; not finite:
// not comparable), whose ends lie `straight` apart, through `points` additional points; none
// where it is within the slack.
std::optional<DistanceHow> distanceHow(double distance, float road, double straight, std::uint32_t points);
constexpr FindingKind kindOf(DistanceHow how)
{
    return how == DistanceHow::Shorter || how == DistanceHow::StraightOnBentRoad ? FindingKind::ShortDistance : FindingKind::LongDistance;
}

// One point of an intersection that links somewhere, as the point checks see it.
struct PointLink {
    std::uint32_t n = 0, to = 0; // the intersection, and the one its point links
    std::uint8_t p = 0;          // the point, 0..3
    const NetworkValues::Intersection* cross = nullptr;
    std::uint32_t record = 0; // the point's record
    bool self = false;        // links its own intersection: nothing else is said of it
    // Where it links another intersection of the file:
    std::uint8_t earlier = 0; // the earlier point (1..4) of its own linking the same, or 0
    bool backLinked = false;  // a point of `to` links n
    Vec a, b;                 // the two places
    double straight = 0;      // the straight line between them
    // Both places and the line between them are numbers a float holds: places so far apart that
    // no float holds the line (near the float range's ends) are not comparable.
    bool finite = false;

    Finding finding(FindingKind kind) const
    {
        Finding f = about(kind, n, record);
        f.point = static_cast<std::uint8_t>(p + 1);
        return f;
    }
};

// Every check as it stands for the file's values: the findings themselves are made only for the
// report, from the bits of what each intersection and additional point has.
class Checks {
public:
    explicit Checks(NetworkValues values);

    const NetworkValues& values() const { return v_; }

    // What the checks read besides the values.
    bool present(std::uint32_t n) const { return n < v_.intersections.size() && v_.intersections[n].record != None; }
    bool links(std::uint32_t from, std::uint32_t to) const
    {
        const auto& linked = v_.intersections[from].linked;
        return std::find(linked.begin(), linked.end(), to) != linked.end();
    }
    // The lowest-numbered earlier intersection at n's place, or None.
    std::uint32_t twin(std::uint32_t n) const { return twin_[n]; }
    // Links to and from n of other intersections of the file.
    std::uint32_t degree(std::uint32_t n) const { return degree_[n]; }
    // The length of the road between linked intersections n and `to`, whose ends lie `straight`
    // apart, to the centimetre; `points`: its additional points.
    float roadLengthOf(std::uint32_t n, std::uint32_t to, double straight, std::uint32_t& points) const;

    ConsistencyReport report(CheckSet checks, std::size_t limit) const;

    // The records before `first` say what they said; inPlace, only [first, end) changed.
    void changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end, bool inPlace);

private:
    using Intersection = NetworkValues::Intersection;
    using AdPoint = NetworkValues::AdPoint;
    static constexpr std::uint32_t None = NetworkValues::None;

    // Collects the bits of what was found: what a report needs.
    struct BitsOut {
        std::uint32_t bits = 0;
        static bool wants(FindingKind) { return true; }
        void add(const Finding& f);
    };

    // A link of n to another intersection in the file: what keeps both from being isolated.
    bool countsAsLink(std::uint32_t n, std::uint32_t to) const { return to != n && present(to); }

    void checkAll();

    void countLinks()
    {
        assignOnLargePages(degree_, v_.intersections.size(), 0u);
        for (std::uint32_t n = 0; n < v_.intersections.size(); ++n)
            for (const std::uint16_t to : v_.intersections[n].linked)
                if (countsAsLink(n, to)) {
                    ++degree_[n];
                    ++degree_[to];
                }
    }

    // justBuilt: asked right after the grid was built, before any edit moved a place in it.
    std::uint32_t twinOf(std::uint32_t n, bool justBuilt = false) const
    {
        const Intersection& c = v_.intersections[n];
        if (!PlaceGrid::stands(c))
            return None;
        return justBuilt ? grid_.earlierNearBuilt(n, at(c), v_.intersections) : grid_.earlierNear(n, at(c), v_.intersections);
    }
    std::uint32_t crossBitsOf(std::uint32_t n) const;
    std::uint8_t adBitsOf(std::uint32_t m) const;

    // An intersection's findings in the order they are listed: its own, then point by point, each
    // check's in the order of the list of checks.
    template <typename Out>
    void crossFindings(std::uint32_t n, Out& out) const;
    template <typename Out>
    void adPointFindings(std::uint32_t m, Out& out) const;

    // Who names an intersection, by the number named: the intersections linking it and the
    // additional points whose general position names it, as they were when last indexed; those
    // changed since are listed apart. Every entry is checked against the values when used, so
    // that a moved intersection's neighbours are found without a look at every record.
    struct Names {
        std::vector<std::uint32_t> start; // entries of number k: [start[k], start[k + 1])
        std::vector<std::uint32_t> entries;
        std::vector<std::uint32_t> changed; // whose values changed since
        template <typename Named>
        void build(std::size_t items, Named&& named);
        // How many name k, about: those changed since are not counted.
        std::uint32_t count(std::uint32_t k) const { return k < layout::NoPoint ? start[k + 1u] - start[k] : 0; }
        // f(i) for every i whose values name k now (names(i, k)).
        template <typename Is, typename F>
        void forEach(std::uint32_t k, Is&& names, F&& f) const;
    };
    void indexNames();
    template <typename F>
    void forEachLinking(std::uint32_t k, F&& f) const;
    template <typename F>
    void forEachNaming(std::uint32_t k, F&& f) const;

    NetworkValues v_;
    Names linking_, naming_;
    bool indexed_ = false;
    std::vector<std::uint32_t> crossBits_; // by intersection number
    std::vector<std::uint8_t> adBits_;     // by additional-point number
    std::vector<std::uint32_t> degree_;    // links to and from other intersections
    std::vector<std::uint32_t> twin_;      // the lowest-numbered earlier intersection at its place
    PlaceGrid grid_;
    mutable RoadLengths roads_; // kept as the checks ask for them
};

} // namespace netfile::consistency
