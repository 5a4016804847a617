#include "Repairs.h"

#include "Decode.h"
#include "EditBuilder.h"
#include "Layout.h"
#include "NetworkEdits.h"
#include "Records.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

namespace netfile {

namespace {

using PI = layout::PointInteraction;
constexpr std::size_t HeaderSize = layout::NetworkHeader::Size;
constexpr std::size_t CrossSize = layout::CrossHeader::Size;
constexpr std::size_t PointSize = PI::Size;
constexpr std::size_t AdHeaderSize = layout::AdPointsHeader::Size;
constexpr std::size_t AdPointSize = layout::AdPointRecord::Size;
constexpr std::size_t PointsPerCross = PI::LineCount;
constexpr std::size_t ConstantBlock = PI::ConstantsEnd - PI::ConstantFloat;
// A record where a point record is due whose constant block is this close to the designed one
// is that point record with its constants damaged, not the start of something else.
constexpr std::size_t DamagedPointMatches = 8;
constexpr std::uint8_t MaxState = static_cast<std::uint8_t>(LineState::Parking);

std::uint16_t u16At(std::span<const std::uint8_t> file, std::uint64_t offset)
{
    return static_cast<std::uint16_t>(file[offset] | file[offset + 1] << 8);
}

std::string num(std::uint64_t value) { return std::to_string(value); }
std::string plural(std::uint64_t n, const char* one, const char* many) { return num(n) + " " + (n == 1 ? one : many); }

const PointInteraction& designedPoint()
{
    static const PointInteraction point = emptyPointRecord();
    return point;
}

// The point record's bytes with every constant, fill and constant word as designed; a line
// whose state and fill are both 0 keeps them (a line left unchosen in a slot never built).
PointInteraction withDesignedConstants(std::span<const std::uint8_t> record)
{
    const PointInteraction& designed = designedPoint();
    PointInteraction fixed{};
    std::copy_n(record.begin(), PointSize, fixed.begin());
    std::copy_n(designed.begin() + PI::Fill, PI::FillWidth, fixed.begin() + PI::Fill);
    std::copy_n(designed.begin() + PI::ConstantFloat, ConstantBlock, fixed.begin() + PI::ConstantFloat);
    for (std::size_t k = 0; k < PI::LineCount; ++k) {
        const std::size_t line = PI::Lines + k * layout::LineEntry::Size;
        fixed[line + layout::LineEntry::Constant] = 0;
        fixed[line + layout::LineEntry::Constant + 1] = 0;
        const std::uint8_t state = fixed[line + layout::LineEntry::State];
        std::uint8_t& fill = fixed[line + layout::LineEntry::Fill];
        if (state <= MaxState && !(state == 0 && fill == 0))
            fill = designed[line + layout::LineEntry::Fill];
    }
    return fixed;
}

// The quick test of the same: most records pass it.
bool hasDesignedConstants(std::span<const std::uint8_t> record)
{
    if (record[PI::Fill] != layout::FillByte || record[PI::Fill + 1] != layout::FillByte || !looksLikePointInteraction(record))
        return false;
    for (std::size_t k = 0; k < PI::LineCount; ++k) {
        const std::size_t line = PI::Lines + k * layout::LineEntry::Size;
        const std::uint8_t state = record[line + layout::LineEntry::State], fill = record[line + layout::LineEntry::Fill];
        if (record[line] != 0 || record[line + 1] != 0 || (state <= MaxState && fill != layout::FillByte && !(state == 0 && fill == 0)))
            return false;
    }
    return true;
}

std::size_t constantMatches(std::span<const std::uint8_t> bytes)
{
    const PointInteraction& designed = designedPoint();
    std::size_t same = 0;
    for (std::size_t i = PI::ConstantFloat; i < PI::ConstantsEnd && i < bytes.size(); ++i)
        same += bytes[i] == designed[i];
    return same;
}

// The first bytes of a point record, as far as they go: fill and constants as designed.
bool startsLikePoint(std::span<const std::uint8_t> bytes)
{
    const PointInteraction& designed = designedPoint();
    for (std::size_t i = 0; i < bytes.size() && i < PI::ConstantsEnd; ++i) {
        const bool fixedByte = (i >= PI::Fill && i < PI::Fill + PI::FillWidth) || i >= PI::ConstantFloat;
        if (fixedByte && bytes[i] != designed[i])
            return false;
    }
    return bytes.size() > PI::Fill + PI::FillWidth;
}

struct Change {
    std::uint64_t offset = 0;
    std::uint64_t removed = 0;
    std::vector<std::uint8_t> inserted;
};

// The parts of a file that repairs are planned for, each on its own: the network header, each
// intersection (its cross header and point records, and the cross header after it), and what
// follows the last intersection.
constexpr std::uint32_t HeaderPart = 0;
constexpr std::uint32_t TailPart = std::numeric_limits<std::uint32_t>::max();
std::uint32_t intersectionPart(std::size_t c) { return static_cast<std::uint32_t>(c + 1); }

struct Planned {
    RepairKind kind;
    std::uint64_t offset;
    std::string text;
    std::vector<Change> changes;
    std::uint32_t part = HeaderPart;
    std::uint32_t sequence = 0; // in the order the part planned them
};

// The records as the prescribed order would have them, read leniently enough to name what a
// mechanical repair mends. Where the order cannot be told any more, nothing after it is
// planned: no repair removes or renumbers what it does not understand.
struct Cross {
    std::uint64_t offset;
    std::size_t points; // the point records right after it
    std::uint64_t point(std::size_t k) const { return offset + CrossSize + k * PointSize; }
};

// How the walk over the intersections found the file, kept to plan parts of it again.
struct Structure {
    // The network header names the format and the walk placed everything up to end, so that the
    // intersections and what follows them are planned.
    bool walked = false;
    std::vector<Cross> crosses;
    std::uint64_t end = HeaderSize; // where the intersections end
};

// The sort of record the walk places at an offset.
enum class Place { Cross, Point, Neither };

class Planner {
public:
    Planner(std::span<const std::uint8_t> file, Structure& structure)
        : file_(file), crosses_(structure.crosses), end_(structure.end), walked_(structure.walked)
    {
    }

