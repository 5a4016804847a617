/*
 * Measures roads through their additional points and reuses the order of those with many.
 * RoadLengths::of() tries keptLength() first for a kept end, and otherwise gathers the points into
 * named_ and calls measure(), which may store the road for next time.
 */
#include "ConsistencyRoads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace netfile::consistency {

namespace {

template <typename T>
Place placeOf(const T& t)
{
    return {t.x, t.y, t.z};
}

bool samePlace(const Place& a, const Place& b)
{
    // Comparing bits lets a coordinate that is no number equal itself, so such a road is not
    // measured again on each request.
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y)
        && std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// Whether the road's points still stand in the order orderAlong() gives for ends at a and b: by
// where each lies along the straight line from a to b (a place that is no number last), points at
// one spot by number.
bool stillInOrder(const NetworkValues& v, const Road& road, Place a, Place b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    double before = -std::numeric_limits<double>::infinity();
    std::uint32_t beforeNumber = 0;
    for (const std::uint32_t m : road.additionalPoints) {
        const auto& p = v.adPoints[m];
        // The share of the way from a to b, height left out: from (0,0) to (10,0), a point at
        // (4,3) gives 40 / 100 = 0.4. Ends at one spot give 0 for ordinary places, leaving the
        // number to decide.
        double t = length2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length2 : 0.0;
        if (std::isnan(t))
            t = std::numeric_limits<double>::infinity();
        if (t < before || (t == before && m < beforeNumber))
            return false;
        before = t;
        beforeNumber = m;
    }
    return true;
}

} // namespace

std::optional<RoadLengths::Length> RoadLengths::keptLength(const NetworkValues& v, std::uint64_t key)
{
    const auto it = kept_.find(key);
    // No result sends the caller on to measure(), which replaces a stale entry.
    if (it == kept_.end() || it->second.stale)
        return std::nullopt;
    Kept& k = it->second;
    const Place a = placeOf(v.intersections[k.road.first]), b = placeOf(v.intersections[k.road.second]);
    if (!samePlace(a, k.first) || !samePlace(b, k.second)) {
        if (!stillInOrder(v, k.road, a, b))
            k.road = roadBetween(v, k.road.first, k.road.second, std::move(k.road.additionalPoints));
        k.metres = roadLength(v, k.road);
        // Remembering the new places lets the next request return the stored length at once.
        k.first = a;
        k.second = b;
    }
    return Length{k.metres, static_cast<std::uint32_t>(k.road.additionalPoints.size())};
}

RoadLengths::Length RoadLengths::measure(const NetworkValues& v, std::uint32_t n, std::uint32_t to, double straight)
{
    if (named_.empty())
        return {toCentimetre(straight), 0};
    // A point changed since the checks indexed who names whom can be listed twice.
    if (!std::is_sorted(named_.begin(), named_.end()))
        std::sort(named_.begin(), named_.end());
    // Removes only neighbouring equals, hence the sort; a point left in twice would also be
    // counted twice.
    named_.erase(std::unique(named_.begin(), named_.end()), named_.end());
    const auto points = static_cast<std::uint32_t>(named_.size());
    // Lower number first, as in key(), so asking from either end measures the same road.
    const std::uint32_t first = std::min(n, to), second = std::max(n, to);
    if (points == 1) {
        const std::array places{placeOf(v.intersections[first]), placeOf(v.adPoints[named_[0]]), placeOf(v.intersections[second])};
        return {roadLength(places), 1};
    }
    Road road = roadBetween(v, first, second, named_);
    const float metres = roadLength(v, road);
    // 31 points are measured and forgotten, 32 are kept. Marking both ends lets of() skip the map
    // for other intersections.
    if (points >= KeptFrom) {
        if (keptEnds_.size() < v.intersections.size())
            keptEnds_.resize(v.intersections.size());
        keptEnds_[first] = keptEnds_[second] = true;
        kept_[key(first, second)] = {std::move(road), placeOf(v.intersections[first]), placeOf(v.intersections[second]), metres, false};
    }
    return {metres, points};
}

} // namespace netfile::consistency
