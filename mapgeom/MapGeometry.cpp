/*
 * Turns decoded network records into what a map draws: intersections, the links between them and
 * the additional points along their roads. Each entry keeps the index of the record it came from,
 * and links and additional points stay in record order, so a tail can be cut off and a link found
 * by binary search. add appends, dropFrom cuts the tail, update re-reads records in place, and
 * rebuildFrom cuts and adds again, then reports whether the drawing differs. Whatever changes the
 * entries also tells roads_, which roadPoints asks for the points of a road when a line is built.
 */
#include "MapGeometry.h"

#include "netfile/RecordValue.h"
#include "netfile/Records.h"
#include "netfile/Road.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace mapgeom {

using netfile::RecordKind;

namespace {

bool finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// The same place, NaN for NaN included: a map draws the two alike.
bool samePlace(float ax, float ay, float bx, float by)
{
    // Comparing bits rather than values matters for NaN: with == an unplaced NaN position would
    // differ from itself and be reported as changed on every update. The price is that 0 and -0
    // count as different, which costs at most a needless redraw.
    return std::bit_cast<std::uint32_t>(ax) == std::bit_cast<std::uint32_t>(bx) && std::bit_cast<std::uint32_t>(ay) == std::bit_cast<std::uint32_t>(by);
}

// What the map draws of each: where it is (and whether an intersection is there at all), and
// what a link joins.
bool looksSame(const MapGeometry::Cross& a, const MapGeometry::Cross& b)
{
    // Only whether there is a record is compared, not which: an insertion earlier in the file
    // shifts the record index without changing the picture.
    return samePlace(a.x, a.y, b.x, b.y) && (a.record == MapGeometry::NoRecord) == (b.record == MapGeometry::NoRecord);
}
bool looksSame(const MapGeometry::Link& a, const MapGeometry::Link& b) { return a.from == b.from && a.to == b.to; }
bool looksSame(const MapGeometry::AdPoint& a, const MapGeometry::AdPoint& b)
{
    return samePlace(a.x, a.y, b.x, b.y) && a.generalFirst == b.generalFirst && a.generalSecond == b.generalSecond;
}

// One key for both directions: (7, 3) and (3, 7) both give 3 in the high half and 7 in the low
// half.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b); }

// A general position naming one intersection twice puts its point on no road.
bool onARoad(const MapGeometry::AdPoint& a) { return a.generalFirst != a.generalSecond; }

// The entries of v that records from `record` on gave: those at its end.
template <typename T>
std::size_t firstFrom(const std::vector<T>& v, std::size_t record)
{
    // Walks back over the same entries dropFrom removes, so the result is the size the vector will
    // have after it. With records 2, 5 and 9 and `record` 5, it returns 1.
    std::size_t i = v.size();
    while (i > 0 && (v[i - 1].record == MapGeometry::NoRecord || v[i - 1].record >= record))
        --i;
    return i;
}

} // namespace

void MapGeometry::clear()
{
    crosses_.clear();
    links_.clear();
    adPoints_.clear();
    roads_.clear();
}

