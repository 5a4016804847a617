#include "FindingsText.h"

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
    case netfile::Severity::Note: break;
    }
    return "note";
}

std::string plural(std::uint64_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

} // namespace

void printFindings(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader)
{
    printFindings(out, name, reader.findings());
}

void printFindings(OutputBuffer& out, const std::string& name, std::span<const netfile::Finding> findings)
{
    // In file order, as a compiler lists them; findings found late (references checked once the
    // count is known) move to their place.
    std::vector<const netfile::Finding*> sorted;
    sorted.reserve(findings.size());
    for (const auto& f : findings)
        sorted.push_back(&f);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->offset < b->offset; });
    for (const netfile::Finding* f : sorted)
        out << name << ':' << f->offset << ": " << std::string_view(severityName(f->severity)) << ": " << netfile::describeFinding(*f) << '\n';
}

void printSummary(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader)
{
    printSummary(out, name, reader.summary(), reader.records());
}

void printSummary(OutputBuffer& out, const std::string& name, const netfile::ReaderSummary& s,
                  const std::vector<netfile::RecordEntry>& records)
{
    out << name << ": " << plural(s.intersections, "intersection", "intersections");
    if (s.intersectionCount)
        out << " (header: " << unsigned(*s.intersectionCount) << ')';
    out << ", " << plural(s.additionalPoints, "additional point", "additional points");
    if (s.additionalPointCount)
        out << " (header: " << unsigned(*s.additionalPointCount) << ')';
    if (s.complete)
        out << ", complete";
    else if (s.structureBroken)
        out << ", structure broken";
    else if (s.missingRecords > 0)
        out << ", " << plural(s.missingRecords, "record", "records") << " missing";
    out << "; " << plural(s.errors, "error", "errors") << ", " << plural(s.warnings, "warning", "warnings");
    if (s.firstProblemOffset) {
        out << "; first problem at offset " << *s.firstProblemOffset;
        // After a structural problem the records are numbered as placed, not as due, so naming
        // one would contradict the finding; the finding's own line says what was due there.
        if (s.firstProblemRecord && !s.structureBroken)
            out << " (" << netfile::describeRecord(records[*s.firstProblemRecord]) << ')';
    }
    out << '\n';
}

void noteErrors(const std::string& name, const netfile::NetworkReader& reader)
{
    const std::uint64_t errors = reader.summary().errors;
    if (errors == 0)
        return;
    std::fprintf(stderr, "zarn: %s: the file has %s; zarn check lists %s\n", name.c_str(), plural(errors, "error", "errors").c_str(),
                 errors == 1 ? "it" : "them");
}

} // namespace zarn
