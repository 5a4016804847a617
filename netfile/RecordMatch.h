#pragma once

#include "Decode.h"
#include "NetworkReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Two versions of a network, record by record: which intersection and additional point of the
// old one is which of the new one. Numbers are matched as they stand while the counts agree; when
// records were inserted or removed, by place and by links, so that a renumbering reads as the one
// insertion or removal that caused it.
namespace netfile {

// A file's records as values, as far as the reader placed them.
struct NetworkRecords {
    struct Intersection {
        CrossHeaderValues cross;
        std::span<const std::uint8_t> bytes; // the cross header and the point records after it (normally four), in the file
        // Its point records, decoded when asked for: most are only compared as bytes.
        std::size_t pointCount() const;
        PointInteractionValues point(std::size_t index) const; // index 0 for point 1
        std::uint16_t linkedPoint(std::size_t index) const;
    };
    std::optional<NetworkHeaderValues> header;
    std::vector<Intersection> intersections;        // by number
    std::optional<AdPointsHeaderValues> adHeader;
    std::vector<AdPointRecordValues> adPoints;      // by number
    std::vector<std::span<const std::uint8_t>> adPointBytes; // each one's record, in the file's bytes
    std::vector<std::uint8_t> unplaced;             // every byte the reader could not place, in file order
};

// The spans point into `file`, which must outlive the records.
NetworkRecords networkRecords(std::span<const std::uint8_t> file, const NetworkReader& reader);

// Two places count as one within this distance on the ground.
inline constexpr double SamePlaceMetres = 0.01;

struct RecordMatching {
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    // For each old intersection its new number, None when removed; likewise the other way.
    std::vector<std::uint32_t> oldToNew, newToOld;
    std::vector<std::uint32_t> adOldToNew, adNewToOld;
    // Every record kept its number: a reference then means in the new file what it meant in the old.
    bool unchangedNumbers = false;
};

RecordMatching matchRecords(const NetworkRecords& older, const NetworkRecords& newer);

// Whether a matched pair of records holds the same values once the old one's references are put in
// the new file's numbers: no field of theirs changed. A quick look at the bytes, for the many
// records two versions share; false also where only a field-by-field comparison can tell.
bool sameAfterRenumbering(const NetworkRecords::Intersection& older, const NetworkRecords::Intersection& newer, const RecordMatching& matching);
bool sameAfterRenumbering(std::span<const std::uint8_t> olderAdPoint, std::span<const std::uint8_t> newerAdPoint, bool realFirstIsIntersection,
                          const RecordMatching& matching);

// An intersection number of the old file in the new file's numbers, through the matching
// (unchanged when it names none of the old file's, or one that was removed).
std::uint16_t mapIntersection(const RecordMatching& matching, std::uint16_t number);

} // namespace netfile
