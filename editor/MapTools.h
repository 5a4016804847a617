#pragma once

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

// A tool of the map: what a press, a drag and a release on the map do. Select/Move is the map's
// own behaviour (no tool); each drawing tool is one class over the drawing verbs. Screen points
// are the map's; what lies under them is found by mapgeom, through the map's projection.
class MapTool {
public:
    MapTool(MapView& map, DrawingEditor& editor) : map_(map), editor_(editor) {}
    virtual ~MapTool() = default;
    MapTool(const MapTool&) = delete;
    MapTool& operator=(const MapTool&) = delete;

    virtual void press(QPointF screen, Qt::KeyboardModifiers modifiers);
    virtual void drag(QPointF screen, Qt::KeyboardModifiers modifiers);
    // A press and release without a drag between them is a click.
    virtual void release(QPointF screen, Qt::KeyboardModifiers modifiers) = 0;
    // Esc during a drag: nothing is done.
    virtual void cancel() {}
    // True while a drag of the tool is under way (Esc then cancels it instead of leaving the tool).
    virtual bool busy() const { return false; }
    // Drawn over the map while the tool works.
    virtual void paint(QPainter&) const {}
    virtual Qt::CursorShape cursor() const { return Qt::CrossCursor; }

protected:
    // What is drawn under a screen point, as the map shows the document.
    std::optional<mapgeom::PointHit> pointAt(QPointF screen) const;
    std::optional<std::uint32_t> intersectionAt(QPointF screen) const;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> linkAt(QPointF screen) const;

    MapView& map_;
    DrawingEditor& editor_;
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
