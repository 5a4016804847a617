#include "MapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

constexpr double Margin = 24;
constexpr double CrossSize = 7;
constexpr double AdPointSize = 5;
constexpr double PickRadius = 8;
constexpr int LabelLimit = 600; // more intersections on screen than this: numbers would overlap
constexpr double MinScale = 1e-6;
constexpr double MaxScale = 1e6;

const QColor CrossColour(40, 90, 170);
const QColor AdPointColour(220, 120, 20);
const QColor LinkColour(150, 150, 150);
const QColor SelectedColour(0, 170, 60);
const QColor ProblemColour(210, 0, 0);

} // namespace

MapView::MapView(const NetworkDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setCursor(Qt::OpenHandCursor);
}

QPointF MapView::toScreen(QPointF w) const
{
    return {width() / 2.0 + (w.x() - centre_.x()) * scale_, height() / 2.0 - (w.y() - centre_.y()) * scale_};
}

QPointF MapView::toWorld(QPointF s) const
{
    return {centre_.x() + (s.x() - width() / 2.0) / scale_, centre_.y() - (s.y() - height() / 2.0) / scale_};
}

std::optional<QRectF> MapView::worldBounds() const
{
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    auto take = [&](float x, float y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        left = std::min(left, double(x));
        right = std::max(right, double(x));
        bottom = std::min(bottom, double(y));
        top = std::max(top, double(y));
    };
    for (const auto& c : document_.crosses())
        if (c.record != NetworkDocument::NoRecord)
            take(c.x, c.y);
    for (const auto& a : document_.adPoints())
        take(a.x, a.y);
    if (left > right)
        return std::nullopt;
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

void MapView::documentChanged()
{
    if (!placed_)
        fit();
    else
        update();
}

void MapView::fit()
{
    const std::optional<QRectF> found = worldBounds();
    if (!found) {
        // Nothing with finite coordinates yet: the next change places the view.
        placed_ = false;
        centre_ = {};
        scale_ = 1;
        invalidate();
        return;
    }
    const QRectF bounds = *found;
    placed_ = true;
    centre_ = bounds.center();
    const double w = std::max(1.0, width() - 2 * Margin);
    const double h = std::max(1.0, height() - 2 * Margin);
    const double sx = bounds.width() > 0 ? w / bounds.width() : INFINITY;
    const double sy = bounds.height() > 0 ? h / bounds.height() : INFINITY;
    double s = std::min(sx, sy);
    if (!std::isfinite(s))
        s = 10; // one point, or all on one spot
    scale_ = std::clamp(s, MinScale, MaxScale);
    invalidate();
}

void MapView::zoomBy(double factor, QPointF around)
{
    const QPointF fixed = toWorld(around);
    scale_ = std::clamp(scale_ * factor, MinScale, MaxScale);
    // Keep the world point under the cursor where it was on screen.
    centre_ = {fixed.x() - (around.x() - width() / 2.0) / scale_, fixed.y() + (around.y() - height() / 2.0) / scale_};
    placed_ = true;
    invalidate();
}

void MapView::setSelectedRecord(std::size_t record)
{
    if (record != selected_) {
        selected_ = record;
        update();
    }
}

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
        centre_ = {x, y};
        placed_ = true;
        invalidate();
    }
}

std::size_t MapView::recordAt(QPointF screen) const
{
    std::size_t best = NetworkDocument::NoRecord;
    double bestDistance = PickRadius * PickRadius;
    auto consider = [&](float x, float y, std::size_t record) {
        if (record == NetworkDocument::NoRecord)
            return;
        const QPointF s = toScreen({x, y});
        const double dx = s.x() - screen.x(), dy = s.y() - screen.y();
        const double d = dx * dx + dy * dy;
        if (d <= bestDistance) {
            bestDistance = d;
            best = record;
        }
    };
    for (const auto& c : document_.crosses())
        consider(c.x, c.y, c.record);
    for (const auto& a : document_.adPoints())
        consider(a.x, a.y, a.record);
    return best;
}

std::pair<double, double> MapView::scaleBar() const
{
    // The longest round length (1, 2 or 5 times a power of ten) that fits in 120 pixels.
    const double target = 120 / scale_;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    double length = power;
    for (double step : {2.0, 5.0, 10.0})
        if (power * step <= target)
            length = power * step;
    return {length, length * scale_};
}

