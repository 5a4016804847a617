#pragma once

#include <stdexcept>

namespace netfile {

// A failure whose what() is the exact text the user is shown (UTF-8).
// Every handler that hits one is abandoned at that step and the text goes to the error box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace netfile
