#include "MapProjection.h"

#include "MapLook.h"

#include <algorithm>
#include <cmath>

namespace mapgeom {

MapProjection MapProjection::fit(const Bounds& bounds, double width, double height)
{
    const double freeWidth = std::max(1.0, width - 2 * look::FitMargin);
    const double freeHeight = std::max(1.0, height - 2 * look::FitMargin - look::ScaleBarRoom);
    const double sx = bounds.width() > 0 ? freeWidth / bounds.width() : INFINITY;
    const double sy = bounds.height() > 0 ? freeHeight / bounds.height() : INFINITY;
    double scale = std::min(sx, sy);
    if (!std::isfinite(scale) || scale <= 0)
        scale = look::OneSpotScale;
    // The bounds' centre at the centre of the free area, which the scale bar's room shifts up.
    const Point middle{bounds.left + bounds.width() / 2, bounds.bottom + bounds.height() / 2};
    return {width, height, {middle.x, middle.y - look::ScaleBarRoom / 2 / scale}, scale};
}

} // namespace mapgeom
