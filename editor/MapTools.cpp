/*
 * Turns presses, drags and releases on the map into selections and edits of the network. The
 * shared base finds what lies under a screen point through mapgeom, with the map's projection and
 * pick radius. A tool remembers what a press began, follows it while dragging and acts on release,
 * passing edits to the drawing editor and selections to the map view. Painting only previews the
 * gesture under way and changes nothing in the document.
 */
#include "MapTools.h"

#include "DrawingEditor.h"
#include "NetworkEditor.h"
#include "MapView.h"
#include "Snap.h"

#include "mapgeom/MapLook.h"


#include <QMenu>
#include <QPainter>

#include <algorithm>

std::optional<mapgeom::PointHit> MapTool::pointAt(QPointF screen) const
{
    return mapgeom::pointAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
}

// Gives nothing when the hit is an additional point, just as when there is no hit.
std::optional<std::uint32_t> MapTool::intersectionAt(QPointF screen) const
{
    const auto hit = pointAt(screen);
    return hit && hit->kind == mapgeom::PointHit::Kind::Cross ? std::optional(hit->number) : std::nullopt;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> MapTool::linkAt(QPointF screen) const
{
    return mapgeom::linkAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
}

// Asks only when the answer is open: a single road is returned at once, and the selected road is
// preferred if it is among the hits. Otherwise the menu blocks until it is closed, so this belongs
// in a release and not in code that runs on each pointer move.
std::optional<std::pair<std::uint32_t, std::uint32_t>> MapTool::roadAt(QPointF screen) const
{
    const auto roads = mapgeom::roadsAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
    if (roads.size() <= 1)
        return roads.empty() ? std::nullopt : std::optional(roads.front());
    // The selected road: a point record's intersection and the one it links, or an additional
    // point's general position.
    const NetworkDocument& document = map_.document();
    // The index is checked against the records first, so a selection that is no valid record just
    // leads on to the menu.
    if (const std::size_t record = document.selected(); record < document.records().size()) {
        const auto selected = document.geometry().roadOf(record, document.records()[record]);
        if (selected && std::find(roads.begin(), roads.end(), *selected) != roads.end())
            return selected;
    }
    QMenu menu(&map_);
    menu.setAccessibleName(tr("Roads under the pointer"));
    // Each action carries its index in the list of roads, which turns the chosen action back into
    // a road below.
    for (std::size_t i = 0; i < roads.size(); ++i)
        menu.addAction(tr("The road between intersections %1 and %2").arg(roads[i].first).arg(roads[i].second))->setData(int(i));
    const QAction* chosen = menu.exec(map_.mapToGlobal(screen.toPoint()));
    if (!chosen)
        return std::nullopt;
    return roads[static_cast<std::size_t>(chosen->data().toInt())];
}

// Empty by default, for tools that act on release alone, such as those that add or delete a point.
void MapTool::press(QPointF, Qt::KeyboardModifiers) {}

void MapTool::drag(QPointF, Qt::KeyboardModifiers) {}

// Reports a change only when the nearest road differs from the one already highlighted, so moving
// along one road asks for no repaint.
bool SelectTool::hover(QPointF screen, Qt::KeyboardModifiers)
{
    // The nearest road, without asking: a highlight only shows.
    const auto roads = mapgeom::roadsAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
    const auto now = roads.empty() ? std::nullopt : std::optional(roads.front());
    if (now == hovered_)
        return false;
    hovered_ = now;
    return true;
}

bool SelectTool::leave()
{
    const bool had = hovered_.has_value();
    hovered_.reset();
    return had;
}

// Decides what a drag will do, before it is known whether there will be one. Shift means a rubber
// band, a record under the pointer in an editable file means a move, and anything else means a
// pan. In a file that can't be edited, a drag from a point therefore pans.
void SelectTool::press(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    hovered_.reset(); // a drag shows where the point goes, not the road it left
    const bool shift = modifiers & Qt::ShiftModifier;
    const std::size_t under = map_.recordAt(screen);
    moving_ = editor_.isEditable() && !shift ? under : NetworkDocument::NoRecord;
    banding_ = shift; // a Shift+drag draws a rubber band wherever it starts; a Shift+click picks
    pressed_ = true;
    dragged_ = false;
    press_ = last_ = screen;
}

void SelectTool::drag(QPointF screen, Qt::KeyboardModifiers)
{
    dragged_ = true;
    // Pans by the step since the last event, so last_ must be updated afterwards: a pointer going
    // from 100 to 107 to 110 pans by 7 and then by 3.
    if (moving_ == NetworkDocument::NoRecord && !banding_)
        map_.panBy(screen - last_);
    last_ = screen;
}

// Ends the gesture as a rubber band, a click or a move; a pan has already been done by the drags.
void SelectTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    // The state is copied and cleared before any call to the map or the editor, so the tool is no
    // longer busy while they run.
    const std::size_t moved = moving_;
    const bool dragged = dragged_;
    const bool banding = banding_;
    moving_ = NetworkDocument::NoRecord;
    pressed_ = dragged_ = banding_ = false;
    if (banding && dragged) {
        map_.pickItems(map_.itemsIn(QRectF(press_, screen)), MapView::Pick::Add);
        return;
    }
    if (!dragged) {
        // The band depends on Shift at the press, a click on Shift at the release. Pressing with
        // Shift and letting the key go before the button therefore makes a plain click, which
        // replaces the selection.
        const bool shift = modifiers & Qt::ShiftModifier;
        NetworkDocument::Selection item;
        if (const auto hit = pointAt(screen)) {
            if (!shift) {
                // A plain click on a point is handed over as a record, so only Shift+clicks and
                // clicks on roads reach the pick below.
                map_.clickRecord(hit->record);
                return;
            }
            (hit->kind == mapgeom::PointHit::Kind::Cross ? item.intersections : item.adPoints).push_back(hit->number);
        } else {
            // The nearest road, without asking: a click picks what is drawn nearest.
            const auto roads = mapgeom::roadsAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius);
            if (!roads.empty())
                item.roads.push_back(roads.front());
        }
        // A click on empty ground keeps the selection (Esc clears it).
        if (!item.empty())
            map_.pickItems(item, shift ? MapView::Pick::Toggle : MapView::Pick::Replace);
        return;
    }
    // No record was taken up when the drag was a pan, so nothing is moved then.
    if (moved != NetworkDocument::NoRecord)
        editor_.moveTo(moved, snap_.snapped(map_.toWorld(screen), modifiers));
}