// Appends what the records from `from` on describe. Returns true only if a new additional point
// belongs to a road that was already linked before the call, meaning a line drawn earlier has
// changed its course; new entries alone give false.
bool MapGeometry::add(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file)
{
    const std::size_t linksBefore = links_.size(), adPointsBefore = adPoints_.size();
    for (std::size_t i = from; i < records.size(); ++i) {
        const netfile::RecordEntry& r = records[i];
        if (r.kind != RecordKind::CrossHeader && r.kind != RecordKind::PointInteraction && r.kind != RecordKind::AdPointRecord)
            continue;
        const netfile::RecordValue value = netfile::decodeRecord(r.kind, file.subspan(r.offset, r.size));
        if (const auto* cross = std::get_if<netfile::CrossHeaderValues>(&value)) {
            // A number past the end fills the gap with placeholders that have no record and no
            // place: with 2 entries, number 4 resizes to 5 and leaves 2 and 3 as placeholders.
            if (crosses_.size() <= r.number)
                crosses_.resize(std::size_t{r.number} + 1, Cross{NAN, NAN, NoRecord});
            crosses_[r.number] = {cross->x, cross->y, i};
            roads_.intersectionMoved(r.number);
        } else if (const auto* point = std::get_if<netfile::PointInteractionValues>(&value)) {
            if (point->linkedPoint != netfile::layout::NoPoint)
                links_.push_back({r.number, point->linkedPoint, i});
        } else if (const auto* ad = std::get_if<netfile::AdPointRecordValues>(&value)) {
            adPoints_.push_back({ad->x, ad->y, i, ad->generalFirst, ad->generalSecond});
            roads_.setPoint(std::uint32_t(adPoints_.size() - 1), ad->generalFirst, ad->generalSecond);
        }
    }
    if (linksBefore == 0 || adPoints_.size() == adPointsBefore)
        return false;
    // Sorted keys let each new point be looked up without scanning the links again. Only links
    // from before the call go in: with a link 7 to 3 already there, a new point naming 3 and 7
    // gives true.
    std::vector<std::uint64_t> linked;
    linked.reserve(linksBefore);
    for (std::size_t l = 0; l < linksBefore; ++l)
        linked.push_back(pairKey(links_[l].from, links_[l].to));
    std::sort(linked.begin(), linked.end());
    return std::any_of(adPoints_.begin() + std::ptrdiff_t(adPointsBefore), adPoints_.end(), [&](const AdPoint& a) {
        return onARoad(a) && std::binary_search(linked.begin(), linked.end(), pairKey(a.generalFirst, a.generalSecond));
    });
}

// Removes the entries that came from `record` or a later one and returns whether there were any.
// It relies on record indexes rising through each vector, since it stops at the first entry to
// keep.
bool MapGeometry::dropFrom(std::size_t record)
{
    const std::size_t before = crosses_.size() + links_.size() + adPoints_.size();
    // Cross headers are numbered in file order: the ones to drop are at the end.
    while (!crosses_.empty() && (crosses_.back().record == NoRecord || crosses_.back().record >= record)) {
        crosses_.pop_back();
        // After the pop the size equals the number of the intersection just removed.
        roads_.intersectionMoved(std::uint32_t(crosses_.size()));
    }
    while (!links_.empty() && links_.back().record >= record)
        links_.pop_back();
    while (!adPoints_.empty() && adPoints_.back().record >= record)
        adPoints_.pop_back();
    // The road index names points by their position in adPoints_, so numbers past the new end must
    // go, or GeometryPlaces would read outside the vector.
    roads_.dropPointsFrom(std::uint32_t(adPoints_.size()));
    return crosses_.size() + links_.size() + adPoints_.size() != before;
}

// Re-reads records from `from` up to but not including `to`, whose values may have changed but
// whose kinds and numbers must not have: crosses and additional points are looked up by number,
// and at() throws if one is not there. Returns whether the drawing changes.
bool MapGeometry::update(std::span<const netfile::RecordEntry> records, std::size_t from, std::size_t to, std::span<const std::uint8_t> file)
{
    bool changed = false;
    for (std::size_t i = from; i < to; ++i) {
        const netfile::RecordEntry& r = records[i];
        if (r.kind != RecordKind::CrossHeader && r.kind != RecordKind::PointInteraction && r.kind != RecordKind::AdPointRecord)
            continue;
        const netfile::RecordValue value = netfile::decodeRecord(r.kind, file.subspan(r.offset, r.size));
        if (const auto* cross = std::get_if<netfile::CrossHeaderValues>(&value)) {
            Cross& c = crosses_.at(r.number);
            if (!samePlace(c.x, c.y, cross->x, cross->y)) {
                changed = true;
                roads_.intersectionMoved(r.number);
            }
            c.x = cross->x;
            c.y = cross->y;
        } else if (const auto* point = std::get_if<netfile::PointInteractionValues>(&value)) {
            // Links are in record order; a point record has one when it names a linked point.
            const auto at = std::lower_bound(links_.begin(), links_.end(), i, [](const Link& l, std::size_t record) { return l.record < record; });
            const bool had = at != links_.end() && at->record == i;
            const bool has = point->linkedPoint != netfile::layout::NoPoint;
            if (had && has) {
                changed = changed || at->to != point->linkedPoint;
                at->to = point->linkedPoint;
            } else if (had) {
                links_.erase(at);
                changed = true;
            } else if (has) {
                // Inserting at the lower bound keeps the record order the searches need: with
                // links from records 4 and 9, one for record 6 goes between them.
                links_.insert(at, {r.number, point->linkedPoint, i});
                changed = true;
            }
        } else if (const auto* ad = std::get_if<netfile::AdPointRecordValues>(&value)) {
            AdPoint& a = adPoints_.at(r.number);
            const AdPoint now{ad->x, ad->y, a.record, ad->generalFirst, ad->generalSecond};
            if (!looksSame(a, now)) {
                changed = true;
                // Also reached when only the place changed and the pair is the same, because a
                // point's place decides its order along the road.
                roads_.setPoint(r.number, ad->generalFirst, ad->generalSecond);
            }
            a = now;
        }
    }
    return changed;
}

