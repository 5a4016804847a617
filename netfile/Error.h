#pragma once

#include <stdexcept>
#include <string>

namespace netfile {

// A failure whose what() is the exact text the user is shown (UTF-8).
// Every handler that hits one is abandoned at that step and the text goes to the error box.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, int systemError = 0) : std::runtime_error(text), systemError_(systemError) {}
    // The system's error number behind the failure (ENOSPC for a full disk), 0 when none is
    // known: the wizard shows only the text, a command-line tool adds the system's reason.
    int systemError() const { return systemError_; }

private:
    int systemError_;
};

// The work file could not be set up again for the next run (its start folder is gone, say).
// Whatever the step before it did, a save included, stands.
class RestartError : public Error {
public:
    using Error::Error;
};

} // namespace netfile
