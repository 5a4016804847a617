#include "MapTools.h"

#include "DrawingEditor.h"
#include "MapView.h"

#include "mapgeom/MapLook.h"

#include <QPainter>

std::optional<mapgeom::PointHit> MapTool::pointAt(QPointF screen) const
{
    return mapgeom::pointAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
}

std::optional<std::uint32_t> MapTool::intersectionAt(QPointF screen) const
{
    const auto hit = pointAt(screen);
    return hit && hit->kind == mapgeom::PointHit::Kind::Cross ? std::optional(hit->number) : std::nullopt;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> MapTool::linkAt(QPointF screen) const
{
    return mapgeom::linkAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
}

void MapTool::press(QPointF, Qt::KeyboardModifiers) {}

void MapTool::drag(QPointF, Qt::KeyboardModifiers) {}

void AddIntersectionTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    editor_.placeIntersection(editor_.snapped(map_.toWorld(screen), modifiers & Qt::ShiftModifier));
}

void LinkTool::press(QPointF screen, Qt::KeyboardModifiers)
{
    from_ = intersectionAt(screen);
    at_ = screen;
    if (!from_)
        map_.report(tr("Start the drag on an intersection to link it."));
}

void LinkTool::drag(QPointF screen, Qt::KeyboardModifiers)
{
    at_ = screen;
}

void LinkTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    const std::optional<std::uint32_t> from = from_;
    from_.reset();
    if (!from)
        return;
    const std::optional<std::uint32_t> to = intersectionAt(screen);
    if (!to) {
        map_.report(tr("End the drag on another intersection to link them."));
        return;
    }
    if (*to == *from)
        return; // a click on one intersection: nothing to link
    editor_.link(*from, *to, modifiers & Qt::ShiftModifier);
}

void LinkTool::paint(QPainter& painter) const
{
    if (!from_)
        return;
    const std::optional<mapgeom::Point> start = mapgeom::crossOnScreen(map_.document().geometry(), map_.projection(), *from_);
    if (!start)
        return;
    const auto& c = mapgeom::look::Selected;
    painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(start->x, start->y), at_);
}

void AddAdditionalPointTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    const std::optional<std::pair<std::uint32_t, std::uint32_t>> link = linkAt(screen);
    if (!link) {
        map_.report(tr("Click on a link to add an additional point on it."));
        return;
    }
    editor_.addAdditionalPoint(link->first, link->second, map_.toWorld(screen));
}

void DeleteTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    if (const std::optional<std::uint32_t> cross = intersectionAt(screen)) {
        editor_.deleteIntersection(*cross);
        return;
    }
    if (const auto hit = pointAt(screen); hit && hit->kind == mapgeom::PointHit::Kind::AdPoint) {
        editor_.deleteAdditionalPoint(hit->number);
        return;
    }
    if (const auto link = linkAt(screen)) {
        editor_.deleteLink(link->first, link->second);
        return;
    }
    map_.report(tr("Click on an intersection, an additional point or a link to delete it."));
}
