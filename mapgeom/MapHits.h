#pragma once

#include "MapGeometry.h"
#include "MapProjection.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What lies under a point of the canvas, as the map shows the geometry through the projection.
// Distances are in screen pixels, so a pick feels the same at every zoom.
namespace mapgeom {

struct PointHit {
    enum class Kind : std::uint8_t { Cross, AdPoint };
    Kind kind;
    std::uint32_t number; // the intersection's or additional point's
    std::size_t record;   // its record
};

// The intersection or additional point drawn nearest to `screen`, within `radius` pixels; of two
// on one spot, the additional point (drawn over the intersection).
std::optional<PointHit> pointAt(const MapGeometry& geometry, const MapProjection& projection, Point screen, double radius);

// The link drawn nearest to `screen`, within `radius` pixels, as its two intersections (the
// point record's own first); both ends must be placed.
std::optional<std::pair<std::uint32_t, std::uint32_t>> linkAt(const MapGeometry& geometry, const MapProjection& projection,
                                                              Point screen, double radius);

// Every road drawn within `radius` pixels of `screen`, once each as its two intersections (the
// smaller number first), the nearest first: where roads cross (a bridge), more than one.
std::vector<std::pair<std::uint32_t, std::uint32_t>> roadsAt(const MapGeometry& geometry, const MapProjection& projection, Point screen,
                                                              double radius);

// Where the intersection is drawn, when it is placed.
std::optional<Point> crossOnScreen(const MapGeometry& geometry, const MapProjection& projection, std::uint32_t number);

} // namespace mapgeom
