#pragma once

#include "OutputBuffer.h"

#include "netfile/RecordMatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

// One difference between two versions of a network, in the wizard's words and the files' numbers.
struct Change {
    enum class Kind : std::uint8_t { Changed, Added, Removed };
    Kind kind = Kind::Changed;
    std::string record;      // "intersection 3", "intersection 13 (now 12), point 2", "additional point 7"
    std::optional<std::uint32_t> oldNumber, newNumber; // the intersection or additional point in each file
    std::uint8_t point = 0;  // 1..4 (5 and up when doubled) for a point record's change
    std::string field;       // what changed: "X", "line 3", "linked point"; empty when added or removed
    std::string from, to;    // the values as shown
    bool numbers = false;    // from and to are JSON numbers
    std::string note;        // after an addition or removal: how the numbers after it move
};

std::vector<Change> diffNetworks(const netfile::NetworkRecords& older, const netfile::NetworkRecords& newer);

// One line per change: "intersection 3: X 100 → 104.5", "additional point 7 added".
void writeChanges(OutputBuffer& out, const std::vector<Change>& changes);
// {"same": false, "changes": [{"record": ..., "change": "changed", "field": ..., "from": ..., "to": ..., "text": ...}]}
void writeChangesJson(OutputBuffer& out, const std::vector<Change>& changes);

std::string changeText(const Change& change);

} // namespace zarn