    // Every part: in the order a full repair takes them (see sortPlanned).
    std::vector<Planned> plan()
    {
        crosses_.clear();
        end_ = HeaderSize;
        walked_ = false;
        if (file_.size() < HeaderSize || decodeNetworkHeader(file_.first<HeaderSize>()).format != layout::NetworkFormat)
            return {};
        const std::uint16_t reserved = u16At(file_, layout::NetworkHeader::Reserved);
        if (reserved != 0)
            add(RepairKind::RewriteConstants, layout::NetworkHeader::Reserved, "set the network header's reserved field from " + num(reserved) + " to 0",
                {{layout::NetworkHeader::Reserved, 2, {0, 0}}});
        walked_ = scanIntersections();
        if (walked_) {
            for (std::size_t c = 0; c < crosses_.size(); ++c)
                planPart(intersectionPart(c));
            planPart(TailPart);
        }
        return std::move(out_);
    }

    // One intersection's part, or the tail's, for a walk already made.
    void planPart(std::uint32_t part)
    {
        part_ = part;
        if (part == TailPart)
            planTail();
        else
            planIntersection(part - 1);
    }
    std::vector<Planned> planned() { return std::move(out_); }

    Place placeAt(std::uint64_t pos, bool pointDue) const
    {
        const auto rest = at(pos);
        if (rest.size() >= CrossSize && looksLikeCrossHeader(rest))
            return Place::Cross;
        if (rest.size() >= PointSize
            && (looksLikePointInteraction(rest) || (pointDue && constantMatches(rest.first(PI::ConstantsEnd)) >= DamagedPointMatches)))
            return Place::Point;
        return Place::Neither;
    }

private:
    void add(RepairKind kind, std::uint64_t offset, std::string text, std::vector<Change> changes)
    {
        out_.push_back({kind, offset, std::move(text), std::move(changes), part_, static_cast<std::uint32_t>(out_.size())});
    }

    std::span<const std::uint8_t> at(std::uint64_t offset) const { return file_.subspan(offset); }

    // Walks the cross headers and point records; false when the walk met something it cannot
    // place (a point record before any cross header).
    bool scanIntersections()
    {
        std::uint64_t pos = HeaderSize;
        crosses_.reserve(file_.size() / (CrossSize + PointsPerCross * PointSize) + 1);
        while (pos < file_.size()) {
            const bool pointDue = !crosses_.empty() && crosses_.back().points < PointsPerCross;
            const Place place = placeAt(pos, pointDue);
            if (place == Place::Cross) {
                crosses_.push_back({pos, 0});
                pos += CrossSize;
                continue;
            }
            if (place == Place::Neither)
                break;
            if (crosses_.empty())
                return false;
            ++crosses_.back().points;
            pos += PointSize;
        }
        end_ = pos;
        return true;
    }

