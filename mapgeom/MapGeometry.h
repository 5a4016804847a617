#pragma once

#include "MapProjection.h"

#include "netfile/NetworkReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mapgeom {

// Where a network's map puts things, in the network's own coordinates: each intersection at
// its cross header's X/Y, a link from each point record to the intersection it names, each
// additional point at its X/Y. Built record by record, so a growing file adds only its new
// records, and taken back from a record on when the end of a file settles differently.
class MapGeometry {
public:
    static constexpr std::size_t NoRecord = netfile::Finding::NoRecord;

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

    void clear();
    // Takes in records[from...], whose bytes lie at their offsets in `file`.
    void add(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file);
    // Forgets what the records from `record` on gave; true when anything was taken back.
    bool dropFrom(std::size_t record);
    // Takes in the new values of records[from, to), each placed as before (the same kind and
    // number, at the same offset). True when the map looks different for it: a place or a link
    // changed.
    bool update(std::span<const netfile::RecordEntry> records, std::size_t from, std::size_t to, std::span<const std::uint8_t> file);
    // Forgets what the records from `from` on gave and takes them in anew. True when the map
    // looks different for it.
    bool rebuildFrom(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file);

    // Indexed by intersection number.
    const std::vector<Cross>& crosses() const { return crosses_; }
    const std::vector<Link>& links() const { return links_; }
    // In file order, which is additional-point number order.
    const std::vector<AdPoint>& adPoints() const { return adPoints_; }

    // An intersection that a cross header placed at finite coordinates, or nothing.
    const Cross* placedCross(std::uint32_t number) const;
    // Where the map shows a record: its intersection's or additional point's place, when finite.
    std::optional<Point> placeOf(const netfile::RecordEntry& record) const;
    // The smallest rectangle around every intersection and additional point with finite
    // coordinates; nothing when there is none.
    std::optional<Bounds> bounds() const;

private:
    std::vector<Cross> crosses_;
    std::vector<Link> links_;
    std::vector<AdPoint> adPoints_;
};

} // namespace mapgeom
