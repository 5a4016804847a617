#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte layout of the five network-file records, written once: the encoders store at these
// offsets, the decoders load from them, and the field tables below name every byte of each
// record. The tables are checked at compile time to cover each record exactly, in offset order,
// against the named offsets; a test holds the published format description (formats/) against
// them.
namespace netfile::layout {

enum class FieldKind : std::uint8_t {
    Int32,      // signed 32-bit integer
    UInt16,     // count, 16 bits
    UInt8,      // flag or code, one byte
    Float32,    // IEEE 754 single precision
    MainRef,    // point reference stored as typed (0xFFFF: none)
    AdRef,      // additional-point reference, stored + 0x8000 (0xFFFF: none)
    Fill,       // 0xCC padding
    Constant,   // a fixed value the encoders always write
    LineEntries // four LineEntry items, see LineEntryFields
};

struct Field {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
};

struct NetworkHeader {
    static constexpr std::size_t Format = 0;   // int32, always 2
    static constexpr std::size_t Count = 4;    // uint16 intersection count
    static constexpr std::size_t Reserved = 6; // uint16, 0
    static constexpr std::size_t Size = 8;
};

struct CrossHeader {
    static constexpr std::size_t X = 0;
    static constexpr std::size_t Y = 4;
    static constexpr std::size_t Z = 8;
    static constexpr std::size_t TrafficLight = 12; // 0 or 1
    static constexpr std::size_t Fill = 13;         // 3 fill bytes
    static constexpr std::size_t FillWidth = 3;
    static constexpr std::size_t SpeedFactor = 16;
    static constexpr std::size_t AdditionalPoints = 20; // four AdRefs
    static constexpr std::size_t AdditionalPointCount = 4;
    static constexpr std::size_t Size = 28;
};

struct LineEntry {
    static constexpr std::size_t Constant = 0; // uint16, 0
    static constexpr std::size_t State = 2;    // LineState code
    static constexpr std::size_t Fill = 3;
    static constexpr std::size_t Distance = 4;
    static constexpr std::size_t Size = 8;
};

struct PointInteraction {
    static constexpr std::size_t LinkedPoint = 0; // MainRef
    static constexpr std::size_t Fill = 2;        // 2 fill bytes
    static constexpr std::size_t FillWidth = 2;
    static constexpr std::size_t Distance = 4;
    // The constant block +8..+19 that every point record carries; it is how a point record is
    // told apart from the other records, which carry no type tag.
    static constexpr std::size_t ConstantFloat = 8;   // bits 0x404930BB
    static constexpr std::size_t ConstantByte = 12;   // 0
    static constexpr std::size_t ConstantFill = 13;   // 0xCC
    static constexpr std::size_t ConstantWord = 14;   // 100
    static constexpr std::size_t ConstantZero = 16;   // uint16 0
    static constexpr std::size_t ConstantFill2 = 18;  // 0xCC 0xCC
    static constexpr std::size_t ConstantsEnd = 20;
    static constexpr std::size_t Lines = 20;
    static constexpr std::size_t LineCount = 4;
    static constexpr std::size_t Size = 52;

