#include "Repairs.h"

#include "Alignment.h"
#include "EditBuilder.h"

#include <algorithm>
#include <utility>

namespace netfile {

namespace {

RepairKind repairKindOf(const Press& p)
{
    switch (p.kind) {
    case PressKind::Repeated:
        return p.record == RecordKind::CrossHeader        ? RepairKind::RemoveRepeatedCross
            : p.record == RecordKind::PointInteraction ? RepairKind::RemoveRepeatedPoint
                                                          : RepairKind::RemoveRepeatedRecord;
    case PressKind::CrossAfterPoints: return RepairKind::MoveCrossHeader;
    case PressKind::CrossMissing: return RepairKind::InsertCrossHeader;
    case PressKind::PointsMissing: return RepairKind::AppendEmptyPoints;
    case PressKind::AdHeaderMissing: return RepairKind::InsertAdPointsHeader;
    case PressKind::CutShort:
    case PressKind::RunsOn: return RepairKind::RemoveTrailingBytes;
    case PressKind::ConstantsDamaged: return RepairKind::RewriteConstants;
    case PressKind::IntersectionCount: return RepairKind::SetIntersectionCount;
    case PressKind::AdPointCount: return RepairKind::SetAdditionalPointCount;
    case PressKind::Unexplained: break;
    }
    return RepairKind::RemoveTrailingBytes;
}

std::string repairText(const Press& p)
{
    const std::string text = p.changes.empty() ? describeForFix(p) : describeForFix(p) + "; " + describePressRepair(p);
    return p.certain() ? text : "one possible explanation: " + text;
}

// Changes of one press or of several, each at its offset in the same bytes: at one offset the
// insertions first, in the order they were planned.
void addChanges(EditBuilder& builder, std::vector<const ByteChange*> changes)
{
    std::stable_sort(changes.begin(), changes.end(), [](const ByteChange* a, const ByteChange* b) {
        return a->offset < b->offset || (a->offset == b->offset && a->removed == 0 && b->removed != 0);
    });
    for (const ByteChange* c : changes) {
        if (c->removed == c->inserted.size())
            builder.replace(c->offset, c->inserted);
        else if (c->removed == 0)
            builder.insert(c->offset, c->inserted);
        else {
            builder.insert(c->offset, c->inserted);
            builder.remove(c->offset, c->removed);
        }
    }
}

// The record a repair concerns, for the editor's problem list: the first when none is there.
std::size_t recordOf(const NetworkReader& reader, std::uint64_t offset)
{
    const std::size_t record = recordAt(reader, offset);
    return record == Finding::NoRecord ? 0 : record;
}

using Moved = RepairShift;

std::uint64_t mapBack(std::uint64_t offset, const std::vector<Moved>& round)
{
    const auto it = std::upper_bound(round.begin(), round.end(), offset, [](std::uint64_t o, const Moved& m) { return o < m.afterStart; });
    if (it == round.begin())
        return offset;
    const Moved& m = *(it - 1);
    if (offset < m.afterStart + m.inserted || (m.inserted == 0 && offset == m.afterStart))
        return m.beforeStart; // in what the round inserted: where it went in
    return m.beforeStart + m.removed + (offset - m.afterStart - m.inserted);
}

// A file without errors and without a warning that a repair mends (a damaged reserved word or
// line constant) has nothing to repair: the repairs and the checker agree, and an edit of a sound
// file costs no whole-file work.
bool checksClean(const NetworkReader& reader)
{
    if (reader.summary().errors > 0)
        return false;
    return std::none_of(reader.findings().begin(), reader.findings().end(), [](const Finding& f) { return repairFor(f.kind).has_value(); });
}

} // namespace

std::vector<Repair> availableRepairs(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    std::vector<Repair> repairs;
    if (checksClean(reader))
        return repairs;
    for (const Press& p : explain(file).presses) {
        if (p.changes.empty())
            continue;
        EditBuilder builder(file);
        std::vector<const ByteChange*> changes;
        for (const ByteChange& c : p.changes)
            changes.push_back(&c);
        addChanges(builder, changes);
        repairs.push_back({repairKindOf(p), p.offset, recordOf(reader, p.offset), repairText(p), builder.finish(), !p.certain(), findingOf(p)});
    }
    return repairs;
}

struct RepairPlan::State {
    std::vector<Repair> repairs;
};

RepairPlan::RepairPlan() : state_(std::make_unique<State>()) {}
RepairPlan::~RepairPlan() = default;
RepairPlan::RepairPlan(RepairPlan&&) noexcept = default;
RepairPlan& RepairPlan::operator=(RepairPlan&&) noexcept = default;

const std::vector<Repair>& RepairPlan::repairs() const { return state_->repairs; }

const std::vector<Repair>& RepairPlan::plan(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    state_->repairs = availableRepairs(file, reader);
    return state_->repairs;
}

// Planned anew (see Repairs.h): the explanation is linear in the file and made only for a file
// with problems.
const std::vector<Repair>& RepairPlan::changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint64_t, std::uint64_t)
{
    return plan(file, reader);
}

std::uint64_t RepairRun::inputOffset(std::uint64_t offset) const
{
    for (auto r = rounds.rbegin(); r != rounds.rend(); ++r)
        offset = mapBack(offset, *r);
    return offset;
}

RepairRun repairAll(std::vector<std::uint8_t> file)
{
    RepairRun run;
    run.bytes = std::move(file);
    // One explanation, applied at once: certain throughout, it leaves nothing for another; not
    // certain, it leaves nothing certain after its first doubt, however the repaired bytes read.
    const Explanation explanation = explain(run.bytes);
    std::vector<const ByteChange*> changes;
    for (const Press& p : explanation.presses) {
        if (!p.certain()) {
            // Named where it stands, with nothing to apply where nothing can be (a file cut
            // short, bytes out of step).
            run.offered.push_back({repairKindOf(p), p.offset, 0, repairText(p), {}, true, findingOf(p)});
            continue;
        }
        if (p.changes.empty())
            continue;
        for (const ByteChange& c : p.changes)
            changes.push_back(&c);
        run.applied.push_back({repairKindOf(p), p.offset, 0, repairText(p), {}, false, findingOf(p)});
    }
    if (changes.empty())
        return run;
    EditBuilder builder(run.bytes);
    addChanges(builder, changes);
    std::sort(changes.begin(), changes.end(), [](const ByteChange* a, const ByteChange* b) { return a->offset < b->offset; });
    std::vector<Moved> moved;
    std::int64_t shift = 0;
    for (const ByteChange* c : changes) {
        if (c->removed == c->inserted.size())
            continue;
        moved.push_back({std::uint64_t(std::int64_t(c->offset) + shift), c->offset, c->removed, c->inserted.size()});
        shift += std::int64_t(c->inserted.size()) - std::int64_t(c->removed);
    }
    applyEdit(run.bytes, builder.finish());
    run.rounds.push_back(std::move(moved));
    return run;
}

} // namespace netfile
