#include "MapTools.h"

#include "DrawingEditor.h"
#include "MapView.h"

#include "mapgeom/MapLook.h"

#include <QPainter>

void MapTool::press(QPointF, Qt::KeyboardModifiers) {}

void MapTool::drag(QPointF, Qt::KeyboardModifiers) {}

void AddIntersectionTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    editor_.placeIntersection(editor_.snapped(map_.toWorld(screen), modifiers & Qt::ShiftModifier));
}

void LinkTool::press(QPointF screen, Qt::KeyboardModifiers)
{
    from_ = map_.intersectionAt(screen);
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
    const std::optional<std::uint32_t> to = map_.intersectionAt(screen);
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
    const std::optional<QPointF> start = map_.intersectionOnScreen(*from_);
    if (!start)
        return;
    const auto& c = mapgeom::look::Selected;
    painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1.5, Qt::DashLine));
    painter.drawLine(*start, at_);
}

void AddAdditionalPointTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    const std::optional<std::pair<std::uint32_t, std::uint32_t>> link = map_.linkAt(screen);
    if (!link) {
        map_.report(tr("Click on a link to add an additional point on it."));
        return;
    }
    editor_.addAdditionalPoint(link->first, link->second, map_.toWorld(screen));
}

void DeleteTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    if (const std::optional<std::uint32_t> cross = map_.intersectionAt(screen)) {
        editor_.deleteIntersection(*cross);
        return;
    }
    if (const std::optional<std::uint32_t> ad = map_.additionalPointAt(screen)) {
        editor_.deleteAdditionalPoint(*ad);
        return;
    }
    if (const auto link = map_.linkAt(screen)) {
        editor_.deleteLink(link->first, link->second);
        return;
    }
    map_.report(tr("Click on an intersection, an additional point or a link to delete it."));
}
