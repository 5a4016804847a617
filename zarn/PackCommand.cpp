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
            // One line per refusal (GeoJSON names every feature in error), each naming the file;
            // nothing is written.
            const std::string name = netfile::shownPath(in);
            std::string message, what = e.what();
            std::size_t lines = 0;
            for (std::size_t start = 0; start <= what.size(); ++lines) {
                const std::size_t end = std::min(what.find('\n', start), what.size());
                message += (lines ? "\nzarn: " : "") + name + ": " + what.substr(start, end - start);
                start = end + 1;
            }
            if (lines > 1)
                message += "\nzarn: " + name + ": " + std::to_string(lines) + " errors; nothing written";
            throw CommandError(Failed, message);
        }
    }
    saveOutput(out, bytes);
    // The built file's findings, as check gives them: the reader's and the consistency checks'
    // warnings, in file order. The file is written all the same, so that a broken file's JSON
    // packs back to it, but errors fail the pack, as they fail check and fix:
    // `zarn pack net.json -o zarn.bin && ...` goes on only with a file a game can read. Warnings
    // do not.
    netfile::NetworkReader reader;
    reader.feed(bytes);
    const netfile::ConsistencyReport consistency = checkFileConsistency(bytes, reader, netfile::CheckSet::all());
    OutputBuffer messages(stderr);
    printFindings(messages, netfile::shownPath(out), reader, &consistency);
    if (reader.summary().errors == 0)
        return Done;
    messages << "zarn: " << netfile::shownPath(out) << ": written with the errors above\n";
    return Failed;
}

} // namespace zarn
