/*
 * Turns the bytes of one record into a typed value and back, so that decoding and then encoding
 * gives the same bytes. decodeRecord checks the length against recordSize before it picks a
 * decoder, and keeps anything that does not fit as raw bytes. encodeRecord dispatches on the
 * alternative held, and the matching encode overload builds the record in a zero-filled local
 * array through the setters of Records.h, then appends it. The output vector only grows, so
 * several records can be written one after another into the same one.
 */
#include "RecordValue.h"

#include "Records.h"

#include <bit>

namespace netfile {

namespace {

// The caller must have checked the length: first<N>() on a shorter span is undefined behaviour.
// decodeRecord does so before each use.
template <std::size_t N>
std::span<const std::uint8_t, N> fixed(std::span<const std::uint8_t> bytes)
{
    return bytes.first<N>();
}

// Wrapping the bits selects the Float32Bits setters, which store the pattern unchanged; the
// Extended ones would round and could throw on overflow.
Float32Bits bitsOf(float value) { return {std::bit_cast<std::uint32_t>(value)}; }

template <typename Record>
void append(const Record& record, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), record.begin(), record.end());
}

void encode(const NetworkHeaderValues& v, std::vector<std::uint8_t>& out)
{
    NetworkHeader record{};
    encodeNetworkHeader(record, v.format, v.intersectionCount, v.reserved);
    append(record, out);
}

void encode(const CrossHeaderValues& v, std::vector<std::uint8_t>& out)
{
    CrossHeader record{};
    CrossHeaderEncoder e(record);
    e.setX(bitsOf(v.x));
    e.setY(bitsOf(v.y));
    e.setZ(bitsOf(v.z));
    e.setTrafficLight(v.trafficLight, v.fill);
    e.setSpeedFactor(bitsOf(v.speedFactor));
    // The stored reference minus the offset, added back by the setter: every 16-bit value
    // comes back as it was, "none" (0xFFFF) included.
    forEachOfFour([&](auto k) { e.setAdditionalPoint<k()>(additionalPointNumber(v.additionalPoints[k() - 1])); });
    append(record, out);
}

void encode(const PointInteractionValues& v, std::vector<std::uint8_t>& out)
{
    PointInteraction record{};
    PointInteractionEncoder e(record);
    e.setLinkedPoint(v.linkedPoint);
    // Must follow setLinkedPoint, which also writes the standard fill byte over these two bytes;
    // in the other order the fill found in the file would be lost.
    e.setLinkFill(v.fill);
    e.setDistance(bitsOf(v.distance));
    e.setConstants({v.constantFloatBits, v.constantByte, v.constantFill, v.constantWord, v.constantZero, v.constantFill2});
    forEachOfFour([&](auto k) {
        const LineEntryValues& line = v.lines[k() - 1];
        e.setLineEntry<k()>(line.constant, line.state, line.fill);
        e.setLineDistance<k()>(bitsOf(line.distance));
    });
    append(record, out);
}

void encode(const AdPointsHeaderValues& v, std::vector<std::uint8_t>& out)
{
    AdPointsHeader record{};
    encodeAdPointsHeader(record, v.additionalPointCount, v.reserved);
    append(record, out);
}

void encode(const AdPointRecordValues& v, std::vector<std::uint8_t>& out)
{
    AdPointRecord record{};
    AdPointRecordEncoder e(record);
    e.setX(bitsOf(v.x));
    e.setY(bitsOf(v.y));
    e.setZ(bitsOf(v.z));
    e.setSpeedFactor(bitsOf(v.speedFactor));
    e.setRealFirst(v.realFirst);
    // Only this reference goes through additionalPointNumber, because its setter adds 0x8000
    // again: a stored 0x8005 is number 5 and is written as 0x8005. The other three setters store
    // the low 16 bits as given.
    e.setRealSecond(additionalPointNumber(v.realSecond));
    e.setGeneralFirst(v.generalFirst);
    e.setGeneralSecond(v.generalSecond);
    append(record, out);
}

void encode(const UnplacedBytes& v, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), v.bytes.begin(), v.bytes.end());
}

} // namespace

std::size_t recordSize(RecordKind kind)
{
    switch (kind) {
    case RecordKind::NetworkHeader: return NetworkHeaderSize;
    case RecordKind::CrossHeader: return CrossHeaderSize;
    case RecordKind::PointInteraction: return PointInteractionSize;
    case RecordKind::AdPointsHeader: return AdPointsHeaderSize;
    case RecordKind::AdPointRecord: return AdPointRecordSize;
    case RecordKind::Unplaced: break;
    }
    return 0;
}

RecordValue decodeRecord(RecordKind kind, std::span<const std::uint8_t> bytes)
{
    // The exact size is required, not just enough bytes: a longer span would otherwise lose its
    // tail when encoded again.
    if (kind == RecordKind::Unplaced || bytes.size() != recordSize(kind))
        return UnplacedBytes{{bytes.begin(), bytes.end()}};
    switch (kind) {
    case RecordKind::NetworkHeader: return decodeNetworkHeader(fixed<NetworkHeaderSize>(bytes));
    case RecordKind::CrossHeader: return decodeCrossHeader(fixed<CrossHeaderSize>(bytes));
    case RecordKind::PointInteraction: return decodePointInteraction(fixed<PointInteractionSize>(bytes));
    case RecordKind::AdPointsHeader: return decodeAdPointsHeader(fixed<AdPointsHeaderSize>(bytes));
    case RecordKind::AdPointRecord: return decodeAdPointRecord(fixed<AdPointRecordSize>(bytes));
    case RecordKind::Unplaced: break;
    }
    return UnplacedBytes{{bytes.begin(), bytes.end()}};
}

RecordKind kindOf(const RecordValue& value)
{
    // The alternatives are listed in the order of the kinds.
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(RecordKind::AdPointRecord), RecordValue>,
                                 AdPointRecordValues>);
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(RecordKind::Unplaced), RecordValue>,
                                 UnplacedBytes>);
    // The variant's index is the kind's number, so RecordKind and the alternatives of RecordValue
    // must be reordered or extended together.
    return static_cast<RecordKind>(value.index());
}

std::size_t encodedSize(const RecordValue& value)
{
    // Unplaced bytes carry their own length; recordSize would give 0 for them.
    if (const auto* unplaced = std::get_if<UnplacedBytes>(&value))
        return unplaced->bytes.size();
    return recordSize(kindOf(value));
}

void encodeRecord(const RecordValue& value, std::vector<std::uint8_t>& out)
{
    // The overload is chosen at compile time for each alternative, so a new one in RecordValue
    // needs its own encode.
    std::visit([&](const auto& v) { encode(v, out); }, value);
}

} // namespace netfile
