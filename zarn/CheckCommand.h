#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn check: see its row in Commands.cpp.
int runCheck(const Arguments& arguments);

} // namespace zarn
