/*
 * Turns a network's links into roads, puts the additional points between two intersections in
 * order, and measures or searches the resulting line. Order comes from one measure throughout: how
 * far along the straight line between the two ends a point projects, with x and y alone. roadsOf()
 * collects links and points by a key made of the end pair and hands each group to roadBetween(),
 * which orders it through orderAlong(). RoadOrder keeps the same order across edits: its setters
 * only note which roads were touched, and the next points() call lets refresh() work those out
 * before it answers. The drawing helpers take a plain list of places, so they work on any line,
 * not just a road.
 */
#include "Road.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace netfile {

namespace {

Place placeOf(const NetworkValues::Intersection& i) { return {i.x, i.y, i.z}; }
Place placeOf(const NetworkValues::AdPoint& a) { return {a.x, a.y, a.z}; }

// The smaller number goes in the high half, so both directions of a link give one key and sorting
// keys sorts by first end, then second. Ends 7 and 3 give 3 << 32 | 7.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b); }

} // namespace

std::vector<Road> roadsOf(const NetworkValues& values)
{
    const std::size_t count = values.intersections.size();
    std::vector<Road> roads;
    for (std::uint32_t n = 0; n < count; ++n)
        for (const std::uint16_t to : values.intersections[n].linked) {
            // Indexes read later are not checked again, so links that lead to no intersection of
            // the file must drop out here.
            if (to == layout::NoPoint || to >= count || to == n)
                continue;
            // One entry per link, not per pair: a link from 5 to 2 gives ends 2 and 5 with
            // secondLinks set, and the link back gives a second entry with firstLinks set.
            roads.push_back({std::min<std::uint32_t>(n, to), std::max<std::uint32_t>(n, to), {}, false, false});
            (n < to ? roads.back().firstLinks : roads.back().secondLinks) = true;
        }
    std::stable_sort(roads.begin(), roads.end(),
                     [](const Road& l, const Road& r) { return pairKey(l.first, l.second) < pairKey(r.first, r.second); });
    // One road per pair, knowing which ends link.
    std::vector<Road> unique;
    // After the sort, entries of one pair stand next to each other, so comparing with the last
    // road kept is enough to merge them and join their flags.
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
        // A point whose two ends are the same or not in the file lies on no road.
        const auto& a = values.adPoints[m];
        if (a.generalFirst != a.generalSecond && a.generalFirst < count && a.generalSecond < count)
            named.emplace_back(pairKey(a.generalFirst, a.generalSecond), m);
    }
    std::stable_sort(named.begin(), named.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    auto next = named.begin();
    std::vector<std::uint32_t> on;
    // Roads and named points both ascend by key, so `next` only moves forward and the two lists
    // are walked once. Points naming a pair that nothing links are stepped over by the first loop.
    for (Road& road : unique) {
        const std::uint64_t key = pairKey(road.first, road.second);
        while (next != named.end() && next->first < key)
            ++next;
        on.clear();
        for (; next != named.end() && next->first == key; ++next)
            on.push_back(next->second);
        // Only the points are taken over, since roadBetween() leaves the link flags unset and
        // would wipe those merged above.
        road.additionalPoints = roadBetween(values, road.first, road.second, on).additionalPoints;
    }
    return unique;
}

// The ends and the numbers in `named` must exist in `values` when `named` is not empty, as they
// are used as indexes unchecked. With no points, the intersections are not read at all.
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

// The sum is kept in double and rounded once at the end, so rounding does not add up over the
// pieces: 12.3456 becomes 12.35. No place or a single one gives 0.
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

// Projects x, y onto each piece, clamps the result to the piece, and keeps the closest. Heights
// play no part.
RoadSpot nearestOnRoad(std::span<const Place> places, double x, double y)
{
    RoadSpot best;
    best.groundDistance = places.empty() ? 0 : std::hypot(x - places[0].x, y - places[0].y);
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        const double ax = places[i].x, ay = places[i].y;
        const double dx = double(places[i + 1].x) - ax, dy = double(places[i + 1].y) - ay;
        const double length2 = dx * dx + dy * dy;
        // From (0, 0) to (10, 0), the point (4, 3) gives 40 / 100 = 0.4, at a distance of 3. A
        // piece whose ends share a spot on the ground has no direction, so its start is used and
        // nothing is divided by zero.
        const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        // The comparison is strict, so of two pieces equally near, the earlier one is kept.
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
    // True only for a line of one place, which has no second height to interpolate with.
    if (spot.piece + 1 >= places.size())
        return places[spot.piece].z;
    // Heights 10 and 20 at 0.4 along give 14.
    const double from = places[spot.piece].z, to = places[spot.piece + 1].z;
    return from + spot.along * (to - from);
}

