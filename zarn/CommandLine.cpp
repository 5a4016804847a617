/*
 * Builds the tables of getopt_long_only from a command's OptionSpec list, runs the parser over the
 * arguments and gathers the result into an Arguments value, which the commands question through
 * has() and value(). An option is stored under its long name whichever form was typed. The parser
 * keeps its state in globals (optind, optarg, opterr, optopt), so two parses must not run at once.
 */
#include "CommandLine.h"

#include "CommandError.h"
#include "netfile/ShownPath.h"

#include <getopt.h>

namespace zarn {

bool Arguments::has(std::string_view longName) const
{
    for (const auto& [name, value] : options)
        if (name == longName)
            return true;
    return false;
}

std::string Arguments::value(std::string_view longName) const
{
    std::string found;
    for (const auto& [name, value] : options)
        if (name == longName)
            found = value;
    return found;
}

Arguments parseArguments(std::string_view command, std::span<const OptionSpec> options, std::span<char*> arguments,
                         bool& helpWanted)
{
    // The option parser's own tables: every long option returns its index past the short names'
    // range, so one switch tells them apart.
    constexpr int LongBase = 256;
    // 255, just below the first index value, so --help cannot be taken for one of the command's
    // own options.
    constexpr int Help = LongBase - 1;
    std::string shortNames = ":h"; // leading ':' reports a missing value apart from an unknown option
    std::vector<std::string> longNames;
    std::vector<option> table;
    longNames.reserve(options.size());
    for (const OptionSpec& spec : options) {
        longNames.emplace_back(spec.longName);
        if (spec.shortName) {
            shortNames += spec.shortName;
            if (!spec.valueName.empty())
                shortNames += ':';
        }
    }
    // The table keeps pointers into longNames, so it is filled only once that vector has its last
    // element. The second option returns 257, which becomes index 1 again below.
    for (std::size_t i = 0; i < options.size(); ++i)
        table.push_back({longNames[i].c_str(), options[i].valueName.empty() ? no_argument : required_argument, nullptr,
                         LongBase + static_cast<int>(i)});
    table.push_back({"help", no_argument, nullptr, Help});
    table.push_back({nullptr, 0, nullptr, 0});

    const std::string see = " (see zarn " + std::string(command) + " --help)";
    Arguments parsed;
    helpWanted = false;
    opterr = 0;
    optind = 0; // 0, not 1: the parser starts afresh
    const int count = static_cast<int>(arguments.size());
    for (;;) {
        const int found = getopt_long_only(count, arguments.data(), shortNames.c_str(), table.data(), nullptr);
        if (found == -1)
            break;
        if (found == 'h' || found == Help) {
            helpWanted = true;
            // Parsing goes on after a help option, so a wrong option behind it still throws.
            continue;
        }
        const char* given = optind > 0 && optind <= count ? arguments[static_cast<std::size_t>(optind - 1)] : "";
        if (found == ':')
            throw CommandError(Failed, "option '" + netfile::shownPath(given) + "' needs a value" + see);
        if (found == '?') {
            const std::string name = optopt ? std::string("-") + static_cast<char>(optopt) : std::string(given);
            throw CommandError(Failed, "unknown option '" + netfile::shownPath(name) + "'" + see);
        }
        std::size_t index = 0;
        if (found >= LongBase)
            index = static_cast<std::size_t>(found - LongBase);
        else
            while (index < options.size() && options[index].shortName != found)
                ++index;
        parsed.options.emplace_back(std::string(options[index].longName), optarg ? std::string(optarg) : std::string());
    }
    // The parser has moved the options to the front of the caller's own array, so the files are
    // what is left from optind on.
    for (int i = optind; i < count; ++i)
        parsed.files.emplace_back(arguments[static_cast<std::size_t>(i)]);
    return parsed;
}

} // namespace zarn
