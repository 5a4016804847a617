#include "MapGeometry.h"

#include "netfile/RecordValue.h"
#include "netfile/Records.h"

#include <algorithm>
#include <cmath>

namespace mapgeom {

using netfile::RecordKind;

namespace {

bool finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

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
