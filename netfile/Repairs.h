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
    std::string text;         // English, what zarn fix prints after "fixed: "
    Edit edit;
};

// Every repair that applies to these bytes, each computed on them alone (apply one, then ask
// again), in the order a full repair takes them.
std::vector<Repair> availableRepairs(std::span<const std::uint8_t> file, const NetworkReader& reader);

// The repairs of a file being edited, kept up to date: after a change that moved no record only
// what the change can reach is planned again, and the result is what availableRepairs gives.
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
    // The reader has read the file as it is now.
    const std::vector<Repair>& changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint64_t from,
                                       std::uint64_t length);
    const std::vector<Repair>& repairs() const;
    std::vector<Repair> takeRepairs();

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct RepairRun {
    std::vector<std::uint8_t> bytes;
    // Offsets mapped back to the input file (an insertion: where it went in); record and edit
    // are left empty, the run's bytes being the result.
    std::vector<Repair> applied;
};
// Repeats until no repair applies: removals of identical repeats and of trailing bytes first,
// then insertions, counts last, each on the result of the one before. The repairs of one kind
// are independent of each other and apply together. Bounded on any input.
RepairRun repairAll(std::vector<std::uint8_t> file);

} // namespace netfile
