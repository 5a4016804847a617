#pragma once

#include "CommandError.h"
#include "OutputBuffer.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zarn {

// Runs a command's work, and turns a CommandError (or netfile's error, or a lack of memory) into its message on
// standard error, after "zarn: ", and its exit status. Text still waiting in `pending` goes out
// first, so the message stands after what was printed before it.
int guarded(const std::function<int()>& work, OutputBuffer* pending = nullptr);

// Writes a command's output file through the safe save; a failure names the file and the
// system's reason (CommandError, status CannotReadOrWrite).
void saveOutput(const std::string& path, std::span<const std::uint8_t> bytes);

// Hands the rest of `out` to its stream; a failure names the stream (standard output) and the
// system's reason (CommandError, status CannotReadOrWrite).
void finishOutput(OutputBuffer& out, const char* streamName);

} // namespace zarn
