#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn diff: see its row in Commands.cpp.
int runDiff(const Arguments& arguments);

} // namespace zarn
