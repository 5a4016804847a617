#include "Road.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace netfile {

namespace {

Place placeOf(const NetworkValues::Intersection& i) { return {i.x, i.y, i.z}; }
Place placeOf(const NetworkValues::AdPoint& a) { return {a.x, a.y, a.z}; }

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b); }

} // namespace

std::vector<Road> roadsOf(const NetworkValues& values)
{
    const std::size_t count = values.intersections.size();
    std::vector<Road> roads;
    for (std::uint32_t n = 0; n < count; ++n)
        for (const std::uint16_t to : values.intersections[n].linked) {
            if (to == layout::NoPoint || to >= count || to == n)
                continue;
            roads.push_back({std::min<std::uint32_t>(n, to), std::max<std::uint32_t>(n, to), {}, false, false});
            (n < to ? roads.back().firstLinks : roads.back().secondLinks) = true;
        }
    std::stable_sort(roads.begin(), roads.end(),
                     [](const Road& l, const Road& r) { return pairKey(l.first, l.second) < pairKey(r.first, r.second); });
    // One road per pair, knowing which ends link.
    std::vector<Road> unique;
    for (Road& road : roads) {
        if (!unique.empty() && unique.back().first == road.first && unique.back().second == road.second) {
            unique.back().firstLinks |= road.firstLinks;
            unique.back().secondLinks |= road.secondLinks;
        } else {
            unique.push_back(std::move(road));
        }
    }
    // The additional points each road's general position names, gathered in one pass.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> named;
    for (std::uint32_t m = 0; m < values.adPoints.size(); ++m) {
        const auto& a = values.adPoints[m];
        if (a.generalFirst != a.generalSecond && a.generalFirst < count && a.generalSecond < count)
            named.emplace_back(pairKey(a.generalFirst, a.generalSecond), m);
    }
    std::stable_sort(named.begin(), named.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    auto next = named.begin();
    std::vector<std::uint32_t> on;
    for (Road& road : unique) {
        const std::uint64_t key = pairKey(road.first, road.second);
        while (next != named.end() && next->first < key)
            ++next;
        on.clear();
        for (; next != named.end() && next->first == key; ++next)
            on.push_back(next->second);
        road.additionalPoints = roadBetween(values, road.first, road.second, on).additionalPoints;
    }
    return unique;
}

Road roadBetween(const NetworkValues& values, std::uint32_t a, std::uint32_t b, std::vector<std::uint32_t> named)
{
    Road road;
    road.first = std::min(a, b);
    road.second = std::max(a, b);
    if (named.empty())
        return road;
    // By number first: points at one spot keep the order of their numbers, wherever they were found.
    std::sort(named.begin(), named.end());
    std::vector<std::pair<std::uint32_t, Place>> on;
    on.reserve(named.size());
    for (const std::uint32_t m : named)
        on.emplace_back(m, placeOf(values.adPoints[m]));
    road.additionalPoints = orderAlong(placeOf(values.intersections[road.first]), placeOf(values.intersections[road.second]), on);
    return road;
}

float roadLength(const NetworkValues& values, const Road& road) { return roadLength(roadPlaces(values, road)); }

std::vector<Place> roadPlaces(const NetworkValues& values, const Road& road)
{
    std::vector<Place> places;
    places.reserve(road.additionalPoints.size() + 2);
    places.push_back(placeOf(values.intersections[road.first]));
    for (const std::uint32_t m : road.additionalPoints)
        places.push_back(placeOf(values.adPoints[m]));
    places.push_back(placeOf(values.intersections[road.second]));
    return places;
}

float roadLength(std::span<const Place> places)
{
    double metres = 0;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const double dx = double(places[i].x) - places[i - 1].x, dy = double(places[i].y) - places[i - 1].y,
                     dz = double(places[i].z) - places[i - 1].z;
        metres += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return static_cast<float>(std::round(metres * 100) / 100);
}

RoadSpot nearestOnRoad(std::span<const Place> places, double x, double y)
{
    RoadSpot best;
    best.groundDistance = places.empty() ? 0 : std::hypot(x - places[0].x, y - places[0].y);
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        const double ax = places[i].x, ay = places[i].y;
        const double dx = double(places[i + 1].x) - ax, dy = double(places[i + 1].y) - ay;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        if (i == 0 || d < best.groundDistance)
            best = {i, t, d};
    }
    return best;
}

double heightAt(std::span<const Place> places, double x, double y)
{
    if (places.empty())
        return 0;
    const RoadSpot spot = nearestOnRoad(places, x, y);
    if (spot.piece + 1 >= places.size())
        return places[spot.piece].z;
    const double from = places[spot.piece].z, to = places[spot.piece + 1].z;
    return from + spot.along * (to - from);
}

std::vector<std::uint32_t> orderAlong(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points)
{
    const double dx = double(second.x) - first.x, dy = double(second.y) - first.y;
    const double length2 = dx * dx + dy * dy;
    std::vector<std::pair<double, std::uint32_t>> along;
    along.reserve(points.size());
    for (const auto& [number, p] : points) {
        const double t = length2 > 0 ? ((double(p.x) - first.x) * dx + (double(p.y) - first.y) * dy) / length2 : 0.0;
        // A place that is no number lies nowhere along: last, in the order given. A NaN key would
        // leave the sort without an order to keep.
        along.emplace_back(std::isnan(t) ? std::numeric_limits<double>::infinity() : t, number);
    }
    std::stable_sort(along.begin(), along.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<std::uint32_t> order;
    order.reserve(along.size());
    for (const auto& a : along)
        order.push_back(a.second);
    return order;
}

std::pair<PointRef, PointRef> realPositionOnRoad(const Road& road, std::size_t i)
{
    const auto& chain = road.additionalPoints;
    const bool firstEnd = i == 0, secondEnd = i + 1 == chain.size();
    const auto ad = [&](std::size_t j) { return additionalPointRef(static_cast<std::int32_t>(chain[j])); };
    if (firstEnd)
        return {mainPointRef(static_cast<std::int32_t>(road.first)), secondEnd ? NoPoint : ad(i + 1)};
    if (secondEnd)
        return {mainPointRef(static_cast<std::int32_t>(road.second)), ad(i - 1)};
    return {mainPointRef(static_cast<std::int32_t>(chain[i - 1])), ad(i + 1)};
}

RoadLaneRecords laneRecordsOf(const NetworkValues& values, const Road& road)
{
    const auto linking = [&](std::uint32_t from, std::uint32_t to) -> std::optional<std::size_t> {
        if (from >= values.intersections.size() || values.intersections[from].record == NetworkValues::None)
            return std::nullopt;
        const NetworkValues::Intersection& at = values.intersections[from];
        for (std::size_t p = 0; p < at.linked.size(); ++p)
            if (at.linked[p] == to)
                return std::size_t(at.record) + 1 + p;
        return std::nullopt;
    };
    return {linking(road.first, road.second), linking(road.second, road.first)};
}

} // namespace netfile
