#include "MapView.h"

#include "MapOverlay.h"
#include "MapTools.h"
#include "Snap.h"

#include "mapgeom/MapHits.h"
#include "mapgeom/MapLook.h"
#include "mapgeom/ScaleBar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace look = mapgeom::look;

namespace {

// Far enough out for any finite network to fit: the widest spans a float's whole range.
constexpr double MinScale = 1 / (4.0 * std::numeric_limits<float>::max());
constexpr double MaxScale = 1e6;
constexpr double DragThreshold = 4; // pixels a press may move and still be a click

QColor colour(const look::Colour& c) { return QColor(c.red, c.green, c.blue); }

} // namespace

MapView::MapView(const NetworkDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), overlay_(new MapOverlay(document, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the pointer's place is shown as it moves
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour(look::Background));
    setPalette(p);
    setCursor(Qt::OpenHandCursor);
    // The view follows the document: what it holds, where it first goes wrong, what is selected.
    connect(&document_, &NetworkDocument::changed, this, [this] {
        setProblemRecord(document_.firstProblemRecord());
        documentChanged();
    });
    connect(&document_, &NetworkDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(overlay_, &MapOverlay::changed, this, qOverload<>(&QWidget::update));
}

void MapView::setOverlayShown(bool shown)
{
    overlayShown_ = shown;
    update();
}

void MapView::setProblems(QAbstractItemModel* model, int recordRole) { overlay_->setProblems(model, recordRole); }

QPointF MapView::toScreen(QPointF w) const
{
    const mapgeom::Point s = projection_.toScreen({w.x(), w.y()});
    return {s.x, s.y};
}

QPointF MapView::toWorld(QPointF s) const
{
    const mapgeom::Point w = projection_.toWorld({s.x(), s.y()});
    return {w.x, w.y};
}

void MapView::setCentre(QPointF world) { projection_.centre = {world.x(), world.y()}; }

void MapView::documentChanged()
{
    if (!placed_)
        fit();
    else
        update();
}

void MapView::fit()
{
    const std::optional<mapgeom::Bounds> bounds = document_.geometry().bounds();
    if (!bounds) {
        // Nothing with finite coordinates yet: the next change places the view.
        placed_ = false;
        fitted_ = false;
        projection_.centre = {0, 0};
        projection_.scale = 1;
        invalidate();
        return;
    }
    placed_ = true;
    fitted_ = true;
    projection_ = mapgeom::MapProjection::fit(*bounds, width(), height());
    projection_.scale = std::clamp(projection_.scale, MinScale, MaxScale);
    invalidate();
}

void MapView::fitPicture()
{
    if (background_.isNull())
        return;
    const QRectF r = backgroundToWorld_.mapRect(QRectF(background_.rect()));
    if (!r.isValid() || !std::isfinite(r.width()) || !std::isfinite(r.height()))
        return;
    // Y up: the rectangle's top is the plane's bottom.
    projection_ = mapgeom::MapProjection::fit({r.left(), r.top(), r.right(), r.bottom()}, width(), height());
    projection_.scale = std::clamp(projection_.scale, MinScale, MaxScale);
    placed_ = true;
    fitted_ = false;
    invalidate();
}

void MapView::placeAt(QPointF centre, double scale)
{
    setCentre(centre);
    projection_.scale = std::clamp(scale, MinScale, MaxScale);
    placed_ = true;
    fitted_ = false;
    invalidate();
}

void MapView::zoomBy(double factor, QPointF around)
{
    const QPointF fixed = toWorld(around);
    projection_.scale = std::clamp(projection_.scale * factor, MinScale, MaxScale);
    // Keep the world point under the cursor where it was on screen.
    const double scale = projection_.scale;
    setCentre({fixed.x() - (around.x() - width() / 2.0) / scale, fixed.y() + (around.y() - height() / 2.0) / scale});
    placed_ = true;
    fitted_ = false;
    invalidate();
}

void MapView::zoomIn() { zoomBy(ZoomStep, rect().center()); }

void MapView::zoomOut() { zoomBy(1 / ZoomStep, rect().center()); }

void MapView::setProblemRecord(std::size_t record)
{
    if (record != problem_) {
        problem_ = record;
        update();
    }
}

void MapView::centreOnRecord(std::size_t record)
{
    float x = 0, y = 0;
    if (document_.placeOf(record, x, y)) {
        setCentre({x, y});
        placed_ = true;
        fitted_ = false;
        invalidate();
    }
}

std::size_t MapView::recordAt(QPointF screen) const
{
    const auto hit = mapgeom::pointAt(document_.geometry(), projection_, {screen.x(), screen.y()}, PickRadius);
    return hit ? hit->record : NetworkDocument::NoRecord;
}

void MapView::setTool(MapTool* tool)
{
    if (tool_)
        tool_->cancel();
    tool_ = tool;
    dragging_ = false;
    setCursor(tool_ ? tool_->cursor() : Qt::OpenHandCursor);
    update();
}

void MapView::panBy(QPointF delta)
{
    setCentre(centre() - QPointF(delta.x() / scale(), -delta.y() / scale()));
    placed_ = true;
    fitted_ = false;
    invalidate();
}

void MapView::setBackground(const QImage& image, const QTransform& toWorld, double opacity)
{
    background_ = image;
    backgroundToWorld_ = toWorld;
    backgroundOpacity_ = opacity;
    update();
    emit backgroundChanged(!background_.isNull());
}

void MapView::setSnap(const Snap* snap)
{
    if (snap_)
        disconnect(snap_, nullptr, this, nullptr);
    snap_ = snap;
    if (snap_)
        connect(snap_, &Snap::changed, this, qOverload<>(&QWidget::update));
    update();
}

void MapView::paintGrid(QPainter& painter) const
{
    const double grid = snap_ ? snap_->grid() : 0;
    if (grid <= 0)
        return;
    // Lines closer than a few pixels apart would fill the map: every 10th, 100th, ... then.
    double step = grid;
    while (step * projection_.scale < 8)
        step *= 10;
    const QRectF view = viewInWorld();
    const auto& c = look::Label;
    const auto lines = [&] {
        for (double x = std::ceil(view.left() / step) * step; x <= view.right(); x += step) {
            const double sx = toScreen({x, 0}).x();
            painter.drawLine(QPointF(sx, 0), QPointF(sx, height()));
        }
        for (double y = std::ceil(view.top() / step) * step; y <= view.bottom(); y += step) {
            const double sy = toScreen({0, y}).y();
            painter.drawLine(QPointF(0, sy), QPointF(width(), sy));
        }
    };
    if (!background_.isNull()) {
        // Over a picture, light and dark at once, so that it shows on any part of it.
        painter.setPen(QPen(QColor(255, 255, 255, 120), 0));
        lines();
        painter.setPen(QPen(QColor(c.red, c.green, c.blue, 90), 0));
    } else {
        painter.setPen(QPen(QColor(c.red, c.green, c.blue, 28), 0));
    }
    lines();
}

std::pair<double, double> MapView::scaleBar() const
{
    const double length = mapgeom::scaleBarLength(look::ScaleBarMaxPixels / projection_.scale);
    return {length, length * projection_.scale};
}

void MapView::invalidate()
{
    picture_.valid = false;
    update();
}

void MapView::resizeEvent(QResizeEvent* event)
{
    projection_.width = width();
    projection_.height = height();
    // A view as fit placed it stays fitted: the window is often laid out or resized after the
    // file was opened, and the network would then run over the edges.
    if (fitted_ && event->size() != event->oldSize())
        fit();
    else
        invalidate();
}

namespace {

// The part of the network's plane the window shows, to test many points against quickly.
struct WorldView {
    double left, right, bottom, top;
    explicit WorldView(const QRectF& r) : left(r.left()), right(r.right()), bottom(r.top()), top(r.bottom()) {}
    bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

} // namespace

QRectF MapView::viewInWorld() const
{
    const QRectF screen = rect();
    return QRectF(toWorld(screen.topLeft()), toWorld(screen.bottomRight())).normalized();
}

void MapView::updatePicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const auto& crosses = document_.crosses();
    Picture& p = picture_;
    const auto visibleFrom = [&](std::size_t n) {
        const WorldView world(viewInWorld());
        int visible = 0;
        for (; n < crosses.size(); ++n)
            visible += crosses[n].record != NetworkDocument::NoRecord && world.contains(crosses[n].x, crosses[n].y);
        return visible;
    };
    if (p.valid && p.revision == document_.geometryRevision() && p.pixmap.size() == pixels) {
        // Numbers stay only while few intersections are in view.
        if (!p.labelled || p.visibleCrosses + visibleFrom(p.crosses) <= look::LabelLimit) {
            QPainter painter(&p.pixmap);
            drawAdded(painter);
            return;
        }
    }
    p = Picture();
    p.pixmap = QPixmap(pixels);
    p.pixmap.setDevicePixelRatio(ratio);
    p.pixmap.fill(Qt::transparent); // over the background colour and any picture
    p.valid = true;
    p.revision = document_.geometryRevision();
    p.marked.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(std::max(0, height())), false);
    p.labelled = visibleFrom(0) <= look::LabelLimit;
    QPainter painter(&p.pixmap);
    drawAdded(painter);
}

