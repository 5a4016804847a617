#pragma once

#include "Conversions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace netfile {

inline constexpr std::size_t NetworkHeaderSize = 8;
inline constexpr std::size_t CrossHeaderSize = 28;
inline constexpr std::size_t PointInteractionSize = 52;
inline constexpr std::size_t LineEntrySize = 8;
inline constexpr std::size_t AdPointsHeaderSize = 4;
inline constexpr std::size_t AdPointRecordSize = 24;

inline constexpr std::uint8_t FILL_BYTE = 0xCC;

inline constexpr std::size_t CrossSlots = 1000;       // intersections 0..999
inline constexpr std::size_t InteractionSlots = 4;    // points 1..4 (slot 0..3)
inline constexpr std::size_t AdPointSlots = 1000;     // additional points 0..999

using NetworkHeader = std::array<std::uint8_t, NetworkHeaderSize>;
using CrossHeader = std::array<std::uint8_t, CrossHeaderSize>;
using PointInteraction = std::array<std::uint8_t, PointInteractionSize>;
using AdPointsHeader = std::array<std::uint8_t, AdPointsHeaderSize>;
using AdPointRecord = std::array<std::uint8_t, AdPointRecordSize>;

// One-byte code of a lane's state, in the order the intersection window lists them.
enum class LineState : std::uint8_t { NotActive = 0, Train = 1, Active = 2, Parking = 3 };

// 16-bit point reference: main points as typed, additional points + 0x8000, both modulo 65536.
using PointRef = std::uint16_t;
inline constexpr PointRef NoPoint = 0xFFFF;
constexpr PointRef mainPointRef(std::int32_t number) { return static_cast<PointRef>(static_cast<std::uint32_t>(number)); }
constexpr PointRef additionalPointRef(std::int32_t number) { return static_cast<PointRef>(static_cast<std::uint32_t>(number) + 0x8000u); }

// Every record is built in a slot here and appended from it. All slots start zero-filled.
// A number outside a buffer's range builds in that buffer's scratch record, never outside it.
struct RecordBuffers {
    NetworkHeader networkHeader{};
    std::array<CrossHeader, CrossSlots> crossHeaders{};
    CrossHeader crossScratch{};
    std::array<PointInteraction, InteractionSlots + 1> interactions{}; // [4]: no point chosen
    AdPointsHeader adPointsHeader{};
    std::array<AdPointRecord, AdPointSlots> adPoints{};
    AdPointRecord adPointScratch{};

    CrossHeader& crossSlot(int n);          // 0..999, else the scratch record
    PointInteraction& interactionSlot(int p); // 0..3, else slot 4 (no point chosen)
    AdPointRecord& adPointSlot(int n);      // 0..999, else the scratch record
};

// Encoders. Each setter stores exactly one field (with the fill bytes that follow it) in the
// record's slot. Windows call them in the record's field order, converting each typed text
// just before its setter, so a failed conversion leaves the earlier fields stored.
// A float setter that overflows throws and leaves its field's previous bytes.

void encodeNetworkHeader(NetworkHeader& slot, std::int32_t count);   // format 2, count, reserved 0
void encodeAdPointsHeader(AdPointsHeader& slot, std::int32_t count); // count, reserved 0

class CrossHeaderEncoder {
public:
    explicit CrossHeaderEncoder(CrossHeader& slot) : slot_(slot) {}
    void setX(Extended v);
    void setY(Extended v);
    void setZ(Extended v);
    void setTrafficLight(bool on);                 // byte 12, fill 13..15
    void setSpeedFactor(Extended v);
    // k = 1..4; a number: number + 0x8000 (mod 65536); nullopt (box not ticked): 0xFFFF.
    void setAdditionalPoint(int k, std::optional<std::int32_t> number);
    std::span<const std::uint8_t, CrossHeaderSize> bytes() const { return slot_; }

private:
    CrossHeader& slot_;
};

class PointInteractionEncoder {
public:
    explicit PointInteractionEncoder(PointInteraction& slot) : slot_(slot) {}
    void setLinkedPoint(std::int32_t number);      // offset 0 (low 16 bits), fill 2..3
    void setDistance(Extended v);                  // offset 4
    void setConstants();                           // offsets 8..19
    // k = 1..4: writes 0 at +0 and, when a state is chosen, the state and a fill byte at +2;
    // with nullopt those two bytes keep what the slot last held.
    void setLineState(int k, std::optional<LineState> state);
    void setLineDistance(int k, Extended v);       // +4
    std::span<const std::uint8_t, PointInteractionSize> bytes() const { return slot_; }

private:
    PointInteraction& slot_;
};

class AdPointRecordEncoder {
public:
    explicit AdPointRecordEncoder(AdPointRecord& slot) : slot_(slot) {}
    void setX(Extended v);
    void setY(Extended v);
    void setZ(Extended v);
    void setSpeedFactor(Extended v);
    void setRealFirst(std::int32_t number);        // as typed
    void setRealSecond(std::int32_t number);       // additional point: + 0x8000
    void setGeneralFirst(std::int32_t number);     // as typed
    void setGeneralSecond(std::int32_t number);    // as typed
    std::span<const std::uint8_t, AdPointRecordSize> bytes() const { return slot_; }

private:
    AdPointRecord& slot_;
};

} // namespace netfile
