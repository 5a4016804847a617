/*
 * Finds the intersection, additional point or road under a screen position by going through the
 * whole geometry on each call. Places are projected to pixels before anything is measured, so the
 * radius means the same at any scale. Points are compared directly; both road searches go through
 * one helper that measures each link's line and hands the near ones to a callback. One caller
 * keeps the single nearest link with its direction, the other merges links into undirected roads
 * and sorts them.
 */
#include "MapHits.h"

#include <algorithm>
#include <cmath>

namespace mapgeom {

namespace {

// Left squared to spare the root, so callers compare it with radius * radius.
double distance2(Point a, Point b)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The squared distance on screen from `screen` to the link's road (its line through its additional
// points); nothing when an end is not placed.
std::optional<double> roadDistance2(const MapGeometry& geometry, const MapProjection& projection, std::size_t link, Point screen,
                                    std::vector<Point>& road)
{
    geometry.linkLine(link, road);
    if (road.empty())
        return std::nullopt;
    double best = INFINITY;
    Point a = projection.toScreen(road[0]);
    for (std::size_t k = 1; k < road.size(); ++k) {
        const Point b = projection.toScreen(road[k]);
        const Point d{b.x - a.x, b.y - a.y};
        const double length2 = d.x * d.x + d.y * d.y;
        // How far along the segment the nearest spot lies, clamped so that it stays between the
        // ends. With a = (0, 0), b = (10, 0) and screen = (13, 4), 1.3 becomes 1 and the squared
        // distance is 9 + 16 = 25. Two points on one spot give length 0, where t = 0 avoids
        // dividing by zero.
        const double t = length2 > 0 ? std::clamp(((screen.x - a.x) * d.x + (screen.y - a.y) * d.y) / length2, 0.0, 1.0) : 0;
        best = std::min(best, distance2(screen, {a.x + t * d.x, a.y + t * d.y}));
        a = b;
    }
    return best;
}

// f(link, squared distance) for every link between two intersections whose road passes within
// radius of `screen`.
template <typename F>
void forEachRoadNear(const MapGeometry& geometry, const MapProjection& projection, Point screen, double radius, F&& f)
{
    std::vector<Point> road;
    for (std::size_t i = 0; i < geometry.links().size(); ++i) {
        const auto& link = geometry.links()[i];
        // A link from an intersection to itself is no road between two.
        if (link.from == link.to)
            continue;
        // Strictly less: a road exactly at the radius is left out, while pointAt() still takes a
        // point there.
        if (const std::optional<double> near = roadDistance2(geometry, projection, i, screen, road); near && *near < radius * radius)
            f(link, *near);
    }
}

} // namespace

std::optional<PointHit> pointAt(const MapGeometry& geometry, const MapProjection& projection, Point screen, double radius)
{
    std::optional<PointHit> best;
    // Starting at the limit lets one comparison test both the radius and the nearest so far.
    double bestDistance = radius * radius;
    const auto consider = [&](float x, float y, PointHit hit) {
        if (hit.record == MapGeometry::NoRecord)
            return;
        // Not finite: the distance is NaN and never compares as near.
        const double d = distance2(projection.toScreen({x, y}), screen);
        // On a tie the later candidate wins, so the additional points must be considered after the
        // intersections.
        if (d <= bestDistance) {
            bestDistance = d;
            best = hit;
        }
    };
    const auto& crosses = geometry.crosses();
    for (std::size_t n = 0; n < crosses.size(); ++n)
        consider(crosses[n].x, crosses[n].y, {PointHit::Kind::Cross, static_cast<std::uint32_t>(n), crosses[n].record});
    const auto& adPoints = geometry.adPoints();
    for (std::size_t m = 0; m < adPoints.size(); ++m)
        consider(adPoints[m].x, adPoints[m].y, {PointHit::Kind::AdPoint, static_cast<std::uint32_t>(m), adPoints[m].record});
    return best;
}

std::optional<Point> crossOnScreen(const MapGeometry& geometry, const MapProjection& projection, std::uint32_t number)
{
    const auto& crosses = geometry.crosses();
    // The range test must come first, as the second test indexes with number.
    if (number >= crosses.size() || crosses[number].record == MapGeometry::NoRecord)
        return std::nullopt;
    return projection.toScreen({crosses[number].x, crosses[number].y});
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> linkAt(const MapGeometry& geometry, const MapProjection& projection,
                                                              Point screen, double radius)
{
    std::optional<std::pair<std::uint32_t, std::uint32_t>> best;
    double bestDistance = radius * radius;
    forEachRoadNear(geometry, projection, screen, radius, [&](const auto& link, double distance) {
        // On a tie the first in links() order stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {link.from, link.to};
        }
    });
    return best;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> roadsAt(const MapGeometry& geometry, const MapProjection& projection, Point screen,
                                                              double radius)
{
    std::vector<std::pair<double, std::pair<std::uint32_t, std::uint32_t>>> near;
    forEachRoadNear(geometry, projection, screen, radius, [&](const auto& link, double distance) {
        // Links 7 to 3 and 3 to 7 both become {3, 7}, and so count as one road with the smaller of
        // their distances.
        const std::pair pair{std::min(link.from, link.to), std::max(link.from, link.to)};
        const auto same = std::find_if(near.begin(), near.end(), [&](const auto& n) { return n.second == pair; });
        if (same == near.end())
            near.emplace_back(distance, pair);
        else
            same->first = std::min(same->first, distance);
    });
    // Stable, so roads equally near keep the order in which their first near link was met.
    std::stable_sort(near.begin(), near.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> roads;
    for (const auto& n : near)
        roads.push_back(n.second);
    return roads;
}

} // namespace mapgeom
