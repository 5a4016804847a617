/*
 * Draws the signs that lie over the map: arrowheads on one-way roads, squares for lane states and
 * triangles for the rows of a problem list. Roads are read from the document at each paint, while
 * the triangles' places are kept in markers_ until the document or the list changes and are
 * gathered again when next needed. paint and problemAt share that list and its order, so a click
 * finds the triangle that is seen on top. The legend uses the same shapes and colours.
 */
#include "MapOverlay.h"

#include "NetworkDocument.h"
#include "ProblemList.h"

#include "netfile/Layout.h"
#include "netfile/LittleEndian.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr int LegendIconSize = 16;

QPolygonF arrowHead(QPointF tip, QPointF along, double length)
{
    // along must have length 1, or the head's size is off. With the tip at (10, 0), along (1, 0)
    // and length 10 the base is at (0, 0) and the corners at (0, 4.5) and (0, -4.5).
    const QPointF right(-along.y(), along.x());
    const QPointF base = tip - along * length;
    return QPolygonF({tip, base + right * (length * 0.45), base - right * (length * 0.45)});
}

// A place along a line on screen, a fraction of its length from its start, with the unit
// direction of the piece it lies on.
struct Spot {
    QPointF at, along;
};
// Walks the line piece by piece until the wanted length is used up. For (0,0), (30,0), (30,40)
// with length 70 and fraction 0.5, 35 are wanted: the first piece takes 30, and the other 5 lead
// to (30, 5) with direction (0, 1). length must be the sum of the pieces, and the line must have
// at least one point.
Spot spotAlong(const std::vector<QPointF>& line, double length, double fraction)
{
    double left = length * fraction;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const QPointF d = line[k] - line[k - 1];
        const double piece = std::hypot(d.x(), d.y());
        // Two places on the same spot have no direction, and dividing by their distance would
        // fail.
        if (piece <= 0)
            continue;
        // The last piece takes whatever is left, and min holds the spot on it when rounding leaves
        // slightly more than its length.
        if (left <= piece || k + 1 == line.size())
            return {line[k - 1] + d * (std::min(left, piece) / piece), d / piece};
        left -= piece;
    }
    // Reached when no piece has a length; any unit direction will do then.
    return {line.front(), QPointF(1, 0)};
}

QPolygonF warningSign(QPointF centre, double radius)
{
    // An upright triangle, slightly lower than it is wide: with radius 10 the tip is 10 above the
    // centre, the base 8 below it and 20 wide.
    return QPolygonF({centre + QPointF(0, -radius), centre + QPointF(radius, radius * 0.8), centre + QPointF(-radius, radius * 0.8)});
}

// A legend entry's sign drawn as the map draws it, on the map's background.
template <typename Draw>
QIcon legendIcon(Draw draw)
{
    QPixmap pixmap(LegendIconSize, LegendIconSize);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QPointF(LegendIconSize / 2.0, LegendIconSize / 2.0));
    return QIcon(pixmap);
}

} // namespace

MapOverlay::MapOverlay(const NetworkDocument& document, QObject* parent) : QObject(parent), document_(document)
{
    // Lane states change without moving anything on the map: every change may show other marks.
    connect(&document_, &NetworkDocument::changed, this, [this] {
        markersValid_ = false; // places may have moved with the rows staying as they were
        emit changed();
    });
}

void MapOverlay::setProblems(QAbstractItemModel* model, int recordRole)
{
    // Drops the connections to the former list, so that its changes no longer reach the map and
    // setting the same list twice does not connect it twice.
    if (problems_)
        disconnect(problems_, nullptr, this, nullptr);
    problems_ = model;
    recordRole_ = recordRole;
    if (model) {
        // Markers remember row numbers, so rows that come, go or change order make them stale even
        // when no place on the map moves.
        connect(model, &QAbstractItemModel::modelReset, this, &MapOverlay::problemsChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &MapOverlay::problemsChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &MapOverlay::problemsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MapOverlay::problemsChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, &MapOverlay::problemsChanged);
    }
    // Also needed for a null model: the triangles of the former list have to go.
    problemsChanged();
}

