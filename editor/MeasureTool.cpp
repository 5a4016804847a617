/*
 * Keeps the clicked points in world coordinates and sums the length from them anew each time, so
 * zooming or panning does not change it. A release adds a point, hover() moves only the loose end,
 * and paint() converts both to screen points at each repaint. Both go through the same snapping,
 * so the length shown at the pointer is what a click there would give.
 */
#include "MeasureTool.h"

#include "MapView.h"
#include "Snap.h"

#include "mapgeom/MapLook.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

MeasureTool::MeasureTool(MapView& map, DrawingEditor& editor, const Snap& snap) : MapTool(map, editor, snap) {}

double MeasureTool::length() const
{
    // Starting at the second point makes an empty path or a single point give 0; (0,0), (3,4),
    // (3,10) gives 5 + 6 = 11.
    double total = 0;
    for (std::size_t i = 1; i < path_.size(); ++i)
        total += std::hypot(path_[i].x() - path_[i - 1].x(), path_[i].y() - path_[i - 1].y());
    return total;
}

QString MeasureTool::lengthText(double metres) { return tr("%1 m").arg(QLocale().toString(metres, 'f', 2)); }

void MeasureTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    path_.push_back(snap_.snapped(map_.toWorld(screen), modifiers));
    pointer_ = path_.back();
    const double total = length();
    const int points = static_cast<int>(path_.size());
    // Pieces are one fewer than points: three clicks make two. tr() fills in %n, leaving %1 for
    // arg().
    map_.report(points == 1 ? tr("Measuring: click the next point of the path (Esc clears)")
                            : tr("Length along the path: %1 (%n piece(s); Esc clears)", nullptr, points - 1).arg(lengthText(total)));
    emit measured(total, points);
}

bool MeasureTool::hover(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    pointer_ = snap_.snapped(map_.toWorld(screen), modifiers);
    hovering_ = true;
    return !path_.empty();
}

void MeasureTool::cancel()
{
    // Without a path the status line stays as it is and no signal goes out.
    if (path_.empty())
        return;
    path_.clear();
    map_.report(QString());
    emit measured(0, 0);
}

void MeasureTool::paint(QPainter& painter) const
{
    if (path_.empty())
        return;
    const auto& c = mapgeom::look::Selected;
    const QColor colour(c.red, c.green, c.blue);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(colour);
    QPointF last = map_.toScreen(path_.front());
    painter.drawEllipse(last, 3, 3);
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const QPointF next = map_.toScreen(path_[i]);
        painter.drawLine(last, next);
        painter.drawEllipse(next, 3, 3);
        last = next;
    }
    if (hovering_) {
        // The piece the next click would add, and the length with it.
        painter.setPen(QPen(colour, 1.5, Qt::DashLine));
        const QPointF to = map_.toScreen(pointer_);
        painter.drawLine(last, to);
        const double more = std::hypot(pointer_.x() - path_.back().x(), pointer_.y() - path_.back().y());
        painter.setPen(colour.darker(150));
        painter.drawText(to + QPointF(10, -6), lengthText(length() + more));
    }
}
