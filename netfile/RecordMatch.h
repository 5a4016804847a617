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
        std::vector<PointInteractionValues> points; // the point records after the cross header, normally four
    };
    std::optional<NetworkHeaderValues> header;
    std::vector<Intersection> intersections;        // by number
    std::optional<AdPointsHeaderValues> adHeader;
    std::vector<AdPointRecordValues> adPoints;      // by number
    std::vector<std::uint8_t> unplaced;             // every byte the reader could not place, in file order
};

NetworkRecords networkRecords(std::span<const std::uint8_t> file, const NetworkReader& reader);

// Two places count as one within this distance on the ground.
inline constexpr double SamePlaceMetres = 0.01;

struct RecordMatching {
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    // For each old intersection its new number, None when removed; likewise the other way.
    std::vector<std::uint32_t> oldToNew, newToOld;
    std::vector<std::uint32_t> adOldToNew, adNewToOld;
};

RecordMatching matchRecords(const NetworkRecords& older, const NetworkRecords& newer);

// A stored reference of the old file in the new file's numbers: an intersection number through
// the matching (unchanged when it names none of the old file's, or one that was removed).
std::uint16_t mapIntersection(const RecordMatching& matching, std::uint16_t number);
// The same for a stored additional-point reference (number + 0x8000).
std::uint16_t mapAdditionalPointRef(const RecordMatching& matching, std::uint16_t ref);

} // namespace netfile
