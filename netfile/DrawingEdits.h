#pragma once

#include "Conversions.h"
#include "Edit.h"
#include "NetworkReader.h"
#include "Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The edits of drawing a network on its map: an intersection placed, two linked, an additional
// point dropped on a link, a link taken away. Like the other network edits each reads the current
// bytes and the reader that read exactly them, returns one Edit (not applied) and throws
// EditError with the reason when it does not apply. Each leaves a network that was free of errors
// free of them: references stay in range and every count follows its records.
namespace netfile {

// A network of no intersection and no additional point: the network header counting 0 and the
// additional-points header counting 0. Not a file to save (the header must count at least one
// intersection), the start of a drawing.
std::vector<std::uint8_t> emptyNetwork();

// The four lines of a point record as a link sets them.
struct LineSetting {
    LineState state = LineState::NotActive;
    float distance = 0;
    bool operator==(const LineSetting&) const = default;
};
using LinkLines = std::array<LineSetting, 4>;
// What the intersection window proposes for a point that is linked: lines 1 and 2 "Active",
// 3 and 4 "Not active", each at 4 m.
LinkLines proposedLinkLines();

// A new intersection after the last one, at x, y, z with the speed factor, no traffic light, no
// additional point and four empty points.
Edit placeIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, Extended x, Extended y, Extended z,
                       Extended speedFactor);
// The speed factor the intersection window proposes, 13.3.
Extended proposedSpeedFactor();

// The first point of the intersection (1..4) that links to no intersection; nullopt when all four
// do. Throws EditError when there is no such intersection.
std::optional<std::uint8_t> firstEmptyPoint(std::span<const std::uint8_t> file, const NetworkReader& reader,
                                             std::uint32_t intersection);

// The first empty point of `from` linked to `to` and, unless one-way, the first empty point of
// `to` linked to `from`; each point's distance is the straight-line distance between the two
// intersections (X, Y and Z) and its four lines are set as given. A direction already linked is
// left as it is (the other is added); refused when all that is asked is linked already (a second
// link makes a double-link warning), when the two are one intersection, or when an intersection
// that would take the link has no empty point left.
Edit linkIntersections(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t from,
                       std::uint32_t to, bool oneWay, const LinkLines& lines);

// Every point of `a` linked to `b` and of `b` linked to `a` emptied (as a new intersection's
// points are). The additional points on the link stay. Refused when the two are not linked.
Edit deleteLink(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b);

// A new additional point (numbered after the last one) on the link between intersections a and
// b (one of them linked to the other), at x, y, its Z the road's height at its spot nearest to
// x, y (heightAt, Road.h), with the speed factor given. Its general position is the two
// intersections, the smaller number first. The additional points whose general position is
// these two intersections are the link's, ordered along the road as roadsOf() orders them; each one's
// real position names its neighbours in that order:
//   - next to the first end: first = that intersection, second = the next additional point
//     (none when there is no other);
//   - else next to the second end: first = that intersection, second = the previous additional
//     point;
//   - between two additional points: first = the previous one's number (stored as typed),
//     second = the next one.
// An intersection's additional point k (1..4) names the link's additional point nearest to it
// when its point k is linked to the other end. Every one of these fields the new point changes
// is set in the same edit; nothing else changes.
Edit addAdditionalPointOnLink(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a,
                              std::uint32_t b, Extended x, Extended y, Extended speedFactor);

// A new intersection (numbered after the last one) at x, y on the road between a and b, splitting
// it in two: each point of a or b that linked the other links the new intersection instead, with
// its lines as they were, and the new intersection links each of them back the same way (a
// one-way road stays one way, from the same end), its first points first. The road's additional
// points go to the half they lie on (by where they lie along it, as roadsOf() orders them), with
// their general and real positions and the ends' additional-point references set as
// addAdditionalPointOnLink sets them; every distance of the two roads is its road's length. Its Z
// is the road's height at its spot nearest to x, y, its speed factor the one given. Refused when
// a and b are not linked, or when a network holds no more intersections.
Edit splitRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
               Extended y, Extended speedFactor);
// The height a new intersection at x, y on the road between a and b takes (as splitRoad sets it).
float heightOnRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
                   Extended y);

// The additional points on the links of an intersection: those whose general position names it,
// in number order. Deleting the intersection alone leaves their general and real positions
// naming no point.
std::vector<std::uint32_t> additionalPointsOnLinksOf(std::span<const std::uint8_t> file, const NetworkReader& reader,
                                                     std::uint32_t intersection);

// The intersection deleted (as deleteIntersection does) together with the additional points on
// its links, in one edit: undone, it gives the bytes before it back.
ReportedEdit deleteIntersectionAndItsAdditionalPoints(std::span<const std::uint8_t> file, const NetworkReader& reader,
                                              std::uint32_t intersection);

// How near a point's distance must be to its road's length (Road.h) to follow the road through an
// edit: 1 cm, what rounding to the centimetre leaves. One farther off was typed on purpose.
inline constexpr double DistanceMatchMetres = 0.01;
bool distanceMatchesRoad(float distance, float road);

// `edit`, made for `file` (which `reader` read), with the distances that follow the roads it
// reshapes, in the same edit: for every intersection it moves (X, Y or Z) and every additional
// point it moves, names another road by its general position or appends, each road that changes
// length sets the distances of its two ends' point records linking each other that matched the
// road before (distanceMatchesRoad) to its length after; a distance the edit itself sets is kept.
// Counted in its report's distancesFollowed. Edits that move records (other than appending
// additional points) are returned as they are.
// `known`, when given, says the order of a road's additional points before the edit as the caller
// keeps it (RoadOrder): taken as a guess, checked in one pass, so that a road carrying thousands
// of points is not sorted again for an edit that leaves its order as it was.
using KnownRoadOrder = std::function<std::span<const std::uint32_t>(std::uint32_t a, std::uint32_t b)>;
ReportedEdit withDistancesFollowing(std::span<const std::uint8_t> file, const NetworkReader& reader, ReportedEdit edit,
                                    const KnownRoadOrder& known = {});

// Additional point `number` deleted (deleteAdditionalPoint), with the distances of the road it
// was on following the road's new length where they matched it before (distanceMatchesRoad).
// The intersections' records stay where they are, so the distances are set in place after the
// deletion; counted in the report's distancesFollowed.
ReportedEdit deleteAdditionalPointFollowingRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t number);

} // namespace netfile
