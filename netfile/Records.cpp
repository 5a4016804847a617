#include "Records.h"

#include "Float32.h"
#include "LittleEndian.h"

#include <stdexcept>

namespace netfile {

namespace {

constexpr std::uint32_t NetworkFormat = 2;
constexpr std::uint32_t InteractionConstantBits = 0x404930BB;
constexpr std::uint16_t InteractionConstantWord = 100;
constexpr std::size_t LineEntriesOffset = 20;
constexpr std::size_t LineCount = 4;

static_assert(NetworkHeaderSize == 8 && CrossHeaderSize == 28 && PointInteractionSize == 52
              && AdPointsHeaderSize == 4 && AdPointRecordSize == 24);
static_assert(LineEntriesOffset + LineCount * LineEntrySize == PointInteractionSize);

using LineEntry = std::span<std::uint8_t, LineEntrySize>;

// k counts from 1, as the window numbers the lines and points.
std::size_t checkedIndex(int k, std::size_t count, const char* what)
{
    if (k < 1 || static_cast<std::size_t>(k) > count)
        throw std::out_of_range(what);
    return static_cast<std::size_t>(k - 1);
}

LineEntry lineEntry(PointInteraction& slot, int k)
{
    const std::size_t index = checkedIndex(k, LineCount, "line number must be 1..4");
    return LineEntry(slot.data() + LineEntriesOffset + index * LineEntrySize, LineEntrySize);
}

std::uint16_t low16(std::int32_t value) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)); }

template <typename Slot>
Slot& slotOrScratch(std::span<Slot> slots, int n, Slot& scratch)
{
    if (n < 0 || static_cast<std::size_t>(n) >= slots.size())
        return scratch;
    return slots[static_cast<std::size_t>(n)];
}

} // namespace

CrossHeader& RecordBuffers::crossSlot(int n) { return slotOrScratch<CrossHeader>(crossHeaders, n, crossScratch); }

PointInteraction& RecordBuffers::interactionSlot(int p)
{
    return slotOrScratch<PointInteraction>(std::span(interactions).first<InteractionSlots>(), p,
                                           interactions[InteractionSlots]);
}

AdPointRecord& RecordBuffers::adPointSlot(int n) { return slotOrScratch<AdPointRecord>(adPoints, n, adPointScratch); }

void encodeNetworkHeader(NetworkHeader& slot, std::int32_t count)
{
    const std::span record(slot);
    le::storeU32<0>(record, NetworkFormat);
    le::storeU16<4>(record, low16(count));
    le::storeU16<6>(record, 0);
}

void encodeAdPointsHeader(AdPointsHeader& slot, std::int32_t count)
{
    const std::span record(slot);
    le::storeU16<0>(record, low16(count));
    le::storeU16<2>(record, 0);
}

// Each float setter converts before it stores, so an overflow leaves the field as it was.

void CrossHeaderEncoder::setX(Extended v) { le::storeU32<0>(std::span(slot_), detail::toFloat32Bits(v)); }
void CrossHeaderEncoder::setY(Extended v) { le::storeU32<4>(std::span(slot_), detail::toFloat32Bits(v)); }
void CrossHeaderEncoder::setZ(Extended v) { le::storeU32<8>(std::span(slot_), detail::toFloat32Bits(v)); }

void CrossHeaderEncoder::setTrafficLight(bool on)
{
    const std::span record(slot_);
    le::storeU8<12>(record, on ? 1 : 0);
    le::storeFill<13, 3>(record, FILL_BYTE);
}

void CrossHeaderEncoder::setSpeedFactor(Extended v) { le::storeU32<16>(std::span(slot_), detail::toFloat32Bits(v)); }

void CrossHeaderEncoder::setAdditionalPoint(int k, std::optional<std::int32_t> number)
{
    const std::size_t index = checkedIndex(k, 4, "additional point must be 1..4");
    const PointRef ref = number ? additionalPointRef(*number) : NoPoint;
    const std::span record(slot_);
    switch (index) {
    case 0: le::storeU16<20>(record, ref); break;
    case 1: le::storeU16<22>(record, ref); break;
    case 2: le::storeU16<24>(record, ref); break;
    default: le::storeU16<26>(record, ref); break;
    }
}

void PointInteractionEncoder::setLinkedPoint(std::int32_t number)
{
    const std::span record(slot_);
    le::storeU16<0>(record, mainPointRef(number));
    le::storeFill<2, 2>(record, FILL_BYTE);
}

void PointInteractionEncoder::setDistance(Extended v) { le::storeU32<4>(std::span(slot_), detail::toFloat32Bits(v)); }

void PointInteractionEncoder::setConstants()
{
    const std::span record(slot_);
    le::storeU32<8>(record, InteractionConstantBits);
    le::storeU8<12>(record, 0);
    le::storeFill<13, 1>(record, FILL_BYTE);
    le::storeU16<14>(record, InteractionConstantWord);
    le::storeU16<16>(record, 0);
    le::storeFill<18, 2>(record, FILL_BYTE);
}

void PointInteractionEncoder::setLineState(int k, std::optional<LineState> state)
{
    const LineEntry line = lineEntry(slot_, k);
    le::storeU16<0>(line, 0);
    // With no valid state chosen the state and its fill keep what the slot last held.
    if (state && static_cast<std::uint8_t>(*state) <= static_cast<std::uint8_t>(LineState::Parking)) {
        le::storeU8<2>(line, static_cast<std::uint8_t>(*state));
        le::storeFill<3, 1>(line, FILL_BYTE);
    }
}

void PointInteractionEncoder::setLineDistance(int k, Extended v)
{
    const std::uint32_t bits = detail::toFloat32Bits(v);
    le::storeU32<4>(lineEntry(slot_, k), bits);
}

void AdPointRecordEncoder::setX(Extended v) { le::storeU32<0>(std::span(slot_), detail::toFloat32Bits(v)); }
void AdPointRecordEncoder::setY(Extended v) { le::storeU32<4>(std::span(slot_), detail::toFloat32Bits(v)); }
void AdPointRecordEncoder::setZ(Extended v) { le::storeU32<8>(std::span(slot_), detail::toFloat32Bits(v)); }
void AdPointRecordEncoder::setSpeedFactor(Extended v) { le::storeU32<12>(std::span(slot_), detail::toFloat32Bits(v)); }
void AdPointRecordEncoder::setRealFirst(std::int32_t number) { le::storeU16<16>(std::span(slot_), mainPointRef(number)); }
void AdPointRecordEncoder::setRealSecond(std::int32_t number) { le::storeU16<18>(std::span(slot_), additionalPointRef(number)); }
void AdPointRecordEncoder::setGeneralFirst(std::int32_t number) { le::storeU16<20>(std::span(slot_), mainPointRef(number)); }
void AdPointRecordEncoder::setGeneralSecond(std::int32_t number) { le::storeU16<22>(std::span(slot_), mainPointRef(number)); }

} // namespace netfile
