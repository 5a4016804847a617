#pragma once

// What the reader's parts share: the records' sizes, the signatures' lengths, and how a finding
// is begun. Internal to NetworkReader*.cpp.

#include "Finding.h"
#include "Layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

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

// Findings about one field's value, which a change of that record's bytes may change.
inline bool isValueFinding(FindingKind kind) { return infoOf(kind).valueFinding; }

} // namespace netfile::readerparts
