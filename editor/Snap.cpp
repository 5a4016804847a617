/*
 * Rounds points to the nearest grid crossing and signals only real changes of its settings.
 */
#include "Snap.h"

#include <cmath>

void Snap::setOn(bool on)
{
    if (on != on_) {
        on_ = on;
        emit changed();
    }
}

void Snap::setStep(double step)
{
    if (step > 0 && step != step_) {
        step_ = step;
        emit changed();
    }
}

QPointF Snap::snapped(QPointF world, Qt::KeyboardModifiers modifiers) const
{
    // Equal when off without Shift, or on with it: no snapping.
    if (on_ == bool(modifiers & Qt::ShiftModifier))
        return world;
    // With step 0.5, 1.3 gives 2.6, rounded to 3: 1.5.
    return {std::round(world.x() / step_) * step_, std::round(world.y() / step_) * step_};
}
