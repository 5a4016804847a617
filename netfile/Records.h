#pragma once

#include "Conversions.h"
#include "Float32.h"
#include "Layout.h"
#include "LittleEndian.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace netfile {

inline constexpr std::size_t NetworkHeaderSize = layout::NetworkHeader::Size;
inline constexpr std::size_t CrossHeaderSize = layout::CrossHeader::Size;
inline constexpr std::size_t PointInteractionSize = layout::PointInteraction::Size;
inline constexpr std::size_t LineEntrySize = layout::LineEntry::Size;
inline constexpr std::size_t AdPointsHeaderSize = layout::AdPointsHeader::Size;
inline constexpr std::size_t AdPointRecordSize = layout::AdPointRecord::Size;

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
// The states' names, as the intersection window lists them and the JSON writes them, by code.
inline constexpr std::array<std::string_view, 4> LineStateNames{"Not active", "Train", "Active", "Parking"};

// 16-bit point reference: main points as typed, additional points + 0x8000, both modulo 65536.
using PointRef = std::uint16_t;
using layout::NoPoint;
constexpr PointRef mainPointRef(std::int32_t number) { return static_cast<PointRef>(static_cast<std::uint32_t>(number)); }
constexpr PointRef additionalPointRef(std::int32_t number) { return static_cast<PointRef>(static_cast<std::uint32_t>(number) + layout::AdditionalPointBase); }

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

// The same records with every field as found in a file, so that a record read from a broken
// file is written back as it was: another format value, a non-zero reserved word.
void encodeNetworkHeader(NetworkHeader& slot, std::int32_t format, std::uint16_t count, std::uint16_t reserved);
void encodeAdPointsHeader(AdPointsHeader& slot, std::uint16_t count, std::uint16_t reserved);

// A float field's bit pattern as found in a file. The setters that take it store it unchanged
// (a NaN keeps its payload), where a typed value is rounded and checked for overflow.
struct Float32Bits {
    std::uint32_t bits = 0;
};

// A point record's constant block +8..+19 as found in a file; the designed values are what
// setConstants() writes.
struct PointConstants {
    std::uint32_t floatBits = 0;
    std::uint8_t byte = 0;
    std::uint8_t fill = 0;
    std::uint16_t word = 0;
    std::uint16_t zero = 0;
    std::array<std::uint8_t, 2> fill2{};
};

// Calls f(std::integral_constant<int, K>{}) for K = 1, 2, 3, 4 in that order: a loop over the
// four lines or additional points whose index is still a compile-time argument of the setters.
template <typename F>
constexpr void forEachOfFour(F&& f)
{
    f(std::integral_constant<int, 1>{});
    f(std::integral_constant<int, 2>{});
    f(std::integral_constant<int, 3>{});
    f(std::integral_constant<int, 4>{});
}

class CrossHeaderEncoder {
public:
    explicit CrossHeaderEncoder(CrossHeader& slot) : slot_(slot) {}
    void setX(Extended v);
    void setY(Extended v);
    void setZ(Extended v);
    void setTrafficLight(bool on);                 // byte 12, fill 13..15
    void setSpeedFactor(Extended v);
    void setX(Float32Bits v);
    void setY(Float32Bits v);
    void setZ(Float32Bits v);
    void setSpeedFactor(Float32Bits v);
    // The flag byte and the fill after it as found in a file (the wizard writes 0 or 1, 0xCC).
    void setTrafficLight(std::uint8_t code, const std::array<std::uint8_t, 3>& fill);
    // K = 1..4; a number: number + 0x8000 (mod 65536); nullopt (box not ticked): 0xFFFF.
    template <int K>
    void setAdditionalPoint(std::optional<std::int32_t> number);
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
    // As found in a file: the fill after the linked point, the distance's bits, the constants.
    void setLinkFill(const std::array<std::uint8_t, 2>& fill);
    void setDistance(Float32Bits v);
    void setConstants(const PointConstants& stored);
    // Line K = 1..4: writes 0 at +0 and, when a state is chosen, the state and a fill byte at +2;
    // with nullopt those two bytes keep what the slot last held.
    template <int K>
    void setLineState(std::optional<LineState> state);
    template <int K>
    void setLineDistance(Extended v);              // +4
    // Line K's first four bytes as found in a file: the constant word, any state byte, its fill.
    template <int K>
    void setLineEntry(std::uint16_t constant, std::uint8_t state, std::uint8_t fill);
    template <int K>
    void setLineDistance(Float32Bits v);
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
    void setX(Float32Bits v);
    void setY(Float32Bits v);
    void setZ(Float32Bits v);
    void setSpeedFactor(Float32Bits v);
    void setRealFirst(std::int32_t number);        // as typed
    void setRealSecond(std::int32_t number);       // additional point: + 0x8000
    void setGeneralFirst(std::int32_t number);     // as typed
    void setGeneralSecond(std::int32_t number);    // as typed
    std::span<const std::uint8_t, AdPointRecordSize> bytes() const { return slot_; }

private:
    AdPointRecord& slot_;
};