    // What follows the last intersection.
    void planTail()
    {
        const std::span<const std::uint8_t> rest = at(end_);
        const bool pointDue = !crosses_.empty() && crosses_.back().points < PointsPerCross;
        const std::uint16_t stated = u16At(file_, layout::NetworkHeader::Count);
        // A record cut short at the very end: what is there starts like the record due.
        const bool cutPoint = pointDue && rest.size() < PointSize && startsLikePoint(rest);
        const bool cutCross = rest.size() < CrossSize
            && (looksLikeCrossHeader(rest)
                || (rest.size() < layout::CrossHeader::Fill + layout::CrossHeader::FillWidth && crosses_.size() < stated && !pointDue
                    && !(rest.size() == AdHeaderSize && rest[0] == 0 && rest[1] == 0)));
        if (!rest.empty() && (cutPoint || cutCross)) {
            removeTrailing(end_, "a record cut short at the end");
            return;
        }
        // After the last intersection only an additional-points section can follow; a point
        // record's constants anywhere in what follows say it is something else.
        static const std::boyer_moore_horspool_searcher constants(designedPoint().begin() + PI::ConstantFloat,
                                                                  designedPoint().begin() + PI::ConstantsEnd);
        if (std::search(rest.begin(), rest.end(), constants) != rest.end())
            return;

        if (pointDue)
            appendPoints(crosses_.size() - 1, end_);
        if (!crosses_.empty() && stated != crosses_.size() && crosses_.size() <= 0xFFFF)
            add(RepairKind::SetIntersectionCount, layout::NetworkHeader::Count,
                "set the header's intersection count from " + num(stated) + " to " + num(crosses_.size()) + ", the cross headers found",
                {{layout::NetworkHeader::Count, 2, {std::uint8_t(crosses_.size()), std::uint8_t(crosses_.size() >> 8)}}});
        planAdSection(rest);
    }

    void planIntersection(std::size_t c)
    {
        const Cross& cross = crosses_[c];
        const std::size_t n = cross.points;
        const std::uint64_t endOfIt = cross.point(n);
        const bool last = c + 1 == crosses_.size();
        // SetCross pressed twice: the repeat goes, the points that follow are the first's.
        if (!last && n == 0 && std::equal(file_.begin() + std::ptrdiff_t(cross.offset), file_.begin() + std::ptrdiff_t(cross.offset + CrossSize),
                                          file_.begin() + std::ptrdiff_t(crosses_[c + 1].offset))) {
            add(RepairKind::RemoveRepeatedCross, crosses_[c + 1].offset,
                "removed a repeat of intersection " + num(c) + "'s cross header (\"SetCross\" pressed twice)",
                {{crosses_[c + 1].offset, CrossSize, {}}});
            return;
        }
        // Points beyond the fourth go when each repeats the one before it ("SetIntForOnePoint"
        // pressed again); a fifth point that differs may be the one meant, so none goes then.
        const auto same = [&](std::uint64_t a, std::uint64_t b) {
            return std::equal(file_.begin() + std::ptrdiff_t(a), file_.begin() + std::ptrdiff_t(a + PointSize), file_.begin() + std::ptrdiff_t(b));
        };
        bool repeats = n > PointsPerCross;
        for (std::size_t k = PointsPerCross; repeats && k < n; ++k)
            repeats = same(cross.point(k), cross.point(k - 1));
        for (std::size_t k = PointsPerCross; repeats && k < n; ++k)
            add(RepairKind::RemoveRepeatedPoint, cross.point(k),
                "removed point record " + num(k + 1) + " of intersection " + num(c) + ", a repeat of the one before it",
                {{cross.point(k), PointSize, {}}});
        if (!last && n < PointsPerCross)
            appendPoints(c, endOfIt);
        for (std::size_t k = 0; k < n; ++k) {
            const auto record = file_.subspan(cross.point(k), PointSize);
            if (hasDesignedConstants(record))
                continue;
            const PointInteraction fixed = withDesignedConstants(record);
            if (!std::equal(fixed.begin(), fixed.end(), record.begin()))
                add(RepairKind::RewriteConstants, cross.point(k),
                    "rewrote the constants and fill of intersection " + num(c) + ", point " + num(k + 1) + " to the designed values",
                    {{cross.point(k), PointSize, std::vector<std::uint8_t>(fixed.begin(), fixed.end())}});
        }
    }

