#pragma once

// The invariant of every repair, stated once, apart from the repairs. The input is given as the
// pieces it is made of, in order: the records the wizard appended (wrong presses included), and
// pieces that are no record read in step (kind Unplaced: junk, bytes added, the tail of a record
// split by bytes added or lost; or a record's kind with fewer bytes: the start of a record cut
// short or with bytes lost). kept[i] says that piece i is a whole record, its bytes as written.
// Then:
//  1. Never lose: every whole record whose bytes stand only once among the input's records is
//     still in the repaired file, in the same order. Two allowances: a cross header may move back
//     before its own points, the one move a repair makes; a header's count may be set.
//  2. Never make up: a repaired file called clean is made of the input's records and of what a
//     repair inserts (a cross header with the values "Add intersection" uses, an empty point
//     record, an additional-points header), not of records read from shifted or junk bytes.
// For property tests and the repairs' fuzz target. No Qt.

#include "NetBytes.h"
#include "netfile/NetworkReader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace keptrecords {

struct Rec {
    netfile::RecordKind kind;
    std::vector<std::uint8_t> bytes;
    // Where its first byte stood in the record it comes from (the tail of a record split by bytes
    // added or lost), or -1: bytes added, junk, of no record.
    std::int64_t within = 0;
    bool operator==(const Rec&) const = default;
};
using Recs = std::vector<Rec>;

inline std::vector<std::uint8_t> join(const Recs& recs)
{
    std::vector<std::uint8_t> bytes;
    for (const Rec& r : recs)
        bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

inline std::uint64_t offsetOf(const Recs& recs, std::size_t index)
{
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < index; ++i)
        offset += recs[i].bytes.size();
    return offset;
}

// An input being made, piece by piece: its pieces and which of them are whole records as written.
// A byte-level fault leaves the pieces it reaches as no whole record.
struct Input {
    Recs pieces;
    std::vector<bool> kept;

    explicit Input(Recs records) : pieces(std::move(records)), kept(pieces.size(), true) {}

    std::vector<std::uint8_t> bytes() const { return join(pieces); }
    std::uint64_t size() const { return offsetOf(pieces, pieces.size()); }

    // A record pressed: inserted whole before piece i.
    void insertRecord(std::size_t i, Rec record)
    {
        pieces.insert(pieces.begin() + std::ptrdiff_t(i), std::move(record));
        kept.insert(kept.begin() + std::ptrdiff_t(i), true);
    }
    void eraseRecord(std::size_t i)
    {
        pieces.erase(pieces.begin() + std::ptrdiff_t(i));
        kept.erase(kept.begin() + std::ptrdiff_t(i));
    }
    // The piece that starts at offset, the one there split in two if need be.
    std::size_t splitAt(std::uint64_t offset)
    {
        std::uint64_t at = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::uint64_t size = pieces[i].bytes.size();
            if (offset == at)
                return i;
            if (offset < at + size) {
                // The tail starts no record: Unplaced.
                Rec tail{netfile::RecordKind::Unplaced, {pieces[i].bytes.begin() + std::ptrdiff_t(offset - at), pieces[i].bytes.end()},
                         pieces[i].within < 0 ? -1 : pieces[i].within + std::int64_t(offset - at)};
                pieces[i].bytes.resize(offset - at);
                kept[i] = false;
                pieces.insert(pieces.begin() + std::ptrdiff_t(i + 1), std::move(tail));
                kept.insert(kept.begin() + std::ptrdiff_t(i + 1), false);
                return i + 1;
            }
            at += size;
        }
        return pieces.size();
    }
    void insertBytes(std::uint64_t offset, std::vector<std::uint8_t> bytes)
    {
        const std::size_t i = splitAt(offset);
        pieces.insert(pieces.begin() + std::ptrdiff_t(i), Rec{netfile::RecordKind::Unplaced, std::move(bytes), -1});
        kept.insert(kept.begin() + std::ptrdiff_t(i), false);
    }
    void eraseBytes(std::uint64_t from, std::uint64_t to)
    {
        const std::size_t first = splitAt(from);
        const std::size_t last = splitAt(to); // after from's split: first stays where it is
        pieces.erase(pieces.begin() + std::ptrdiff_t(first), pieces.begin() + std::ptrdiff_t(last));
        kept.erase(kept.begin() + std::ptrdiff_t(first), kept.begin() + std::ptrdiff_t(last));
    }
    void changeByte(std::uint64_t offset, std::uint8_t value)
    {
        for (std::size_t i = 0; i < pieces.size(); offset -= pieces[i++].bytes.size())
            if (offset < pieces[i].bytes.size()) {
                if (pieces[i].bytes[offset] != value)
                    kept[i] = false;
                pieces[i].bytes[offset] = value;
                return;
            }
    }
};

inline bool isHeader(netfile::RecordKind kind)
{
    return kind == netfile::RecordKind::NetworkHeader || kind == netfile::RecordKind::AdPointsHeader;
}