// Every mark is tested against the view with plain arithmetic and projected inline: a network
// of 65535 intersections has some 400,000 of them, most of which share a pixel with another.
void MapView::drawAdded(QPainter& painter)
{
    Picture& p = picture_;
    const auto& crosses = document_.crosses();
    const auto& links = document_.links();
    const auto& adPoints = document_.adPoints();
    const WorldView view(viewInWorld());
    const mapgeom::MapProjection projection = projection_;
    const auto screen = [&](float x, float y) {
        const mapgeom::Point s = projection.toScreen({x, y});
        return QPointF(s.x, s.y);
    };
    const int w = width(), h = height();

    // One mark per pixel: at a zoom where thousands of things share a pixel, drawing each again
    // costs time and shows nothing more.
    auto firstAt = [&](QPointF s) {
        const int x = static_cast<int>(s.x()), y = static_cast<int>(s.y());
        if (x < 0 || y < 0 || x >= w || y >= h)
            return true;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        const bool first = !p.marked[i];
        p.marked[i] = true;
        return first;
    };

    // Links, each drawn as its road through its additional points: skipped where the whole road
    // falls on one pixel or lies wholly off screen; kept for later where an end is not in the
    // file yet (the wizard links to intersections to come).
    const mapgeom::MapGeometry& geometry = document_.geometry();
    std::vector<QLineF> lines;
    std::vector<std::size_t> waiting;
    std::vector<mapgeom::Point> road;
    auto addLink = [&](std::size_t i) {
        const auto& link = links[i];
        if (link.from >= crosses.size() || link.to >= crosses.size() || crosses[link.from].record == NetworkDocument::NoRecord ||
            crosses[link.to].record == NetworkDocument::NoRecord) {
            waiting.push_back(i);
            return;
        }
        geometry.linkLine(i, road);
        if (road.empty())
            return;
        double left = road[0].x, right = left, bottom = road[0].y, top = bottom;
        for (const mapgeom::Point& place : road) {
            left = std::min(left, place.x);
            right = std::max(right, place.x);
            bottom = std::min(bottom, place.y);
            top = std::max(top, place.y);
        }
        // The whole road on one pixel: most links of a large network seen whole.
        if ((right - left) * projection.scale < 1 && (top - bottom) * projection.scale < 1)
            return;
        // Overlapping the view, or (a line along an axis) starting in it.
        const bool overlaps = left < right && bottom < top && left < view.right && view.left < right && bottom < view.top && view.bottom < top;
        if (!overlaps && !view.contains(static_cast<float>(left), static_cast<float>(bottom)))
            return;
        // A piece ends at the first point on another pixel than where it began: a road of many
        // points seen whole has tens on each pixel, and drawing each piece adds nothing.
        QPointF last = screen(float(road[0].x), float(road[0].y));
        double lastX = std::floor(last.x()), lastY = std::floor(last.y());
        for (std::size_t k = 1; k < road.size(); ++k) {
            const QPointF next = screen(float(road[k].x), float(road[k].y));
            const double x = std::floor(next.x()), y = std::floor(next.y());
            if (k + 1 < road.size() && x == lastX && y == lastY)
                continue;
            lines.emplace_back(last, next);
            last = next;
            lastX = x;
            lastY = y;
        }
    };
    for (std::size_t i : p.waitingLinks)
        if (i < links.size())
            addLink(i);
    // A link between two intersections that no additional point names as an end of its road is
    // a straight line, tested from its ends alone: the whole network in view is mostly such
    // links within one pixel, and asking each for its road costs more than the rest of its test.
    std::vector<std::uint8_t> bent;
    if (links.size() - p.links > adPoints.size()) {
        bent.assign(crosses.size(), 0);
        for (const auto& point : adPoints) {
            if (point.generalFirst < bent.size())
                bent[point.generalFirst] = 1;
            if (point.generalSecond < bent.size())
                bent[point.generalSecond] = 1;
        }
    }
    const double pixel = 1 / projection.scale;
    for (std::size_t i = p.links; i < links.size(); ++i) {
        const std::uint32_t from = links[i].from, to = links[i].to;
        if (!bent.empty() && from < crosses.size() && to < crosses.size() && !bent[from] && !bent[to]) {
            const auto& a = crosses[from];
            const auto& b = crosses[to];
            // False for an end not placed, or not at finite coordinates: addLink() sees to those.
            if (a.record != NetworkDocument::NoRecord && b.record != NetworkDocument::NoRecord
                && std::abs(double(a.x) - double(b.x)) < pixel && std::abs(double(a.y) - double(b.y)) < pixel)
                continue;
        }
        addLink(i);
    }
    p.waitingLinks = std::move(waiting);
    p.links = links.size();
    painter.setPen(QPen(colour(look::Link), look::LinkWidth));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));

    std::vector<std::pair<QPointF, std::size_t>> labels;
    for (std::size_t n = p.crosses; n < crosses.size(); ++n) {
        if (crosses[n].record == NetworkDocument::NoRecord || !view.contains(crosses[n].x, crosses[n].y))
            continue;
        ++p.visibleCrosses;
        const QPointF s = screen(crosses[n].x, crosses[n].y);
        if (!firstAt(s))
            continue;
        painter.fillRect(QRectF(s.x() - look::CrossSize / 2, s.y() - look::CrossSize / 2, look::CrossSize, look::CrossSize),
                         colour(look::Cross));
        if (p.labelled)
            labels.emplace_back(s, n);
    }
    p.crosses = crosses.size();

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(look::AdPoint));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = p.adPoints; i < adPoints.size(); ++i) {
        if (!view.contains(adPoints[i].x, adPoints[i].y))
            continue;
        const QPointF s = screen(adPoints[i].x, adPoints[i].y);
        if (firstAt(s))
            painter.drawEllipse(s, look::AdPointSize / 2, look::AdPointSize / 2);
    }
    p.adPoints = adPoints.size();

    QFont font = painter.font();
    font.setPixelSize(int(look::LabelPixels));
    painter.setFont(font);
    painter.setPen(colour(look::Label));
    for (const auto& [s, n] : labels)
        painter.drawText(s + QPointF(look::LabelDx, look::LabelDy), QString::number(n));
}

