#pragma once

#include "NetworkDocument.h"

#include "mapgeom/MapHits.h"

#include <QCoreApplication>
#include <QPointF>
#include <Qt>

#include <cstddef>
#include <cstdint>
#include <optional>

class DrawingEditor;
class MapView;
class QPainter;
class Snap;

// A tool of the map: what a press, a drag and a release on the map do, and Esc. Select/Move is a
// tool like the drawing tools, each one class over the drawing verbs; each snaps what it places
// as the snap and the keys it is given say. Screen points are the map's; what lies under them is
// found by mapgeom, through the map's projection.
class MapTool {
    Q_DECLARE_TR_FUNCTIONS(MapTool)
public:
    MapTool(MapView& map, DrawingEditor& editor, const Snap& snap) : map_(map), editor_(editor), snap_(snap) {}
    virtual ~MapTool() = default;
    MapTool(const MapTool&) = delete;
    MapTool& operator=(const MapTool&) = delete;

    virtual void press(QPointF screen, Qt::KeyboardModifiers modifiers);
    virtual void drag(QPointF screen, Qt::KeyboardModifiers modifiers);
    // A press and release without a drag between them is a click (drag() comes only once the
    // pointer moved a few pixels).
    virtual void release(QPointF screen, Qt::KeyboardModifiers modifiers) = 0;
    // Esc during a drag: nothing is done.
    virtual void cancel() {}
    // True while a drag of the tool is under way (Esc then cancels it instead of leaving the tool).
    virtual bool busy() const { return false; }
    // Esc with nothing under way leaves the tool for Select/Move.
    virtual bool leavesOnEscape() const { return true; }
    // The pointer moved over the map with no button down; true when the tool draws something new for it.
    virtual bool hover(QPointF, Qt::KeyboardModifiers) { return false; }
    // The pointer left the map; true when the tool draws something new for it.
    virtual bool leave() { return false; }
    // A click on a problem's marker selects the problem (tools that select), rather than reaching the tool.
    virtual bool picksProblems() const { return false; }
    // Drawn over the map while the tool works.
    virtual void paint(QPainter&) const {}
    virtual Qt::CursorShape cursor() const { return Qt::CrossCursor; }

protected:
    // What is drawn under a screen point, as the map shows the document.
    std::optional<mapgeom::PointHit> pointAt(QPointF screen) const;
    std::optional<std::uint32_t> intersectionAt(QPointF screen) const;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> linkAt(QPointF screen) const;
    // The road under the pointer, as its two intersections (the smaller number first). Where two
    // or more lie there (a bridge over a road), the selected one wins (selected by a point record
    // of it or one of its additional points), else a small menu names them to pick from; none
    // when the menu is left.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> roadAt(QPointF screen) const;

    MapView& map_;
    DrawingEditor& editor_;
    const Snap& snap_;
};

// A click selects the intersection, additional point or else road under the pointer (Shift+click
// adds it to the selection or takes it out; a click on nothing keeps it, Esc clears it); a drag from a point
// moves it there (when the file can be edited; Esc cancels); a drag from elsewhere pans the map.
// A drag with Shift draws a rubber band that adds what it encloses to the selection.
class SelectTool : public MapTool {
public:
    using MapTool::MapTool;
    void press(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void drag(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void cancel() override;
    bool busy() const override;
    bool leavesOnEscape() const override { return false; }
    bool picksProblems() const override { return true; }
    // The road under the pointer is highlighted, with its additional points.
    bool hover(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    bool leave() override;
    void paint(QPainter& painter) const override;
    Qt::CursorShape cursor() const override;
    // The road highlighted as under the pointer, as its two intersections (the smaller first).
    std::optional<std::pair<std::uint32_t, std::uint32_t>> hoveredRoad() const { return hovered_; }

private:
    std::optional<std::pair<std::uint32_t, std::uint32_t>> hovered_;
    std::size_t moving_ = NetworkDocument::NoRecord; // the record being dragged to a new place, or none
    bool banding_ = false; // a rubber band from press_ to last_
    QPointF press_;
    bool pressed_ = false;
    bool dragged_ = false;
    QPointF last_;
};

// A click places a new intersection there.
class AddIntersectionTool : public MapTool {
public:
    using MapTool::MapTool;
    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
};

// A drag from one intersection to another links them (Shift: one way).
class LinkTool : public MapTool {
    Q_DECLARE_TR_FUNCTIONS(LinkTool)
public:
    using MapTool::MapTool;
    void press(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void drag(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void cancel() override { from_.reset(); }
    bool busy() const override { return from_.has_value(); }
    void paint(QPainter& painter) const override;

private:
    std::optional<std::uint32_t> from_;
    QPointF at_;
};

// A click on a link adds an additional point on it.
class AddAdditionalPointTool : public MapTool {
    Q_DECLARE_TR_FUNCTIONS(AddAdditionalPointTool)
public:
    using MapTool::MapTool;
    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
};

// A click deletes the intersection, the additional point or else the link under the pointer.
class DeleteTool : public MapTool {
    Q_DECLARE_TR_FUNCTIONS(DeleteTool)
public:
    using MapTool::MapTool;
    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    Qt::CursorShape cursor() const override { return Qt::PointingHandCursor; }
};
