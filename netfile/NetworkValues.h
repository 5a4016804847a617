#pragma once

#include "Layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace netfile {

struct RecordEntry;

// The values the consistency checks read (Consistency.h), gathered from the records the reader
// placed; small, so that a check of the largest file needs little beside the reader's records.
struct NetworkValues {
    static constexpr std::uint32_t None = 0xFFFFFFFF; // no record
    struct Intersection {
        float x = 0, y = 0, z = 0;
        // Its cross header; None when not in the file. Point p's record is record + p (the
        // structure is intact).
        std::uint32_t record = None;
        std::array<float, layout::PointInteraction::LineCount> distances{};
        // Each point's linked point; NoPoint too for a point not in the file.
        std::array<std::uint16_t, layout::PointInteraction::LineCount> linked{layout::NoPoint, layout::NoPoint, layout::NoPoint,
                                                                              layout::NoPoint};
    };
    struct AdPoint {
        float x = 0, y = 0, z = 0;
        std::uint32_t record = None;
        std::uint16_t generalFirst = layout::NoPoint, generalSecond = layout::NoPoint;
        std::uint16_t realFirst = layout::NoPoint;
    };
    std::vector<Intersection> intersections; // by number
    std::vector<AdPoint> adPoints;           // by number
    const std::vector<RecordEntry>* records = nullptr; // the reader's, for the offsets
    bool checkable = false; // the values can be compared (valuesComparable) and every record was read
};

} // namespace netfile