    static constexpr std::uint32_t ConstantFloatBits = 0x404930BB;
    static constexpr std::uint16_t ConstantWordValue = 100;
};

struct AdPointsHeader {
    static constexpr std::size_t Count = 0;    // uint16 additional-point count
    static constexpr std::size_t Reserved = 2; // uint16, 0
    static constexpr std::size_t Size = 4;
};

struct AdPointRecord {
    static constexpr std::size_t X = 0;
    static constexpr std::size_t Y = 4;
    static constexpr std::size_t Z = 8;
    static constexpr std::size_t SpeedFactor = 12;
    static constexpr std::size_t RealFirst = 16;    // MainRef, as typed
    static constexpr std::size_t RealSecond = 18;   // AdRef
    static constexpr std::size_t GeneralFirst = 20; // MainRef
    static constexpr std::size_t GeneralSecond = 22;// MainRef
    static constexpr std::size_t Size = 24;
};

// The values the layout fixes, whatever record they stand in.
inline constexpr std::int32_t NetworkFormat = 2;        // the network header's format value
inline constexpr std::uint8_t FillByte = 0xCC;          // every fill byte
inline constexpr std::uint16_t NoPoint = 0xFFFF;        // a point reference to no point
inline constexpr std::uint16_t AdditionalPointBase = 0x8000; // added to an additional point's number where a field may name either kind

using K = FieldKind;

inline constexpr std::array NetworkHeaderFields{
    Field{"format", NetworkHeader::Format, 4, K::Int32},
    Field{"intersectionCount", NetworkHeader::Count, 2, K::UInt16},
    Field{"reserved", NetworkHeader::Reserved, 2, K::Constant},
};

inline constexpr std::array CrossHeaderFields{
    Field{"x", CrossHeader::X, 4, K::Float32},
    Field{"y", CrossHeader::Y, 4, K::Float32},
    Field{"z", CrossHeader::Z, 4, K::Float32},
    Field{"trafficLight", CrossHeader::TrafficLight, 1, K::UInt8},
    Field{"fill", CrossHeader::Fill, CrossHeader::FillWidth, K::Fill},
    Field{"speedFactor", CrossHeader::SpeedFactor, 4, K::Float32},
    Field{"additionalPoint1", CrossHeader::AdditionalPoints + 0, 2, K::AdRef},
    Field{"additionalPoint2", CrossHeader::AdditionalPoints + 2, 2, K::AdRef},
    Field{"additionalPoint3", CrossHeader::AdditionalPoints + 4, 2, K::AdRef},
    Field{"additionalPoint4", CrossHeader::AdditionalPoints + 6, 2, K::AdRef},
};

inline constexpr std::array LineEntryFields{
    Field{"constant", LineEntry::Constant, 2, K::Constant},
    Field{"state", LineEntry::State, 1, K::UInt8},
    Field{"fill", LineEntry::Fill, 1, K::Fill},
    Field{"distance", LineEntry::Distance, 4, K::Float32},
};

inline constexpr std::array PointInteractionFields{
    Field{"linkedPoint", PointInteraction::LinkedPoint, 2, K::MainRef},
    Field{"fill", PointInteraction::Fill, PointInteraction::FillWidth, K::Fill},
    Field{"distance", PointInteraction::Distance, 4, K::Float32},
    Field{"constantFloat", PointInteraction::ConstantFloat, 4, K::Constant},
    Field{"constantByte", PointInteraction::ConstantByte, 1, K::Constant},
    Field{"constantFill", PointInteraction::ConstantFill, 1, K::Fill},
    Field{"constantWord", PointInteraction::ConstantWord, 2, K::Constant},
    Field{"constantZero", PointInteraction::ConstantZero, 2, K::Constant},
    Field{"constantFill2", PointInteraction::ConstantFill2, 2, K::Fill},
    Field{"lines", PointInteraction::Lines, PointInteraction::LineCount * LineEntry::Size, K::LineEntries},
};

inline constexpr std::array AdPointsHeaderFields{
    Field{"additionalPointCount", AdPointsHeader::Count, 2, K::UInt16},
    Field{"reserved", AdPointsHeader::Reserved, 2, K::Constant},
};

inline constexpr std::array AdPointRecordFields{
    Field{"x", AdPointRecord::X, 4, K::Float32},
    Field{"y", AdPointRecord::Y, 4, K::Float32},
    Field{"z", AdPointRecord::Z, 4, K::Float32},
    Field{"speedFactor", AdPointRecord::SpeedFactor, 4, K::Float32},
    Field{"realFirst", AdPointRecord::RealFirst, 2, K::MainRef},
    Field{"realSecond", AdPointRecord::RealSecond, 2, K::AdRef},
    Field{"generalFirst", AdPointRecord::GeneralFirst, 2, K::MainRef},
    Field{"generalSecond", AdPointRecord::GeneralSecond, 2, K::MainRef},
};

// True when the fields follow each other without gap or overlap and end at the record's size.
template <std::size_t N>
constexpr bool tiles(const std::array<Field, N>& fields, std::size_t size)
{
    std::size_t next = 0;
    for (const Field& f : fields) {
        if (f.offset != next || f.width == 0)
            return false;
        next += f.width;
    }
    return next == size;
}

static_assert(tiles(NetworkHeaderFields, NetworkHeader::Size));
static_assert(tiles(CrossHeaderFields, CrossHeader::Size));
static_assert(tiles(LineEntryFields, LineEntry::Size));
static_assert(tiles(PointInteractionFields, PointInteraction::Size));
static_assert(tiles(AdPointsHeaderFields, AdPointsHeader::Size));
static_assert(tiles(AdPointRecordFields, AdPointRecord::Size));
static_assert(PointInteraction::ConstantsEnd == PointInteraction::Lines);

} // namespace netfile::layout