// The field stores below are inline, as small encoders are: a record then costs no call per
// field, which is most of what encoding costs next to the write that follows it.
namespace detail {

inline constexpr std::uint32_t InteractionConstantBits = layout::PointInteraction::ConstantFloatBits;
inline constexpr std::uint16_t InteractionConstantWord = layout::PointInteraction::ConstantWordValue;
inline constexpr std::size_t LineEntriesOffset = layout::PointInteraction::Lines;
inline constexpr std::size_t LineCount = layout::PointInteraction::LineCount;
static_assert(LineEntriesOffset + LineCount * LineEntrySize == PointInteractionSize);

using LineEntry = std::span<std::uint8_t, LineEntrySize>;

// K counts from 1, as the window numbers the lines.
template <int K>
LineEntry lineEntry(PointInteraction& slot)
{
    static_assert(K >= 1 && K <= static_cast<int>(LineCount), "line number must be 1..4");
    return std::span(slot).template subspan<LineEntriesOffset + (K - 1) * LineEntrySize, LineEntrySize>();
}

} // namespace detail

// Each float setter converts before it stores, so an overflow leaves the field as it was.

inline void CrossHeaderEncoder::setX(Extended v) { le::storeU32<layout::CrossHeader::X>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void CrossHeaderEncoder::setY(Extended v) { le::storeU32<layout::CrossHeader::Y>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void CrossHeaderEncoder::setZ(Extended v) { le::storeU32<layout::CrossHeader::Z>(std::span(slot_), detail::toFloat32Bits(v)); }

inline void CrossHeaderEncoder::setX(Float32Bits v) { le::storeU32<layout::CrossHeader::X>(std::span(slot_), v.bits); }
inline void CrossHeaderEncoder::setY(Float32Bits v) { le::storeU32<layout::CrossHeader::Y>(std::span(slot_), v.bits); }
inline void CrossHeaderEncoder::setZ(Float32Bits v) { le::storeU32<layout::CrossHeader::Z>(std::span(slot_), v.bits); }
inline void CrossHeaderEncoder::setSpeedFactor(Float32Bits v) { le::storeU32<layout::CrossHeader::SpeedFactor>(std::span(slot_), v.bits); }

inline void CrossHeaderEncoder::setTrafficLight(std::uint8_t code, const std::array<std::uint8_t, 3>& fill)
{
    const std::span record(slot_);
    le::storeU8<layout::CrossHeader::TrafficLight>(record, code);
    for (std::size_t i = 0; i < fill.size(); ++i)
        record[layout::CrossHeader::Fill + i] = fill[i];
}

inline void CrossHeaderEncoder::setTrafficLight(bool on)
{
    const std::span record(slot_);
    le::storeU8<layout::CrossHeader::TrafficLight>(record, on ? 1 : 0);
    le::storeFill<layout::CrossHeader::Fill, 3>(record, layout::FillByte);
}

inline void CrossHeaderEncoder::setSpeedFactor(Extended v) { le::storeU32<layout::CrossHeader::SpeedFactor>(std::span(slot_), detail::toFloat32Bits(v)); }

template <int K>
void CrossHeaderEncoder::setAdditionalPoint(std::optional<std::int32_t> number)
{
    static_assert(K >= 1 && K <= static_cast<int>(layout::CrossHeader::AdditionalPointCount), "additional point must be 1..4");
    const PointRef ref = number ? additionalPointRef(*number) : NoPoint;
    le::storeU16<layout::CrossHeader::AdditionalPoints + 2 * (K - 1)>(std::span(slot_), ref);
}

inline void PointInteractionEncoder::setLinkedPoint(std::int32_t number)
{
    const std::span record(slot_);
    le::storeU16<layout::PointInteraction::LinkedPoint>(record, mainPointRef(number));
    le::storeFill<layout::PointInteraction::Fill, 2>(record, layout::FillByte);
}

inline void PointInteractionEncoder::setDistance(Extended v) { le::storeU32<layout::PointInteraction::Distance>(std::span(slot_), detail::toFloat32Bits(v)); }

inline void PointInteractionEncoder::setConstants()
{
    const std::span record(slot_);
    le::storeU32<layout::PointInteraction::ConstantFloat>(record, detail::InteractionConstantBits);
    le::storeU8<layout::PointInteraction::ConstantByte>(record, 0);
    le::storeFill<layout::PointInteraction::ConstantFill, 1>(record, layout::FillByte);
    le::storeU16<layout::PointInteraction::ConstantWord>(record, detail::InteractionConstantWord);
    le::storeU16<layout::PointInteraction::ConstantZero>(record, 0);
    le::storeFill<layout::PointInteraction::ConstantFill2, 2>(record, layout::FillByte);
}

inline void PointInteractionEncoder::setLinkFill(const std::array<std::uint8_t, 2>& fill)
{
    const std::span record(slot_);
    le::storeU8<layout::PointInteraction::Fill>(record, fill[0]);
    le::storeU8<layout::PointInteraction::Fill + 1>(record, fill[1]);
}

inline void PointInteractionEncoder::setDistance(Float32Bits v) { le::storeU32<layout::PointInteraction::Distance>(std::span(slot_), v.bits); }

inline void PointInteractionEncoder::setConstants(const PointConstants& stored)
{
    const std::span record(slot_);
    le::storeU32<layout::PointInteraction::ConstantFloat>(record, stored.floatBits);
    le::storeU8<layout::PointInteraction::ConstantByte>(record, stored.byte);
    le::storeU8<layout::PointInteraction::ConstantFill>(record, stored.fill);
    le::storeU16<layout::PointInteraction::ConstantWord>(record, stored.word);
    le::storeU16<layout::PointInteraction::ConstantZero>(record, stored.zero);
    le::storeU8<layout::PointInteraction::ConstantFill2>(record, stored.fill2[0]);
    le::storeU8<layout::PointInteraction::ConstantFill2 + 1>(record, stored.fill2[1]);
}

template <int K>
void PointInteractionEncoder::setLineEntry(std::uint16_t constant, std::uint8_t state, std::uint8_t fill)
{
    const detail::LineEntry line = detail::lineEntry<K>(slot_);
    le::storeU16<layout::LineEntry::Constant>(line, constant);
    le::storeU8<layout::LineEntry::State>(line, state);
    le::storeU8<layout::LineEntry::Fill>(line, fill);
}

template <int K>
void PointInteractionEncoder::setLineDistance(Float32Bits v)
{
    le::storeU32<layout::LineEntry::Distance>(detail::lineEntry<K>(slot_), v.bits);
}

template <int K>
void PointInteractionEncoder::setLineState(std::optional<LineState> state)
{
    const detail::LineEntry line = detail::lineEntry<K>(slot_);
    le::storeU16<layout::LineEntry::Constant>(line, 0);
    // With no valid state chosen the state and its fill keep what the slot last held.
    if (state && static_cast<std::uint8_t>(*state) <= static_cast<std::uint8_t>(LineState::Parking)) {
        le::storeU8<layout::LineEntry::State>(line, static_cast<std::uint8_t>(*state));
        le::storeFill<layout::LineEntry::Fill, 1>(line, layout::FillByte);
    }
}

template <int K>
void PointInteractionEncoder::setLineDistance(Extended v)
{
    const std::uint32_t bits = detail::toFloat32Bits(v);
    le::storeU32<layout::LineEntry::Distance>(detail::lineEntry<K>(slot_), bits);
}

inline void AdPointRecordEncoder::setX(Extended v) { le::storeU32<layout::AdPointRecord::X>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void AdPointRecordEncoder::setY(Extended v) { le::storeU32<layout::AdPointRecord::Y>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void AdPointRecordEncoder::setZ(Extended v) { le::storeU32<layout::AdPointRecord::Z>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void AdPointRecordEncoder::setSpeedFactor(Extended v) { le::storeU32<layout::AdPointRecord::SpeedFactor>(std::span(slot_), detail::toFloat32Bits(v)); }
inline void AdPointRecordEncoder::setX(Float32Bits v) { le::storeU32<layout::AdPointRecord::X>(std::span(slot_), v.bits); }
inline void AdPointRecordEncoder::setY(Float32Bits v) { le::storeU32<layout::AdPointRecord::Y>(std::span(slot_), v.bits); }
inline void AdPointRecordEncoder::setZ(Float32Bits v) { le::storeU32<layout::AdPointRecord::Z>(std::span(slot_), v.bits); }
inline void AdPointRecordEncoder::setSpeedFactor(Float32Bits v) { le::storeU32<layout::AdPointRecord::SpeedFactor>(std::span(slot_), v.bits); }
inline void AdPointRecordEncoder::setRealFirst(std::int32_t number) { le::storeU16<layout::AdPointRecord::RealFirst>(std::span(slot_), mainPointRef(number)); }
inline void AdPointRecordEncoder::setRealSecond(std::int32_t number) { le::storeU16<layout::AdPointRecord::RealSecond>(std::span(slot_), additionalPointRef(number)); }
inline void AdPointRecordEncoder::setGeneralFirst(std::int32_t number) { le::storeU16<layout::AdPointRecord::GeneralFirst>(std::span(slot_), mainPointRef(number)); }
inline void AdPointRecordEncoder::setGeneralSecond(std::int32_t number) { le::storeU16<layout::AdPointRecord::GeneralSecond>(std::span(slot_), mainPointRef(number)); }

} // namespace netfile
