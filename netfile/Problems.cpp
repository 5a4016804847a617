/*
 * Merges reader findings, repairs and check warnings into one list, and turns an entry of it back
 * into an edit. Entries refer to repairs by index, so the edit must be looked up in the same
 * repairs the list was built from. Findings claim their repairs first, because the repairs listed
 * on their own are those left unclaimed.
 */
#include "Problems.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace netfile {

bool Problem::fixesDistance() const { return source == Source::Check && distanceFix(finding).has_value(); }

std::vector<Problem> listProblems(std::span<const Finding> findings, std::span<const Repair> repairs, const ConsistencyReport& checks,
                                  std::size_t listedChecks)
{
    // The repairs of each record and of each offset, in their order.
    std::unordered_map<std::size_t, std::deque<std::size_t>> byRecord;
    std::unordered_map<std::uint64_t, std::deque<std::size_t>> byOffset;
    for (std::size_t r = 0; r < repairs.size(); ++r) {
        // A candidate explanation is offered on its own row, as such, never as a finding's fix.
        if (repairs[r].choice)
            continue;
        byRecord[repairs[r].record].push_back(r);
        byOffset[repairs[r].offset].push_back(r);
    }
    std::vector<bool> given(repairs.size(), false);
    const auto take = [&](std::deque<std::size_t>& waiting) -> std::optional<std::size_t> {
        // The other queue may have handed out this repair already, so entries marked given are
        // dropped before the front is taken. Each entry is popped once at most, which keeps the
        // pairing linear.
        while (!waiting.empty() && given[waiting.front()])
            waiting.pop_front();
        if (waiting.empty())
            return std::nullopt;
        const std::size_t r = waiting.front();
        waiting.pop_front();
        given[r] = true;
        return r;
    };

    std::vector<Problem> problems;
    problems.reserve(findings.size() + repairs.size() + std::min(checks.findings.size(), listedChecks + 1));
    for (const Finding& f : findings) {
        Problem p{Problem::Source::Reader, f, std::nullopt};
        if (f.record != Finding::NoRecord) {
            if (const auto found = byRecord.find(f.record); found != byRecord.end())
                p.repair = take(found->second);
        } else if (const auto found = byOffset.find(f.offset); found != byOffset.end()) {
            p.repair = take(found->second);
        }
        problems.push_back(p);
    }
    // Candidates were never queued, so they are still unmarked here and get their rows along with
    // the unclaimed repairs.
    for (std::size_t r = 0; r < repairs.size(); ++r)
        if (!given[r])
            problems.push_back({Problem::Source::Repair, repairs[r].finding, r});

    // The checks' warnings: those past the listed ones only counted, in one note (the checks'
    // own note of the rest included).
    std::uint64_t unlisted = 0;
    std::uint64_t firstUnlisted = 0;
    for (const Finding& f : checks.findings) {
        if (f.kind == FindingKind::FindingsNotListed) {
            if (unlisted == 0)
                firstUnlisted = f.offset;
            // The checks' own note stands for many warnings, so its count is added, not one. With
            // listedChecks 2, three warnings and then a note of 5 give two rows and one note of 1
            // + 5 = 6, at the third warning's offset.
            unlisted += f.count;
        } else if (static_cast<std::size_t>(&f - checks.findings.data()) < listedChecks) {
            // The element's distance from the start of the array is its index, so the limit
            // applies to positions in the report.
            problems.push_back({Problem::Source::Check, f, std::nullopt});
        } else {
            if (unlisted == 0)
                firstUnlisted = f.offset;
            ++unlisted;
        }
    }
    if (unlisted > 0)
        problems.push_back({Problem::Source::Check, notListedNote(firstUnlisted, unlisted), std::nullopt});
    return problems;
}

Edit fixOf(const Problem& problem, std::span<const Repair> repairs, std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    // A paired repair takes precedence over the distance fix. An index outside these repairs is
    // passed over, and a problem with neither fix yields an empty edit.
    if (problem.repair && *problem.repair < repairs.size())
        return repairs[*problem.repair].edit;
    if (problem.fixesDistance())
        return fixDistances(file, reader, std::span(&problem.finding, 1));
    return {};
}

} // namespace netfile
