#pragma once

#include <QLabel>

class MapView;

// The status bar's pointer position: the map's X and Y under the pointer, in the network's own
// coordinates and the user's locale, snapped while snapping is on (where a click would place a
// point); empty while the pointer is off the map.
class PointerLabel : public QLabel {
    Q_OBJECT
public:
    explicit PointerLabel(MapView& map, QWidget* parent = nullptr);

    static QString textFor(QPointF world);
};
