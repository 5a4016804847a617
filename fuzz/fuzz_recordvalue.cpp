// Decodes arbitrary bytes as records and encodes them again: every record the reader places in
// the bytes, and the bytes' front taken as each kind of record, must come back byte for byte.
#include "netfile/NetworkReader.h"
#include "netfile/RecordValue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

void roundTrip(netfile::RecordKind kind, std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out)
{
    const netfile::RecordValue value = netfile::decodeRecord(kind, bytes);
    const std::size_t before = out.size();
    netfile::encodeRecord(value, out);
    if (out.size() - before != bytes.size() || netfile::encodedSize(value) != bytes.size()
        || !std::equal(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(before))) {
        std::fprintf(stderr, "record value property broken: a %s does not come back as it was\n", netfile::recordKindName(kind));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    netfile::NetworkReader reader;
    reader.feed(bytes);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    for (const netfile::RecordEntry& r : reader.records())
        roundTrip(r.kind, bytes.subspan(r.offset, r.size), out);

    for (auto kind : {netfile::RecordKind::NetworkHeader, netfile::RecordKind::CrossHeader, netfile::RecordKind::PointInteraction,
                      netfile::RecordKind::AdPointsHeader, netfile::RecordKind::AdPointRecord}) {
        out.clear();
        roundTrip(kind, bytes.first(std::min(size, netfile::recordSize(kind))), out);
    }
    return 0;
}