    void appendPoints(std::size_t c, std::uint64_t offset)
    {
        const std::size_t missing = PointsPerCross - crosses_[c].points;
        std::vector<std::uint8_t> points;
        for (std::size_t k = 0; k < missing; ++k)
            points.insert(points.end(), designedPoint().begin(), designedPoint().end());
        add(RepairKind::AppendEmptyPoints, offset,
            "appended " + plural(missing, "empty point record", "empty point records") + " to intersection " + num(c) + ", which had "
                + num(crosses_[c].points),
            {{offset, 0, std::move(points)}});
    }

    void removeTrailing(std::uint64_t from, const char* what)
    {
        const std::uint64_t length = file_.size() - from;
        add(RepairKind::RemoveTrailingBytes, from, "removed " + plural(length, "byte", "bytes") + ", " + what, {{from, length, {}}});
    }

    void planAdSection(std::span<const std::uint8_t> rest)
    {
        if (crosses_.empty())
            return;
        if (rest.size() % AdPointSize == 0) {
            // No header, whole additional-point records (or none) after the last intersection.
            const std::uint64_t count = rest.size() / AdPointSize;
            if (count > 0xFFFF)
                return;
            add(RepairKind::InsertAdPointsHeader, end_,
                "inserted an additional-points header counting " + num(count) + " after the last intersection",
                {{end_, 0, {std::uint8_t(count), std::uint8_t(count >> 8), 0, 0}}});
            return;
        }
        if (rest.size() < AdHeaderSize) {
            removeTrailing(end_, "too few for an additional-points header");
            return;
        }
        const std::uint16_t stated = u16At(rest, layout::AdPointsHeader::Count);
        const std::uint16_t reserved = u16At(rest, layout::AdPointsHeader::Reserved);
        const std::uint64_t records = (rest.size() - AdHeaderSize) / AdPointSize;
        if (reserved != 0)
            add(RepairKind::RewriteConstants, end_ + layout::AdPointsHeader::Reserved,
                "set the additional-points header's reserved field from " + num(reserved) + " to 0",
                {{end_ + layout::AdPointsHeader::Reserved, 2, {0, 0}}});
        const std::uint64_t expectedEnd = end_ + AdHeaderSize + AdPointSize * std::min<std::uint64_t>(stated, records);
        if (expectedEnd < file_.size())
            removeTrailing(expectedEnd, records > stated ? "after the last expected record" : "a record cut short at the end");
        if (records < stated) {
            const std::uint64_t at = end_ + layout::AdPointsHeader::Count;
            add(RepairKind::SetAdditionalPointCount, at,
                "set the additional-point count from " + num(stated) + " to " + num(records) + ", the records found",
                {{at, 2, {std::uint8_t(records), std::uint8_t(records >> 8)}}});
        }
    }

    std::span<const std::uint8_t> file_;
    std::vector<Cross>& crosses_;
    std::uint64_t& end_;
    bool& walked_;
    std::uint32_t part_ = HeaderPart;
    std::vector<Planned> out_;
};

// The order a full repair takes them in: by kind, then by place; what one part planned at one
// place in the order it planned it.
bool plannedBefore(RepairKind kindA, std::uint64_t offsetA, std::uint32_t partA, std::uint32_t sequenceA, RepairKind kindB,
                   std::uint64_t offsetB, std::uint32_t partB, std::uint32_t sequenceB)
{
    return std::tie(kindA, offsetA, partA, sequenceA) < std::tie(kindB, offsetB, partB, sequenceB);
}

void sortPlanned(std::vector<Planned>& planned)
{
    std::sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) {
        return plannedBefore(a.kind, a.offset, a.part, a.sequence, b.kind, b.offset, b.part, b.sequence);
    });
}

void addChanges(EditBuilder& builder, const std::vector<Change>& changes)
{
    for (const Change& c : changes) {
        if (c.removed == c.inserted.size()) {
            builder.replace(c.offset, c.inserted);
        } else {
            builder.insert(c.offset, c.inserted);
            builder.remove(c.offset, c.removed);
        }
    }
}

