#pragma once

#include "MapProjection.h"

#include "netfile/NetworkReader.h"
#include "netfile/Road.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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
        std::uint32_t generalFirst = 0, generalSecond = 0; // the road it lies on, as its general position names it
    };

    void clear();
    // Takes in records[from...], whose bytes lie at their offsets in `file`.
    // True when that changed the look of something already there: an additional point added to
    // a road that is already linked bends it.
    bool add(std::span<const netfile::RecordEntry> records, std::size_t from, std::span<const std::uint8_t> file);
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

    // The additional points of the road between intersections a and b (either order): those
    // whose general position names the pair, in order along the road from the smaller number to
    // the larger (netfile's order of a road). Worked out when first asked after a change, for the
    // roads it touched.
    std::span<const std::uint32_t> roadPoints(std::uint32_t a, std::uint32_t b) const;
    // The road from intersection `from` to `to` as the map draws it: from's place through the
    // additional points with finite coordinates to to's. Empty when an end is not placed.
    void roadLine(std::uint32_t from, std::uint32_t to, std::vector<Point>& line) const;
    // The road of links()[link], from its point record's intersection to the one it links, as
    // roadLine() gives it.
    void linkLine(std::size_t link, std::vector<Point>& line) const;

    // Whether a point record of either intersection links the other.
    bool linked(std::uint32_t a, std::uint32_t b) const;
    // The road a record lies on, as its two intersections (the smaller number first): a point
    // record's link, an additional point's general position when a link joins that pair.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> roadOf(std::size_t record, const netfile::RecordEntry& entry) const;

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
    // The additional points of every road in order along it, told of each change here so that
    // only the roads a change touched are ordered again.
    netfile::RoadOrder roads_;
};

} // namespace mapgeom
