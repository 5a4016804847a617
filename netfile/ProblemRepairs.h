#pragma once

#include "Finding.h"
#include "Repairs.h"

#include <cstddef>
#include <vector>

// Which repair mends which finding, for a list of problems that offers a fix beside each.
namespace netfile {

inline constexpr std::size_t NoRepair = static_cast<std::size_t>(-1);

struct RepairPairing {
    // For each finding, the index of the repair that mends it, or NoRepair. Each repair is
    // given to one finding at most: the first of its record (a finding of no record: of its
    // offset) that is still without one.
    std::vector<std::size_t> repairFor;
    // The repairs no finding names (the reader stops checking after the structure breaks), in
    // their order.
    std::vector<std::size_t> unpaired;
};

// In time linear in the findings and repairs.
RepairPairing pairRepairs(const std::vector<Finding>& findings, const std::vector<Repair>& repairs);

} // namespace netfile
