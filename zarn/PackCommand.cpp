#include "PackCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "InputFile.h"
#include "PackJson.h"
#include "netfile/ShownPath.h"

namespace zarn {

int runPack(const Arguments& arguments)
{
    if (arguments.files.size() != 1 || !arguments.has("output"))
        throw CommandError(Failed, "pack: give one JSON file and -o OUT.bin (see zarn pack --help)");
    const std::string& in = arguments.files.front();
    const std::string out = arguments.value("output");
    std::vector<std::uint8_t> bytes;
    {
        InputFile input(in, MaxJsonSize);
        const InputFile::Contents text = input.readAll();
        try {
            bytes = packJson(std::string_view(reinterpret_cast<const char*>(text.data.get()), text.size));
        } catch (const PackError& e) {
            throw CommandError(Failed, netfile::shownPath(in) + ": " + e.what());
        }
    }
    saveOutput(out, bytes);
    // The built file's findings, as check gives them; they do not fail the pack.
    netfile::NetworkReader reader;
    reader.feed(bytes);
    OutputBuffer messages(stderr);
    printFindings(messages, netfile::shownPath(out), reader);
    return Done;
}

} // namespace zarn
