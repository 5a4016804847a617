#pragma once

#include "Edit.h"
#include "NetworkReader.h"
#include "RepairKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The mechanical repairs of a network file's problems, shared by the editor's "Fix" and
// `zarn fix`.
namespace netfile {

struct Repair {
    RepairKind kind = RepairKind::SetIntersectionCount;
    std::uint64_t offset = 0; // where, in the bytes it was computed on
    std::size_t record = 0;   // the record it concerns, for the editor's problem list
    std::string text;         // English: the wrong press, then what the repair does; zarn fix prints it after "fixed: "
    Edit edit;
    // One of the candidate explanations of a stretch whose intent is not certain: offered to the
    // user, never applied by a full repair.
    bool choice = false;
    // The wrong press it mends, as a finding (FindingKind::WrongPress), for a translated text.
    Finding finding;
};

// Every repair that applies to these bytes, each computed on them alone (apply one, then ask
// again), in file order: one per wrong press of the file's explanation (Alignment.h), the
// candidates of an ambiguous stretch marked as choices. None for a file the reader (which has
// read these bytes) finds nothing wrong with that a repair mends.
std::vector<Repair> availableRepairs(std::span<const std::uint8_t> file, const NetworkReader& reader);

// The repairs of a file being edited, kept for the bytes planned last: a cache, not an
// incremental plan. Asked after a change, it plans the whole file again, which costs nothing
// for a file that checks clean (no explanation is made for it) and one explanation of the file
// otherwise; what it gives is always what availableRepairs gives.
class RepairPlan {
public:
    RepairPlan();
    ~RepairPlan();
    RepairPlan(RepairPlan&&) noexcept;
    RepairPlan& operator=(RepairPlan&&) noexcept;

    // availableRepairs(file, reader).
    const std::vector<Repair>& plan(std::span<const std::uint8_t> file, const NetworkReader& reader);
    // The bytes [from, from + length) of the file planned last changed, and nothing else: its
    // size and every record's place and kind are as they were (NetworkReader::Reread::inPlace).
    // The reader has read the file as it is now. Plans the file again: a change in place can
    // reach the explanation of the whole stretch around it, and the counts.
    const std::vector<Repair>& changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint64_t from,
                                       std::uint64_t length);
    const std::vector<Repair>& repairs() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A change of one round of a full repair that moved what follows it.
struct RepairShift {
    std::uint64_t afterStart; // where it starts in the bytes after the round
    std::uint64_t beforeStart;
    std::uint64_t removed;
    std::uint64_t inserted;
};

struct RepairRun {
    std::vector<std::uint8_t> bytes;
    // Offsets mapped back to the input file (an insertion: where it went in); record and edit
    // are left empty, the run's bytes being the result.
    std::vector<Repair> applied;
    // What was not applied because its intent is not certain: the candidate explanations, and
    // the places no repair can mend (a file cut short, bytes out of step), in the input's offsets.
    std::vector<Repair> offered;
    // The changes of the run (one round), to map an offset of the result back to the input.
    std::vector<std::vector<RepairShift>> rounds;
    std::uint64_t inputOffset(std::uint64_t resultOffset) const;
};
// Applies every repair whose intent is certain, all computed on the same bytes: the file's
// explanation up to its first doubt (Alignment.h), nothing from there to the end. Never removes a
// record that is not an identical repeat, never drops bytes or lowers a count to make a file
// look whole, and never reads records from bytes out of step. What it leaves is in `offered`,
// each place where a doubt stands with what may explain it; a result is clean only when
// nothing is offered.
RepairRun repairAll(std::vector<std::uint8_t> file);

} // namespace netfile
