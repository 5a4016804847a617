#pragma once

#include "Layout.h"

#include <array>
#include <cstdint>
#include <span>

// Decoded values of each record, every byte accounted for (fill and constants included), read
// on demand from a span over the record's bytes: the caller keeps the bytes, these are copies.
// Floats are the stored bit patterns reinterpreted, so a NaN keeps its payload.
namespace netfile {

struct NetworkHeaderValues {
    std::int32_t format = 0;
    std::uint16_t intersectionCount = 0;
    std::uint16_t reserved = 0;
};

struct CrossHeaderValues {
    float x = 0, y = 0, z = 0;
    std::uint8_t trafficLight = 0;
    std::array<std::uint8_t, layout::CrossHeader::FillWidth> fill{};
    float speedFactor = 0;
    std::array<std::uint16_t, 4> additionalPoints{}; // stored references (number + 0x8000, 0xFFFF none)
};

struct LineEntryValues {
    std::uint16_t constant = 0;
    std::uint8_t state = 0;
    std::uint8_t fill = 0;
    float distance = 0;
};

struct PointInteractionValues {
    std::uint16_t linkedPoint = 0;
    std::array<std::uint8_t, layout::PointInteraction::FillWidth> fill{};
    float distance = 0;
    std::uint32_t constantFloatBits = 0;
    std::uint8_t constantByte = 0;
    std::uint8_t constantFill = 0;
    std::uint16_t constantWord = 0;
    std::uint16_t constantZero = 0;
    std::array<std::uint8_t, 2> constantFill2{};
    std::array<LineEntryValues, layout::PointInteraction::LineCount> lines{};
};

struct AdPointsHeaderValues {
    std::uint16_t additionalPointCount = 0;
    std::uint16_t reserved = 0;
};

struct AdPointRecordValues {
    float x = 0, y = 0, z = 0, speedFactor = 0;
    std::uint16_t realFirst = 0;     // stored as typed
    std::uint16_t realSecond = 0;    // stored reference (number + 0x8000)
    std::uint16_t generalFirst = 0;
    std::uint16_t generalSecond = 0;
};

NetworkHeaderValues decodeNetworkHeader(std::span<const std::uint8_t, layout::NetworkHeader::Size> bytes);
CrossHeaderValues decodeCrossHeader(std::span<const std::uint8_t, layout::CrossHeader::Size> bytes);
PointInteractionValues decodePointInteraction(std::span<const std::uint8_t, layout::PointInteraction::Size> bytes);
AdPointsHeaderValues decodeAdPointsHeader(std::span<const std::uint8_t, layout::AdPointsHeader::Size> bytes);
AdPointRecordValues decodeAdPointRecord(std::span<const std::uint8_t, layout::AdPointRecord::Size> bytes);


// The point number a stored additional-point reference stands for (reference - 0x8000, mod 65536).
constexpr std::uint16_t additionalPointNumber(std::uint16_t ref) { return static_cast<std::uint16_t>(ref - layout::AdditionalPointBase); }

} // namespace netfile
