#pragma once

#include "NetworkDocument.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

// Top view of the network, Y up: intersections as squares with their numbers, links from each
// point record to its linked intersection, additional points as small circles, a scale bar.
// Wheel zooms around the cursor, dragging pans, F fits the whole network. Only what lies in
// the window is drawn, and at a zoom where many things share a pixel, one mark per pixel.
class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(const NetworkDocument& document, QWidget* parent = nullptr);

    // The document changed; the view keeps its zoom and place unless it has shown nothing yet.
    void documentChanged();
    void fit();
    void zoomBy(double factor, QPointF around);
    void setSelectedRecord(std::size_t record);   // NetworkDocument::NoRecord: none
    void setProblemRecord(std::size_t record);
    // Moves the view so that the record's intersection or additional point is in its centre.
    void centreOnRecord(std::size_t record);

    double scale() const { return scale_; }
    QPointF centre() const { return centre_; }
    QPointF toScreen(QPointF world) const;
    QPointF toWorld(QPointF screen) const;
    // The record of the intersection or additional point drawn nearest to a screen point,
    // NoRecord when nothing is drawn within a few pixels.
    std::size_t recordAt(QPointF screen) const;
    // Length in world units of the scale bar and its width in pixels.
    std::pair<double, double> scaleBar() const;

signals:
    void recordClicked(std::size_t record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QRectF> worldBounds() const; // nullopt: nothing with finite coordinates
    void paintScaleBar(class QPainter& painter) const;

    const NetworkDocument& document_;
    QPointF centre_;
    double scale_ = 1; // pixels per world unit
    bool placed_ = false;
    std::size_t selected_ = NetworkDocument::NoRecord;
    std::size_t problem_ = NetworkDocument::NoRecord;
    QPointF pressPos_;
    QPointF lastPos_;
    bool dragging_ = false;
};
