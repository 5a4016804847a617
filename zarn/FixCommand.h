#pragma once

#include "CommandLine.h"

namespace zarn {

// zarn fix FILE -o OUT [--dry-run]: undoes the wrong presses whose intent is certain, prints one
// line per repair as FILE:OFFSET: fixed: ... (offsets in FILE) and one per uncertain candidate
// as FILE:OFFSET: not fixed: ..., writes the result through the safe save (OUT may be FILE
// itself) and lists what still stands. Exit status 0 when the result checks without errors, 1
// when errors or uncertain candidates remain (the result is written all the same), 2 when a
// file cannot be read or written.
int runFix(const Arguments& arguments);

} // namespace zarn
