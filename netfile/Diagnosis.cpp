#include "Diagnosis.h"

#include "Alignment.h"
#include "Repairs.h"

#include <algorithm>

namespace netfile {

Diagnosis diagnose(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    Diagnosis d{reader.findings(), reader.summary()};
    if (reader.summary().errors == 0)
        return d; // a file that checks clean has nothing to explain
    const Explanation explanation = explain(file);
    if (explanation.presses.empty())
        return d;
    // A file that only ends early (a work file still being written, a copy cut short) is said
    // best as the reader says it: what the end lacks.
    const auto endsEarly = std::find_if(reader.findings().begin(), reader.findings().end(), [](const Finding& f) { return infoOf(f.kind).endsEarly; });
    if (reader.summary().errors == 1 && endsEarly != reader.findings().end()
        && std::all_of(explanation.presses.begin(), explanation.presses.end(), [&](const Press& p) { return p.offset >= endsEarly->offset; }))
        return d;

    std::vector<Finding> findings;
    for (const Press& p : explanation.presses) {
        Finding f = findingOf(p);
        f.record = recordAt(reader, f.offset);
        findings.push_back(f);
    }
    if (explanation.certain) {
        // The rest as the records were meant to stand.
        const RepairRun run = repairAll({file.begin(), file.end()});
        NetworkReader after;
        after.reserveFor(run.bytes.size());
        after.feed(run.bytes);
        for (Finding f : after.findings()) {
            f.offset = run.inputOffset(f.offset);
            f.record = recordAt(reader, f.offset);
            findings.push_back(f);
        }
        // Counted as the records are meant to stand; not complete, the presses being there.
        const ReaderSummary& meant = after.summary();
        d.summary.intersections = meant.intersections;
        d.summary.additionalPoints = meant.additionalPoints;
        d.summary.intersectionCount = meant.intersectionCount;
        d.summary.additionalPointCount = meant.additionalPointCount;
        d.summary.structureBroken = meant.structureBroken;
        d.summary.missingRecords = meant.missingRecords;
        d.summary.complete = false;
    } else {
        // From where the records are out of step, what the reader makes of them is of bytes read
        // out of step: the press there says so, and nothing after it is listed.
        const auto outOfStep = std::find_if(explanation.presses.begin(), explanation.presses.end(),
                                            [](const Press& p) { return p.kind == PressKind::Unexplained; });
        const std::uint64_t upTo = outOfStep == explanation.presses.end() ? file.size() + 1 : outOfStep->offset;
        for (const Finding& f : reader.findings())
            if (f.offset < upTo || f.kind == FindingKind::FindingsNotListed)
                findings.push_back(f);
    }
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.offset < b.offset; });

    ReaderSummary& s = d.summary;
    s.errors = 0;
    s.warnings = 0;
    s.firstProblemOffset.reset();
    s.firstProblemRecord.reset();
    for (const Finding& f : findings) {
        if (f.severity == Severity::Error) {
            ++s.errors;
            // Named by the wrong press itself, not by where the reader placed the record.
            if (!s.firstProblemOffset)
                s.firstProblemOffset = f.offset;
        } else if (f.severity == Severity::Warning) {
            ++s.warnings;
        }
    }
    s.unlisted = reader.summary().unlisted;
    d.findings = std::move(findings);
    return d;
}

} // namespace netfile
