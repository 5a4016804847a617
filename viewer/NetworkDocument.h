#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// One network file (or a wizard's work file, complete or not) as the viewer shows it: the bytes
// read so far, the records found in them, the problems found and the geometry for the map.
// Bytes arrive in pieces (the file is followed while it grows); each piece is read on from where
// the last one ended, so an appended record costs the same whatever the file's size.
class NetworkDocument {
public:
    enum class Kind { NetworkHeader, CrossHeader, PointInteraction, AdPointsHeader, AdPointRecord, Unknown };

    struct Record {
        Kind kind;
        std::uint64_t offset;
        std::uint32_t size;
        int cross = -1;   // CrossHeader and PointInteraction: the intersection it belongs to
        int point = 0;    // PointInteraction: 1..4
        int adPoint = -1; // AdPointRecord
    };

    struct Finding {
        bool error;
        std::uint64_t offset;
        long record; // -1 when it names no record
        std::string message;
    };

    struct Summary {
        long headerCrosses = -1;   // -1: not read yet
        long headerAdPoints = -1;
        long foundCrosses = 0;     // CrossHeaders found
        long foundAdPoints = 0;
        long missingRecords = 0;   // records the header counts still call for
        bool complete = false;
        long firstProblemRecord = -1;
    };

    struct Cross { float x, y; std::size_t record; };
    struct Link { int from, to; std::size_t record; };
    struct AdPoint { float x, y; std::size_t record; };

    NetworkDocument();
    ~NetworkDocument();
    NetworkDocument(const NetworkDocument&) = delete;
    NetworkDocument& operator=(const NetworkDocument&) = delete;

    void clear();
    // Bytes that follow what was appended before.
    void append(std::span<const std::uint8_t> bytes);

    std::uint64_t size() const { return bytes_.size(); }
    const std::vector<Record>& records() const { return records_; }
    std::span<const std::uint8_t> recordBytes(std::size_t index) const;
    const std::vector<Finding>& findings() const;
    Summary summary() const;

    const std::vector<Cross>& crosses() const { return crosses_; }
    const std::vector<Link>& links() const { return links_; }
    const std::vector<AdPoint>& adPoints() const { return adPoints_; }

    // The intersection or additional point a record belongs to, for the map: -1 when none.
    int crossOf(std::size_t record) const;
    int adPointOf(std::size_t record) const;

private:
    class Reader;
    void addGeometry(std::size_t from);

    std::vector<std::uint8_t> bytes_;
    std::vector<Record> records_;
    std::vector<Cross> crosses_;
    std::vector<Link> links_;
    std::vector<AdPoint> adPoints_;
    std::unique_ptr<Reader> reader_;
};
