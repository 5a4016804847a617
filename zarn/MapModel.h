#pragma once

#include "netfile/NetworkReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarn {

// A top view of the network fitted to a canvas, as the map geometry places it and in the look
// the viewer shows it with: intersections, the links from their point records to the linked
// intersections, and the additional points, in canvas pixels with Y pointing down (the
// network's Y axis points up), plus a scale bar. Each link is drawn along its road.
struct MapModel {
    struct Point {
        float x, y;
        std::uint32_t number;
    };
    struct Spot {
        float x, y;
    };
    // A link drawn as its road: from its point record's intersection through the road's
    // additional points (in order along it) to the intersection it links; two spots where the
    // road has none.
    struct Link {
        std::vector<Spot> line;
    };
    int width = 1200;
    int height = 1200;
    std::vector<Point> crosses;
    std::vector<Link> links;
    std::vector<Point> adPoints;
    bool labelled = true; // intersection numbers drawn: few enough intersections not to overlap
    // The scale bar: from (barX, barY) barPixels to the right, labelled barLabel (with its unit).
    float barX = 0, barY = 0, barPixels = 0;
    std::string barLabel;
};

MapModel buildMap(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes, int width = 1200, int height = 1200);

// The map as an SVG document: intersection N is the element id="cross-N", additional point N id="ad-N";
// a straight link a line, one bent by additional points a polyline through them.
std::string mapSvg(const MapModel& map);

} // namespace zarn
