#pragma once

// The invariant of every repair, stated apart from the repairs: a file given as the records the
// wizard appended (as pressed, wrong presses included), every record that is not an identical
// repeat (and not cut short) must still stand in the repaired file, in the same order. Two
// allowances: a cross header may move back before its own points, the one move a repair makes;
// a header's count may be set. For property tests and the repairs' fuzz target. No Qt.

#include "netfile/NetworkReader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace keptrecords {

struct Rec {
    netfile::RecordKind kind;
    std::vector<std::uint8_t> bytes;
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

// Empty when the invariant holds, else what broke it. kept[i]: record i is whole in the input.
// Where the output reads as complete its records are compared with the reader's records of it,
// so that a record read from bytes out of step fails; otherwise as byte strings, in order.
inline std::string lostRecord(const Recs& input, const std::vector<bool>& kept, const std::vector<std::uint8_t>& output)
{
    using netfile::RecordKind;
    netfile::NetworkReader reader;
    reader.feed(output);
    const bool complete = reader.summary().complete;
    std::vector<std::span<const std::uint8_t>> outRecords;
    if (complete)
        for (const netfile::RecordEntry& r : reader.records())
            outRecords.push_back(std::span(output).subspan(r.offset, r.size));
    const auto isHeader = [](RecordKind kind) { return kind == RecordKind::NetworkHeader || kind == RecordKind::AdPointsHeader; };
    // A header's count may be set; the rest of it stays.
    const auto same = [&](const Rec& want, std::span<const std::uint8_t> have) {
        if (want.bytes.size() != have.size())
            return false;
        const std::size_t count = want.kind == RecordKind::NetworkHeader ? 4 : want.kind == RecordKind::AdPointsHeader ? 0 : have.size();
        for (std::size_t k = 0; k < have.size(); ++k)
            if (want.bytes[k] != have[k] && (!isHeader(want.kind) || (k != count && k != count + 1)))
                return false;
        return true;
    };
    std::vector<bool> used(outRecords.size(), false);
    std::size_t next = 0;  // in outRecords
    std::uint64_t at = 0;  // in output, when not complete
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (!kept[i] || (i > 0 && input[i] == input[i - 1]))
            continue;
        // A header is written once: a copy of it anywhere is a repeat.
        if (isHeader(input[i].kind) && std::find(input.begin(), input.begin() + std::ptrdiff_t(i), input[i]) != input.begin() + std::ptrdiff_t(i))
            continue;
        const std::vector<std::uint8_t>& want = input[i].bytes;
        const bool cross = input[i].kind == RecordKind::CrossHeader;
        const std::string where = "record " + std::to_string(i) + " (at " + std::to_string(offsetOf(input, i)) + " of the input)";
        if (complete) {
            if (cross) {
                std::size_t k = 0;
                while (k < outRecords.size() && (used[k] || !same(input[i], outRecords[k])))
                    ++k;
                if (k == outRecords.size())
                    return where + " is not a record of the output";
                used[k] = true;
                continue;
            }
            while (next < outRecords.size() && (used[next] || !same(input[i], outRecords[next])))
                ++next;
            if (next == outRecords.size())
                return where + " is not a record of the output, in order";
            used[next++] = true;
        } else if (isHeader(input[i].kind)) {
            continue; // its count may be set, and it is too short to be told by its bytes
        } else if (cross) {
            if (std::search(output.begin(), output.end(), want.begin(), want.end()) == output.end())
                return where + " is missing from the output";
        } else {
            const auto found = std::search(output.begin() + std::ptrdiff_t(at), output.end(), want.begin(), want.end());
            if (found == output.end())
                return where + " is missing from the output, in order";
            at = std::uint64_t(found - output.begin()) + want.size();
        }
    }
    return {};
}

} // namespace keptrecords
