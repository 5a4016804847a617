#include "CheckCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "InputFile.h"
#include "netfile/Diagnosis.h"
#include "netfile/ShownPath.h"

#include <algorithm>
#include <vector>

namespace zarn {

int runCheck(const Arguments& arguments)
{
    if (arguments.files.empty())
        throw CommandError(Failed, "check: no file given (see zarn check --help)");
    OutputBuffer out(stdout);
    int status = Done;
    for (const std::string& file : arguments.files) {
        // Each file on its own: one that cannot be read still lets the others be checked.
        const int fileStatus = guarded(
            [&] {
                const std::string name = netfile::shownPath(file);
                InputFile input(file, netfile::MaxRepairableFileSize);
                // Read in pieces: the reader keeps no bytes, so a check needs little more memory
                // than its list of records.
                netfile::NetworkReader reader;
                reader.reserveFor(input.size());
                std::vector<std::uint8_t> buffer(1 << 20);
                while (const std::size_t n = input.read(buffer.data(), buffer.size()))
                    reader.feed(std::span(buffer).first(n));
                if (reader.summary().errors == 0) {
                    printFindings(out, name, reader);
                    printSummary(out, name, reader);
                    return int(Done);
                }
                // Errors: the whole file is read again to explain them as the wrong presses that
                // made it (and read by a reader of its own, should it have changed meanwhile).
                const InputFile::Contents whole = InputFile(file, netfile::MaxRepairableFileSize).readAll();
                netfile::NetworkReader wholeReader;
                wholeReader.reserveFor(whole.size);
                wholeReader.feed(whole.span());
                const netfile::Diagnosis diagnosis = netfile::diagnose(whole.span(), wholeReader);
                printFindings(out, name, diagnosis.findings);
                printSummary(out, name, diagnosis.summary, wholeReader.records());
                return int(diagnosis.summary.errors > 0 ? Failed : Done);
            },
            &out);
        status = std::max(status, fileStatus);
    }
    finishOutput(out, "standard output");
    return status;
}

} // namespace zarn