void MapOverlay::problemsChanged()
{
    // Only marks the list as stale; markers() rebuilds it when it is next asked, so many signals
    // in a row cost one rebuild.
    markersValid_ = false;
    emit changed();
}

QColor MapOverlay::laneColour(netfile::LineState state)
{
    switch (state) {
    case netfile::LineState::Active: return {0, 150, 150};
    case netfile::LineState::Train: return {150, 60, 190};
    case netfile::LineState::Parking: return {110, 110, 110};
    case netfile::LineState::NotActive: break;
    }
    // NotActive and unknown values give an invalid colour; paint skips those states before it
    // would use one.
    return {};
}

QColor MapOverlay::arrowColour() { return {60, 60, 60}; }

void MapOverlay::addLegendTo(QMenu* menu)
{
    const auto entry = [&](const QIcon& icon, const QString& text) {
        QAction* action = menu->addAction(icon, text);
        action->setToolTip(text);
    };
    entry(legendIcon([](QPainter& p, QPointF c) {
              p.setPen(QPen(QColor(150, 150, 150), 1));
              p.drawLine(QPointF(1, c.y()), QPointF(LegendIconSize - 1, c.y()));
              p.setPen(Qt::NoPen);
              p.setBrush(arrowColour());
              // The tip lies half a length past the centre, so the head is centred in the icon, as
              // paint centres it on the middle of the road.
              p.drawPolygon(arrowHead(c + QPointF(ArrowLength / 2, 0), QPointF(1, 0), ArrowLength));
          }),
          tr("One-way road, driven the way the arrow points"));
    const std::pair<netfile::LineState, QString> lanes[]{
        {netfile::LineState::Active, tr("Lane: Active")},
        {netfile::LineState::Train, tr("Lane: Train")},
        {netfile::LineState::Parking, tr("Lane: Parking")},
    };
    for (const auto& [state, text] : lanes) {
        const QColor colour = laneColour(state);
        entry(legendIcon([colour](QPainter& p, QPointF c) {
                  p.fillRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), colour);
              }),
              text);
    }
    const std::pair<netfile::Severity, QString> problems[]{
        {netfile::Severity::Error, tr("Problem: error")},
        {netfile::Severity::Warning, tr("Problem: warning")},
        {netfile::Severity::Note, tr("Problem: note")},
    };
    for (const auto& [severity, text] : problems) {
        const QColor colour = ProblemListModel::severityColour(severity);
        entry(legendIcon([colour](QPainter& p, QPointF c) {
                  p.setPen(QPen(Qt::white, 1.5));
                  p.setBrush(colour);
                  p.drawPolygon(warningSign(c, MarkerRadius));
              }),
              text);
    }
}

// Gives one marker for each row that has a record with a place, in the order of the rows. Both
// callers rely on this order: the first row is drawn on top and found first.
const std::vector<MapOverlay::Marker>& MapOverlay::markers()
{
    if (markersValid_)
        return markers_;
    // Set before the check for a model, so having no list is remembered too, as an empty result.
    markersValid_ = true;
    markers_.clear();
    if (!problems_)
        return markers_;
    const QColor plain = QPalette().color(QPalette::Text);
    const int rows = problems_->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = problems_->index(row, 0);
        const QVariant record = index.data(recordRole_);
        float x = 0, y = 0;
        // A row may concern no record, or one without a place on the map; it stays in the list but
        // gets no triangle.
        if (!record.isValid() || !document_.placeOf(static_cast<std::size_t>(record.toULongLong()), x, y))
            continue;
        // The list's own text colour is taken where the model gives one, so a triangle matches its
        // row.
        const QVariant colour = index.data(Qt::ForegroundRole);
        markers_.push_back({x, y, colour.canConvert<QColor>() ? colour.value<QColor>() : plain, row});
    }
    return markers_;
}