std::size_t recordAt(const NetworkReader& reader, std::uint64_t offset)
{
    const auto& records = reader.records();
    const auto it = std::upper_bound(records.begin(), records.end(), offset,
                                     [](std::uint64_t o, const RecordEntry& r) { return o < r.offset; });
    return it == records.begin() ? 0 : std::size_t(it - records.begin() - 1);
}

// A change of one round of repairs that moved what follows it, to map the offsets of later
// rounds back to the input.
struct Moved {
    std::uint64_t afterStart; // where it starts in the bytes after the round
    std::uint64_t beforeStart;
    std::uint64_t removed;
    std::uint64_t inserted;
};

std::uint64_t mapBack(std::uint64_t offset, const std::vector<Moved>& round)
{
    const auto it = std::upper_bound(round.begin(), round.end(), offset,
                                     [](std::uint64_t o, const Moved& m) { return o < m.afterStart; });
    if (it == round.begin())
        return offset;
    const Moved& m = *(it - 1);
    if (offset < m.afterStart + m.inserted || (m.inserted == 0 && offset == m.afterStart))
        return m.beforeStart; // in what the round inserted: where it went in
    return m.beforeStart + m.removed + (offset - m.afterStart - m.inserted);
}

// At most this many rounds: each kind of repair needs one, and what one round does can call for
// a few of the others once more. The bound keeps a run finite on any input.
constexpr int MaxRounds = 4 * 8;

} // namespace

std::vector<Repair> availableRepairs(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    RepairPlan plan;
    plan.plan(file, reader);
    return plan.takeRepairs();
}

struct RepairPlan::State {
    Structure structure;
    std::uint64_t size = 0;
    bool planned = false;
    std::vector<Repair> repairs;
    // Which part planned each repair, and in which order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parts;

    void take(std::span<const std::uint8_t> file, const NetworkReader& reader, std::vector<Planned> planned)
    {
        sortPlanned(planned);
        repairs.reserve(repairs.size() + planned.size());
        for (Planned& p : planned) {
            EditBuilder builder(file);
            addChanges(builder, p.changes);
            repairs.push_back({p.kind, p.offset, recordAt(reader, p.offset), std::move(p.text), builder.finish()});
            parts.emplace_back(p.part, p.sequence);
        }
    }
};

RepairPlan::RepairPlan() : state_(std::make_unique<State>()) {}
RepairPlan::~RepairPlan() = default;
RepairPlan::RepairPlan(RepairPlan&&) noexcept = default;
RepairPlan& RepairPlan::operator=(RepairPlan&&) noexcept = default;

const std::vector<Repair>& RepairPlan::repairs() const { return state_->repairs; }

std::vector<Repair> RepairPlan::takeRepairs()
{
    state_->planned = false;
    state_->parts.clear();
    return std::move(state_->repairs);
}

const std::vector<Repair>& RepairPlan::plan(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    State& s = *state_;
    s.repairs.clear();
    s.parts.clear();
    s.take(file, reader, Planner(file, s.structure).plan());
    s.size = file.size();
    s.planned = true;
    return s.repairs;
}