// The drag ends where it started: nothing moves.
void SelectTool::cancel()
{
    moving_ = NetworkDocument::NoRecord;
    pressed_ = dragged_ = banding_ = false;
}

// A move counts from the press on a point, a rubber band only once it is dragged, and a pan not at
// all.
bool SelectTool::busy() const { return moving_ != NetworkDocument::NoRecord || (banding_ && dragged_); }

// Draws the road highlight first, then either the rubber band or the preview of a move, since a
// press starts at most one of these.
void SelectTool::paint(QPainter& painter) const
{
    // A road under the pointer that is still linked (an edit may have taken it away since).
    if (hovered_ && map_.document().geometry().linked(hovered_->first, hovered_->second)) {
        const auto& h = mapgeom::look::Hover;
        map_.paintRoad(painter, *hovered_, QColor(h.red, h.green, h.blue));
    }
    const auto& c = mapgeom::look::Selected;
    if (banding_ && dragged_) {
        QColor fill(c.red, c.green, c.blue, 40);
        painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1, Qt::DashLine));
        painter.setBrush(fill);
        // Normalized because the band may be dragged up or to the left of where it began.
        painter.drawRect(QRectF(press_, last_).normalized());
        painter.setBrush(Qt::NoBrush);
        return;
    }
    float x = 0, y = 0;
    // The place is looked up only during a real drag, and a record without a place gets no
    // preview.
    if (moving_ == NetworkDocument::NoRecord || !dragged_ || !map_.document().placeOf(moving_, x, y))
        return;
    // Where the dragged point would go, joined to where it is.
    painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1.5, Qt::DashLine));
    // The preview follows the pointer itself, while the release snaps the place, so the point may
    // land a little away from the ring.
    painter.drawLine(map_.toScreen({x, y}), last_);
    painter.drawEllipse(last_, mapgeom::look::RingRadius, mapgeom::look::RingRadius);
}

