#pragma once

#include "Consistency.h"
#include "Finding.h"
#include "Repairs.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The one list of a file's problems that every front end shows (`zarn check`, `zarn fix`, the
// editor's problem list): each finding with its fix and its ignore key.
namespace netfile {

struct Problem {
    enum class Source : std::uint8_t {
        Reader, // a finding of the reader (or of the diagnosis), with the repair that mends it if any
        Repair, // a repair no finding names (the reader stops checking after the structure breaks)
        Check,  // a consistency check's warning, or the note counting those not listed
    };
    Source source = Source::Reader;
    // What is wrong; for a repair no finding names, the wrong press it mends.
    Finding finding;
    // The index of the repair that fixes it, in the repairs the list was made from: a certain
    // edit, or one candidate explanation of a stretch (Repair::choice).
    std::optional<std::size_t> repair;

    // A consistency warning whose distance the distance fix sets (distanceFix).
    bool fixesDistance() const;
    // The name that switches its check off ("one-way" ...); empty for what cannot be ignored.
    std::string_view ignoreKey() const { return source == Source::Check ? checkName(finding.kind) : std::string_view(); }

    bool operator==(const Problem&) const = default;
};

// The problems of a file: the findings (the reader's, or a diagnosis's), each with the repair
// that mends it (each repair given to one finding at most, the first of its record, or of its
// offset for a finding of no record; a candidate is never a finding's fix but a problem of its
// own); then the repairs no finding names, in their order; then the consistency checks'
// warnings, at most `listedChecks` of them and a note counting the rest. In time linear in
// the findings and repairs.
//
// Which consistency warnings there are is the checks' own policy (checkConsistency,
// ConsistencyTracker): none for a file whose structure is broken or that ends before its last
// record (a work file still being written would warn of every link not typed yet).
std::vector<Problem> listProblems(std::span<const Finding> findings, std::span<const Repair> repairs, const ConsistencyReport& checks,
                                  std::size_t listedChecks = MaxListedFindings);

// The edit that fixes the problem in these bytes (read by reader, the repairs made for them);
// empty when it offers no fix.
Edit fixOf(const Problem& problem, std::span<const Repair> repairs, std::span<const std::uint8_t> file, const NetworkReader& reader);

} // namespace netfile