void MapView::invalidate()
{
    picture_.valid = false;
    update();
}

void MapView::resizeEvent(QResizeEvent*)
{
    invalidate();
}

void MapView::updatePicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QRectF screen = rect();
    const QRectF view = QRectF(toWorld(screen.topLeft()), toWorld(screen.bottomRight())).normalized();
    const auto& crosses = document_.crosses();
    Picture& p = picture_;
    if (p.valid && p.revision == document_.geometryRevision() && p.pixmap.size() == pixels) {
        // Numbers stay only while few intersections are in view.
        int visible = p.visibleCrosses;
        for (std::size_t n = p.crosses; n < crosses.size(); ++n)
            visible += crosses[n].record != NetworkDocument::NoRecord && view.contains(QPointF(crosses[n].x, crosses[n].y));
        if (!p.labelled || visible <= LabelLimit) {
            QPainter painter(&p.pixmap);
            drawAdded(painter, view);
            return;
        }
    }
    p = Picture();
    p.pixmap = QPixmap(pixels);
    p.pixmap.setDevicePixelRatio(ratio);
    p.pixmap.fill(Qt::white);
    p.valid = true;
    p.revision = document_.geometryRevision();
    p.marked.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(std::max(0, height())), false);
    int visible = 0;
    for (const auto& c : crosses)
        visible += c.record != NetworkDocument::NoRecord && view.contains(QPointF(c.x, c.y));
    p.labelled = visible <= LabelLimit;
    QPainter painter(&p.pixmap);
    drawAdded(painter, view);
}

void MapView::drawAdded(QPainter& painter, const QRectF& view)
{
    Picture& p = picture_;
    const auto& crosses = document_.crosses();
    const auto& links = document_.links();
    const auto& adPoints = document_.adPoints();

    // One mark per pixel: at a zoom where thousands of things share a pixel, drawing each again
    // costs time and shows nothing more.
    auto firstAt = [&](QPointF s) {
        const int x = static_cast<int>(s.x()), y = static_cast<int>(s.y());
        if (x < 0 || y < 0 || x >= width() || y >= height())
            return true;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x);
        const bool first = !p.marked[i];
        p.marked[i] = true;
        return first;
    };

    // Links: skipped where both ends fall on one pixel or the line lies wholly off screen; kept
    // for later where an end is not in the file yet (the wizard links to intersections to come).
    std::vector<QLineF> lines;
    std::vector<std::size_t> waiting;
    auto addLink = [&](std::size_t i) {
        const auto& link = links[i];
        if (link.from >= crosses.size() || link.to >= crosses.size() || crosses[link.from].record == NetworkDocument::NoRecord ||
            crosses[link.to].record == NetworkDocument::NoRecord) {
            waiting.push_back(i);
            return;
        }
        const auto& a = crosses[link.from];
        const auto& b = crosses[link.to];
        const QRectF box = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
        if (!box.intersects(view) && !view.contains(box.topLeft()))
            return;
        const QPointF sa = toScreen({a.x, a.y}), sb = toScreen({b.x, b.y});
        if (std::abs(sa.x() - sb.x()) < 1 && std::abs(sa.y() - sb.y()) < 1)
            return;
        lines.emplace_back(sa, sb);
    };
    for (std::size_t i : p.waitingLinks)
        if (i < links.size())
            addLink(i);
    for (std::size_t i = p.links; i < links.size(); ++i)
        addLink(i);
    p.waitingLinks = std::move(waiting);
    p.links = links.size();
    painter.setPen(QPen(LinkColour, 1));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));

    std::vector<std::pair<QPointF, std::size_t>> labels;
    for (std::size_t n = p.crosses; n < crosses.size(); ++n) {
        const QPointF w(crosses[n].x, crosses[n].y);
        if (crosses[n].record == NetworkDocument::NoRecord || !view.contains(w))
            continue;
        ++p.visibleCrosses;
        const QPointF s = toScreen(w);
        if (!firstAt(s))
            continue;
        painter.fillRect(QRectF(s.x() - CrossSize / 2, s.y() - CrossSize / 2, CrossSize, CrossSize), CrossColour);
        if (p.labelled)
            labels.emplace_back(s, n);
    }
    p.crosses = crosses.size();

    painter.setPen(Qt::NoPen);
    painter.setBrush(AdPointColour);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = p.adPoints; i < adPoints.size(); ++i) {
        const QPointF w(adPoints[i].x, adPoints[i].y);
        if (!view.contains(w))
            continue;
        const QPointF s = toScreen(w);
        if (firstAt(s))
            painter.drawEllipse(s, AdPointSize / 2, AdPointSize / 2);
    }
    p.adPoints = adPoints.size();

    painter.setPen(Qt::black);
    for (const auto& [s, n] : labels)
        painter.drawText(s + QPointF(CrossSize / 2 + 2, -CrossSize / 2 - 1), QString::number(n));
}

