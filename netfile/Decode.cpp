/*
 * Turns the fixed-size byte blocks of a network's records into plain value structs, reading each
 * field at the offset its layout type gives. Every decoder takes a span whose length is part of
 * its type, so the caller settles the size beforehand, as with first<Size>(), and none is tested
 * here. Values are not judged: an out-of-range number or a NaN passes through for the user of the
 * struct to deal with.
 */
#include "Decode.h"

#include "LittleEndian.h"

#include <bit>

namespace netfile {

namespace {

template <std::size_t Offset, std::size_t N>
float loadF32(std::span<const std::uint8_t, N> record)
{
    // The four bytes are reinterpreted, not converted: 0x3F800000 becomes 1.0, not 1065353216.0.
    return std::bit_cast<float>(le::loadU32<Offset>(record));
}

} // namespace

NetworkHeaderValues decodeNetworkHeader(std::span<const std::uint8_t, layout::NetworkHeader::Size> b)
{
    using L = layout::NetworkHeader;
    // Filled by position, so the order must follow the struct's members; the cast makes a stored
    // 0xFFFFFFFF read as -1.
    return {static_cast<std::int32_t>(le::loadU32<L::Format>(b)), le::loadU16<L::Count>(b), le::loadU16<L::Reserved>(b)};
}

CrossHeaderValues decodeCrossHeader(std::span<const std::uint8_t, layout::CrossHeader::Size> b)
{
    using L = layout::CrossHeader;
    CrossHeaderValues v;
    v.x = loadF32<L::X>(b);
    v.y = loadF32<L::Y>(b);
    v.z = loadF32<L::Z>(b);
    v.trafficLight = le::loadU8<L::TrafficLight>(b);
    v.fill = le::loadBytes<L::Fill, L::FillWidth>(b);
    v.speedFactor = loadF32<L::SpeedFactor>(b);
    v.additionalPoints = {le::loadU16<L::AdditionalPoints + 0>(b), le::loadU16<L::AdditionalPoints + 2>(b),
                          le::loadU16<L::AdditionalPoints + 4>(b), le::loadU16<L::AdditionalPoints + 6>(b)};
    return v;
}

namespace {

template <std::size_t K>
LineEntryValues decodeLine(std::span<const std::uint8_t, layout::PointInteraction::Size> record)
{
    using L = layout::LineEntry;
    // Entry K starts K entry sizes after Lines; a K reaching past the record fails to compile.
    const auto b = record.template subspan<layout::PointInteraction::Lines + K * L::Size, L::Size>();
    return {le::loadU16<L::Constant>(b), le::loadU8<L::State>(b), le::loadU8<L::Fill>(b), loadF32<L::Distance>(b)};
}

} // namespace

PointInteractionValues decodePointInteraction(std::span<const std::uint8_t, layout::PointInteraction::Size> b)
{
    using L = layout::PointInteraction;
    PointInteractionValues v;
    v.linkedPoint = le::loadU16<L::LinkedPoint>(b);
    v.fill = le::loadBytes<L::Fill, L::FillWidth>(b);
    v.distance = loadF32<L::Distance>(b);
    // Kept as raw bits, unlike distance, so comparing it stays exact even for a NaN pattern.
    v.constantFloatBits = le::loadU32<L::ConstantFloat>(b);
    v.constantByte = le::loadU8<L::ConstantByte>(b);
    v.constantFill = le::loadU8<L::ConstantFill>(b);
    v.constantWord = le::loadU16<L::ConstantWord>(b);
    v.constantZero = le::loadU16<L::ConstantZero>(b);
    v.constantFill2 = le::loadBytes<L::ConstantFill2, 2>(b);
    // K must be a compile-time constant, hence no loop; the assertion below stops the build if
    // LineCount changes.
    v.lines = {decodeLine<0>(b), decodeLine<1>(b), decodeLine<2>(b), decodeLine<3>(b)};
    static_assert(L::LineCount == 4);
    return v;
}

AdPointsHeaderValues decodeAdPointsHeader(std::span<const std::uint8_t, layout::AdPointsHeader::Size> b)
{
    using L = layout::AdPointsHeader;
    return {le::loadU16<L::Count>(b), le::loadU16<L::Reserved>(b)};
}

AdPointRecordValues decodeAdPointRecord(std::span<const std::uint8_t, layout::AdPointRecord::Size> b)
{
    using L = layout::AdPointRecord;
    AdPointRecordValues v;
    v.x = loadF32<L::X>(b);
    v.y = loadF32<L::Y>(b);
    v.z = loadF32<L::Z>(b);
    v.speedFactor = loadF32<L::SpeedFactor>(b);
    v.realFirst = le::loadU16<L::RealFirst>(b);
    v.realSecond = le::loadU16<L::RealSecond>(b);
    // Either general number may be layout::NoPoint, which is passed on unchanged.
    v.generalFirst = le::loadU16<L::GeneralFirst>(b);
    v.generalSecond = le::loadU16<L::GeneralSecond>(b);
    return v;
}

} // namespace netfile
