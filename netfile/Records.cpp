/*
 * Chooses the buffer slot a record is built in and stores the fields of the two file headers in
 * little-endian order. Numbers outside a buffer share its one scratch record, so the caller gets a
 * writable reference for any number. The header encoders that take a typed count narrow it and
 * pass it on to those that take every field.
 */
#include "Records.h"

#include "LittleEndian.h"

namespace netfile {

namespace {

static_assert(NetworkHeaderSize == 8 && CrossHeaderSize == 28 && PointInteractionSize == 52
              && AdPointsHeaderSize == 4 && AdPointRecordSize == 24);

// Wraps modulo 65536 instead of clamping: 65537 becomes 1 and -1 becomes 65535.
std::uint16_t low16(std::int32_t value) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)); }

template <typename Slot>
Slot& slotOrScratch(std::span<Slot> slots, int n, Slot& scratch)
{
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (n < 0 || static_cast<std::size_t>(n) >= slots.size())
        return scratch;
    return slots[static_cast<std::size_t>(n)];
}

} // namespace

CrossHeader& RecordBuffers::crossSlot(int n) { return slotOrScratch<CrossHeader>(crossHeaders, n, crossScratch); }

PointInteraction& RecordBuffers::interactionSlot(int p)
{
    // Only the first four elements count as slots, so 4 or -1 both give the fifth element, which
    // serves as the scratch record.
    return slotOrScratch<PointInteraction>(std::span(interactions).first<InteractionSlots>(), p,
                                           interactions[InteractionSlots]);
}

AdPointRecord& RecordBuffers::adPointSlot(int n) { return slotOrScratch<AdPointRecord>(adPoints, n, adPointScratch); }

void encodeNetworkHeader(NetworkHeader& slot, std::int32_t count)
{
    encodeNetworkHeader(slot, layout::NetworkFormat, low16(count), 0);
}

void encodeAdPointsHeader(AdPointsHeader& slot, std::int32_t count)
{
    encodeAdPointsHeader(slot, low16(count), 0);
}

void encodeNetworkHeader(NetworkHeader& slot, std::int32_t format, std::uint16_t count, std::uint16_t reserved)
{
    using L = layout::NetworkHeader;
    const std::span record(slot);
    le::storeU32<L::Format>(record, static_cast<std::uint32_t>(format));
    le::storeU16<L::Count>(record, count);
    le::storeU16<L::Reserved>(record, reserved);
}

void encodeAdPointsHeader(AdPointsHeader& slot, std::uint16_t count, std::uint16_t reserved)
{
    using L = layout::AdPointsHeader;
    const std::span record(slot);
    le::storeU16<L::Count>(record, count);
    le::storeU16<L::Reserved>(record, reserved);
}

} // namespace netfile