const std::vector<Repair>& RepairPlan::changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint64_t from,
                                               std::uint64_t length)
{
    State& s = *state_;
    const std::uint64_t to = from + length;
    // The header decides what is planned at all; a walk that stopped early costs little again.
    if (!s.planned || file.size() != s.size || to > file.size() || from < HeaderSize || !s.structure.walked)
        return plan(file, reader);
    if (length == 0)
        return s.repairs;

    const std::vector<Cross>& crosses = s.structure.crosses;
    const std::uint64_t end = s.structure.end;
    Planner planner(file, s.structure);
    // The walk places each record by at most a point record's constants' worth of its bytes:
    // where it places the ones the change reaches as it did, it places every record so.
    const std::uint64_t reach = from + 1 > PI::ConstantsEnd ? from + 1 - PI::ConstantsEnd : 0;
    auto first = std::upper_bound(crosses.begin(), crosses.end(), reach, [](std::uint64_t at, const Cross& c) { return at < c.offset; });
    const std::size_t firstCross = first == crosses.begin() ? 0 : std::size_t(first - crosses.begin() - 1);
    std::vector<std::uint32_t> parts;
    for (std::size_t c = firstCross; c < crosses.size() && crosses[c].offset < to; ++c) {
        const Cross& cross = crosses[c];
        if (cross.offset >= reach && planner.placeAt(cross.offset, false) != Place::Cross)
            return plan(file, reader);
        for (std::size_t k = 0; k < cross.points && cross.point(k) < to; ++k)
            if (cross.point(k) >= reach && planner.placeAt(cross.point(k), k < PointsPerCross) != Place::Point)
                return plan(file, reader);
        // Its own records; the one before compares its cross header with this one's.
        if (cross.point(cross.points) > from) {
            if (c > 0 && cross.offset + CrossSize > from && (parts.empty() || parts.back() != intersectionPart(c - 1)))
                parts.push_back(intersectionPart(c - 1));
            parts.push_back(intersectionPart(c));
        }
    }
    if (end < file.size() && end >= reach && end < to
        && planner.placeAt(end, !crosses.empty() && crosses.back().points < PointsPerCross) != Place::Neither)
        return plan(file, reader);
    if (to > end)
        parts.push_back(TailPart);

    // What those parts planned goes; what they plan now comes in its place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.repairs.size(); ++i)
        if (!std::binary_search(parts.begin(), parts.end(), s.parts[i].first)) {
            if (kept != i) {
                s.repairs[kept] = std::move(s.repairs[i]);
                s.parts[kept] = s.parts[i];
            }
            ++kept;
        }
    s.repairs.resize(kept);
    s.parts.resize(kept);
    for (std::uint32_t part : parts)
        planner.planPart(part);
    s.take(file, reader, planner.planned());
    // Both runs are in order: merged into the order of a full plan.
    std::vector<std::size_t> order(s.repairs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Repair &ra = s.repairs[a], &rb = s.repairs[b];
        return plannedBefore(ra.kind, ra.offset, s.parts[a].first, s.parts[a].second, rb.kind, rb.offset, s.parts[b].first, s.parts[b].second);
    });
    std::vector<Repair> repairs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> partsInOrder;
    repairs.reserve(order.size());
    partsInOrder.reserve(order.size());
    for (std::size_t i : order) {
        repairs.push_back(std::move(s.repairs[i]));
        partsInOrder.push_back(s.parts[i]);
    }
    s.repairs = std::move(repairs);
    s.parts = std::move(partsInOrder);
    return s.repairs;
}

RepairRun repairAll(std::vector<std::uint8_t> file)
{
    RepairRun run;
    run.bytes = std::move(file);
    std::vector<std::vector<Moved>> rounds;
    for (int round = 0; round < MaxRounds; ++round) {
        Structure structure;
        std::vector<Planned> planned = Planner(run.bytes, structure).plan();
        if (planned.empty())
            break;
        sortPlanned(planned);
        // Every repair of the first kind due, all computed on the same bytes and each touching
        // its own records, applies as one: the same as applying them one after the other.
        const RepairKind kind = planned.front().kind;
        const auto last = std::find_if(planned.begin(), planned.end(), [&](const Planned& p) { return p.kind != kind; });
        std::vector<const Change*> changes;
        EditBuilder builder(run.bytes);
        for (auto p = planned.begin(); p != last; ++p) {
            addChanges(builder, p->changes);
            for (const Change& c : p->changes)
                changes.push_back(&c);
            std::uint64_t offset = p->offset;
            for (auto r = rounds.rbegin(); r != rounds.rend(); ++r)
                offset = mapBack(offset, *r);
            run.applied.push_back({p->kind, offset, 0, std::move(p->text), {}});
        }
        std::sort(changes.begin(), changes.end(), [](const Change* a, const Change* b) { return a->offset < b->offset; });
        std::vector<Moved> moved;
        std::int64_t shift = 0;
        for (const Change* c : changes) {
            if (c->removed == c->inserted.size())
                continue;
            moved.push_back({std::uint64_t(std::int64_t(c->offset) + shift), c->offset, c->removed, c->inserted.size()});
            shift += std::int64_t(c->inserted.size()) - std::int64_t(c->removed);
        }
        const Edit edit = builder.finish();
        applyEdit(run.bytes, edit);
        rounds.push_back(std::move(moved));
    }
    return run;
}

} // namespace netfile
