#include "MapGeometry.h"

#include "netfile/RecordValue.h"
#include "netfile/Records.h"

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
    return std::bit_cast<std::uint32_t>(ax) == std::bit_cast<std::uint32_t>(bx) && std::bit_cast<std::uint32_t>(ay) == std::bit_cast<std::uint32_t>(by);
}

// What the map draws of each: where it is (and whether an intersection is there at all), and
// what a link joins.
bool looksSame(const MapGeometry::Cross& a, const MapGeometry::Cross& b)
{
    return samePlace(a.x, a.y, b.x, b.y) && (a.record == MapGeometry::NoRecord) == (b.record == MapGeometry::NoRecord);
}
bool looksSame(const MapGeometry::Link& a, const MapGeometry::Link& b) { return a.from == b.from && a.to == b.to; }
bool looksSame(const MapGeometry::AdPoint& a, const MapGeometry::AdPoint& b) { return samePlace(a.x, a.y, b.x, b.y); }

// The entries of v that records from `record` on gave: those at its end.
template <typename T>
std::size_t firstFrom(const std::vector<T>& v, std::size_t record)
{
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
}

void MapGeometry::add(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file)
{
    for (std::size_t i = from; i < records.size(); ++i) {
        const netfile::RecordEntry& r = records[i];
        if (r.kind != RecordKind::CrossHeader && r.kind != RecordKind::PointInteraction && r.kind != RecordKind::AdPointRecord)
            continue;
        const netfile::RecordValue value = netfile::decodeRecord(r.kind, file.subspan(r.offset, r.size));
        if (const auto* cross = std::get_if<netfile::CrossHeaderValues>(&value)) {
            if (crosses_.size() <= r.number)
                crosses_.resize(std::size_t{r.number} + 1, Cross{NAN, NAN, NoRecord});
            crosses_[r.number] = {cross->x, cross->y, i};
        } else if (const auto* point = std::get_if<netfile::PointInteractionValues>(&value)) {
            if (point->linkedPoint != netfile::layout::NoPoint)
                links_.push_back({r.number, point->linkedPoint, i});
        } else if (const auto* ad = std::get_if<netfile::AdPointRecordValues>(&value)) {
            adPoints_.push_back({ad->x, ad->y, i});
        }
    }
}

bool MapGeometry::dropFrom(std::size_t record)
{
    const std::size_t before = crosses_.size() + links_.size() + adPoints_.size();
    // Cross headers are numbered in file order: the ones to drop are at the end.
    while (!crosses_.empty() && (crosses_.back().record == NoRecord || crosses_.back().record >= record))
        crosses_.pop_back();
    while (!links_.empty() && links_.back().record >= record)
        links_.pop_back();
    while (!adPoints_.empty() && adPoints_.back().record >= record)
        adPoints_.pop_back();
    return crosses_.size() + links_.size() + adPoints_.size() != before;
}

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
            changed = changed || !samePlace(c.x, c.y, cross->x, cross->y);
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
                links_.insert(at, {r.number, point->linkedPoint, i});
                changed = true;
            }
        } else if (const auto* ad = std::get_if<netfile::AdPointRecordValues>(&value)) {
            AdPoint& a = adPoints_.at(r.number);
            changed = changed || !samePlace(a.x, a.y, ad->x, ad->y);
            a.x = ad->x;
            a.y = ad->y;
        }
    }
    return changed;
}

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
        return now.size() - at == before.size()
            && std::equal(before.begin(), before.end(), now.begin() + std::ptrdiff_t(at), [](const auto& a, const auto& b) { return looksSame(a, b); });
    };
    return !(sameFrom(crosses, crossesAt, crosses_) && sameFrom(links, linksAt, links_) && sameFrom(adPoints, adPointsAt, adPoints_));
}

const MapGeometry::Cross* MapGeometry::placedCross(std::uint32_t number) const
{
    if (number >= crosses_.size())
        return nullptr;
    const Cross& c = crosses_[number];
    return c.record != NoRecord && finite(c.x, c.y) ? &c : nullptr;
}

std::optional<Point> MapGeometry::placeOf(const netfile::RecordEntry& r) const
{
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