void MapView::paintEvent(QPaintEvent*)
{
    updatePicture();
    QPainter painter(this);
    if (!background_.isNull()) {
        const double s = projection_.scale;
        const QTransform worldToScreen(s, 0, 0, -s, width() / 2.0 - projection_.centre.x * s, height() / 2.0 + projection_.centre.y * s);
        painter.save();
        painter.setOpacity(backgroundOpacity_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(backgroundToWorld_ * worldToScreen);
        painter.drawImage(QPointF(0, 0), background_);
        painter.restore();
    }
    paintGrid(painter); // above the picture, under the network
    painter.drawPixmap(0, 0, picture_.pixmap);
    if (overlayShown_)
        overlay_->paint(painter, projection_, picture_.labelled);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    auto ring = [&](std::size_t record, const QColor& colour) {
        float x = 0, y = 0;
        if (!document_.placeOf(record, x, y))
            return;
        painter.setPen(QPen(colour, look::RingWidth));
        painter.drawEllipse(toScreen({x, y}), look::RingRadius, look::RingRadius);
    };
    // The selected record's road under the rings.
    if (const std::size_t selected = document_.selected(); selected < document_.records().size())
        if (const auto road = document_.geometry().roadOf(selected, document_.records()[selected]))
            paintRoad(painter, *road, colour(look::Selected));
    paintSelection(painter);
    ring(problem_, colour(look::Problem));
    ring(document_.selected(), colour(look::Selected));
    if (tool_)
        tool_->paint(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintScaleBar(painter);
}

void MapView::paintSelection(QPainter& painter) const { selection_.paint(painter, *this); }

NetworkDocument::Selection MapView::itemsIn(QRectF screen) const
{
    const QRectF world = QRectF(toWorld(screen.topLeft()), toWorld(screen.bottomRight())).normalized();
    const auto inside = [&](double x, double y) { return world.contains(QPointF(x, y)); };
    NetworkDocument::Selection items;
    const auto& crosses = document_.crosses();
    for (std::uint32_t n = 0; n < crosses.size(); ++n)
        if (crosses[n].record != NetworkDocument::NoRecord && inside(crosses[n].x, crosses[n].y))
            items.intersections.push_back(n);
    const auto& points = document_.adPoints();
    for (std::uint32_t n = 0; n < points.size(); ++n)
        if (inside(points[n].x, points[n].y))
            items.adPoints.push_back(n);
    std::vector<mapgeom::Point> line;
    for (const auto& road : document_.roads()) {
        document_.geometry().roadLine(road.first, road.second, line);
        if (!line.empty() && std::all_of(line.begin(), line.end(), [&](const mapgeom::Point& p) { return inside(p.x, p.y); }))
            items.roads.push_back(road);
    }
    return items;
}

void MapView::paintRoad(QPainter& painter, std::pair<std::uint32_t, std::uint32_t> road, const QColor& colour) const
{
    const mapgeom::MapGeometry& geometry = document_.geometry();
    std::vector<mapgeom::Point> line;
    geometry.roadLine(road.first, road.second, line);
    if (line.empty())
        return;
    QPolygonF onScreen;
    onScreen.reserve(qsizetype(line.size()));
    for (const mapgeom::Point& place : line)
        onScreen << toScreen({place.x, place.y});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, look::RoadHighlightWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(onScreen);
    painter.setPen(QPen(colour, look::RingWidth));
    const auto& adPoints = geometry.adPoints();
    for (const std::uint32_t m : geometry.roadPoints(road.first, road.second))
        if (std::isfinite(adPoints[m].x) && std::isfinite(adPoints[m].y))
            painter.drawEllipse(toScreen({adPoints[m].x, adPoints[m].y}), look::RoadPointRingRadius, look::RoadPointRingRadius);
    painter.restore();
}

void MapView::paintScaleBar(QPainter& painter) const
{
    const auto [length, pixels] = scaleBar();
    const QPointF start(look::ScaleBarLeft, height() - look::ScaleBarBottom);
    const QPointF end = start + QPointF(pixels, 0);
    painter.setPen(QPen(colour(look::Label), look::ScaleBarWidth));
    painter.drawLine(start, end);
    painter.drawLine(start, start - QPointF(0, look::ScaleBarTick));
    painter.drawLine(end, end - QPointF(0, look::ScaleBarTick));
    const mapgeom::ScaleBarText text = mapgeom::scaleBarText(length);
    const QString number = QString::fromStdString(text.number);
    QFont font = painter.font();
    font.setPixelSize(int(look::ScaleBarTextPixels));
    painter.setFont(font);
    painter.drawText(start - QPointF(0, look::ScaleBarTextGap),
                     text.unit == mapgeom::ScaleBarText::Unit::Metres ? tr("%1 m").arg(number) : tr("%1 km").arg(number));
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(ZoomStep, steps), event->position());
    event->accept();
}

bool MapView::startPan(QMouseEvent* event)
{
    const bool pans = event->button() == Qt::MiddleButton || event->button() == Qt::RightButton ||
                      (event->button() == Qt::LeftButton && spaceHeld_);
    if (!pans || panButton_ != Qt::NoButton)
        return pans || panButton_ != Qt::NoButton; // a second button during a pan does nothing
    panButton_ = event->button();
    panMoved_ = false;
    panLast_ = pressPos_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    return true;
}

void MapView::restoreCursor()
{
    if (spaceHeld_)
        setCursor(Qt::OpenHandCursor);
    else
        setCursor(tool_ ? tool_->cursor() : Qt::OpenHandCursor);
}

// The gesture is the map's (a press, a drag once the pointer moved a few pixels, a release, Esc
// cancelling); what it does is the tool's. Panning comes before the tool: it works the same in
// every tool.
void MapView::mousePressEvent(QMouseEvent* event)
{
    if (startPan(event)) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !tool_)
        return QWidget::mousePressEvent(event);
    pressPos_ = event->position();
    dragging_ = false;
    cancelled_ = false;
    // A problem's marker lies over the network: in a tool that selects, it takes the click.
    pressedProblem_ = tool_->picksProblems() ? overlay_->problemAt(pressPos_, projection_) : -1;
    if (pressedProblem_ >= 0)
        return;
    tool_->press(pressPos_, event->modifiers());
    setCursor(tool_->cursor());
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const QPointF world = toWorld(p);
    emit pointerMoved(snap_ ? snap_->snapped(world, event->modifiers()) : world);
    if (panButton_ != Qt::NoButton) {
        if (!panMoved_ && (p - pressPos_).manhattanLength() < DragThreshold)
            return;
        panMoved_ = true;
        panBy(p - panLast_);
        panLast_ = p;
        return;
    }
    if (!tool_ || pressedProblem_ >= 0)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        if (tool_->hover(p, event->modifiers()))
            update();
        return;
    }
    if (cancelled_)
        return;
    if (!dragging_ && (p - pressPos_).manhattanLength() < DragThreshold)
        return;
    dragging_ = true;
    tool_->drag(p, event->modifiers());
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (panButton_ != Qt::NoButton) {
        if (event->button() != panButton_)
            return;
        const bool click = !panMoved_;
        const Qt::MouseButton button = panButton_;
        panButton_ = Qt::NoButton;
        restoreCursor();
        // A right click that did not pan opens the context menu; the system's own menu event,
        // which comes with the press, was held back for it (see event()).
        if (button == Qt::RightButton && click && contextMenuPolicy() == Qt::CustomContextMenu)
            emit customContextMenuRequested(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !tool_)
        return QWidget::mouseReleaseEvent(event);
    if (pressedProblem_ >= 0) {
        const int row = pressedProblem_;
        pressedProblem_ = -1;
        if (overlay_->problemAt(event->position(), projection_) == row)
            emit problemClicked(row);
        return;
    }
    dragging_ = false;
    if (!cancelled_)
        tool_->release(event->position(), event->modifiers());
    setCursor(tool_->cursor());
    update();
}

