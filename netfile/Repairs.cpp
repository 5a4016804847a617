#include "Repairs.h"

#include <utility>

namespace netfile {

std::vector<Repair> availableRepairs(std::span<const std::uint8_t>, const NetworkReader&) { return {}; }

RepairRun repairAll(std::vector<std::uint8_t> file) { return {std::move(file), {}}; }

} // namespace netfile
