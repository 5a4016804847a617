/*
 * Paints the document's selection over the map through a cached pixmap. The entry point compares a
 * key of revisions and view state with the one of the last picture, redraws the picture only when
 * they differ, then copies it to the caller's painter. The drawing step goes through the roads
 * first, collecting their lines and small rings, and then rings the selected intersections and
 * additional points on top. A byte per pixel, shared by both kinds of ring, keeps a crowded spot
 * from being drawn over and over.
 */
#include "MapSelection.h"

#include "MapView.h"

#include "mapgeom/MapLook.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <unordered_set>

namespace look = mapgeom::look;

// The valid flag is needed beside the key because a key that was never set could equal a real one
// by chance. Anything new that changes what the picture shows must also enter the key, or the old
// picture stays on screen.
void MapSelection::paint(QPainter& painter, const MapView& view)
{
    const NetworkDocument& document = view.document();
    const qreal ratio = view.devicePixelRatioF();
    const Key key{document.selectionRevision(), document.geometryRevision(), view.centre(), view.scale(), view.size(), ratio};
    if (!valid_ || !(key == key_)) {
        key_ = key;
        valid_ = true;
        empty_ = document.selection().empty();
        if (!empty_) {
            // The pixmap is sized in device pixels: a view of 800 by 600 at a ratio of 1.5 gets
            // 1200 by 900. Setting the same ratio on it lets the drawing below keep using the
            // view's own coordinates.
            pixmap_ = QPixmap((QSizeF(view.size()) * ratio).toSize());
            pixmap_.setDevicePixelRatio(ratio);
            pixmap_.fill(Qt::transparent);
            // This painter ends with the block, so the pixmap is no longer being painted on when
            // it is copied below.
            QPainter p(&pixmap_);
            draw(p, view);
        } else {
            pixmap_ = QPixmap();
        }
    }
    if (!empty_)
        painter.drawPixmap(0, 0, pixmap_);
}

namespace {

// A pixel of the window as a key, or -1 outside it (and its margin for what straddles the edge).
constexpr int Margin = 16;

} // namespace

// Works in three coordinate sets: world places for culling, screen points for drawing and pixel
// numbers for leaving out repeats.
void MapSelection::draw(QPainter& painter, const MapView& view)
{
    const NetworkDocument& document = view.document();
    const NetworkDocument::Selection& items = document.selection();
    const mapgeom::MapGeometry& geometry = document.geometry();
    const mapgeom::MapProjection& projection = view.projection();
    const int width = view.width(), height = view.height();
    const int columns = width + 2 * Margin, rows = height + 2 * Margin;
    // Clears the marks of the previous picture and fits the grid to the current window plus a
    // margin on each side.
    marked_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    // The pixel of a screen point (whole pixels from the margin's corner), -1 beyond the margin.
    const auto pixelOf = [&](const mapgeom::Point& s) -> std::int64_t {
        const double x = std::floor(s.x) + Margin, y = std::floor(s.y) + Margin;
        // Written as a negated test so that a NaN coordinate, which fails each comparison, also
        // gives -1. With a width of 800 there are 832 columns, so the point (-3.5, 10.2) becomes
        // column 12, row 26 and pixel 26 * 832 + 12 = 21644.
        if (!(x >= 0 && y >= 0 && x < columns && y < rows))
            return -1;
        return static_cast<std::int64_t>(y) * columns + static_cast<std::int64_t>(x);
    };
    const QPointF topLeft = view.toWorld({0, 0}), bottomRight = view.toWorld(QPointF(width, height));
    // Normalized because the world corners may come out swapped, depending on how the projection
    // turns its axes.
    const QRectF world = QRectF(topLeft, bottomRight).normalized();
    const QColor colour(look::Selected.red, look::Selected.green, look::Selected.blue);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    // Each road's line, a stretch between two pixels drawn once: many roads on one spot (a network
    // zoomed out) draw as few lines as the pixels they cross.
    std::vector<QLineF> lines;
    std::unordered_set<std::uint64_t> stretches;
    std::vector<QPointF> roadRings;
    std::vector<mapgeom::Point> line;
    const auto& adPoints = geometry.adPoints();
    for (const auto& road : items.roads) {
        // A road is drawn when the box of its ends meets the view (a bent one may be missed at the edge).
        const auto* a = geometry.placedCross(road.first);
        const auto* b = geometry.placedCross(road.second);
        // The box is widened by one unit on each side because a road running straight along an
        // axis has a box without width or height, and QRectF reports no intersection for such a
        // box.
        if (!a || !b || !QRectF(QPointF(a->x, a->y), QPointF(b->x, b->y)).normalized().adjusted(-1, -1, 1, 1).intersects(world))
            continue;
        geometry.roadLine(road.first, road.second, line);
        if (line.empty())
            continue;
        mapgeom::Point from = projection.toScreen(line.front());
        std::int64_t fromPixel = pixelOf(from);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const mapgeom::Point to = projection.toScreen(line[i]);
            const std::int64_t toPixel = pixelOf(to);
            const auto [low, high] = std::minmax(fromPixel, toPixel);
            // The smaller pixel goes in the upper half of the key, so a stretch from 5 to 9 and
            // one from 9 to 5 count as the same. A stretch with an end beyond the margin has no
            // key and is kept without this check.
            if (low < 0 || stretches.insert(static_cast<std::uint64_t>(low) << 32 | static_cast<std::uint64_t>(high)).second)
                lines.emplace_back(QPointF(from.x, from.y), QPointF(to.x, to.y));
            // Changed only after the test above, since low and high refer to fromPixel and toPixel
            // rather than holding copies.
            from = to;
            fromPixel = toPixel;
        }
        for (const std::uint32_t m : geometry.roadPoints(road.first, road.second)) {
            if (!std::isfinite(adPoints[m].x) || !std::isfinite(adPoints[m].y))
                continue;
            const mapgeom::Point s = projection.toScreen({adPoints[m].x, adPoints[m].y});
            const std::int64_t pixel = pixelOf(s);
            if (pixel < 0)
                continue; // a ring this far out of the window shows nothing of itself
            if (marked_[static_cast<std::size_t>(pixel)] & 2)
                continue;
            // Bit 2 is separate from the bit for selected items, so a road point's ring and an
            // item's ring can both show on one pixel.
            marked_[static_cast<std::size_t>(pixel)] |= 2;
            roadRings.emplace_back(s.x, s.y);
        }
    }
    painter.setPen(QPen(colour, look::RoadHighlightWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.setPen(QPen(colour, look::RingWidth));
    for (const QPointF& s : roadRings)
        painter.drawEllipse(s, look::RoadPointRingRadius, look::RoadPointRingRadius);

    // Rings a world place if it lies in view and its pixel has no item ring yet. Intersections and
    // additional points share bit 1, so the two on one pixel get a single ring.
    const auto ringAt = [&](double x, double y) {
        if (!world.contains(QPointF(x, y)))
            return;
        const mapgeom::Point s = projection.toScreen({x, y});
        const std::int64_t pixel = pixelOf(s);
        if (pixel >= 0) {
            if (marked_[static_cast<std::size_t>(pixel)] & 1)
                return;
            marked_[static_cast<std::size_t>(pixel)] |= 1;
        }
        painter.drawEllipse(QPointF(s.x, s.y), look::RingRadius, look::RingRadius);
    };
    for (const std::uint32_t n : items.intersections)
        if (const auto* cross = geometry.placedCross(n))
            ringAt(cross->x, cross->y);
    for (const std::uint32_t n : items.adPoints)
        if (n < adPoints.size())
            ringAt(adPoints[n].x, adPoints[n].y);
}
