// zarn: check, list, pack and draw network files from the command line.

#include "CommandRun.h"
#include "Commands.h"
#include "netfile/ShownPath.h"

#include <cstdio>
#include <span>
#include <string_view>

// Settles the general options itself, then looks up the command named by the first argument and
// runs it inside guarded().
int main(int argc, char* argv[])
{
    // With no command the usage text is an error, on stderr with Failed; when asked for, below, it
    // is a result on stdout with Done.
    if (argc < 2) {
        std::fputs(zarn::usageText().c_str(), stderr);
        return zarn::Failed;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(zarn::usageText().c_str(), stdout);
        return zarn::Done;
    }
    if (name == "--version") {
        std::printf("zarn %s\n", ZARN_VERSION);
        return zarn::Done;
    }
    const zarn::Command* command = zarn::findCommand(name);
    if (!command) {
        std::fprintf(stderr, "zarn: unknown command '%s'\n\n%s", netfile::shownPath(name).c_str(), zarn::usageText().c_str());
        return zarn::Failed;
    }
    // The command's arguments as bytes, straight from argv: file names reach the system as given.
    const std::span<char*> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    // The span passed on still begins with the command's own name. All returns in this lambda must
    // have the same type, hence int(zarn::Done) beside the result of run().
    return zarn::guarded([&] {
        bool help = false;
        zarn::Arguments parsed;
        try {
            parsed = zarn::parseArguments(command->name, command->options, arguments, help);
        } catch (const zarn::CommandError& e) {
            // For these commands a bad argument must not end in a status that reads as a
            // difference, so the message is kept and the status replaced.
            if (command->statusOneMeansDiffer)
                throw zarn::CommandError(zarn::CannotReadOrWrite, e.what());
            throw;
        }
        // Tested before run(), so asking for help does none of the command's work.
        if (help) {
            std::fputs(zarn::helpText(*command).c_str(), stdout);
            return int(zarn::Done);
        }
        return command->run(parsed);
    });
}
