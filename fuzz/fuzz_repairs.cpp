// Runs the full repair over files made as the wizard makes them, wrong presses included: the
// bytes choose, one press at a time, which record button is pressed and with what values (a few
// values each, so that repeats and empty points come often; the network header only first, as
// the wizard has it), and at the end how much of the file is cut off and what runs on after it. Beyond crashes it checks the repairs' invariant:
// every record of the input that is not an identical repeat (and not cut short) is still in the
// output, in order, and read there from bytes in step (keptrecords::lostRecord); and that a
// second full repair finds nothing left to do.
#include "KeptRecords.h"
#include "NetBytes.h"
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
    // The first two bytes: how much of the end is cut off, how many bytes run on after it.
    const std::size_t cut = data[0] % 64;
    const std::size_t runsOn = data[1] % 32;
    std::size_t at = 2;
    keptrecords::Recs records;
    while (at + 1 < size && records.size() < 200) {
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
    std::vector<std::uint8_t> bytes = keptrecords::join(records);
    std::vector<bool> kept(records.size(), true);
    if (cut > 0 && cut < bytes.size()) {
        bytes.resize(bytes.size() - cut);
        std::uint64_t end = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            end += records[i].bytes.size();
            if (end > bytes.size())
                kept[i] = false;
        }
    }
    for (std::size_t k = 0; k < runsOn && at < size; ++k)
        bytes.push_back(data[at++]);

    const netfile::RepairRun run = netfile::repairAll(bytes);
    if (run.bytes != bytes)
        if (const std::string lost = keptrecords::lostRecord(records, kept, run.bytes); !lost.empty())
            fail(lost);
    if (!netfile::repairAll(run.bytes).applied.empty())
        fail("a full repair leaves something to repair");
    return 0;
}
