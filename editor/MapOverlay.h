#pragma once

#include "netfile/Records.h"

#include "mapgeom/MapProjection.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <vector>

class NetworkDocument;
class QAbstractItemModel;
class QMenu;
class QPainter;

// What the map shows over the network itself: an arrow on each one-way road pointing the way it
// may be driven, a mark per lane in use on each link (coloured by the lane's state, lane 1
// nearest the middle of the road, on the side traffic leaving by that link drives), and a marker
// at the place of each problem of a problem list, in the list's own colour. Roads too short on
// screen to hold them get neither arrows nor lane marks, so a zoomed-out map stays readable and
// a repaint costs what the screen can show.
//
// The problems are read from any list model through its roles (the record a row is about and
// its foreground colour), so the markers follow the list as it changes.
class MapOverlay : public QObject {
    Q_OBJECT
public:
    explicit MapOverlay(const NetworkDocument& document, QObject* parent = nullptr);

    // Rows of model: recordRole gives the record a row is about (NoRecord: none), Qt::ForegroundRole its colour.
    void setProblems(QAbstractItemModel* model, int recordRole);

    // The screen length a link must have for its arrow and lane marks, in pixels.
    static constexpr double MinRoadPixels = 36;
    // Half the size of a problem marker, and where it sits from its record's place on screen
    // (above and to the left, clear of the intersection's square and its number).
    static constexpr double MarkerRadius = 6;
    static constexpr QPointF MarkerOffset{-10, -10};
    static constexpr double LaneMarkSize = 4;
    static constexpr double LaneSpacing = 5;
    // How far along a link from its own intersection its lane marks stand.
    static constexpr double LaneAlong = 0.3;
    static constexpr double ArrowLength = 10;

    // The colour of a lane mark for a state; NotActive has none (no mark).
    static QColor laneColour(netfile::LineState state);
    static QColor arrowColour();

    // The legend of the overlay's signs: an entry with its sign for each.
    static void addLegendTo(QMenu* menu);

    // Draws arrows and lane marks for what lies in view (with roadSigns: the map shows few enough
    // intersections for them to have room, as it numbers them), then the markers.
    void paint(QPainter& painter, const mapgeom::MapProjection& projection, bool roadSigns = true);
    // The problem row whose marker is drawn on top at a screen point, -1 when none.
    int problemAt(QPointF screen, const mapgeom::MapProjection& projection);

    // What the last paint drew: for the benchmark and tests.
    struct Drawn {
        int arrows = 0, laneMarks = 0, markers = 0;
    };
    const Drawn& drawn() const { return drawn_; }

    struct Marker {
        double x, y; // the record's place
        QColor colour;
        int row;
    };
    // In row order: the first row's marker is drawn last, on top.
    const std::vector<Marker>& markers();

signals:
    // Something the overlay shows changed: the map repaints.
    void changed();

private:
    void problemsChanged();
    // A point record of intersection `to` links `from`: the road between them is driven both ways.
    bool linksBack(std::uint32_t to, std::uint32_t from) const;

    const NetworkDocument& document_;
    QPointer<QAbstractItemModel> problems_;
    int recordRole_ = 0;
    std::vector<Marker> markers_;
    Drawn drawn_;
    bool markersValid_ = false;
};
