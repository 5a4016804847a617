#pragma once

#include "Finding.h"
#include "NetworkReader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace netfile {

// What `zarn check` says about a whole file: the reader's findings, and where the records leave
// the prescribed order, the wrong presses that explain it (Alignment.h) in their place. When
// every press is certain, what follows the first one is reported from the records as they were
// meant to stand (read from the repaired bytes, offsets in the file), not "not checked from here
// on". Where the records are out of step (bytes added or lost), nothing the reader finds after
// that place is listed. Findings in file order.
struct Diagnosis {
    std::vector<Finding> findings;
    ReaderSummary summary;
};

// reader has read file, all of it.
Diagnosis diagnose(std::span<const std::uint8_t> file, const NetworkReader& reader);

} // namespace netfile