// For records that may have been added, removed or renumbered from `from` on. The old tails are
// copied before dropFrom, as they are what the new ones are compared with.
bool MapGeometry::rebuildFrom(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file)
{
    const std::size_t crossesAt = firstFrom(crosses_, from), linksAt = firstFrom(links_, from), adPointsAt = firstFrom(adPoints_, from);
    const std::vector<Cross> crosses(crosses_.begin() + std::ptrdiff_t(crossesAt), crosses_.end());
    const std::vector<Link> links(links_.begin() + std::ptrdiff_t(linksAt), links_.end());
    const std::vector<AdPoint> adPoints(adPoints_.begin() + std::ptrdiff_t(adPointsAt), adPoints_.end());
    dropFrom(from);
    add(records, from, file);
    // What was dropped went from the end, so the new entries start where the dropped ones did.
    const auto sameFrom = [](const auto& before, std::size_t at, const auto& now) {
        // The subtraction cannot wrap, because dropFrom leaves exactly `at` entries and add never
        // shrinks a vector. Equal lengths are checked first so that std::equal does not run past
        // the new tail.
        return now.size() - at == before.size()
            && std::equal(before.begin(), before.end(), now.begin() + std::ptrdiff_t(at), [](const auto& a, const auto& b) { return looksSame(a, b); });
    };
    return !(sameFrom(crosses, crossesAt, crosses_) && sameFrom(links, linksAt, links_) && sameFrom(adPoints, adPointsAt, adPoints_));
}

namespace {

// Where the map puts the ends and points of a road, for their order along it: an intersection not
// placed (yet) puts its roads' points in number order.
class GeometryPlaces : public netfile::RoadPlaces {
public:
    explicit GeometryPlaces(const MapGeometry& geometry) : geometry_(geometry) {}
    netfile::Place intersection(std::uint32_t n) const override
    {
        const MapGeometry::Cross* c = geometry_.placedCross(n);
        // placedCross gives null for a number out of range, a placeholder or a position that is
        // not finite; all three become NaN.
        return c ? netfile::Place{c->x, c->y, 0} : netfile::Place{NAN, NAN, NAN};
    }
    netfile::Place additionalPoint(std::uint32_t m) const override
    {
        const MapGeometry::AdPoint& a = geometry_.adPoints()[m];
        return {a.x, a.y, 0};
    }

private:
    const MapGeometry& geometry_;
};

} // namespace

std::span<const std::uint32_t> MapGeometry::roadPoints(std::uint32_t a, std::uint32_t b) const
{
    return roads_.points(GeometryPlaces(*this), a, b);
}

