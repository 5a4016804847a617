#include "FixCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "InputFile.h"
#include "OutputBuffer.h"
#include "netfile/ShownPath.h"

#include "netfile/Diagnosis.h"
#include "netfile/Consistency.h"
#include "netfile/FileSupport.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

namespace zarn {

namespace {

std::string plural(std::uint64_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

} // namespace

int runFix(const Arguments& arguments)
{
    const bool onlyPrint = arguments.has("dry-run");
    if (arguments.files.size() != 1 || (!arguments.has("output") && !onlyPrint))
        throw CommandError(Failed, "fix: give one file and -o OUT.bin, or --dry-run (see zarn fix --help)");
    const std::string& file = arguments.files.front();
    const std::string out = arguments.value("output");
    const std::string name = netfile::shownPath(file);
    // An unknown check's name is refused before anything is written.
    const netfile::CheckSet checks = checksToRun(arguments);

    std::vector<std::uint8_t> bytes;
    {
        // Read straight into the bytes the repairs work on: one copy of a large file, not two.
        InputFile input(file, netfile::MaxRepairableFileSize);
        bytes.reserve(input.size());
        netfile::preferLargePages(bytes.data(), bytes.capacity());
        bytes.resize(input.size());
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::size_t n = input.read(bytes.data() + got, bytes.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got); // a file that shrank while it was read
    }
    // What was fixed, at its offset in FILE.
    std::vector<std::pair<std::uint64_t, std::string>> fixed;
    netfile::RepairRun run;
    if (arguments.has("distances")) {
        // Only the distances the consistency checks can mend; every other byte stays.
        netfile::NetworkReader before;
        before.reserveFor(bytes.size());
        before.feed(bytes);
        const netfile::DistanceFixes fixes = netfile::fixAllDistances(bytes, before);
        for (const netfile::Finding& f : fixes.fixed)
            fixed.emplace_back(f.offset, netfile::describeDistanceFix(f));
        netfile::applyEdit(bytes, fixes.edit);
        run.bytes = std::move(bytes);
    } else {
        run = netfile::repairAll(std::move(bytes));
        for (netfile::Repair& r : run.applied)
            fixed.emplace_back(r.offset, std::move(r.text));
    }
    // Saved before anything is said to be fixed: a failed save fixed nothing.
    if (!onlyPrint)
        saveOutput(out, run.bytes);
    OutputBuffer lines(stdout);
    for (const auto& [offset, text] : fixed)
        lines << name << ':' << offset << ": fixed: " << text << '\n';
    // What is not certain is only named, each candidate on its line.
    for (const netfile::Repair& r : run.offered)
        lines << name << ':' << r.offset << ": not fixed: " << r.text << '\n';

    // What still stands, with offsets in the result, named as written.
    netfile::NetworkReader reader;
    reader.reserveFor(run.bytes.size());
    reader.gatherValues();
    reader.feed(run.bytes);
    const std::string result = onlyPrint && out.empty() ? name + " (repaired)" : netfile::shownPath(out);
    const netfile::Diagnosis remaining = netfile::diagnose(run.bytes, reader);
    const netfile::ConsistencyReport consistency = netfile::checkConsistency(reader.takeValues(), checks);
    printFindings(lines, result, remaining.findings, &consistency);
    const netfile::ReaderSummary& s = remaining.summary;
    lines << name << ": " << plural(fixed.size(), "repair", "repairs");
    if (onlyPrint)
        lines << " (dry run, nothing written)";
    else
        lines << ", written to " << netfile::shownPath(out);
    lines << "; " << plural(s.errors, "error", "errors") << ", " << plural(s.warnings + consistency.warnings, "warning", "warnings")
          << " remain\n";
    finishOutput(lines, "standard output");
    return s.errors > 0 || !run.offered.empty() ? Failed : Done;
}

} // namespace zarn
