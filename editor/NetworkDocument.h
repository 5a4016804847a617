#pragma once

#include "mapgeom/MapGeometry.h"
#include "netfile/Consistency.h"
#include "netfile/DrawingEdits.h"
#include "netfile/Edit.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// One network file (or a wizard's work file, complete or not) as the editor shows it: the bytes
// read so far, the records and problems the reader finds in them, and the geometry for the map.
// Bytes arrive in pieces (the file is followed while it grows); each piece is read on from where
// the last one ended, so an appended record costs the same whatever the file's size.
//
// Every change is announced, and views follow the document by these signals alone: the content
// read anew (contentReset), records read on from where the file ended (recordsGrew), records
// checked again in place by an edit (recordsRechecked), and after each of these, changed() (the
// findings, the summary and the repairs may differ). The document also holds the selection, which
// every view shows: the items picked (intersections, roads, additional points) and the current
// record among their records (the one record a table click or a record's edit names).
class NetworkDocument : public QObject {
    Q_OBJECT
public:
    using Cross = mapgeom::MapGeometry::Cross;
    using Link = mapgeom::MapGeometry::Link;
    using AdPoint = mapgeom::MapGeometry::AdPoint;
    static constexpr std::size_t NoRecord = netfile::Finding::NoRecord;
    using Road = std::pair<std::uint32_t, std::uint32_t>; // its two intersections, the smaller first

    // What is selected on the map: each list sorted, each item once.
    struct Selection {
        std::vector<std::uint32_t> intersections;
        std::vector<Road> roads;
        std::vector<std::uint32_t> adPoints;
        bool empty() const { return intersections.empty() && roads.empty() && adPoints.empty(); }
        std::size_t size() const { return intersections.size() + roads.size() + adPoints.size(); }
        bool operator==(const Selection&) const = default;
    };

    explicit NetworkDocument(QObject* parent = nullptr);
    ~NetworkDocument() override;
    NetworkDocument(const NetworkDocument&) = delete;
    NetworkDocument& operator=(const NetworkDocument&) = delete;

    void clear();
    // The bytes of a file read whole, in place of what was there.
    void setContent(std::span<const std::uint8_t> bytes);
    // Bytes that follow what was appended before. Returns the index of the first record that
    // is new or changed: the records before it are as they were.
    std::size_t append(std::span<const std::uint8_t> bytes);

    // Applies an edit made for the current bytes (an undo: the inverse of the edit undone) and
    // reads them anew from where it changed them.
    void applyEdit(const netfile::Edit& edit);
    // The edit that puts `replacement` (the same size) in place of the record's bytes.
    netfile::Edit recordReplacement(std::size_t record, std::span<const std::uint8_t> replacement) const;

    std::uint64_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    const netfile::NetworkReader& reader() const { return *reader_; }
    const std::vector<netfile::RecordEntry>& records() const { return reader_->records(); }
    std::span<const std::uint8_t> recordBytes(std::size_t index) const;
    const std::vector<netfile::Finding>& findings() const { return reader_->findings(); }
    const netfile::ReaderSummary& summary() const { return reader_->summary(); }
    // The record the file first goes wrong at, or NoRecord.
    std::size_t firstProblemRecord() const { return summary().firstProblemRecord.value_or(NoRecord); }

    // Where the map puts things, as zarn map places them too.
    const mapgeom::MapGeometry& geometry() const { return geometry_; }
    // The roads' orders the map keeps, as the distance code takes them for a guess
    // (withDistancesFollowing): a road of thousands of points is then not sorted for each edit.
    netfile::KnownRoadOrder knownRoadOrder() const
    {
        return [this](std::uint32_t a, std::uint32_t b) { return geometry_.roadPoints(a, b); };
    }
    // Indexed by intersection number.
    const std::vector<Cross>& crosses() const { return geometry_.crosses(); }
    const std::vector<Link>& links() const { return geometry_.links(); }
    // Indexed by additional-point number.
    const std::vector<AdPoint>& adPoints() const { return geometry_.adPoints(); }