// Asked only for the roads drawn with their signs, so that nothing is kept up to date for the
// whole network as it changes: at most four records read per road on screen.
bool MapOverlay::linksBack(std::uint32_t to, std::uint32_t from) const
{
    const auto& crosses = document_.crosses();
    // A link may name an intersection that is out of range or has no header record; nothing can
    // link back from there.
    if (to >= crosses.size() || crosses[to].record == NetworkDocument::NoRecord)
        return false;
    const auto& records = document_.records();
    // An intersection's point records follow its cross header directly, so the search starts one
    // record later and ends at the first record of another type or number.
    for (std::size_t r = crosses[to].record + 1; r < records.size(); ++r) {
        const netfile::RecordEntry& entry = records[r];
        if (entry.kind != netfile::RecordKind::PointInteraction || entry.number != to)
            break;
        const std::span<const std::uint8_t> bytes = document_.recordBytes(r);
        using P = netfile::layout::PointInteraction;
        // The size is tested first because first<P::Size>() on a shorter span is undefined.
        if (bytes.size() >= P::Size && netfile::le::loadU16<P::LinkedPoint>(bytes.first<P::Size>()) == from)
            return true;
    }
    return false;
}

void MapOverlay::paint(QPainter& painter, const mapgeom::MapProjection& projection, bool roadSigns)
{
    // Counts what this call draws, so it starts from zero each time.
    drawn_ = {};
    const auto& links = document_.links();
    const auto& crosses = document_.crosses();
    const double w = projection.width, h = projection.height;
    const auto finite = [](const NetworkDocument::Cross& c) { return c.record != NetworkDocument::NoRecord && std::isfinite(c.x) && std::isfinite(c.y); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Indexed by the state byte, so the order has to follow the values of netfile::LineState: 0
    // NotActive, 1 Train, 2 Active, 3 Parking.
    const std::array<QColor, 4> laneColours{laneColour(netfile::LineState::NotActive), laneColour(netfile::LineState::Train),
                                            laneColour(netfile::LineState::Active), laneColour(netfile::LineState::Parking)};
    const QColor arrow = arrowColour();
    // Both buffers live outside the loop so that their memory is used again for each road.
    std::vector<mapgeom::Point> road;
    std::vector<QPointF> line;
    // With roadSigns off the loop ends at once, and only the problem triangles below are drawn.
    for (std::size_t i = 0; roadSigns && i < links.size(); ++i) {
        const auto& link = links[i];
        if (link.from >= crosses.size() || link.to >= crosses.size() || link.from == link.to)
            continue;
        const auto& a = crosses[link.from];
        const auto& b = crosses[link.to];
        if (!finite(a) || !finite(b))
            continue;
        // Along the road as the map draws it, through its additional points.
        document_.geometry().linkLine(i, road);
        line.clear();
        double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY, length = 0;
        for (const mapgeom::Point& place : road) {
            const mapgeom::Point s = projection.toScreen(place);
            line.emplace_back(s.x, s.y);
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
            if (line.size() > 1)
                length += std::hypot(s.x - line[line.size() - 2].x(), s.y - line[line.size() - 2].y());
        }
        // Off screen on one side: nothing of it shows.
        if (maxX < 0 || minX > w || maxY < 0 || minY > h)
            continue;
        // The length is measured on screen, so the signs of short roads appear as the user zooms
        // in.
        if (length < MinRoadPixels)
            continue;
        const Spot middle = spotAlong(line, length, 0.5);
        const QPointF along = middle.along;

        // Each direction of a road is a link of its own. If some point of the far intersection
        // links back, the road is driven both ways and gets no arrowhead.
        if (!linksBack(link.to, link.from)) {
            // An arrowhead half way, pointing the way the road may be driven.
            painter.setBrush(arrow);
            painter.drawPolygon(arrowHead(middle.at + along * (ArrowLength / 2), along, ArrowLength));
            ++drawn_.arrows;
        }

        const std::span<const std::uint8_t> bytes = document_.recordBytes(link.record);
        // Without a whole record there are no lane states to read; an arrowhead already drawn
        // stays.
        if (bytes.size() < netfile::layout::PointInteraction::Size)
            continue;
        const Spot lanes = spotAlong(line, length, LaneAlong);
        const QPointF at = lanes.at;
        const QPointF right(-lanes.along.y(), lanes.along.x()); // on screen, Y down: the right-hand side of the way from a to b
        for (std::size_t k = 0; k < netfile::layout::PointInteraction::LineCount; ++k) {
            const std::uint8_t state =
                bytes[netfile::layout::PointInteraction::Lines + k * netfile::layout::LineEntry::Size + netfile::layout::LineEntry::State];
            // This also guards the index into laneColours: a damaged file can hold any byte here.
            if (state == 0 || state >= laneColours.size())
                continue; // not in use, or no state a lane can have
            // Lane 0 stands one spacing off the road, lane 1 two, and so on. As right follows the
            // link's own direction, the marks of the opposite link fall on the other side.
            const QPointF centre = at + right * (LaneSpacing * (double(k) + 1));
            painter.setBrush(laneColours[state]);
            painter.drawRect(QRectF(centre.x() - LaneMarkSize / 2, centre.y() - LaneMarkSize / 2, LaneMarkSize, LaneMarkSize));
            ++drawn_.laneMarks;
        }
    }

    // Markers last, the first row's on top. A marker on the pixel of one above it is hidden by
    // it: problems a metre apart seen from far away share a pixel by the hundred.
    const std::vector<Marker>& shown = markers();
    // centres and onTop run in parallel: the centre on screen and the index in shown of the same
    // marker.
    std::vector<QPointF> centres;
    std::vector<std::size_t> onTop;
    std::unordered_set<std::uint64_t> covered;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const mapgeom::Point s = projection.toScreen({shown[i].x, shown[i].y});
        const QPointF c = QPointF(s.x, s.y) + MarkerOffset;
        if (c.x() < -MarkerRadius || c.y() < -MarkerRadius || c.x() > w + MarkerRadius || c.y() > h + MarkerRadius)
            continue;
        // Packs the rounded pixel into one key, x in the upper 32 bits and y in the lower. Going
        // through uint32 keeps a slightly negative y, possible at the screen's edge, from
        // spreading its sign into the half that holds x.
        const std::uint64_t pixel = std::uint64_t(std::uint32_t(std::lround(c.x()))) << 32 | std::uint32_t(std::lround(c.y()));
        if (!covered.insert(pixel).second)
            continue;
        centres.push_back(c);
        onTop.push_back(i);
    }
    painter.setPen(QPen(Qt::white, 1.5));
    // Runs backwards, so that the first row is painted last and covers the others. The test comes
    // before the decrement takes effect, which keeps the unsigned index from running below zero.
    for (std::size_t k = onTop.size(); k-- > 0;) {
        painter.setBrush(shown[onTop[k]].colour);
        painter.drawPolygon(warningSign(centres[k], MarkerRadius));
        ++drawn_.markers;
    }
    painter.restore();
}

// Returns the row of the problem under a place on screen, or -1. projection must be the one the
// map was painted with, or the places compared are not those the user sees.
int MapOverlay::problemAt(QPointF screen, const mapgeom::MapProjection& projection)
{
    for (const Marker& marker : markers()) {
        const mapgeom::Point s = projection.toScreen({marker.x, marker.y});
        const QPointF d = QPointF(s.x, s.y) + MarkerOffset - screen;
        // Tests a square one pixel larger than the sign's radius instead of the triangle itself.
        // Where several overlap, the first row wins, which is the one painted on top.
        if (std::abs(d.x()) <= MarkerRadius + 1 && std::abs(d.y()) <= MarkerRadius + 1)
            return marker.row;
    }
    return -1;
}
