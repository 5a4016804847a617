#include "Records.h"

#include "LittleEndian.h"

namespace netfile {

namespace {

constexpr std::uint32_t NetworkFormat = 2;

static_assert(NetworkHeaderSize == 8 && CrossHeaderSize == 28 && PointInteractionSize == 52
              && AdPointsHeaderSize == 4 && AdPointRecordSize == 24);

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

} // namespace netfile
