#pragma once

#include <QObject>
#include <QPointF>
#include <Qt>

// Snap to grid: on or off and its step in metres, read by the tools that place things and by the
// map that draws the grid. Shift held inverts it for the one place it is given for (snapped with
// the step when off, as clicked when on).
class Snap : public QObject {
    Q_OBJECT
public:
    // The steps offered, in metres.
    static constexpr double Steps[] = {0.1, 0.5, 1, 5, 10};

    using QObject::QObject;

    bool isOn() const { return on_; }
    double step() const { return step_; }
    // The grid the map draws: the step while snapping is on, else 0 (none).
    double grid() const { return on_ ? step_ : 0; }
    void setOn(bool on);
    void setStep(double step); // ignored unless above 0
    QPointF snapped(QPointF world, Qt::KeyboardModifiers modifiers) const;

signals:
    void changed();

private:
    bool on_ = false;
    double step_ = 1;
};