bool MapView::event(QEvent* event)
{
    // A menu asked for by the mouse waits for the right button's release, which tells a click
    // from a pan; one asked for by the keyboard opens at once.
    if (event->type() == QEvent::ContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void MapView::leaveEvent(QEvent* event)
{
    emit pointerLeft();
    if (tool_ && tool_->leave())
        update();
    QWidget::leaveEvent(event);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (tool_ && tool_->busy()) {
            tool_->cancel();
            cancelled_ = true;
            setCursor(tool_->cursor());
            update();
            break;
        }
        if (tool_ && tool_->leavesOnEscape()) {
            emit escapePressed();
            break;
        }
        if (!document_.selection().empty() || document_.selected() != NetworkDocument::NoRecord) {
            emit itemsPicked({}, Pick::Replace); // nothing under way: Esc clears the selection
            break;
        }
        return QWidget::keyPressEvent(event);
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            if (panButton_ == Qt::NoButton)
                setCursor(Qt::OpenHandCursor);
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomIn(); break;
    case Qt::Key_Minus: zoomOut(); break;
    default: QWidget::keyPressEvent(event);
    }
}

void MapView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat())
        return QWidget::keyReleaseEvent(event);
    spaceHeld_ = false;
    if (panButton_ == Qt::NoButton)
        restoreCursor();
}

void MapView::focusOutEvent(QFocusEvent* event)
{
    // The release of a key held while the focus went elsewhere never comes here.
    spaceHeld_ = false;
    if (panButton_ == Qt::NoButton)
        restoreCursor();
    QWidget::focusOutEvent(event);
}
