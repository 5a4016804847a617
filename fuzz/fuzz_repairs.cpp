// Runs the full repair over files made as the wizard makes them, wrong presses included, and then
// damaged at the byte level. The bytes choose, one press at a time, which record button is
// pressed and with what values (a few values each, so that repeats and empty points come often;
// the network header only first, as the wizard has it); then up to four faults: bytes added,
// bytes lost in the middle, a byte changed, the end cut off, junk appended, a count changed.
// Beyond crashes it checks the repairs' invariant (KeptRecords.h): no whole record unique in the
// input lost or out of order; a result called clean (nothing offered, no error left: what makes
// `zarn fix` exit 0) made of the input's records and what a repair inserts, never of shifted or
// junk bytes; and a second full repair finds nothing left to do.
#include "KeptRecords.h"
#include "NetBytes.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

#include <cstdio>
#include <cstdlib>

namespace {

using keptrecords::Rec;
using netfile::RecordKind;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "repair invariant broken: %s\n", what.c_str());
    std::abort();
}

Rec pressed(std::uint8_t button, std::uint8_t value)
{
    const auto v = static_cast<std::uint16_t>(value % 4);
    switch (button % 5) {
    case 0: return {RecordKind::NetworkHeader, netbytes::networkHeader(static_cast<std::uint16_t>(value % 8)).data()};
    case 1: return {RecordKind::CrossHeader, netbytes::crossHeader(float(v), 2, 0.5f, value & 4, 13.3f).data()};
    case 2:
        return {RecordKind::PointInteraction,
                (value & 4 ? netbytes::pointInteraction(netbytes::NoPoint, 0, {}) : netbytes::pointInteraction(v, 10, {{{2, 1}, {0, 2}, {1, 3}, {3, 4}}}))
                    .data()};
    case 3: return {RecordKind::AdPointsHeader, netbytes::adPointsHeader(static_cast<std::uint16_t>(value % 8)).data()};
    default: return {RecordKind::AdPointRecord, netbytes::adPoint(float(v), 1, 2, 13.3f, 0, netbytes::ad(v), 0, 1).data()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte: how many presses (the rest, four bytes a fault, damages the file).
    const std::size_t presses = data[0];
    std::size_t at = 1;
    keptrecords::Recs records;
    while (at + 1 < size && records.size() < presses) {
        Rec r = pressed(data[at], data[at + 1]);
        at += 2;
        // The start window's "Next>" comes first, always (the wizard reaches the other windows
        // only through it, and returns to it after "Finish", which empties the work file): later
        // it is pressed twice at most.
        if (records.empty() && r.kind != RecordKind::NetworkHeader)
            records.push_back(pressed(0, data[at - 1]));
        if (r.kind == RecordKind::NetworkHeader && !records.empty()) {
            if (records.back().kind != RecordKind::NetworkHeader)
                continue;
            r = records.back();
        }
        records.push_back(std::move(r));
    }
    keptrecords::Input input(std::move(records));
    for (int faults = 0; faults < 4 && at + 3 < size; ++faults, at += 4) {
        const std::uint64_t length = input.size();
        const std::uint64_t where = length == 0 ? 0 : (std::uint64_t(data[at + 1]) | std::uint64_t(data[at + 2]) << 8) % (length + 1);
        const std::uint8_t value = data[at + 3];
        switch (data[at] % 6) {
        case 0: input.insertBytes(where, std::vector<std::uint8_t>(1 + value % 30, value)); break;
        case 1: input.eraseBytes(std::min(where, length), std::min(length, where + 1 + value % 60)); break;
        case 2:
            if (where < length)
                input.changeByte(where, value);
            break;
        case 3: input.eraseBytes(length - std::min<std::uint64_t>(length, 1 + where % 400), length); break;
        case 4: input.insertBytes(length, std::vector<std::uint8_t>(value % 3 == 0 ? 24 : 1 + value % 40, std::uint8_t(where))); break;
        default: // a count typed wrong, in place
            if (!input.pieces.empty() && input.kept[0] && input.pieces[0].bytes.size() == 8) {
                input.pieces[0].bytes[4] = value;
                input.pieces[0].bytes[5] = std::uint8_t(where);
            }
        }
    }

    const std::vector<std::uint8_t> bytes = input.bytes();
    const netfile::RepairRun run = netfile::repairAll(bytes);
    if (const std::string lost = keptrecords::lostRecord(input.pieces, input.kept, run.bytes); !lost.empty())
        fail(lost);
    netfile::NetworkReader after;
    after.feed(run.bytes);
    if (run.offered.empty() && after.summary().errors == 0 && run.bytes != bytes)
        if (const std::string madeUp = keptrecords::madeUpRecord(input.pieces, run.bytes, [&](std::uint64_t o) { return run.inputOffset(o); }); !madeUp.empty())
            fail(madeUp);
    if (!netfile::repairAll(run.bytes).applied.empty())
        fail("a full repair leaves something to repair");
    return 0;
}
