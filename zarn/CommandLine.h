#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

// One option a command takes besides -h/--help: a flag, or one with a value when valueName is set.
struct OptionSpec {
    char shortName;             // 0: none
    std::string_view longName;
    std::string_view valueName; // empty: a flag
    std::string_view help;
};

// A command's arguments as given: every file name keeps its own bytes, whatever their encoding.
struct Arguments {
    std::vector<std::string> files;                          // the positional arguments, in order
    std::vector<std::pair<std::string, std::string>> options; // long name, value ("" for a flag)

    bool has(std::string_view longName) const;
    // The option's last value; empty when not given.
    std::string value(std::string_view longName) const;
};

// Reads a command's arguments (arguments[0] is the command's name) with the system's option
// parser: options may stand before or after the files, "--" ends them, and a long option may
// be given with one dash. helpWanted is set for -h/--help. Throws CommandError (status Failed)
// for an unknown option or a missing value.
Arguments parseArguments(std::string_view command, std::span<const OptionSpec> options, std::span<char*> arguments,
                         bool& helpWanted);

} // namespace zarn
