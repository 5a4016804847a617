#pragma once

#include "Consistency.h"
#include "Records.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// A road: what a link between two intersections is on the ground. Its ends are the two
// intersections; between them lie the additional points whose general position names that pair,
// ordered along the straight line from the first end to the second; its length is the sum of its
// pieces in space. Drawing, the GeoJSON form and the distances of a traced network all take a
// road from here.
namespace netfile {

struct Place {
    float x = 0, y = 0, z = 0;
};

struct Road {
    std::uint32_t first = 0, second = 0;         // the intersections, first < second
    std::vector<std::uint32_t> additionalPoints; // in order from first to second
    bool firstLinks = false, secondLinks = false; // whether a point of that end links the other end
};

// Every road of the network once, ordered by its ends: a pair of intersections of the file one of
// which links the other. A link to its own intersection or to no intersection of the file makes
// no road.
std::vector<Road> roadsOf(const NetworkValues& values);

// The point records that hold the road's lanes: the first end's point that links the second (the
// lanes towards the second end), and the second's that links the first; none where that end links
// the other with no point. Where an end links the other twice, its first such point.
struct RoadLaneRecords {
    std::optional<std::size_t> forward, back;
};
RoadLaneRecords laneRecordsOf(const NetworkValues& values, const Road& road);

// The road's places from its first end through its additional points to its second.
std::vector<Place> roadPlaces(const NetworkValues& values, const Road& road);

// The length of a line through the places, piece by piece in space, rounded to the centimetre as
// a map maker types a distance.
float roadLength(std::span<const Place> places);

// The road between intersections a and b (in either order) through the additional points given,
// which are those whose general position names that pair, in any order and each once; their
// order along it is roadsOf()'s. Its link flags are left unset.
Road roadBetween(const NetworkValues& values, std::uint32_t a, std::uint32_t b, std::vector<std::uint32_t> named);

// The road's length, as roadLength() measures its places.
float roadLength(const NetworkValues& values, const Road& road);

// Where a line through the places (a road's, in order) passes nearest to x, y on the ground: the
// piece (from places[piece] to places[piece + 1]) and how far along it (0 to 1). A line of one
// place: piece 0 at 0.
struct RoadSpot {
    std::size_t piece = 0;
    double along = 0;
    double groundDistance = 0; // from x, y
};
RoadSpot nearestOnRoad(std::span<const Place> places, double x, double y);
// The height of the line through the places at its spot nearest to x, y: interpolated along
// that piece (a new point's Z on its road).
double heightAt(std::span<const Place> places, double x, double y);

// Orders additional points (by number, with their places) from `first` to `second` by where they
// lie along the straight line between them; points at one spot keep their given order.
std::vector<std::uint32_t> orderAlong(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points);
// The same order, starting from a guess at it (the road's order before an edit): where the guess
// holds every point in the right order it is taken as it is, in one pass; otherwise the points
// are sorted. The points are given in number order; a number the guess names that is not among
// them is left out, one it lacks is added.
std::vector<std::uint32_t> orderAlongFrom(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points,
                                          std::span<const std::uint32_t> guess);

// Where a road's order is taken from: the intersections' places and the additional points'.
class RoadPlaces {
public:
    virtual ~RoadPlaces() = default;
    // NaN where intersection n is not (yet) placed: its roads' points are then in number order.
    virtual Place intersection(std::uint32_t n) const = 0;
    virtual Place additionalPoint(std::uint32_t m) const = 0;
};
// The places of a network's values.
class ValuesRoadPlaces : public RoadPlaces {
public:
    explicit ValuesRoadPlaces(const NetworkValues& values) : values_(values) {}
    Place intersection(std::uint32_t n) const override;
    Place additionalPoint(std::uint32_t m) const override;

private:
    const NetworkValues& values_;
};

// Every road's additional points in order along it (orderAlong's order, by the numbers where
// they lie at one spot), kept through edits: each road is sorted once, and after an edit only the
// roads it touched are looked at again, each in one pass when its order still holds. The owner
// says what changed; the order of a road is worked out when it is next asked for, from the places
// given then. A road carrying every additional point of a file is then not sorted again for an
// edit elsewhere, nor for moving its end along where its order stays.
class RoadOrder {
public:
    // Forgets every point: the next points() finds none.
    void clear();
    // Additional point m (at most one past the last) names the road between a and b by its general
    // position (on no road when a == b), its place perhaps changed.
    void setPoint(std::uint32_t m, std::uint32_t a, std::uint32_t b);
    // The additional points from m on are gone.
    void dropPointsFrom(std::uint32_t m);
    // Intersection n moved, or was placed or taken away: its roads are ordered again.
    void intersectionMoved(std::uint32_t n);

    // The additional points of the road between a and b (either order), from the smaller number
    // to the larger, as orderAlong() orders them where `places` puts them now.
    std::span<const std::uint32_t> points(const RoadPlaces& places, std::uint32_t a, std::uint32_t b) const;
    // The road between a and b of a network's values, each of whose additional points was given
    // (setPoint, or take()): roadBetween()'s road, its points found with no search and sorted only
    // where a change touched them. Its link flags are left unset.
    Road road(const NetworkValues& values, std::uint32_t a, std::uint32_t b) const;
    // Every additional point of the values given anew (as after clear()).
    void take(const NetworkValues& values);

private:
    void refresh(const RoadPlaces& places) const;
    std::vector<std::uint64_t> roadOfPoint_; // by additional-point number; NoRoad: on none
    // The roads that have points, by key (the smaller end in the high half), with their order.
    mutable std::vector<std::uint64_t> keys_;
    mutable std::vector<std::vector<std::uint32_t>> orders_;
    // What changed since the last look: roads whose points came or went, roads to order again,
    // intersections moved.
    mutable std::vector<std::uint64_t> regathered_, reordered_;
    mutable std::vector<std::uint32_t> moved_;
    mutable bool pending_ = false; // any of the three not empty
};

// The real position of the road's additional point at index i (0 nearest the first end), as its
// neighbours name it: next to the first end, that intersection and the next additional point (none
// when it is the only one); else next to the second end, that intersection and the previous one;
// between two additional points, the previous one's number (stored as typed) and the next one.
// Returned as stored: {first, second reference}.
std::pair<PointRef, PointRef> realPositionOnRoad(const Road& road, std::size_t i);

} // namespace netfile