namespace {

// From's place through the points (in order from the smaller intersection number to the larger)
// that have a finite place, to to's.
void lineThrough(const MapGeometry& geometry, std::uint32_t from, std::uint32_t to, std::span<const std::uint32_t> points,
                 std::vector<Point>& line)
{
    line.clear();
    const MapGeometry::Cross* a = geometry.placedCross(from);
    const MapGeometry::Cross* b = geometry.placedCross(to);
    // With either end unplaced the line stays empty; otherwise it has at least the two ends.
    if (!a || !b)
        return;
    line.push_back({a->x, a->y});
    const auto& adPoints = geometry.adPoints();
    const auto take = [&](std::uint32_t m) {
        if (finite(adPoints[m].x, adPoints[m].y))
            line.push_back({adPoints[m].x, adPoints[m].y});
    };
    // The points come ordered from the smaller number to the larger, so a line from 7 to 3 takes
    // them backwards.
    if (from < to)
        std::for_each(points.begin(), points.end(), take);
    else
        std::for_each(points.rbegin(), points.rend(), take);
    line.push_back({b->x, b->y});
}

} // namespace

void MapGeometry::roadLine(std::uint32_t from, std::uint32_t to, std::vector<Point>& line) const
{
    lineThrough(*this, from, to, roadPoints(from, to), line);
}

void MapGeometry::linkLine(std::size_t link, std::vector<Point>& line) const
{
    roadLine(links_[link].from, links_[link].to, line);
}

// Scans all links, in either direction.
bool MapGeometry::linked(std::uint32_t a, std::uint32_t b) const
{
    const std::uint64_t key = pairKey(a, b);
    return std::any_of(links_.begin(), links_.end(), [&](const Link& l) { return pairKey(l.from, l.to) == key; });
}

// Gives the road a record belongs to, smaller intersection first. `record` is the index in the
// file, while entry.number is the number within its kind. A link from an intersection to itself
// has no road, nor does an additional point whose two intersections no link joins.
std::optional<std::pair<std::uint32_t, std::uint32_t>> MapGeometry::roadOf(std::size_t record, const netfile::RecordEntry& entry) const
{
    if (entry.kind == RecordKind::PointInteraction) {
        // Links are in record order.
        const auto at = std::lower_bound(links_.begin(), links_.end(), record, [](const Link& l, std::size_t r) { return l.record < r; });
        if (at != links_.end() && at->record == record && at->from != at->to)
            return std::pair{std::min(at->from, at->to), std::max(at->from, at->to)};
    } else if (entry.kind == RecordKind::AdPointRecord && entry.number < adPoints_.size() && onARoad(adPoints_[entry.number])) {
        const AdPoint& a = adPoints_[entry.number];
        if (linked(a.generalFirst, a.generalSecond))
            return std::pair{std::min(a.generalFirst, a.generalSecond), std::max(a.generalFirst, a.generalSecond)};
    }
    return std::nullopt;
}

// The pointer goes into crosses_, so it must not be kept across a call that adds or drops
// intersections.
const MapGeometry::Cross* MapGeometry::placedCross(std::uint32_t number) const
{
    if (number >= crosses_.size())
        return nullptr;
    const Cross& c = crosses_[number];
    return c.record != NoRecord && finite(c.x, c.y) ? &c : nullptr;
}

std::optional<Point> MapGeometry::placeOf(const netfile::RecordEntry& r) const
{
    // A point interaction carries its intersection's number and is placed there.
    if (r.kind == RecordKind::CrossHeader || r.kind == RecordKind::PointInteraction) {
        if (const Cross* c = placedCross(r.number))
            return Point{c->x, c->y};
    } else if (r.kind == RecordKind::AdPointRecord && r.number < adPoints_.size()) {
        const AdPoint& a = adPoints_[r.number];
        if (finite(a.x, a.y))
            return Point{a.x, a.y};
    }
    return std::nullopt;
}

std::optional<Bounds> MapGeometry::bounds() const
{
    // Starts inside out, so the first finite place sets all four sides. If none comes, left stays
    // above right and there are no bounds; a single place gives bounds of zero size.
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    const auto take = [&](float x, float y) {
        if (!finite(x, y))
            return;
        b.left = std::min<double>(b.left, x);
        b.right = std::max<double>(b.right, x);
        b.bottom = std::min<double>(b.bottom, y);
        b.top = std::max<double>(b.top, y);
    };
    for (const Cross& c : crosses_)
        if (c.record != NoRecord)
            take(c.x, c.y);
    for (const AdPoint& a : adPoints_)
        take(a.x, a.y);
    if (b.left > b.right)
        return std::nullopt;
    return b;
}

} // namespace mapgeom
