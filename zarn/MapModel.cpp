#include "MapModel.h"

#include "OutputBuffer.h"

#include "netfile/Decode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarn {

using netfile::RecordKind;
namespace layout = netfile::layout;

namespace {

struct World {
    float x, y;
    std::uint32_t number;
};

constexpr int Margin = 40;

// 1, 2 or 5 times a power of ten, the largest not above `limit`.
double niceLength(double limit)
{
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= limit)
            return step * power;
    return power;
}

} // namespace

MapModel buildMap(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes, int width, int height)
{
    std::vector<World> crosses;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> links; // cross index -> linked intersection number
    std::vector<World> ads;
    for (const auto& r : reader.records()) {
        if (r.kind == RecordKind::CrossHeader) {
            const auto v = netfile::decodeCrossHeader(bytes.subspan(r.offset).first<layout::CrossHeader::Size>());
            crosses.push_back({v.x, v.y, r.number});
        } else if (r.kind == RecordKind::PointInteraction && !crosses.empty()) {
            const auto v = netfile::decodePointInteraction(bytes.subspan(r.offset).first<layout::PointInteraction::Size>());
            if (v.linkedPoint != 0xFFFF)
                links.emplace_back(static_cast<std::uint32_t>(crosses.size() - 1), v.linkedPoint);
        } else if (r.kind == RecordKind::AdPointRecord) {
            const auto v = netfile::decodeAdPointRecord(bytes.subspan(r.offset).first<layout::AdPointRecord::Size>());
            ads.push_back({v.x, v.y, r.number});
        }
    }

    const auto finite = [](const World& w) { return std::isfinite(w.x) && std::isfinite(w.y); };
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto* list : {&crosses, &ads})
        for (const World& w : *list)
            if (finite(w)) {
                minX = std::min<double>(minX, w.x);
                maxX = std::max<double>(maxX, w.x);
                minY = std::min<double>(minY, w.y);
                maxY = std::max<double>(maxY, w.y);
            }
    if (minX > maxX) { // nothing to draw
        minX = minY = 0;
        maxX = maxY = 1;
    }
    const double spanX = std::max(maxX - minX, 1e-6);
    const double spanY = std::max(maxY - minY, 1e-6);
    const double scale = std::min((width - 2 * Margin) / spanX, (height - 2 * Margin - 30) / spanY);
    // Centred in the free space; Y up.
    const double offsetX = Margin + ((width - 2 * Margin) - spanX * scale) / 2;
    const double offsetY = Margin + ((height - 2 * Margin - 30) - spanY * scale) / 2;
    const auto px = [&](double x) { return static_cast<float>(offsetX + (x - minX) * scale); };
    const auto py = [&](double y) { return static_cast<float>(offsetY + (maxY - y) * scale); };

    MapModel map;
    map.width = width;
    map.height = height;
    std::vector<std::int64_t> byNumber(65536, -1); // intersection number -> index in map.crosses
    for (const World& w : crosses)
        if (finite(w)) {
            if (w.number < byNumber.size())
                byNumber[w.number] = static_cast<std::int64_t>(map.crosses.size());
            map.crosses.push_back({px(w.x), py(w.y), w.number});
        }
    for (const auto& [from, to] : links) {
        const World& a = crosses[from];
        if (!finite(a) || byNumber[to] < 0)
            continue;
        const MapModel::Point& b = map.crosses[static_cast<std::size_t>(byNumber[to])];
        map.links.push_back({px(a.x), py(a.y), b.x, b.y});
    }
    for (const World& w : ads)
        if (finite(w))
            map.adPoints.push_back({px(w.x), py(w.y), w.number});

    const double length = niceLength(spanX / 4 > 0 ? std::max(spanX, spanY) / 4 : 1);
    map.barPixels = static_cast<float>(length * scale);
    map.barX = Margin;
    map.barY = static_cast<float>(height - Margin / 2 - 10);
    OutputBuffer label;
    label << static_cast<float>(length);
    map.barLabel = std::string(label.text());
    return map;
}

std::string mapSvg(const MapModel& map)
{
    OutputBuffer out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << map.width << "\" height=\""
        << map.height << "\" viewBox=\"0 0 " << map.width << ' ' << map.height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<g stroke=\"#7a8ca0\" stroke-width=\"1\">\n";
    for (const auto& l : map.links)
        out << "<line x1=\"" << l.x1 << "\" y1=\"" << l.y1 << "\" x2=\"" << l.x2 << "\" y2=\"" << l.y2 << "\"/>\n";
    out << "</g>\n<g fill=\"#2e7d32\">\n";
    for (const auto& a : map.adPoints)
        out << "<circle id=\"ad-" << a.number << "\" cx=\"" << a.x << "\" cy=\"" << a.y << "\" r=\"2.5\"/>\n";
    out << "</g>\n<g font-family=\"sans-serif\" font-size=\"10\">\n";
    for (const auto& c : map.crosses)
        out << "<g id=\"cross-" << c.number << "\"><circle cx=\"" << c.x << "\" cy=\"" << c.y << "\" r=\"5\" fill=\"#c62828\"/><text x=\""
            << c.x + 6 << "\" y=\"" << c.y - 6 << "\">" << c.number << "</text></g>\n";
    out << "</g>\n<g stroke=\"black\" stroke-width=\"2\"><line x1=\"" << map.barX << "\" y1=\"" << map.barY << "\" x2=\""
        << map.barX + map.barPixels << "\" y2=\"" << map.barY << "\"/></g>\n<text x=\"" << map.barX << "\" y=\"" << map.barY - 6
        << "\" font-family=\"sans-serif\" font-size=\"12\">" << map.barLabel << "</text>\n</svg>\n";
    return std::string(out.text());
}

} // namespace zarn
