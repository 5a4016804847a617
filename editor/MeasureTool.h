#pragma once

#include "MapTools.h"

#include <QObject>
#include <QPointF>

#include <vector>

// Measures on the map: each click adds a point to a path (snapped as a placed point would be),
// and the length along the path, on the plane, is told in the status bar as it grows, with the
// piece to the pointer drawn while it moves. Esc clears the path; Esc again leaves the tool.
// It changes nothing, so it works on any file.
class MeasureTool : public QObject, public MapTool {
    Q_OBJECT
public:
    MeasureTool(MapView& map, DrawingEditor& editor, const Snap& snap);

    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    bool hover(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void cancel() override;
    bool busy() const override { return !path_.empty(); }
    void paint(QPainter& painter) const override;

    // The points clicked, on the plane, and the length along them in metres.
    const std::vector<QPointF>& path() const { return path_; }
    double length() const;
    // "12.5 m" in the user's locale.
    static QString lengthText(double metres);

signals:
    // The path changed (a point added, or cleared: no points).
    void measured(double length, int points);

private:
    std::vector<QPointF> path_;
    QPointF pointer_;
    bool hovering_ = false;
};
