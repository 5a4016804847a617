/*
 * Pairs findings with repairs. Repairs are queued by record and by offset, then the findings, in
 * their order, each draw from one of the two queues. Flags shared by both queues keep a repair
 * from being given twice, and what stays unflagged, candidates included, is returned as unpaired.
 */
#include "ProblemRepairs.h"

#include <deque>
#include <unordered_map>

namespace netfile {

RepairPairing pairRepairs(const std::vector<Finding>& findings, const std::vector<Repair>& repairs)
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
    const auto take = [&](std::deque<std::size_t>& waiting) {
        // A repair waits in two queues but is popped from one. With repairs 0 and 1 both at record
        // 5, offset 40, a finding of record 5 takes 0; a recordless finding at 40 then drops the
        // stale 0 and takes 1.
        while (!waiting.empty() && given[waiting.front()])
            waiting.pop_front();
        if (waiting.empty())
            return NoRepair;
        const std::size_t r = waiting.front();
        waiting.pop_front();
        given[r] = true;
        return r;
    };

    RepairPairing pairing;
    pairing.repairFor.reserve(findings.size());
    for (const Finding& f : findings) {
        std::size_t r = NoRepair;
        if (f.record != Finding::NoRecord) {
            if (const auto found = byRecord.find(f.record); found != byRecord.end())
                r = take(found->second);
        } else if (const auto found = byOffset.find(f.offset); found != byOffset.end()) {
            r = take(found->second);
        }
        pairing.repairFor.push_back(r);
    }
    for (std::size_t r = 0; r < repairs.size(); ++r)
        if (!given[r])
            pairing.unpaired.push_back(r);
    return pairing;
}

} // namespace netfile
