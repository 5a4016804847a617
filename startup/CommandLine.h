#pragma once

#include <span>
#include <string_view>
#include <vector>

// The command line of a desktop program, read before its GUI application exists: an unknown
// option must be refused without a display, and Qt only takes its own options out of argv once
// it connects to one.
namespace startup {

struct CommandLine {
    enum class Problem { None, UnknownOption, MissingValue };

    std::vector<std::string_view> options;  // the program's own options, as given ("-h", "--help")
    std::vector<std::string_view> operands; // the other arguments, "--" ending the options
    Problem problem = Problem::None;
    std::string_view culprit; // the argument the problem is about, as given
};

// Splits argv into the program's own options (each named with its dashes, taking no value),
// Qt's options (with their values; the application object takes them later) and operands.
// Reading stops at the first unknown option, or at a Qt option whose value is missing.
CommandLine readCommandLine(int argc, const char* const* argv, std::span<const std::string_view> ownOptions);

// argv[i] and, for an option that takes one, its value as separate argument: how many of
// argv[i..] form one of Qt's options (1 or 2), 0 when argv[i] is none, -1 when its value is missing.
int qtOptionLength(int argc, const char* const* argv, int i);

} // namespace startup