    // Counts the times geometry already handed out was taken back or changed (a record at the
    // end of the data settled differently, an edit moved something): a picture drawn from it
    // must then be drawn anew. An edit that moves nothing on the map leaves it as it was.
    std::uint64_t geometryRevision() const { return geometryRevision_; }

    // Where the map shows a record: its intersection's or additional point's place.
    bool placeOf(std::size_t record, float& x, float& y) const;

    // The mechanical repairs of the bytes (netfile::availableRepairs), found when first asked
    // for and then kept up to date: an edit that moves no record is planned again only where it
    // reaches.
    const std::vector<netfile::Repair>& repairs();

    // The current record every view shows, NoRecord when none. A change of the records keeps it
    // where it still names a record (an edit: the last one when fewer are left).
    std::size_t selected() const { return selected_; }
    // The record made the current one, the selection its item alone: its intersection (a cross
    // header) or additional point; no item for any other record.
    void select(std::size_t record);

    // The items selected. A change of the records drops those that are gone.
    const Selection& selection() const { return selection_; }
    // Counts the changes of the selection (the items or the current record): a picture of it drawn
    // at one count is drawn anew at another.
    std::uint64_t selectionRevision() const { return selectionRevision_; }
    // The items selected in place of those before (put in order here); the current record becomes
    // the first record of the first item.
    void setSelection(Selection items);
    // The items added to the selection, or each one taken out where it is in it and added where not.
    void addToSelection(const Selection& items, bool toggle);
    // Every intersection, road and additional point.
    void selectAll();
    void clearSelection() { setSelection({}); }
    // Every road of the network, once each.
    std::vector<Road> roads() const;
    // The point records that hold a road's lanes: the first end's that links the second (forward)
    // and the second's that links the first (back); NoRecord where that end does not link the other.
    struct LaneRecords {
        std::size_t forward = NoRecord, back = NoRecord;
    };
    // Of each road given (sorted, as a Selection holds them), in its order.
    std::vector<LaneRecords> laneRecords(std::span<const Road> roads) const;
    // The records of the items, sorted: an intersection's cross header and its point records, a
    // road's lane records, an additional point's record.
    std::vector<std::size_t> selectedRecords() const;

    // The consistency checks of the bytes (those in `checks`), none while the values cannot be
    // compared (netfile::valuesComparable: a work file still being written). All of them are run when first
    // asked for after the file was read or grew, and then kept up to date through edits, each
    // checking again only what it can change.
    // At most `listed` findings are listed, the rest counted.
    const netfile::ConsistencyReport& consistency(netfile::CheckSet checks, std::size_t listed);

signals:
    void contentReset();
    // The records from firstChanged on are new or read differently; those before are as they were.
    void recordsGrew(std::size_t firstChanged);
    // The records [first, end) were checked again; there are as many records as before.
    void recordsRechecked(std::size_t first, std::size_t end);
    // After each of the three above.
    void changed();
    void selectionChanged(std::size_t record);

private:
    void announceSelection();
    void reset();
    // roadsMayChange false: no link changed and no record moved, so every road selected is still one.
    void keepSelection(bool clampToLast, bool roadsMayChange = true);
    // The items still there after a change of the records; false when none was dropped.
    bool pruneSelection(bool roadsMayChange);
    // Drops the selected items the edit may have renumbered, of the kinds whose count it changed.
    void dropRenumbered(const netfile::Edit& edit, bool crossesCounted, bool adPointsCounted);
    std::size_t firstRecordOf(const Selection& items) const;

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<netfile::NetworkReader> reader_;
    mapgeom::MapGeometry geometry_;
    std::uint64_t geometryRevision_ = 0;
    std::size_t selected_ = NoRecord;
    Selection selection_;
    std::uint64_t selectionRevision_ = 0;
    netfile::RepairPlan repairs_;
    bool repairsPlanned_ = false; // for the bytes as they are
    std::unique_ptr<netfile::ConsistencyTracker> checks_; // for the bytes as they are, once asked for
    netfile::ConsistencyReport consistency_;
    std::optional<std::pair<netfile::CheckSet, std::size_t>> consistencyChecks_; // what consistency_ holds, for the bytes as they are
};
