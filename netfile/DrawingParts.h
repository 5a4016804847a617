#pragma once

// What the drawing edits share: a network read as the prescribed order places it, and how an
// edit is refused. Internal to DrawingEdits.cpp and DistancesFollowing.cpp.

#include "Decode.h"
#include "Edit.h"
#include "Layout.h"
#include "LittleEndian.h"
#include "NetworkReader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace netfile::drawingparts {

[[noreturn]] inline void refuse(const std::string& reason) { throw EditError(reason); }

// A network as the prescribed order places it: the header, five records per intersection, the
// additional-points header, its records. Found from the reader's counts without walking the
// records, so that a step costs the same on a large file as on a small one.
struct Network {
    std::span<const std::uint8_t> file;
    const NetworkReader& reader;
    std::uint32_t intersections = 0;
    std::uint32_t additionalPoints = 0;

    static constexpr std::size_t PerIntersection = 1 + layout::PointInteraction::LineCount;

    const RecordEntry& cross(std::uint32_t n) const { return reader.records()[1 + PerIntersection * n]; }
    const RecordEntry& point(std::uint32_t n, std::size_t k) const { return reader.records()[1 + PerIntersection * n + k]; } // k = 1..4
    const RecordEntry& adHeader() const { return reader.records()[1 + PerIntersection * intersections]; }
    const RecordEntry& adPoint(std::uint32_t m) const { return reader.records()[2 + PerIntersection * intersections + m]; }

    CrossHeaderValues crossValues(std::uint32_t n) const
    {
        return decodeCrossHeader(file.subspan(cross(n).offset).first<layout::CrossHeader::Size>());
    }
    std::uint16_t linkedPoint(std::uint32_t n, std::size_t k) const
    {
        return le::u16At(file, point(n, k).offset + layout::PointInteraction::LinkedPoint);
    }
    AdPointRecordValues adValues(std::uint32_t m) const
    {
        return decodeAdPointRecord(file.subspan(adPoint(m).offset).first<layout::AdPointRecord::Size>());
    }
    void checkIntersection(std::uint32_t n) const
    {
        if (n >= intersections)
            refuse("There is no intersection " + std::to_string(n) + ".");
    }
    // The ends of a road between a and b, the smaller first; refused with `oneEnd` where they are
    // the same intersection.
    std::pair<std::uint32_t, std::uint32_t> roadEnds(std::uint32_t a, std::uint32_t b, const char* oneEnd) const
    {
        checkIntersection(a);
        checkIntersection(b);
        if (a == b)
            refuse(oneEnd);
        return {std::min(a, b), std::max(a, b)};
    }
};

// The network the file holds; refused where its records do not form one.
Network network(std::span<const std::uint8_t> file, const NetworkReader& reader);

} // namespace netfile::drawingparts
