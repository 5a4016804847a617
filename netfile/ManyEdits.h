#pragma once

#include "Edit.h"
#include "NetworkReader.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Edits of many things at once, each made of the single edits in an order that keeps the numbers
// named valid: one step for the user, one undo.
namespace netfile {

// The links between each pair of `links` (deleteLink), then the additional points (as
// deleteAdditionalPointFollowingRoad, the highest number first), then the intersections (as
// deleteIntersection, the highest first: an intersection's deletion renumbers only those after
// it, and no additional point). Each part is made for the bytes the parts before it leave; the
// splices follow one another, so the whole applies and reverts as one edit. The report adds up
// the parts'. Throws EditError as the first part refused does, naming nothing done.
ReportedEdit deleteMany(std::span<const std::uint8_t> file, std::vector<std::uint32_t> intersections,
                        std::vector<std::pair<std::uint32_t, std::uint32_t>> links, std::vector<std::uint32_t> additionalPoints);

} // namespace netfile