void MapView::paintEvent(QPaintEvent*)
{
    updatePicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_.pixmap);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    auto ring = [&](std::size_t record, const QColor& colour) {
        float x = 0, y = 0;
        if (!document_.placeOf(record, x, y))
            return;
        painter.setPen(QPen(colour, 2.5));
        painter.drawEllipse(toScreen({x, y}), CrossSize + 2, CrossSize + 2);
    };
    ring(problem_, ProblemColour);
    ring(selected_, SelectedColour);
    float fromX = 0, fromY = 0;
    if (moving_ != NetworkDocument::NoRecord && dragging_ && document_.placeOf(moving_, fromX, fromY)) {
        // Where the dragged point would go, joined to where it is.
        painter.setPen(QPen(SelectedColour, 1.5, Qt::DashLine));
        painter.drawLine(toScreen({fromX, fromY}), lastPos_);
        painter.drawEllipse(lastPos_, CrossSize + 2, CrossSize + 2);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintScaleBar(painter);
}

void MapView::paintScaleBar(QPainter& painter) const
{
    const auto [length, pixels] = scaleBar();
    const QPointF start(12, height() - 14);
    const QPointF end = start + QPointF(pixels, 0);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(start, end);
    painter.drawLine(start, start - QPointF(0, 5));
    painter.drawLine(end, end - QPointF(0, 5));
    painter.drawText(start + QPointF(0, -8), tr("%1 m").arg(length));
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressPos_ = lastPos_ = event->position();
    dragging_ = false;
    cancelled_ = false;
    moving_ = editable_ ? recordAt(pressPos_) : NetworkDocument::NoRecord;
    setCursor(moving_ != NetworkDocument::NoRecord ? Qt::SizeAllCursor : Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || cancelled_)
        return;
    const QPointF p = event->position();
    if (!dragging_ && (p - pressPos_).manhattanLength() < 4)
        return;
    dragging_ = true;
    if (moving_ != NetworkDocument::NoRecord) {
        lastPos_ = p;
        update();
        return;
    }
    const QPointF delta = p - lastPos_;
    lastPos_ = p;
    centre_ -= QPointF(delta.x() / scale_, -delta.y() / scale_);
    placed_ = true;
    invalidate();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    setCursor(Qt::OpenHandCursor);
    const std::size_t moved = dragging_ ? moving_ : NetworkDocument::NoRecord;
    if (!dragging_ && !cancelled_) {
        const std::size_t record = recordAt(event->position());
        if (record != NetworkDocument::NoRecord)
            emit recordClicked(record);
    }
    dragging_ = false;
    moving_ = NetworkDocument::NoRecord;
    update();
    if (moved != NetworkDocument::NoRecord)
        emit moveRequested(moved, toWorld(event->position()));
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (moving_ == NetworkDocument::NoRecord)
            return QWidget::keyPressEvent(event);
        // The drag ends where it started: nothing moves.
        moving_ = NetworkDocument::NoRecord;
        dragging_ = false;
        cancelled_ = true;
        setCursor(Qt::OpenHandCursor);
        update();
        break;
    case Qt::Key_F: fit(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomBy(1.25, rect().center()); break;
    case Qt::Key_Minus: zoomBy(0.8, rect().center()); break;
    default: QWidget::keyPressEvent(event);
    }
}
