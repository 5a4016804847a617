/*
 * Turns a network's records into a map measured in pixels and writes that map as SVG text.
 * buildMap() gathers the geometry, fits a projection to its bounds and puts every position through
 * it, so mapSvg() needs no knowledge of the network's coordinates. SVG paints in document order,
 * so links come first, then additional points, then intersections, with the scale bar on top.
 */
#include "MapModel.h"

#include "OutputBuffer.h"

#include "mapgeom/MapGeometry.h"
#include "mapgeom/MapLook.h"
#include "mapgeom/ScaleBar.h"

#include <cstdio>

namespace zarn {

namespace look = mapgeom::look;

namespace {

// A colour as SVG writes it: #rrggbb.
std::string_view svgColour(const look::Colour& c, char (&text)[8])
{
    // The eight bytes hold '#', six digits and the closing null: 255, 128, 0 gives "#ff8000". The
    // returned view points into the caller's buffer and changes with the next call that uses it.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return {text, 7};
}

// A size of the look as the SVG writes it: the shortest text of its float.
float px(double size) { return static_cast<float>(size); }

} // namespace

MapModel buildMap(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes, int width, int height)
{
    mapgeom::MapGeometry geometry;
    geometry.add(reader.records(), 0, bytes);
    const auto bounds = geometry.bounds();
    // Without bounds, a box of no size at the origin takes their place, so a projection is still
    // made.
    const mapgeom::MapProjection projection = mapgeom::MapProjection::fit(bounds.value_or(mapgeom::Bounds{0, 0, 0, 0}), width, height);

    MapModel map;
    map.width = width;
    map.height = height;
    const auto screen = [&](float x, float y) { return projection.toScreen({x, y}); };
    const auto& crosses = geometry.crosses();
    // n stays the intersection's index in the geometry even when others are skipped: if 1 of 0, 1
    // and 2 is not placed, the map holds numbers 0 and 2.
    for (std::uint32_t n = 0; n < crosses.size(); ++n)
        if (geometry.placedCross(n)) {
            const auto s = screen(crosses[n].x, crosses[n].y);
            map.crosses.push_back({static_cast<float>(s.x), static_cast<float>(s.y), n});
        }
    // Each link along its road, as the editor's map draws it (netfile's road, through the map
    // geometry): an end not placed draws none.
    std::vector<mapgeom::Point> road;
    for (std::size_t i = 0; i < geometry.links().size(); ++i) {
        geometry.linkLine(i, road);
        if (road.empty())
            continue;
        // Added only after the check for an empty road, so a link's place in map.links need not
        // equal its index in the geometry.
        MapModel::Link& link = map.links.emplace_back();
        link.line.reserve(road.size());
        for (const mapgeom::Point& place : road) {
            const auto s = screen(float(place.x), float(place.y));
            link.line.push_back({static_cast<float>(s.x), static_cast<float>(s.y)});
        }
    }
    const auto& adPoints = geometry.adPoints();
    for (std::uint32_t n = 0; n < adPoints.size(); ++n)
        if (const auto place = geometry.placeOf(reader.records()[adPoints[n].record])) {
            const auto s = projection.toScreen(*place);
            map.adPoints.push_back({static_cast<float>(s.x), static_cast<float>(s.y), n});
        }
    // Counts the intersections placed on the map, not those of the whole file.
    map.labelled = map.crosses.size() <= std::size_t(look::LabelLimit);

    // Dividing pixels by the scale gives the longest distance the bar may show; the length chosen
    // from it is multiplied by the scale to get back to pixels. At 0.5 pixels a metre, a chosen
    // length of 200 m makes a bar of 100 pixels.
    const double length = mapgeom::scaleBarLength(look::ScaleBarMaxPixels / projection.scale);
    map.barPixels = static_cast<float>(length * projection.scale);
    map.barX = static_cast<float>(look::ScaleBarLeft);
    // Screen y grows downwards, so the distance from the bottom edge is taken from the height.
    map.barY = static_cast<float>(height - look::ScaleBarBottom);
    const mapgeom::ScaleBarText text = mapgeom::scaleBarText(length);
    map.barLabel = text.number + (text.unit == mapgeom::ScaleBarText::Unit::Metres ? " m" : " km");
    return map;
}

std::string mapSvg(const MapModel& map)
{
    // One buffer serves all colours, even several in one statement: a chain of << is evaluated
    // left to right, so each colour is appended before the next call overwrites it.
    char colour[8];
    OutputBuffer out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << map.width << "\" height=\""
        << map.height << "\" viewBox=\"0 0 " << map.width << ' ' << map.height << "\">\n<rect width=\"100%\" height=\"100%\" fill=\""
        << svgColour(look::Background, colour) << "\"/>\n<g stroke=\"" << svgColour(look::Link, colour) << "\" stroke-width=\""
        << px(look::LinkWidth) << "\">\n";
    for (const auto& l : map.links) {
        // A straight road of two points becomes a line element; other roads become a polyline, its
        // points written as "1,2 3,4 5,6".
        if (l.line.size() == 2) {
            out << "<line x1=\"" << l.line[0].x << "\" y1=\"" << l.line[0].y << "\" x2=\"" << l.line[1].x << "\" y2=\"" << l.line[1].y << "\"/>\n";
            continue;
        }
        out << "<polyline fill=\"none\" points=\"";
        for (std::size_t k = 0; k < l.line.size(); ++k) {
            if (k > 0)
                out << ' ';
            out << l.line[k].x << ',' << l.line[k].y;
        }
        out << "\"/>\n";
    }
    out << "</g>\n<g fill=\"" << svgColour(look::AdPoint, colour) << "\">\n";
    for (const auto& a : map.adPoints)
        out << "<circle id=\"ad-" << a.number << "\" cx=\"" << a.x << "\" cy=\"" << a.y << "\" r=\"" << px(look::AdPointSize / 2) << "\"/>\n";
    out << "</g>\n<g font-family=\"sans-serif\" font-size=\"" << px(look::LabelPixels) << "\">\n";
    // A rect is placed by its top left corner, so half the size is taken off to centre it: size 6
    // at x 10 runs from 7 to 13.
    const float half = static_cast<float>(look::CrossSize / 2);
    for (const auto& c : map.crosses) {
        out << "<g id=\"cross-" << c.number << "\"><rect x=\"" << c.x - half << "\" y=\"" << c.y - half << "\" width=\"" << px(look::CrossSize)
            << "\" height=\"" << px(look::CrossSize) << "\" fill=\"" << svgColour(look::Cross, colour) << "\"/>";
        if (map.labelled)
            out << "<text x=\"" << c.x + static_cast<float>(look::LabelDx) << "\" y=\"" << c.y + static_cast<float>(look::LabelDy)
                << "\" fill=\"" << svgColour(look::Label, colour) << "\">" << c.number << "</text>";
        out << "</g>\n";
    }
    // Subtracted from barY below, so the ticks at both ends point upwards.
    const float tick = static_cast<float>(look::ScaleBarTick);
    const float barEnd = map.barX + map.barPixels;
    out << "</g>\n<g stroke=\"" << svgColour(look::Label, colour) << "\" stroke-width=\"" << px(look::ScaleBarWidth) << "\"><line x1=\""
        << map.barX << "\" y1=\"" << map.barY << "\" x2=\"" << barEnd << "\" y2=\"" << map.barY << "\"/><line x1=\"" << map.barX
        << "\" y1=\"" << map.barY << "\" x2=\"" << map.barX << "\" y2=\"" << map.barY - tick << "\"/><line x1=\"" << barEnd << "\" y1=\""
        << map.barY << "\" x2=\"" << barEnd << "\" y2=\"" << map.barY - tick << "\"/></g>\n<text id=\"scale\" x=\"" << map.barX
        << "\" y=\"" << map.barY - static_cast<float>(look::ScaleBarTextGap) << "\" font-family=\"sans-serif\" font-size=\""
        << px(look::ScaleBarTextPixels) << "\" fill=\"" << svgColour(look::Label, colour) << "\">" << map.barLabel << "</text>\n</svg>\n";
    return std::string(out.text());
}

} // namespace zarn
