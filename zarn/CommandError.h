#pragma once

#include <stdexcept>
#include <string>

namespace zarn {

// Exit statuses of every command.
enum Status : int { Done = 0, Failed = 1, CannotReadOrWrite = 2 };

// Why a command stops: its what() is the message printed after "zarn: ", status() the exit
// status it ends with (Failed: the input was refused; CannotReadOrWrite: a file or stream
// could not be read or written).
class CommandError : public std::runtime_error {
public:
    CommandError(Status status, const std::string& message) : std::runtime_error(message), status_(status) {}
    Status status() const { return status_; }

private:
    Status status_;
};

} // namespace zarn
