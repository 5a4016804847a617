#pragma once

#include "CommandLine.h"

#include <span>
#include <string>
#include <string_view>

namespace zarn {

// One command of zarn: what dispatch runs, what the usage text lists and what its --help says.
struct Command {
    std::string_view name;
    std::string_view synopsis;    // what follows "zarn NAME" on the usage line
    std::string_view summary;     // its line in zarn's usage text
    std::string_view description; // the paragraph of its --help
    std::span<const OptionSpec> options;
    std::string_view argumentName; // how its --help names the files
    std::string_view argumentHelp;
    int (*run)(const Arguments& arguments);
    // Exit status 1 says "the files differ", so that every refusal, a wrong option among them,
    // ends with 2, as diff's own trouble does.
    bool statusOneMeansDiffer = false;
};

// Every command, in the order the usage text lists them.
std::span<const Command> commands();
// The command of that name, or nullptr.
const Command* findCommand(std::string_view name);

// zarn's own usage text, and a command's --help.
std::string usageText();
std::string helpText(const Command& command);

} // namespace zarn
