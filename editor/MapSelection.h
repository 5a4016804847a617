#pragma once

#include <QPixmap>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <vector>

class MapView;
class QPainter;

// The document's selection as the map draws it over the network: each selected road's line with a
// ring around each of its additional points, and a ring around each selected intersection and
// additional point, all in the selection's colour.
//
// Drawn into a picture of its own and kept while the selection, the geometry and the view stay as
// they are: with a whole network selected, a repaint for anything else (an edit of values, the
// pointer's highlight, the problem ring) copies it instead of drawing every item again. At a zoom
// where many items share a pixel, each pixel gets one ring and each pair of pixels one stretch of
// road, as the network's own picture draws one mark per pixel: what is drawn is bounded by the
// window, not by the network.
class MapSelection {
public:
    void paint(QPainter& painter, const MapView& view);

private:
    void draw(QPainter& painter, const MapView& view);

    struct Key {
        std::uint64_t selection = 0, geometry = 0;
        QPointF centre;
        double scale = 0;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool valid_ = false;
    bool empty_ = true; // nothing selected: no picture to copy
    QPixmap pixmap_;
    std::vector<std::uint8_t> marked_; // per pixel: 1 a ring of an item there, 2 a ring of a road's point
};
