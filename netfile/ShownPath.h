#pragma once

#include <string>
#include <string_view>

namespace netfile {

// A file name as printed: Linux file names are bytes, so a byte that is not part of valid
// UTF-8, and a control character, is shown as \xHH (caf\xE9.bin); the rest as it is.
// Only for showing: the system always gets the name's own bytes.
std::string shownPath(std::string_view path);

} // namespace netfile