// want and have are the same record, a header's count aside.
inline bool sameRecord(const Rec& want, std::span<const std::uint8_t> have)
{
    using netfile::RecordKind;
    if (want.bytes.size() != have.size())
        return false;
    const std::size_t count = want.kind == RecordKind::NetworkHeader ? 4 : 0;
    for (std::size_t k = 0; k < have.size(); ++k)
        if (want.bytes[k] != have[k] && (!isHeader(want.kind) || (k != count && k != count + 1)))
            return false;
    return true;
}

// The records of output as the reader places them, when it reads the file as complete.
inline std::vector<netfile::RecordEntry> recordsOf(std::span<const std::uint8_t> output, bool& complete)
{
    netfile::NetworkReader reader;
    reader.feed(output);
    complete = reader.summary().complete;
    return complete ? std::vector<netfile::RecordEntry>(reader.records().begin(), reader.records().end()) : std::vector<netfile::RecordEntry>{};
}

// 1. Empty when it holds, else the first record lost. Told by the record's bytes, in order (a
// cross header anywhere, a header not at all: its count may be set and it is too short to be
// told by its bytes); whether the output reads them in step is 2.'s matter.
inline std::string lostRecord(const Recs& input, const std::vector<bool>& kept, const std::vector<std::uint8_t>& output)
{
    using netfile::RecordKind;
    if (join(input) == output)
        return {}; // nothing changed, nothing lost
    // Unique in the input: no other record has its bytes.
    const auto unique = [&](std::size_t i) {
        for (std::size_t j = 0; j < input.size(); ++j)
            if (j != i && input[j].kind == input[i].kind && sameRecord(input[i], input[j].bytes))
                return false;
        return true;
    };
    std::uint64_t at = 0; // in output
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (!kept[i] || input[i].kind == RecordKind::Unplaced || isHeader(input[i].kind) || !unique(i))
            continue;
        const std::vector<std::uint8_t>& want = input[i].bytes;
        const std::string where = "record " + std::to_string(i) + " (at " + std::to_string(offsetOf(input, i)) + " of the input)";
        if (input[i].kind == RecordKind::CrossHeader) {
            if (std::search(output.begin(), output.end(), want.begin(), want.end()) == output.end())
                return where + " is missing from the output";
            continue;
        }
        const auto found = std::search(output.begin() + std::ptrdiff_t(at), output.end(), want.begin(), want.end());
        if (found == output.end())
            return where + " is missing from the output, in order";
        at = std::uint64_t(found - output.begin()) + want.size();
    }
    return {};
}

// 2. For an output called clean: empty when every record of it is a record of the input, one a
// repair inserts, or bytes the repair left in step (inputOffset maps an offset of the output back
// to the input): the input's bytes from where a record started, whatever happened inside it
// (bytes changed, or lost and as many added: the damage stands where it was, and a record after
// it read out of step fails in its turn). Where a record started is told by the bytes of it that
// are left, wherever they stand in it: bytes lost at a record's very start and as many added
// there leave its tail where it was, a byte changed by another name; bytes lost there alone
// shift it. Else the first record that is neither: read from shifted or junk bytes.
template <typename InputOffset>
std::string madeUpRecord(const Recs& input, const std::vector<std::uint8_t>& output, InputOffset inputOffset)
{
    using netfile::RecordKind;
    bool complete = false;
    const std::vector<netfile::RecordEntry> entries = recordsOf(output, complete);
    if (!complete)
        return "the output does not read as a whole network";
    const Rec inserted[] = {
        {RecordKind::CrossHeader, netbytes::crossHeader(0, 0, 0, false, 13.3f).data()},
        {RecordKind::PointInteraction, netbytes::pointInteraction(netbytes::NoPoint, 0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}).data()},
        {RecordKind::AdPointsHeader, netbytes::adPointsHeader(0).data()},
    };
    const std::vector<std::uint8_t> in = join(input);
    // Of each piece that is part of a record: where that record started, had nothing been lost
    // or added inside it before the piece; and where the piece stands.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> starts;
    for (std::size_t i = 0, at = 0; i < input.size(); at += input[i++].bytes.size())
        if (input[i].within >= 0 && std::uint64_t(input[i].within) <= at && !input[i].bytes.empty())
            starts.push_back({at - std::uint64_t(input[i].within), at});
    const auto inStep = [&](const netfile::RecordEntry& e) {
        const std::uint64_t from = inputOffset(std::uint64_t(e.offset));
        const auto startsHere = [&](const std::pair<std::uint64_t, std::uint64_t>& s) { return s.first == from && s.second < from + e.size; };
        return from + e.size <= in.size() && std::equal(in.begin() + std::ptrdiff_t(from), in.begin() + std::ptrdiff_t(from + e.size), output.begin() + e.offset)
            && std::any_of(starts.begin(), starts.end(), startsHere);
    };
    for (const netfile::RecordEntry& e : entries) {
        const std::span<const std::uint8_t> have = std::span(output).subspan(e.offset, e.size);
        const auto matches = [&](const Rec& r) { return r.kind == e.kind && sameRecord(r, have); };
        if (std::none_of(input.begin(), input.end(), matches) && std::none_of(std::begin(inserted), std::end(inserted), matches) && !inStep(e))
            return "the record at " + std::to_string(e.offset) + " of the output is no record of the input: shifted or junk bytes";
    }
    return {};
}

} // namespace keptrecords
