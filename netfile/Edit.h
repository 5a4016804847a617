#pragma once

#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A change of a file's bytes that can be undone. Every editing step of the editor, every repair
// and `zarn fix` produce one of these from the bytes they read; applying it and then reverting it
// gives those bytes back exactly.
namespace netfile {

// At offset, the bytes `removed` are replaced by `inserted`.
struct Splice {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> removed;
    std::vector<std::uint8_t> inserted;
};

// One user-visible step.
struct Edit {
    // Applied in order, undone in reverse order; each offset is in the bytes as they are when
    // that splice applies (after the ones before it).
    std::vector<Splice> splices;
    bool empty() const { return splices.empty(); }
    // The edit that takes this one back, made for the bytes this one leaves: its splices in
    // reverse order, each putting back what it removed. Reverting is applying it.
    Edit inverse() const;
};

// What an edit did beyond its bytes, for the user to be told (the editor's status bar).
struct EditReport {
    std::size_t referencesChanged = 0; // references renumbered
    std::size_t distancesFollowed = 0; // distances set to their road's new length
    // Additional points (numbered as after the edit) whose first real position names an
    // intersection the edit renumbered or removed: that field may name an additional point
    // instead, so it is left as it was and listed for the user to review.
    std::vector<std::uint32_t> reviewAdditionalPoints;
    // The edit took away the last intersection: the header now counts none, which the wizard
    // never writes and the checker calls an error, so the user is told at once.
    bool noIntersectionLeft = false;
};

// An edit with its report. It is an Edit: where only the bytes matter, the report is dropped by
// taking the Edit; an Edit alone becomes one with nothing to report.
struct ReportedEdit : Edit {
    ReportedEdit() = default;
    ReportedEdit(Edit edit, EditReport r = {}) : Edit(std::move(edit)), report(std::move(r)) {}
    EditReport report;
};

// Both check that the bytes being replaced are the ones the edit was made for (a misuse
// otherwise: the edit belongs to other bytes). Reverting is applying the inverse, without
// copying the edit.
void applyEdit(std::vector<std::uint8_t>& bytes, const Edit& edit);
void revertEdit(std::vector<std::uint8_t>& bytes, const Edit& edit);

// The smallest [from, from+oldLength) -> newLength change that covers all of the edit's splices,
// for NetworkReader::replaced (of reverting it: the inverse's). Splices that end before `ignoreBefore`
// and keep their size are left out (a count changed in a header); nullopt when no other is left.
struct ChangedRange {
    std::uint64_t from = 0, oldLength = 0, newLength = 0;
};
ChangedRange changedRange(const Edit& edit);
std::optional<ChangedRange> changedRangeFrom(const Edit& edit, std::uint64_t ignoreBefore);

// An edit refused; what() is the reason in English.
class EditError : public Error {
public:
    using Error::Error;
};

} // namespace netfile
