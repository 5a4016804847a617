#pragma once

#include "netfile/Edit.h"
#include "netfile/NetworkReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// One network file (or a wizard's work file, complete or not) as the editor shows it: the bytes
// read so far, the records and problems the reader finds in them, and the geometry for the map.
// Bytes arrive in pieces (the file is followed while it grows); each piece is read on from where
// the last one ended, so an appended record costs the same whatever the file's size.
class NetworkDocument {
public:
    struct Cross {
        float x, y;
        std::size_t record; // NoRecord: a number no cross header has (yet)
    };
    struct Link {
        std::uint32_t from, to; // intersection numbers
        std::size_t record;     // the point record
    };
    struct AdPoint {
        float x, y;
        std::size_t record;
    };
    static constexpr std::size_t NoRecord = netfile::Finding::NoRecord;

    NetworkDocument();
    ~NetworkDocument();
    NetworkDocument(const NetworkDocument&) = delete;
    NetworkDocument& operator=(const NetworkDocument&) = delete;

    void clear();
    // Bytes that follow what was appended before. Returns the index of the first record that
    // is new or changed: the records before it are as they were.
    std::size_t append(std::span<const std::uint8_t> bytes);

    // Applies an edit made for the current bytes (undo: reverts it) and reads them anew.
    void applyEdit(const netfile::Edit& edit, bool undo);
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

    // Indexed by intersection number.
    const std::vector<Cross>& crosses() const { return crosses_; }
    const std::vector<Link>& links() const { return links_; }
    // Indexed by additional-point number.
    const std::vector<AdPoint>& adPoints() const { return adPoints_; }

    // Counts the times geometry already handed out was taken back (a record at the end of the
    // data settled differently): a picture drawn from it must then be drawn anew.
    std::uint64_t geometryRevision() const { return geometryRevision_; }

    // Where the map shows a record: its intersection's or additional point's place.
    bool placeOf(std::size_t record, float& x, float& y) const;

private:
    void rebuildGeometry();
    void dropGeometryFrom(std::size_t record);
    void addGeometry(std::size_t from);

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<netfile::NetworkReader> reader_;
    std::vector<Cross> crosses_;
    std::vector<Link> links_;
    std::vector<AdPoint> adPoints_;
    std::uint64_t geometryRevision_ = 0;
};