// A move is tested first, then the band; what remains is panning, with a closed hand while the
// button is down.
Qt::CursorShape SelectTool::cursor() const
{
    if (moving_ != NetworkDocument::NoRecord)
        return Qt::SizeAllCursor;
    if (banding_)
        return Qt::CrossCursor;
    return pressed_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
}

void AddIntersectionTool::release(QPointF screen, Qt::KeyboardModifiers modifiers)
{
    // On a road: the road is split there, at the point of it clicked (not snapped off it).
    const bool onRoad = !mapgeom::roadsAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius).empty();
    // Whether a road is there is settled before roadAt is asked, because that also gives nothing
    // when its menu is left. Without the separate test, leaving the menu would place a new
    // intersection on the road.
    if (onRoad) {
        if (const auto road = roadAt(screen))
            editor_.splitRoad(road->first, road->second, map_.toWorld(screen));
        return;
    }
    editor_.placeIntersection(snap_.snapped(map_.toWorld(screen), modifiers));
}

// Without an intersection here from_ stays empty, and the rest of the drag then draws and links
// nothing.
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
    // Cleared before any of the returns below, so the tool is not left busy after a drag that
    // links nothing.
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
    // Shift is read at the release, so it may be pressed or let go during the drag.
    editor_.link(*from, *to, modifiers & Qt::ShiftModifier);
}

void LinkTool::paint(QPainter& painter) const
{
    if (!from_)
        return;
    // Looked up at each paint, so the line stays on the intersection if the view moves; with no
    // place on screen, no line is drawn.
    const std::optional<mapgeom::Point> start = mapgeom::crossOnScreen(map_.document().geometry(), map_.projection(), *from_);
    if (!start)
        return;
    const auto& c = mapgeom::look::Selected;
    painter.setPen(QPen(QColor(c.red, c.green, c.blue), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(start->x, start->y), at_);
}

// Tests for roads first so that the hint appears only on empty ground, not when the user leaves
// the menu of roads.
void AddAdditionalPointTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    if (mapgeom::roadsAt(map_.document().geometry(), map_.projection(), {screen.x(), screen.y()}, MapView::PickRadius).empty()) {
        map_.report(tr("Click on a link to add an additional point on it."));
        return;
    }
    const std::optional<std::pair<std::uint32_t, std::uint32_t>> link = roadAt(screen);
    if (!link)
        return; // the menu of roads left
    editor_.addAdditionalPoint(link->first, link->second, map_.toWorld(screen));
}

// Tries an intersection, then an additional point, then a link, so a click where a point meets its
// road deletes the point. Unlike roadAt, the search for a link opens no menu.
void DeleteTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    if (const std::optional<std::uint32_t> cross = intersectionAt(screen)) {
        editor_.edits().deleteIntersection(*cross);
        return;
    }
    if (const auto hit = pointAt(screen); hit && hit->kind == mapgeom::PointHit::Kind::AdPoint) {
        editor_.edits().deleteAdditionalPoint(hit->number);
        return;
    }
    if (const auto link = linkAt(screen)) {
        editor_.edits().deleteLink(link->first, link->second);
        return;
    }
    map_.report(tr("Click on an intersection, an additional point or a link to delete it."));
}
