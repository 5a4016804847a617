#pragma once

// What the reader's parts share: the records' sizes, the signatures' lengths, and how a finding
// is begun. Internal to NetworkReader*.cpp.

#include "Decode.h"
#include "Finding.h"
#include "Layout.h"
#include "LittleEndian.h"
#include "Records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace netfile::readerparts {

constexpr std::size_t PointSize = layout::PointInteraction::Size;
constexpr std::size_t CrossSize = layout::CrossHeader::Size;
constexpr std::size_t AdHeaderSize = layout::AdPointsHeader::Size;
constexpr std::size_t AdPointSize = layout::AdPointRecord::Size;
constexpr std::size_t HeaderSize = layout::NetworkHeader::Size;
constexpr std::size_t PointsPerCross = layout::PointInteraction::LineCount; // four points, four lines

// Bytes needed to tell a cross header from a point record from anything else.
constexpr std::size_t CrossSignatureEnd = layout::CrossHeader::Fill + layout::CrossHeader::FillWidth;
constexpr std::size_t PointSignatureEnd = layout::PointInteraction::ConstantsEnd;
static_assert(CrossSignatureEnd <= PointSignatureEnd);

// Records between two checkpoints of the reader's state: a re-read after a change reads at
// most this many records before the change, and the checkpoints of a full-size file take a few
// kilobytes.
constexpr std::size_t CheckpointEvery = 4096;

inline std::uint32_t clamp32(std::uint64_t v)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, std::numeric_limits<std::uint32_t>::max()));
}

inline Finding finding(FindingKind kind, std::uint64_t offset)
{
    Finding f;
    f.kind = kind;
    f.severity = severityOf(kind);
    f.offset = offset;
    return f;
}

// A float field's bits hold a number: NaN and the infinities have every exponent bit set.
template <std::size_t Offset, std::size_t N>
bool finiteAt(std::span<const std::uint8_t, N> b)
{
    constexpr std::uint32_t Exponent = 0x7F800000;
    return (le::loadU32<Offset>(b) & Exponent) != Exponent;
}

template <typename Layout, std::size_t N>
bool positionFinite(std::span<const std::uint8_t, N> b)
{
    return finiteAt<Layout::X>(b) && finiteAt<Layout::Y>(b) && finiteAt<Layout::Z>(b) && finiteAt<Layout::SpeedFactor>(b);
}

template <std::size_t K>
bool lineClean(std::span<const std::uint8_t, PointSize> b)
{
    using L = layout::LineEntry;
    constexpr std::size_t At = layout::PointInteraction::Lines + K * L::Size;
    return le::loadU16<At + L::Constant>(b) == 0 && le::loadU8<At + L::State>(b) <= static_cast<std::uint8_t>(LineState::Parking)
        && finiteAt<At + L::Distance>(b);
}

// Whether checkRecord finds nothing in a record's values: what nearly every record of a file
// is, told from its bytes at a few instructions a field, without a finding built for each.
inline bool crossValuesClean(std::span<const std::uint8_t, CrossSize> b)
{
    return positionFinite<layout::CrossHeader>(b);
}

inline bool pointValuesClean(std::span<const std::uint8_t, PointSize> b, std::uint16_t intersectionCount)
{
    using L = layout::PointInteraction;
    static_assert(L::LineCount == 4);
    const std::uint16_t linked = le::loadU16<L::LinkedPoint>(b);
    return (linked == layout::NoPoint || linked < intersectionCount) && finiteAt<L::Distance>(b) && lineClean<0>(b)
        && lineClean<1>(b) && lineClean<2>(b) && lineClean<3>(b);
}

// An additional point the header counts (number below count).
inline bool adPointValuesClean(std::span<const std::uint8_t, AdPointSize> b, std::uint16_t count)
{
    using L = layout::AdPointRecord;
    const std::uint16_t second = le::loadU16<L::RealSecond>(b);
    return positionFinite<L>(b) && (second == layout::NoPoint || additionalPointNumber(second) < count);
}

// Findings about one field's value, which a change of that record's bytes may change.
inline bool isValueFinding(FindingKind kind) { return infoOf(kind).valueFinding; }

} // namespace netfile::readerparts
