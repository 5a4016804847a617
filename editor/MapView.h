#pragma once

#include "MapSelection.h"
#include "NetworkDocument.h"

#include "mapgeom/MapProjection.h"

#include <QPointF>
#include <QRectF>
#include <QImage>
#include <QPixmap>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class MapOverlay;
class MapTool;
class QAbstractItemModel;
class Snap;

// Top view of the network, Y up, placed and drawn as zarn map draws it (mapgeom): intersections
// as squares with their numbers, links from each point record to its linked intersection,
// additional points as small circles, a scale bar; over them the overlay's arrows, lane marks and
// problem markers (MapOverlay). Wheel zooms around the cursor; a drag with the middle or the right
// button, or with Space held, pans in every tool (a right click that does not move opens the
// context menu); + and - zoom (the window's View menu fits the whole network or the picture).
// Only what lies in the window is drawn, and at a zoom where many things share a pixel, one mark
// per pixel.
class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(const NetworkDocument& document, QWidget* parent = nullptr);

    // One step of zooming in: a notch of the wheel, a key or the menu; zooming out divides by it.
    static constexpr double ZoomStep = 1.25;

    // The document changed (the view follows its signals by itself); the view keeps its zoom and
    // place unless it has shown nothing yet.
    void documentChanged();
    void fit();
    // Shows the whole background picture; nothing without one.
    void fitPicture();
    // Shows the plane around world point centre at scale pixels per metre, and keeps it there
    // as things are added (a new network: the view does not jump when the first one is placed).
    void placeAt(QPointF centre, double scale);
    // The view of a new network: the origin in the middle, one pixel per metre.
    static constexpr double StartScale = 1;
    void zoomBy(double factor, QPointF around);
    // One step in or out around the view's centre.
    void zoomIn();
    void zoomOut();
    void setProblemRecord(std::size_t record);
    // Moves the view so that the record's intersection or additional point is in its centre.
    void centreOnRecord(std::size_t record);
    // Moves the view by a distance on screen (a pan).
    void panBy(QPointF screenDelta);

    double scale() const { return projection_.scale; }
    QPointF centre() const { return {projection_.centre.x, projection_.centre.y}; }
    QPointF toScreen(QPointF world) const;
    QPointF toWorld(QPointF screen) const;
    // How the view shows the plane, and what it shows: what tools hit-test against (mapgeom).
    const mapgeom::MapProjection& projection() const { return projection_; }
    const NetworkDocument& document() const { return document_; }
    // How near, in pixels, a press must be to pick what is drawn there.
    static constexpr double PickRadius = 8;
    // The record of the intersection or additional point drawn nearest to a screen point,
    // NoRecord when nothing is drawn within PickRadius.
    std::size_t recordAt(QPointF screen) const;

    // The tool that takes the pointer (Select/Move among them). Not owned; none: the map only
    // pans with the wheel and keys.
    void setTool(MapTool* tool);
    MapTool* tool() const { return tool_; }
    // Its grid is drawn faintly under the network while snapping is on. Not owned.
    void setSnap(const Snap* snap);
    // A picture shown under the network: its pixels placed on the plane by toWorld, drawn with
    // the opacity (0..1). A null image: none.
    void setBackground(const QImage& image, const QTransform& toWorld, double opacity);
    bool showsBackground() const { return !background_.isNull(); }
    // The problems whose markers the map shows: rows of a list model, each about the record its
    // recordRole gives, in its foreground colour. A click on a marker emits problemClicked.
    void setProblems(QAbstractItemModel* model, int recordRole);
    MapOverlay& overlay() const { return *overlay_; }
    // The overlay drawn or not (shown unless told): the benchmark's baseline is the map without it.
    void setOverlayShown(bool shown);
    // A line for the status bar, from a tool.
    void report(const QString& message) { emit reported(message); }
    // A click of a tool on a record.
    void clickRecord(std::size_t record) { emit recordClicked(record); }
    // How items a tool picks change the selection: in its place, each one added or taken out
    // (Shift+click), or added (a rubber band).
    enum class Pick { Replace, Toggle, Add };
    void pickItems(const NetworkDocument::Selection& items, Pick how) { emit itemsPicked(items, how); }
    // What is drawn wholly inside the rectangle (screen points, either corners): intersections and
    // additional points, and roads whose whole line lies inside.
    NetworkDocument::Selection itemsIn(QRectF screen) const;

    // Draws the road between intersections a and b highlighted in the colour: its line through its
    // additional points, and a ring around each of them.
    void paintRoad(class QPainter& painter, std::pair<std::uint32_t, std::uint32_t> road, const QColor& colour) const;

    // Length in world units of the scale bar and its width in pixels.
    std::pair<double, double> scaleBar() const;

signals:
    void recordClicked(std::size_t record);
    // Items picked by a tool; an empty Replace (Esc, a click on nothing) clears the selection.
    void itemsPicked(const NetworkDocument::Selection& items, MapView::Pick how);
    // A click on a problem's marker (with a tool that selects): the row of the problems' model.
    void problemClicked(int row);
    // Where the pointer is on the plane, snapped as a click there would place a point; and
    // that it left the map.
    void pointerMoved(QPointF world);
    void pointerLeft();
    // A background picture was set or taken away.
    void backgroundChanged(bool shown);
    void reported(const QString& message);
    // Esc with a tool that leaves on it and nothing under way: back to select and move.
    void escapePressed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A drag that pans whatever the tool: with the middle button, the right one, or the left one with Space held.
    bool startPan(QMouseEvent* event);
    void restoreCursor();
    void paintScaleBar(class QPainter& painter) const;
    void paintGrid(class QPainter& painter) const;
    // The items selected, within the part of the plane in view.
    void paintSelection(class QPainter& painter) const;
    void invalidate();
    // The part of the network's plane the window shows.
    QRectF viewInWorld() const;
    // Brings the picture of the network up to date: drawn anew, or only what was added since.
    void updatePicture();
    void drawAdded(class QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void setCentre(QPointF world);

    const NetworkDocument& document_;
    mapgeom::MapProjection projection_; // its canvas follows the widget's size
    bool placed_ = false;
    bool fitted_ = false; // placed by fit(), not moved since
    std::size_t problem_ = NetworkDocument::NoRecord;
    // The network drawn at the current zoom and place, without the highlights: as the file grows
    // only the new records are drawn into it, so an update does not cost a full repaint.
    struct Picture {
        QPixmap pixmap;
        bool valid = false;
        std::uint64_t revision = 0;
        std::size_t crosses = 0, links = 0, adPoints = 0; // how many of each are drawn
        std::vector<std::size_t> waitingLinks;            // links one of whose ends was not there yet
        std::vector<bool> marked;                         // pixels holding a mark, one mark per pixel
        int visibleCrosses = 0;
        bool labelled = true;                             // numbers are drawn (few intersections in view)
    };
    Picture picture_;
    mutable MapSelection selection_; // the selection's own picture, kept between repaints
    QPointF pressPos_;
    bool dragging_ = false;  // the pointer moved far enough from the press to be a drag
    bool cancelled_ = false; // Esc ended the drag: the rest of it does nothing
    MapTool* tool_ = nullptr;
    const Snap* snap_ = nullptr;
    Qt::MouseButton panButton_ = Qt::NoButton; // the button of a pan under way
    bool panMoved_ = false;
    QPointF panLast_;
    bool spaceHeld_ = false;
    int pressedProblem_ = -1; // the problem row whose marker the left button went down on
    MapOverlay* overlay_;
    bool overlayShown_ = true;
    QImage background_;
    QTransform backgroundToWorld_;
    double backgroundOpacity_ = 0.5;
};
