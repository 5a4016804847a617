#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn map: see its row in Commands.cpp.
int runMap(const Arguments& arguments);

} // namespace zarn
