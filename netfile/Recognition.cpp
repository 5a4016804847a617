/*
 * Classifies raw bytes by comparing them with the fixed bytes of each record kind. Whole records
 * go through recognise, which tries the exact signatures first and then tolerates some damage in a
 * point record; other functions judge a cut-off tail, a possible additional point, or search for a
 * point's constants. The comparisons with a point record share one designed empty point, built on
 * first use and never changed.
 */
#include "Recognition.h"

#include "Decode.h"
#include "Layout.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace netfile {

namespace {

using PI = layout::PointInteraction;

// A point record where most of the constant block is as designed is that record with a few
// constants damaged, not the start of something else.
constexpr std::size_t DamagedPointMatches = 8;

const PointInteraction& designedPoint()
{
    static const PointInteraction point = emptyPointRecord();
    return point;
}

} // namespace

std::size_t pointConstantsAsDesigned(std::span<const std::uint8_t> record)
{
    const PointInteraction& designed = designedPoint();
    std::size_t same = 0;
    // A short record is compared only as far as it goes, so the result runs from 0 to 12.
    for (std::size_t i = PI::ConstantFloat; i < PI::ConstantsEnd && i < record.size(); ++i)
        same += record[i] == designed[i];
    return same;
}

Recognised recognise(std::span<const std::uint8_t> bytes)
{
    // Asked before the size test below, because bytes too few for a point record may still hold a
    // cross header.
    if (bytes.size() >= layout::CrossHeader::Size && looksLikeCrossHeader(bytes))
        return Recognised::Cross;
    if (bytes.size() < PI::Size)
        return Recognised::Other;
    if (looksLikePointInteraction(bytes))
        return Recognised::Point;
    // Reached only when the exact signature failed: 8 of the 12 constant bytes suffice, so up to
    // four may be damaged.
    if (pointConstantsAsDesigned(bytes) >= DamagedPointMatches)
        return Recognised::DamagedPoint;
    return Recognised::Other;
}

bool startsLikeRecordCutShort(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return false;
    if (bytes.size() < layout::CrossHeader::Size && looksLikeCrossHeader(bytes))
        return true;
    if (bytes.size() >= PI::Size)
        return false;
    // A point record's fixed bytes, as far as they go.
    const PointInteraction& designed = designedPoint();
    for (std::size_t i = 0; i < bytes.size() && i < PI::ConstantsEnd; ++i) {
        // The link and the other bytes that vary between points are skipped, as they prove
        // nothing.
        const bool fixedByte = (i >= PI::Fill && i < PI::Fill + PI::FillWidth) || i >= PI::ConstantFloat;
        if (fixedByte && bytes[i] != designed[i])
            return false;
    }
    // A tail ending at or before the fill has too little to match and is not taken for a point.
    return bytes.size() > PI::Fill + PI::FillWidth;
}

bool isEmptyPoint(std::span<const std::uint8_t> record)
{
    return le::u16At(record, PI::LinkedPoint) == layout::NoPoint;
}

bool couldBeAdPointsHeader(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= layout::AdPointsHeader::Size && le::u16At(bytes, layout::AdPointsHeader::Reserved) == 0;
}

bool looksLikeAdPoint(std::span<const std::uint8_t> bytes, std::uint64_t adPoints)
{
    using L = layout::AdPointRecord;
    if (bytes.size() < L::Size)
        return false;
    const std::uint16_t real = le::u16At(bytes, L::RealSecond);
    // Wraps in 16 bits: 0x8003 becomes 3, but 5 becomes 32773. With 100 additional points the
    // limit is 32768, so 5 is refused; with 40000 it passes.
    const auto number = static_cast<std::uint16_t>(real - layout::AdditionalPointBase);
    if (real != layout::NoPoint && number >= std::max<std::uint64_t>(adPoints, layout::AdditionalPointBase))
        return false;
    for (const std::size_t field : {L::X, L::Y, L::Z, L::SpeedFactor}) {
        const float v = std::abs(std::bit_cast<float>(le::loadAt(bytes, field, 4)));
        // Written as a negated acceptance so that NaN, which fails every comparison, is refused.
        if (!(v == 0.0f || (v >= 1e-6f && v <= 1e6f)))
            return false;
    }
    return true;
}

std::size_t findPointConstants(std::span<const std::uint8_t> bytes)
{
    // The searcher keeps iterators into the designed point, which stay valid because that is a
    // static too.
    static const std::boyer_moore_horspool_searcher constants(designedPoint().begin() + PI::ConstantFloat,
                                                              designedPoint().begin() + PI::ConstantsEnd);
    // This is where the constants begin, not the record: constants found at 108 belong to a record
    // starting at 100.
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), constants) - bytes.begin());
}

} // namespace netfile