namespace {

// Where a place lies along the straight line from `from` (dx, dy its direction, length2 its
// squared length): the key of a road's order. A place that is no number lies nowhere along:
// last. A NaN key would leave the sort without an order to keep.
struct Line {
    // Members are initialised in the order declared here, so length2 has to stay after dx and dy,
    // from which it is computed.
    double x, y, dx, dy, length2;
    Line(Place first, Place second)
        : x(first.x), y(first.y), dx(double(second.x) - first.x), dy(double(second.y) - first.y), length2(dx * dx + dy * dy)
    {
    }
    double along(Place p) const
    {
        // The result is 0 at the first end and 1 at the second, and is not clamped, so points
        // beyond an end still sort correctly. An end that is NaN makes length2 NaN, the comparison
        // fails, and each point gets 0: the order then falls back to the numbers.
        const double t = length2 > 0 ? ((double(p.x) - x) * dx + (double(p.y) - y) * dy) / length2 : 0.0;
        return std::isnan(t) ? std::numeric_limits<double>::infinity() : t;
    }
};

// The points listed, each with where it lies along the line, in the road's order: by that, then
// by number (points at one spot in number order). Taken as listed when that is their order
// already, which one pass over them tells.
std::vector<std::uint32_t> ordered(std::vector<std::pair<double, std::uint32_t>>& along)
{
    const bool inOrder = std::is_sorted(along.begin(), along.end());
    if (!inOrder)
        std::sort(along.begin(), along.end());
    std::vector<std::uint32_t> order;
    order.reserve(along.size());
    for (const auto& a : along)
        order.push_back(a.second);
    return order;
}

// No real key can equal this: both halves would have to be the same number, and a pair with equal
// ends is never stored as a road.
constexpr std::uint64_t NoRoad = ~std::uint64_t(0);

bool has(const std::vector<std::uint64_t>& sorted, std::uint64_t key) { return std::binary_search(sorted.begin(), sorted.end(), key); }

void sortUnique(std::vector<std::uint64_t>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

std::vector<std::uint32_t> orderAlong(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points)
{
    const Line line(first, second);
    std::vector<std::pair<double, std::uint32_t>> along;
    along.reserve(points.size());
    for (const auto& [number, p] : points)
        along.emplace_back(line.along(p), number);
    // Points at one spot keep the order given: a stable sort by place alone.
    std::stable_sort(along.begin(), along.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<std::uint32_t> order;
    order.reserve(along.size());
    for (const auto& a : along)
        order.push_back(a.second);
    return order;
}

// Lists the guessed points first and the rest after them, then lets ordered() check whether that
// already holds. With points 3, 5, 8 and the guess 8, 3, 9, the list starts as 8, 3, 5: 9 is
// unknown and 5 was lacking. The guess affects only the work done, because ties go by number
// either way.
std::vector<std::uint32_t> orderAlongFrom(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points,
                                          std::span<const std::uint32_t> guess)
{
    const Line line(first, second);
    // Each number of the guess found through a table by number (numbers are additional-point
    // numbers, at most 65535): the first point of each number.
    constexpr std::uint32_t Absent = ~std::uint32_t(0);
    std::uint32_t largest = 0;
    for (const auto& p : points)
        largest = std::max(largest, p.first);
    std::vector<std::uint32_t> index(points.empty() ? 0 : std::size_t{largest} + 1, Absent);
    // Walking backwards lets the earliest point of a repeated number overwrite the later ones.
    for (std::size_t i = points.size(); i-- > 0;)
        index[points[i].first] = std::uint32_t(i);
    std::vector<bool> taken(points.size(), false);
    std::vector<std::pair<double, std::uint32_t>> along;
    along.reserve(points.size());
    for (const std::uint32_t m : guess) {
        // A number guessed twice counts once; otherwise the result would hold a point twice.
        if (m >= index.size() || index[m] == Absent || taken[index[m]])
            continue;
        const std::size_t i = index[m];
        taken[i] = true;
        along.emplace_back(line.along(points[i].second), m);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!taken[i])
            along.emplace_back(line.along(points[i].second), points[i].first);
    return ordered(along);
}

Place ValuesRoadPlaces::intersection(std::uint32_t n) const
{
    // NaN makes Line place each point at 0, so a road to an intersection not there yet still has a
    // defined order, by number.
    if (n >= values_.intersections.size())
        return {NAN, NAN, NAN};
    return placeOf(values_.intersections[n]);
}

Place ValuesRoadPlaces::additionalPoint(std::uint32_t m) const { return placeOf(values_.adPoints[m]); }

void RoadOrder::clear()
{
    roadOfPoint_.clear();
    keys_.clear();
    orders_.clear();
    regathered_.clear();
    reordered_.clear();
    moved_.clear();
    pending_ = false;
}

// Only notes what to redo; no place is read until points() is called. Numbers skipped when the
// table grows are on no road.
void RoadOrder::setPoint(std::uint32_t m, std::uint32_t a, std::uint32_t b)
{
    if (m >= roadOfPoint_.size())
        roadOfPoint_.resize(std::size_t{m} + 1, NoRoad);
    const std::uint64_t was = roadOfPoint_[m], now = a == b ? NoRoad : pairKey(a, b);
    roadOfPoint_[m] = now;
    pending_ = true;
    if (was == now) {
        if (now != NoRoad)
            reordered_.push_back(now); // the same road, perhaps another place along it
        return;
    }
    // The old road loses the point and the new one gains it, so the membership of both must be
    // gathered again.
    for (const std::uint64_t key : {was, now})
        if (key != NoRoad)
            regathered_.push_back(key);
}

void RoadOrder::dropPointsFrom(std::uint32_t m)
{
    pending_ = true;
    // The roads are noted before the erase, which is what forgets them.
    for (std::size_t i = m; i < roadOfPoint_.size(); ++i)
        if (roadOfPoint_[i] != NoRoad)
            regathered_.push_back(roadOfPoint_[i]);
    if (m < roadOfPoint_.size())
        roadOfPoint_.erase(roadOfPoint_.begin() + std::ptrdiff_t(m), roadOfPoint_.end());
}

void RoadOrder::intersectionMoved(std::uint32_t n)
{
    moved_.push_back(n);
    pending_ = true;
}

// Brings keys_ and orders_ up to date with the changes noted. They run in parallel, keys_ sorted,
// so an insertion or removal in one must be made at the same index in the other. Though const, it
// writes the mutable members, so threads sharing one object need a lock even to read.
void RoadOrder::refresh(const RoadPlaces& places) const
{
    sortUnique(regathered_);
    // The roads of the intersections moved that have points.
    if (!moved_.empty()) {
        std::sort(moved_.begin(), moved_.end());
        // Only roads that already have an order are searched. A road just gaining its first points
        // is in regathered_ and is ordered from the current places anyway.
        for (const std::uint64_t key : keys_)
            if (std::binary_search(moved_.begin(), moved_.end(), std::uint32_t(key >> 32))
                || std::binary_search(moved_.begin(), moved_.end(), std::uint32_t(key)))
                reordered_.push_back(key);
        moved_.clear();
    }
    sortUnique(reordered_);
    // The points of each road whose points came or went, in number order, in one pass.
    std::vector<std::vector<std::uint32_t>> members(regathered_.size());
    if (!regathered_.empty())
        for (std::uint32_t m = 0; m < roadOfPoint_.size(); ++m)
            if (const std::uint64_t key = roadOfPoint_[m]; key != NoRoad) {
                // members[r] belongs to regathered_[r], which is why that list must be sorted and
                // free of repeats by now. Going through m upwards leaves each member list
                // ascending, as set_difference needs below.
                const auto at = std::lower_bound(regathered_.begin(), regathered_.end(), key);
                if (at != regathered_.end() && *at == key)
                    members[std::size_t(at - regathered_.begin())].push_back(m);
            }
    // Keeps the sequence it is given as the starting point, so a road whose order still holds
    // costs a single check and no sort.
    const auto orderOf = [&](std::uint64_t key, std::span<const std::uint32_t> list) {
        const Line line(places.intersection(std::uint32_t(key >> 32)), places.intersection(std::uint32_t(key)));
        std::vector<std::pair<double, std::uint32_t>> along;
        along.reserve(list.size());
        for (const std::uint32_t m : list)
            along.emplace_back(line.along(places.additionalPoint(m)), m);
        return ordered(along);
    };
    for (std::size_t r = 0; r < regathered_.size(); ++r) {
        const std::uint64_t key = regathered_[r];
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        const bool known = at != keys_.end() && *at == key;
        // The index is taken before keys_ changes, because erasing or inserting there invalidates
        // `at`.
        const std::size_t i = std::size_t(at - keys_.begin());
        if (members[r].empty()) {
            if (known) {
                keys_.erase(at);
                orders_.erase(orders_.begin() + std::ptrdiff_t(i));
            }
            continue;
        }
        // The order it had, less the points that left, and the newcomers after it: one pass
        // when they fall in place.
        std::vector<std::uint32_t> list;
        list.reserve(members[r].size());
        if (known)
            for (const std::uint32_t m : orders_[i])
                if (m < roadOfPoint_.size() && roadOfPoint_[m] == key)
                    list.push_back(m);
        // What stayed is a subset of the members, so equal sizes mean there are no newcomers.
        // Otherwise, with members 2, 4, 9 and an old order 9, 2, 7, the list is 9, 2; its sorted
        // copy 2, 9 shows 4 to be new, and the list becomes 9, 2, 4.
        if (list.size() != members[r].size()) {
            std::vector<std::uint32_t> stayed = list;
            std::sort(stayed.begin(), stayed.end());
            std::set_difference(members[r].begin(), members[r].end(), stayed.begin(), stayed.end(), std::back_inserter(list));
        }
        std::vector<std::uint32_t> order = orderOf(key, list);
        if (known) {
            orders_[i] = std::move(order);
        } else {
            keys_.insert(at, key);
            orders_.insert(orders_.begin() + std::ptrdiff_t(i), std::move(order));
        }
    }
    for (const std::uint64_t key : reordered_) {
        // Roads gathered again were ordered from the current places in the loop above. This test
        // is why regathered_ is cleared only at the end.
        if (has(regathered_, key))
            continue;
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at != keys_.end() && *at == key) {
            auto& order = orders_[std::size_t(at - keys_.begin())];
            // orderOf() reads the old order through a span and returns a new vector, so the
            // assignment replaces the list only after it has been read.
            order = orderOf(key, order);
        }
    }
    regathered_.clear();
    reordered_.clear();
    pending_ = false;
}

Road RoadOrder::road(const NetworkValues& values, std::uint32_t a, std::uint32_t b) const
{
    Road road;
    road.first = std::min(a, b);
    road.second = std::max(a, b);
    // The span looks into orders_, so its numbers are copied into the road, which then stays valid
    // through later edits.
    const std::span<const std::uint32_t> on = points(ValuesRoadPlaces(values), a, b);
    road.additionalPoints.assign(on.begin(), on.end());
    return road;
}

// Points naming intersections the file lacks are kept too, unlike in roadsOf(); they can be asked
// for under that pair.
void RoadOrder::take(const NetworkValues& values)
{
    clear();
    for (std::uint32_t m = 0; m < values.adPoints.size(); ++m)
        setPoint(m, values.adPoints[m].generalFirst, values.adPoints[m].generalSecond);
}

// The span returned stays valid only until clear() or the next refresh. With nothing pending,
// `places` is not read, so a move that was not reported leaves the earlier order standing.
std::span<const std::uint32_t> RoadOrder::points(const RoadPlaces& places, std::uint32_t a, std::uint32_t b) const
{
    if (pending_)
        refresh(places);
    // Asked for every link of a network on each repaint: most roads have no points.
    if (keys_.empty() || a == b)
        return {};
    const std::uint64_t key = pairKey(a, b);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at == keys_.end() || *at != key)
        return {};
    return orders_[std::size_t(at - keys_.begin())];
}

// The index must be within the road's points. On a road from 3 to 8 through 5, 2, 9, index 0 gives
// intersection 3 and additional point 2, index 1 gives 5 as a main reference and additional point
// 9, and index 2 gives intersection 8 and additional point 2.
std::pair<PointRef, PointRef> realPositionOnRoad(const Road& road, std::size_t i)
{
    const auto& chain = road.additionalPoints;
    const bool firstEnd = i == 0, secondEnd = i + 1 == chain.size();
    const auto ad = [&](std::size_t j) { return additionalPointRef(static_cast<std::int32_t>(chain[j])); };
    // Tested before the second end, so a road's only point names the first intersection and no
    // neighbour.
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
        // An intersection's points take the records right after its own: with the intersection at
        // record 40, the point at index 2 is record 43. The first match ends the search.
        for (std::size_t p = 0; p < at.linked.size(); ++p)
            if (at.linked[p] == to)
                return std::size_t(at.record) + 1 + p;
        return std::nullopt;
    };
    return {linking(road.first, road.second), linking(road.second, road.first)};
}

} // namespace netfile
