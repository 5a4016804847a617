#include "CheckCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "InputFile.h"
#include "netfile/Diagnosis.h"
#include "netfile/ShownPath.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zarn {

int runCheck(const Arguments& arguments)
{
    if (arguments.files.empty())
        throw CommandError(Failed, "check: no file given (see zarn check --help)");
    const netfile::CheckSet checks = checksToRun(arguments);
    OutputBuffer out(stdout);
    int status = Done;
    for (const std::string& file : arguments.files) {
        // Each file on its own: one that cannot be read still lets the others be checked.
        const int fileStatus = guarded(
            [&] {
                const std::string name = netfile::shownPath(file);
                InputFile input(file, netfile::MaxRepairableFileSize);
                // Read in pieces: the reader keeps no bytes, so a check needs little more memory
                // than its list of records. The reader gathers the values the consistency checks
                // read as it places the records: one pass over the bytes.
                netfile::NetworkReader reader;
                reader.reserveFor(input.size());
                if (!checks.empty())
                    reader.gatherValues();
                // Pieces small enough to stay in the processor's cache, and left uninitialised:
                // read() fills them.
                constexpr std::size_t PieceSize = 128 * 1024;
                auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(PieceSize);
                while (const std::size_t n = input.read(piece.get(), PieceSize))
                    reader.feed({piece.get(), n});
                if (reader.summary().errors == 0) {
                    const netfile::ConsistencyReport consistency = checks.empty() || reader.summary().structureBroken
                        ? netfile::ConsistencyReport{}
                        : netfile::checkConsistency(reader.takeValues(), checks);
                    printFindings(out, name, reader, &consistency);
                    printSummary(out, name, reader, &consistency);
                    return int(Done);
                }
                // Errors: the whole file is read again to explain them as the wrong presses that
                // made it (and read by a reader of its own, should it have changed meanwhile).
                // The consistency checks run on it too while its structure holds.
                const InputFile::Contents whole = InputFile(file, netfile::MaxRepairableFileSize).readAll();
                netfile::NetworkReader wholeReader;
                wholeReader.reserveFor(whole.size);
                wholeReader.feed(whole.span());
                const netfile::Diagnosis diagnosis = netfile::diagnose(whole.span(), wholeReader);
                const netfile::ConsistencyReport consistency = checkFileConsistency(whole.span(), wholeReader, checks);
                printFindings(out, name, diagnosis.findings, &consistency);
                printSummary(out, name, diagnosis.summary, wholeReader.records(), &consistency);
                return int(diagnosis.summary.errors > 0 ? Failed : Done);
            },
            &out);
        status = std::max(status, fileStatus);
    }
    finishOutput(out, "standard output");
    return status;
}

} // namespace zarn
