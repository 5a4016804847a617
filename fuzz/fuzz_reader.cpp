// Feeds arbitrary bytes to the network-file reader. Beyond crashes it checks that
//  - the records cover the bytes exactly, in order, without gap or overlap;
//  - feeding the same bytes in pieces gives the same records, findings and summary;
//  - a file the JSON can describe comes back byte for byte from dump --json and pack.
#include "NetworkJson.h"
#include "OutputBuffer.h"
#include "PackJson.h"

#include "netfile/NetworkReader.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "reader property broken: %s\n", what);
    std::abort();
}

bool same(const netfile::NetworkReader& a, const netfile::NetworkReader& b)
{
    if (a.records().size() != b.records().size() || a.findings().size() != b.findings().size())
        return false;
    for (std::size_t i = 0; i < a.records().size(); ++i) {
        const auto& x = a.records()[i];
        const auto& y = b.records()[i];
        if (x.offset != y.offset || x.size != y.size || x.kind != y.kind || x.number != y.number || x.point != y.point)
            return false;
    }
    for (std::size_t i = 0; i < a.findings().size(); ++i)
        if (a.findings()[i].offset != b.findings()[i].offset || netfile::describeFinding(a.findings()[i]) != netfile::describeFinding(b.findings()[i]))
            return false;
    return a.summary().complete == b.summary().complete && a.summary().missingRecords == b.summary().missingRecords
        && a.summary().errors == b.summary().errors && a.summary().warnings == b.summary().warnings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    netfile::NetworkReader whole;
    whole.feed(bytes);

    std::uint64_t next = 0;
    for (const auto& r : whole.records()) {
        if (r.offset != next)
            fail("records leave a gap or overlap");
        next += r.size;
    }
    if (next != size)
        fail("records do not end where the bytes end");

    // Pieces whose length the first byte chooses, so the fuzzer explores the boundaries.
    const std::size_t piece = size ? std::size_t(data[0] % 61) + 1 : 1;
    netfile::NetworkReader pieces;
    for (std::size_t at = 0; at < size; at += piece)
        pieces.feed(bytes.subspan(at, std::min(piece, size - at)));
    if (!same(whole, pieces))
        fail("feeding in pieces gives another result");

    if (!zarn::whyNotJson(whole, bytes)) {
        zarn::OutputBuffer json;
        zarn::writeJson(json, whole, bytes);
        const std::vector<std::uint8_t> packed = zarn::packJson(json.text());
        if (packed.size() != size || !std::equal(packed.begin(), packed.end(), data))
            fail("dump --json then pack gives other bytes");
    }
    return 0;
}
