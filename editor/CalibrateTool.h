#pragma once

#include "MapTools.h"
#include "PictureFit.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class MapBackground;

// Places the background picture by reference points picked on the map itself, at any zoom: a
// click on the picture takes the pixel under the pointer and asks the game X/Y it shows. From
// the second point on, the scale and turn found (and, from the third, how far the points lie
// from them) are shown, to keep, to pick another point for, or to cancel. Kept, the placing is
// written to the view file; cancelled, the picture keeps its placing. Esc drops the points
// picked; again, it leaves the tool. It changes nothing in the network, so it works on any file.
class CalibrateTool : public QObject, public MapTool {
    Q_OBJECT
public:
    enum class Answer { Keep, AddPoint, Cancel };
    // The game X/Y of the point numbered `number` (from 1) at `pixel` of the picture; `suggested`
    // is where the picture's present placing puts it. Nothing when the user cancelled.
    using WorldQuestion = std::function<std::optional<QPointF>(int number, QPointF pixel, QPointF suggested)>;
    using KeepQuestion = std::function<Answer(const PictureFit& fit)>;

    CalibrateTool(MapView& map, DrawingEditor& editor, const Snap& snap, MapBackground& background);

    // Tests answer in place of the dialogs.
    void setQuestions(WorldQuestion world, KeepQuestion keep);

    void release(QPointF screen, Qt::KeyboardModifiers modifiers) override;
    void cancel() override;
    bool busy() const override { return !points_.empty(); }
    void paint(QPainter& painter) const override;

    const std::vector<ReferencePoint>& points() const { return points_; }

signals:
    // The picture was placed by the points, or the user cancelled: the tool's work is over.
    void finished();

private:
    MapBackground& background_;
    std::vector<ReferencePoint> points_;
    WorldQuestion askWorld_;
    KeepQuestion askKeep_;
};
