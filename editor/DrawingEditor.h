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
// takes over, as the wizard's boxes keep their values: the speed factor of the intersection last
// placed or applied, the speed factor of the additional point last placed or applied, the lines
// of the link last drawn or applied. A new intersection's Z is not taken over (a hill's height
// would put a street's intersection in the air): the road's height where it splits one, else 0.
class DrawingEditor : public QObject {
    Q_OBJECT
public:
    DrawingEditor(NetworkDocument& document, NetworkEditor& editor, QObject* parent = nullptr);

    bool isEditable() const;
    // The network editor the verbs go through: its delete verbs are the map's too.
    NetworkEditor& edits() { return editor_; }
    // An intersection at world X/Y, at Z 0; selects it.
    bool placeIntersection(QPointF world);
    // An intersection at world X/Y on the road between a and b, splitting it (netfile::splitRoad);
    // selects it.
    bool splitRoad(std::uint32_t a, std::uint32_t b, QPointF world);
    bool link(std::uint32_t from, std::uint32_t to, bool oneWay);
    bool addAdditionalPoint(std::uint32_t a, std::uint32_t b, QPointF world);
    // The record's intersection or additional point moved to world X/Y (a drag on the map).
    bool moveTo(std::size_t record, QPointF world);

    // A record whose fields were applied from the inspector: its values become the next ones.
    void noteApplied(std::size_t record);

signals:
    void report(const QString& message, int milliseconds);

private:
    // The new intersection `number`'s cross header selected, ready to type.
    void selectIntersection(std::uint32_t number);

    NetworkDocument& document_;
    NetworkEditor& editor_;
    netfile::Extended crossSpeed_;
    netfile::Extended adSpeed_;
    netfile::LinkLines lines_;
};
