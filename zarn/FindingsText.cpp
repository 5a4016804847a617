/*
 * Turns what the reader and the consistency checks found into text: a line per finding, a summary
 * line per file, and a short note on standard error. checksToRun reads --ignore into a set,
 * checkFileConsistency runs that set, and its report goes to printFindings and printSummary beside
 * the reader's results. Both printers accept a null report and then show the reader's results
 * alone.
 */
#include "FindingsText.h"

#include "CommandError.h"
#include "InputFile.h"
#include "netfile/Problems.h"
#include "netfile/ShownPath.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zarn {

namespace {

const char* severityName(netfile::Severity s)
{
    switch (s) {
    case netfile::Severity::Error: return "error";
    case netfile::Severity::Warning: return "warning";
    // Leaves the switch for the return below, which also gives any value outside the three a name.
    case netfile::Severity::Note: break;
    }
    return "note";
}

// Zero takes the plural: "0 errors", "1 error", "2 errors".
std::string plural(std::uint64_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

} // namespace

void printFindings(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader,
                   const netfile::ConsistencyReport* consistency)
{
    printFindings(out, name, reader.findings(), consistency);
}

void printFindings(OutputBuffer& out, const std::string& name, std::span<const netfile::Finding> findings,
                   const netfile::ConsistencyReport* consistency)
{
    // The problems as every front end lists them, in file order, as a compiler lists them:
    // findings found late (references checked once the count is known, the consistency checks
    // after the reader) move to their place.
    static const netfile::ConsistencyReport none;
    std::vector<netfile::Problem> problems = netfile::listProblems(findings, {}, consistency ? *consistency : none);
    // Stable, so that findings at the same offset keep the order listProblems gave them.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.finding.offset < b.finding.offset; });
    for (const netfile::Problem& p : problems) {
        const netfile::Finding& f = p.finding;
        out << name << ':' << f.offset << ": " << std::string_view(severityName(f.severity)) << ": " << netfile::describeFinding(f) << '\n';
    }
}

void printSummary(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader,
                  const netfile::ConsistencyReport* consistency)
{
    printSummary(out, name, reader.summary(), reader.records(), consistency);
}

void printSummary(OutputBuffer& out, const std::string& name, const netfile::ReaderSummary& s,
                  const std::vector<netfile::RecordEntry>& records, const netfile::ConsistencyReport* consistency)
{
    out << name << ": " << plural(s.intersections, "intersection", "intersections");
    if (s.intersectionCount)
        out << " (header: " << unsigned(*s.intersectionCount) << ')';
    out << ", " << plural(s.additionalPoints, "additional point", "additional points");
    if (s.additionalPointCount)
        out << " (header: " << unsigned(*s.additionalPointCount) << ')';
    // At most one of these is printed, and the order decides: a broken structure hides the number
    // of missing records. When none applies the line goes straight on to the errors.
    if (s.complete)
        out << ", complete";
    else if (s.structureBroken)
        out << ", structure broken";
    else if (s.missingRecords > 0)
        out << ", " << plural(s.missingRecords, "record", "records") << " missing";
    // The reader's summary does not count the consistency warnings, so they are added here: 1 from
    // the reader and 2 from the report print as "3 warnings". The errors come from the reader
    // alone.
    const std::size_t warnings = s.warnings + (consistency ? consistency->warnings : 0);
    out << "; " << plural(s.errors, "error", "errors") << ", " << plural(warnings, "warning", "warnings");
    if (s.firstProblemOffset) {
        out << "; first problem at offset " << *s.firstProblemOffset;
        // After a structural problem the records are numbered as placed, not as due, so naming
        // one would contradict the finding; the finding's own line says what was due there.
        if (s.firstProblemRecord && !s.structureBroken)
            out << " (" << netfile::describeRecord(records[*s.firstProblemRecord]) << ')';
    }
    out << '\n';
}

// Starts from all checks and takes away each one named. It walks the option list itself because
// --ignore may be repeated.
netfile::CheckSet checksToRun(const Arguments& arguments)
{
    netfile::CheckSet checks = netfile::CheckSet::all();
    for (const auto& [option, value] : arguments.options) {
        if (option != "ignore")
            continue;
        const auto kind = netfile::checkNamed(value);
        if (!kind) {
            // Built only for the refusal, so that the message lists the names that would have been
            // accepted.
            std::string names;
            for (netfile::FindingKind k : netfile::ConsistencyKinds)
                names += (names.empty() ? "" : ", ") + std::string(netfile::checkName(k));
            throw CommandError(Failed, "--ignore: no check is named '" + netfile::shownPath(value) + "'; the checks are " + names);
        }
        checks.remove(*kind);
    }
    return checks;
}

netfile::ConsistencyReport checkFileConsistency(std::span<const std::uint8_t> file, const netfile::NetworkReader& reader, netfile::CheckSet checks)
{
    // The checks need records that stand where they should, so a broken structure gives an empty
    // report, as does a set with every check removed.
    if (checks.empty() || reader.summary().structureBroken)
        return {};
    return netfile::checkConsistency(file, reader, checks);
}

// Goes to standard error, so a dump sent to a file or pipe stays pure data. Warnings alone print
// nothing.
void noteErrors(const std::string& name, const netfile::NetworkReader& reader)
{
    const std::uint64_t errors = reader.summary().errors;
    if (errors == 0)
        return;
    std::fprintf(stderr, "zarn: %s: the file has %s; zarn check lists %s\n", name.c_str(), plural(errors, "error", "errors").c_str(),
                 errors == 1 ? "it" : "them");
}

} // namespace zarn
