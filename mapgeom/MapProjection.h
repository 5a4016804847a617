#pragma once

#include <optional>

namespace mapgeom {

// A rectangle of the network's plane (Y up).
struct Bounds {
    double left, bottom, right, top;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

struct Point {
    double x, y;
};

// How the network's plane is shown on a canvas of width × height pixels: the world point at
// the canvas's centre and the pixels per world unit. Screen Y points down, the network's Y up.
struct MapProjection {
    double width = 1, height = 1;
    Point centre{0, 0};
    double scale = 1;

    Point toScreen(Point world) const
    {
        return {width / 2 + (world.x - centre.x) * scale, height / 2 - (world.y - centre.y) * scale};
    }
    Point toWorld(Point screen) const
    {
        return {centre.x + (screen.x - width / 2) / scale, centre.y - (screen.y - height / 2) / scale};
    }

    // The projection that shows all of `bounds` as large as the canvas allows, inside the
    // look's margin and above the scale bar's room; a network on one spot gets the look's scale.
    static MapProjection fit(const Bounds& bounds, double width, double height);
};

} // namespace mapgeom
