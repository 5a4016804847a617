// Runs the distance fix (zarn fix --distances, the editor's Fix of a distance warning) over
// network files: the input is the file. The seeds in fuzz/seeds/distances are small street grids
// from the tests' byte builder (`write-network --grid 4 2`), the one clean, the other with
// intersection 0's first distance (offset 40) typed 500 for 50, so that mutations mostly keep the
// structure and move positions and distances about. On a file whose structure the reader finds intact, beyond
// crashes it checks the fix's invariant:
//  - the edit, applied and reverted, gives the file back;
//  - it sets the distance of each point record a fixed finding names to that finding's mend, and
//    changes no other byte: the same size, the same records where they were;
//  - afterwards the checks find no distance left that the fix would mend.
#include "netfile/Consistency.h"
#include "netfile/Edit.h"
#include "netfile/Layout.h"
#include "netfile/NetworkReader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "distance fix invariant broken: %s\n", what.c_str());
    std::abort();
}

bool sameRecords(const std::vector<netfile::RecordEntry>& a, const std::vector<netfile::RecordEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const netfile::RecordEntry& x, const netfile::RecordEntry& y) {
        return x.offset == y.offset && x.size == y.size && x.number == y.number && x.kind == y.kind && x.point == y.point;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> file(data, data + size);
    netfile::NetworkReader reader;
    reader.feed(file);
    if (reader.summary().structureBroken)
        return 0;
    const netfile::DistanceFixes fixes = netfile::fixAllDistances(file, reader);
    if (fixes.fixed.empty() != fixes.edit.empty())
        fail("the findings fixed and the edit disagree");

    std::vector<std::uint8_t> after = file;
    netfile::applyEdit(after, fixes.edit);
    std::vector<std::uint8_t> back = after;
    netfile::revertEdit(back, fixes.edit);
    if (back != file)
        fail("the edit reverted does not give the file back");
    if (after.size() != file.size())
        fail("the file changed size");

    // The bytes the fix may change, each with what it sets there.
    std::vector<bool> mended(file.size(), false);
    std::vector<std::uint8_t> expected = file;
    for (const netfile::Finding& f : fixes.fixed) {
        const auto fix = netfile::distanceFix(f);
        if (!fix)
            fail("a finding fixed that the distance fix does not mend");
        if (f.record >= reader.records().size() || reader.records()[f.record].kind != netfile::RecordKind::PointInteraction)
            fail("a fixed finding names no point record");
        const std::size_t at = reader.records()[f.record].offset + netfile::layout::PointInteraction::Distance;
        const auto bits = std::bit_cast<std::uint32_t>(*fix);
        for (std::size_t k = 0; k < 4; ++k) {
            mended[at + k] = true;
            expected[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (after[i] == file[i])
            continue;
        if (!mended[i])
            fail("byte " + std::to_string(i) + " changed outside the distances fixed");
    }
    if (after != expected)
        fail("a distance fixed is not set to the straight line");

    netfile::NetworkReader again;
    again.feed(after);
    if (!sameRecords(reader.records(), again.records()))
        fail("the records are not where they were");
    for (const netfile::Finding& f : netfile::checkConsistency(after, again).findings)
        if (netfile::distanceFix(f))
            fail("a distance the fix would mend is left: at offset " + std::to_string(f.offset));
    if (!netfile::fixAllDistances(after, again).edit.empty())
        fail("a second fix finds more to do");
    return 0;
}
