#pragma once

#include <stdexcept>

namespace netfile {

// A failure whose what() is the exact text the user is shown (UTF-8).
// Every handler that hits one is abandoned at that step and the text goes to the error box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The work file could not be set up again for the next run (its start folder is gone, say).
// Whatever the step before it did, a save included, stands.
class RestartError : public Error {
public:
    using Error::Error;
};

} // namespace netfile
