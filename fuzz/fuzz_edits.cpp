// Runs edits and repairs over arbitrary bytes. The first bytes choose a few edits, the rest is
// the file. Beyond crashes it checks that
//  - every edit, applied and reverted, gives the bytes back, and its changed range covers it;
//  - a sequence of them, undone in reverse order, gives the original file back;
//  - every available repair is such an edit too;
//  - a full repair ends, and a second one on its result finds nothing left to do.
#include "netfile/Edit.h"
#include "netfile/NetworkEdits.h"
#include "netfile/NetworkReader.h"
#include "netfile/RecordValue.h"
#include "netfile/Repairs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "edit property broken: %s\n", what);
    std::abort();
}

// True when a and b differ at most inside r. The bounds come first, so the iterators below stay
// within both vectors. With 10 bytes in a, 12 in b, from 4, old length 1 and new length 3, bytes 0
// to 3 must match, and a's last five must equal b's last five.
bool covers(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const netfile::ChangedRange& r)
{
    return r.from + r.oldLength <= a.size() && r.from + r.newLength <= b.size() && a.size() - r.oldLength == b.size() - r.newLength
        && std::equal(a.begin(), a.begin() + std::ptrdiff_t(r.from), b.begin())
        && std::equal(a.begin() + std::ptrdiff_t(r.from + r.oldLength), a.end(), b.begin() + std::ptrdiff_t(r.from + r.newLength));
}

// Leaves the edited bytes in after, for the caller to go on from; after must not be the same
// vector as before.
void check(const std::vector<std::uint8_t>& before, const netfile::Edit& edit, std::vector<std::uint8_t>& after)
{
    after = before;
    netfile::applyEdit(after, edit);
    // Tested in both directions: for the inverse the two vectors change roles.
    if (!covers(before, after, netfile::changedRange(edit)) || !covers(after, before, netfile::changedRange(edit.inverse())))
        fail("the changed range misses a change");
    std::vector<std::uint8_t> back = after;
    netfile::revertEdit(back, edit);
    if (back != before)
        fail("an edit reverted does not give the bytes back");
}

netfile::NetworkReader readOf(std::span<const std::uint8_t> bytes)
{
    netfile::NetworkReader reader;
    reader.feed(bytes);
    return reader;
}

// Turns any two bytes into an edit. Record indices are reduced to the records present, but n is
// just 0 to 7 and may name something the file lacks; the caller takes an EditError as a refusal.
netfile::Edit oneEdit(std::uint8_t op, std::uint8_t arg, const std::vector<std::uint8_t>& bytes, const netfile::NetworkReader& reader)
{
    using namespace netfile;
    const std::size_t records = reader.records().size();
    const std::uint32_t n = arg % 8;
    switch (op % 9) {
    // The top bit selects the form without an index: 0x85 passes nullopt, 0x05 passes 5.
    case 0: return addIntersection(bytes, reader, arg & 0x80 ? std::nullopt : std::optional(n));
    case 1: return deleteIntersection(bytes, reader, n);
    case 2: return addAdditionalPoint(bytes, reader, arg & 0x80 ? std::nullopt : std::optional(n));
    case 3: return deleteAdditionalPoint(bytes, reader, n);
    // Starts at an existing record, but the count of 1 to 3 may run past the last one.
    case 4: return deleteRecords(bytes, reader, records ? arg % records : 0, 1 + arg % 3);
    // One position more than there are records, so that inserting at the end is tried too.
    case 5: return insertRecord(bytes, reader, records ? arg % (records + 1) : 0, NewRecord(arg % 3));
    case 6: return moveRecord(bytes, reader, records ? arg % records : 0, arg & 1 ? 1 : -1);
    default: {
        if (records == 0)
            return {};
        const RecordEntry& e = reader.records()[arg % records];
        // Operations 7 and 8 both come here. Kinds other than the two below are written back just
        // as decoded.
        RecordValue value = decodeRecord(e.kind, std::span(bytes).subspan(e.offset, e.size));
        // Times 257 repeats the byte in both halves, 0x12 giving 0x1212; 255 gives 65535, which
        // still fits.
        if (auto* p = std::get_if<PointInteractionValues>(&value))
            p->linkedPoint = std::uint16_t(arg * 257);
        else if (auto* u = std::get_if<UnplacedBytes>(&value))
            u->bytes.resize(arg % 40);
        return replaceRecord(bytes, reader, arg % records, value);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Up to four edits: (operation, argument) pairs after a count byte.
    const std::size_t edits = size ? std::min<std::size_t>(data[0] % 5, (size - 1) / 2) : 0;
    // Seven as first byte of ten asks for 7 % 5 = 2 edits, so the head takes 5 bytes and the file
    // is the other 5.
    const std::size_t head = size ? 1 + 2 * edits : 0;
    const std::vector<std::uint8_t> original(data + head, data + size);

    std::vector<std::uint8_t> bytes = original, after;
    std::vector<netfile::Edit> done;
    for (std::size_t i = 0; i < edits; ++i) {
        // Read anew each round, since the edit before has changed the bytes.
        const netfile::NetworkReader reader = readOf(bytes);
        try {
            netfile::Edit edit = oneEdit(data[1 + 2 * i], data[2 + 2 * i], bytes, reader);
            check(bytes, edit, after);
            // Reached only when the edit was made and checked: a refused one leaves bytes as they
            // were and never enters done.
            bytes.swap(after);
            done.push_back(std::move(edit));
        } catch (const netfile::EditError&) {
        }
    }
    // Last edit first, as each one fits only the bytes it was made on.
    for (auto e = done.rbegin(); e != done.rend(); ++e)
        netfile::revertEdit(bytes, *e);
    if (bytes != original)
        fail("edits undone in reverse order do not give the file back");

    const netfile::NetworkReader reader = readOf(original);
    for (const netfile::Repair& repair : netfile::availableRepairs(original, reader)) {
        // Each repair is tried alone on the original, not on top of the others.
        check(original, repair.edit, after);
        // The minimum of 1 lets a repair name record 0 in a file without records.
        if (repair.record >= std::max<std::size_t>(reader.records().size(), 1))
            fail("a repair names a record the file does not have");
    }
    const netfile::RepairRun run = netfile::repairAll(original);
    // An offset equal to the size passes: it is the end of the input.
    for (const netfile::Repair& r : run.applied)
        if (r.offset > original.size())
            fail("a repair's offset lies outside the input");
    if (!netfile::repairAll(run.bytes).applied.empty())
        fail("a full repair leaves something to repair");
    return 0;
}
