#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn dump: see its row in Commands.cpp.
int runDump(const Arguments& arguments);

} // namespace zarn
