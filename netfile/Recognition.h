#pragma once

#include "Layout.h"
#include "LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Telling records apart by their bytes. Records carry no type tag, but each kind has bytes of
// its own: a point record its constants at +8..+19, a cross header its traffic-light byte and
// three fill bytes, the additional-points header its reserved word; and their sizes differ. The
// reader, the explanation of a wrong file and the repairs all ask here.
namespace netfile {

enum class Recognised : std::uint8_t {
    Cross,        // a cross header
    Point,        // a point record
    DamagedPoint, // a point record, most of its constants as designed, some damaged
    Other,
};

// The signatures alone, from as few bytes as they need (20 and 16): a point record's constant
// block, a cross header's traffic-light byte and fill. False when fewer bytes are there. Asked
// of every record a file holds: inline.
inline bool looksLikePointInteraction(std::span<const std::uint8_t> bytes)
{
    using L = layout::PointInteraction;
    if (bytes.size() < L::ConstantsEnd)
        return false;
    const auto b = bytes.first<L::ConstantsEnd>();
    return le::loadU32<L::ConstantFloat>(b) == L::ConstantFloatBits && le::loadU8<L::ConstantByte>(b) == 0
        && le::loadU8<L::ConstantFill>(b) == layout::FillByte && le::loadU16<L::ConstantWord>(b) == L::ConstantWordValue
        && le::loadU16<L::ConstantZero>(b) == 0 && le::loadU8<L::ConstantFill2>(b) == layout::FillByte
        && le::loadU8<L::ConstantFill2 + 1>(b) == layout::FillByte;
}

inline bool looksLikeCrossHeader(std::span<const std::uint8_t> bytes)
{
    using L = layout::CrossHeader;
    constexpr std::size_t Needed = L::Fill + L::FillWidth;
    if (bytes.size() < Needed)
        return false;
    const auto b = bytes.first<Needed>();
    const std::uint8_t light = le::loadU8<L::TrafficLight>(b);
    return (light == 0 || light == 1) && le::loadU8<L::Fill>(b) == layout::FillByte && le::loadU8<L::Fill + 1>(b) == layout::FillByte
        && le::loadU8<L::Fill + 2>(b) == layout::FillByte;
}

// What a whole record at the front of bytes is (Other when fewer bytes than the record are there).
Recognised recognise(std::span<const std::uint8_t> bytes);

// Of a point record's constant bytes +8..+19, how many are as designed.
std::size_t pointConstantsAsDesigned(std::span<const std::uint8_t> record);

// The bytes at the end of a file start like a cross header or a point record cut short.
bool startsLikeRecordCutShort(std::span<const std::uint8_t> bytes);

// A point record of an empty point (linked to no point).
bool isEmptyPoint(std::span<const std::uint8_t> record);

// An additional-points header could stand at the front of bytes: four bytes whose reserved word
// is 0. (An additional point there would start with a float whose upper half is zero: a
// denormal or zero X, which no map has.)
bool couldBeAdPointsHeader(std::span<const std::uint8_t> bytes);

// An additional-point record could stand at the front of bytes, read in step, in a file of
// adPoints additional points: its second real-position field names none or an additional point
// (0x8000 and up; in a file of more than 32768, whose numbers wrap, any number below adPoints),
// and its coordinates and speed factor are numbers a map holds (0, or finite between 1e-6 and 1e6
// in size). Bytes out of step, after bytes were added or lost, and random bytes rarely are.
bool looksLikeAdPoint(std::span<const std::uint8_t> bytes, std::uint64_t adPoints);

// Where a point record's constants stand in bytes, or bytes.size() if nowhere.
std::size_t findPointConstants(std::span<const std::uint8_t> bytes);

} // namespace netfile
