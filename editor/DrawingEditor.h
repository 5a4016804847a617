#pragma once

#include "netfile/Conversions.h"
#include "netfile/DrawingEdits.h"

#include <QObject>
#include <QPointF>

#include <cstddef>
#include <cstdint>

class NetworkDocument;
class NetworkEditor;

// The drawing verbs over the document: each builds its edit with netfile from the current bytes
// and pushes it through the network editor as one undo step. It keeps what the next drawing step
// takes over, as the wizard's boxes keep their values: the Z and speed factor of the intersection
// last placed or applied, the speed factor of the additional point last placed or applied, the
// lines of the link last drawn or applied. The grid a place snaps to is kept here too.
class DrawingEditor : public QObject {
    Q_OBJECT
public:
    DrawingEditor(NetworkDocument& document, NetworkEditor& editor, QObject* parent = nullptr);

    // An intersection at world X/Y (snapped as asked); selects it.
    bool placeIntersection(QPointF world);
    bool link(std::uint32_t from, std::uint32_t to, bool oneWay);
    bool addAdditionalPoint(std::uint32_t a, std::uint32_t b, QPointF world);
    bool deleteIntersection(std::uint32_t number);
    bool deleteAdditionalPoint(std::uint32_t number);
    bool deleteLink(std::uint32_t a, std::uint32_t b);

    // A record whose fields were applied from the inspector: its values become the next ones.
    void noteApplied(std::size_t record);
    // The values the next steps take (for tests and the manual's description).
    netfile::Extended nextZ() const { return z_; }
    netfile::Extended nextSpeedFactor() const { return crossSpeed_; }
    const netfile::LinkLines& nextLines() const { return lines_; }

    // Snap to grid, on or off, with its step in metres. `invert` (Shift held) snaps with the step
    // when off and does not snap when on, for the one place it is given for.
    void setSnap(bool on, double step);
    bool snapOn() const { return snapOn_; }
    double snapStep() const { return snapStep_; }
    QPointF snapped(QPointF world, bool invert) const;

signals:
    void report(const QString& message, int milliseconds);

private:
    NetworkDocument& document_;
    NetworkEditor& editor_;
    netfile::Extended z_ = 0;
    netfile::Extended crossSpeed_;
    netfile::Extended adSpeed_;
    netfile::LinkLines lines_;
    bool snapOn_ = false;
    double snapStep_ = 1;
};
