/*
 * Carries out the drawing done on the map as undoable edits of the network. Each verb hands the
 * network editor a step text and a lambda that computes the new edit from the document's current
 * bytes, and returns whether that run went through. The speed factors and link lines these lambdas
 * pass on start as netfile's proposals, and noteApplied replaces them with values read back from
 * an applied record. The two verbs that make an intersection also select its cross header
 * afterwards.
 */
#include "DrawingEditor.h"

#include "NetworkDocument.h"
#include "NetworkEditor.h"

#include "netfile/Decode.h"
#include "netfile/NetworkEdits.h"

#include <cmath>

DrawingEditor::DrawingEditor(NetworkDocument& document, NetworkEditor& editor, QObject* parent)
    : QObject(parent), document_(document), editor_(editor), crossSpeed_(netfile::proposedSpeedFactor()),
      adSpeed_(netfile::proposedSpeedFactor()), lines_(netfile::proposedLinkLines())
{
}

bool DrawingEditor::isEditable() const { return editor_.isEditable(); }

bool DrawingEditor::moveTo(std::size_t record, QPointF world) { return editor_.moveTo(record, world.x(), world.y()); }

bool DrawingEditor::placeIntersection(QPointF world)
{
    // Read before the edit runs: numbers count from 0, so with 5 intersections (0 to 4) the new
    // one is number 5. Read afterwards, the count would already include it and the selection would
    // look for number 6.
    const std::uint32_t number = document_.summary().intersections;
    if (!editor_.run(tr("Place intersection %1").arg(number), [&] {
            return netfile::placeIntersection(document_.bytes(), document_.reader(), world.x(), world.y(), 0, crossSpeed_);
        }))
        return false;
    selectIntersection(number);
    return true;
}

bool DrawingEditor::splitRoad(std::uint32_t a, std::uint32_t b, QPointF world)
{
    const std::uint32_t number = document_.summary().intersections;
    if (!editor_.run(tr("Place intersection %1 on the road between %2 and %3").arg(number).arg(a).arg(b), [&] {
            return netfile::splitRoad(document_.bytes(), document_.reader(), a, b, world.x(), world.y(), crossSpeed_);
        }))
        return false;
    selectIntersection(number);
    return true;
}

// Finds the record index by scanning, since select takes an index into records() and not an
// intersection number. If no cross header carries the number, the selection stays as it was.
void DrawingEditor::selectIntersection(std::uint32_t number)
{
    // The inspector shows it, ready to type: its cross header.
    for (std::size_t i = 0; i < document_.records().size(); ++i)
        if (document_.records()[i].kind == netfile::RecordKind::CrossHeader && document_.records()[i].number == number) {
            document_.select(i);
            break;
        }
}

bool DrawingEditor::link(std::uint32_t from, std::uint32_t to, bool oneWay)
{
    const QString text = oneWay ? tr("Link %1 to %2 one way").arg(from).arg(to) : tr("Link %1 and %2").arg(from).arg(to);
    // The lambda reads lines_ while the edit is built, so the link gets the lines kept at that
    // moment.
    return editor_.run(text, [&] { return netfile::linkIntersections(document_.bytes(), document_.reader(), from, to, oneWay, lines_); });
}

bool DrawingEditor::addAdditionalPoint(std::uint32_t a, std::uint32_t b, QPointF world)
{
    // This count is used for the step's text alone; the edit below is not given a number.
    const std::uint32_t number = document_.summary().additionalPoints;
    return editor_.run(tr("Add additional point %1 between %2 and %3").arg(number).arg(a).arg(b), [&] {
        // Two edits in one undo step: the inner call adds the point, and the outer one takes that
        // result together with the same unedited bytes and reader.
        return netfile::withDistancesFollowing(
            document_.bytes(), document_.reader(),
            netfile::addAdditionalPointOnLink(document_.bytes(), document_.reader(), a, b, world.x(), world.y(), adSpeed_), document_.knownRoadOrder());
    });
}

// Reads the values from the document's bytes, not from the inspector, so it has to run after the
// edit was applied; earlier it would pick up the old values.
void DrawingEditor::noteApplied(std::size_t record)
{
    if (record >= document_.records().size())
        return;
    const netfile::RecordEntry& r = document_.records()[record];
    const std::span<const std::uint8_t> bytes = document_.recordBytes(record);
    switch (r.kind) {
    case netfile::RecordKind::CrossHeader: {
        // first<Size>() requires the span to hold at least Size bytes; the record's kind is what
        // selects the matching size.
        const auto v = netfile::decodeCrossHeader(bytes.first<netfile::layout::CrossHeader::Size>());
        // A NaN or an infinity is not taken over; the previous factor stays for the next
        // intersection.
        if (std::isfinite(v.speedFactor))
            crossSpeed_ = v.speedFactor;
        break;
    }
    case netfile::RecordKind::AdPointRecord: {
        const auto v = netfile::decodeAdPointRecord(bytes.first<netfile::layout::AdPointRecord::Size>());
        if (std::isfinite(v.speedFactor))
            adSpeed_ = v.speedFactor;
        break;
    }
    case netfile::RecordKind::PointInteraction: {
        const auto v = netfile::decodePointInteraction(bytes.first<netfile::layout::PointInteraction::Size>());
        if (v.linkedPoint == netfile::NoPoint)
            break; // an empty point proposes nothing for a link
        // Collected in a local first, so that a bad line halfway through leaves lines_ as it was
        // instead of half replaced.
        netfile::LinkLines lines;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A state above Parking has no place in the range accepted for LineState, so it is
            // refused before the cast. The return matters: a break would leave just the loop and
            // go on to store the incomplete lines.
            if (v.lines[k].state > static_cast<std::uint8_t>(netfile::LineState::Parking) || !std::isfinite(v.lines[k].distance))
                return;
            lines[k] = {static_cast<netfile::LineState>(v.lines[k].state), v.lines[k].distance};
        }
        lines_ = lines;
        break;
    }
    default:
        break;
    }
}
