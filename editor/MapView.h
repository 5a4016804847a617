#pragma once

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

class MapTool;

// Top view of the network, Y up, placed and drawn as zarn map draws it (mapgeom): intersections
// as squares with their numbers, links from each point record to its linked intersection,
// additional points as small circles, a scale bar. Wheel zooms around the cursor, dragging pans,
// + and - zoom (the window's View menu fits the whole network). Only what lies in the window is
// drawn, and at a zoom where many things share a pixel, one mark per pixel.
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
    // Shows the plane around world point centre at scale pixels per metre, and keeps it there
    // as things are added (a new network: the view does not jump when the first one is placed).
    void placeAt(QPointF centre, double scale);
    // The view of a new network: the origin in the middle, one pixel per metre.
    static constexpr double StartScale = 1;
    void zoomBy(double factor, QPointF around);
    // One step in or out around the view's centre.
    void zoomIn();
    void zoomOut();
    void setSelectedRecord(std::size_t record);   // NetworkDocument::NoRecord: none
    void setProblemRecord(std::size_t record);
    // Moves the view so that the record's intersection or additional point is in its centre.
    void centreOnRecord(std::size_t record);
    // Editable: dragging an intersection or an additional point asks to move it there.
    void setEditable(bool editable) { editable_ = editable; }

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

    // The drawing tool that takes the pointer (nullptr: select and move). Not owned.
    void setTool(MapTool* tool);
    MapTool* tool() const { return tool_; }
    // A grid of this step in metres drawn faintly under the network, 0 for none.
    void setGrid(double step);
    // A picture shown under the network: its pixels placed on the plane by toWorld, drawn with
    // the opacity (0..1). A null image: none.
    void setBackground(const QImage& image, const QTransform& toWorld, double opacity);
    // A line for the status bar, from a tool.
    void report(const QString& message) { emit reported(message); }

    // Length in world units of the scale bar and its width in pixels.
    std::pair<double, double> scaleBar() const;

signals:
    void recordClicked(std::size_t record);
    // A drag of the record's intersection or additional point ended at world (Esc cancels it).
    void moveRequested(std::size_t record, QPointF world);
    void reported(const QString& message);
    // Esc with a drawing tool and nothing under way: back to select and move.
    void escapePressed();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintScaleBar(class QPainter& painter) const;
    void paintGrid(class QPainter& painter) const;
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
    std::size_t selected_ = NetworkDocument::NoRecord;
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
    QPointF pressPos_;
    QPointF lastPos_;
    bool dragging_ = false;
    bool editable_ = false;
    std::size_t moving_ = NetworkDocument::NoRecord; // the record being dragged to a new place
    bool cancelled_ = false; // Esc ended the drag: the rest of it does nothing
    MapTool* tool_ = nullptr;
    double grid_ = 0;
    QImage background_;
    QTransform backgroundToWorld_;
    double backgroundOpacity_ = 0.5;
};
