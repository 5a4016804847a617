#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn pack: see its row in Commands.cpp.
int runPack(const Arguments& arguments);

} // namespace zarn
