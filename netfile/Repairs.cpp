#include "Repairs.h"

#include "Decode.h"
#include "EditBuilder.h"
#include "Layout.h"
#include "NetworkEdits.h"
#include "Records.h"

#include <algorithm>
#include <functional>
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

struct Planned {
    RepairKind kind;
    std::uint64_t offset;
    std::string text;
    std::vector<Change> changes;
};

// The records as the prescribed order would have them, read leniently enough to name what a
// mechanical repair mends. Where the order cannot be told any more, nothing after it is
// planned: no repair removes or renumbers what it does not understand.
struct Cross {
    std::uint64_t offset;
    std::size_t points; // the point records right after it
    std::uint64_t point(std::size_t k) const { return offset + CrossSize + k * PointSize; }
};

class Planner {
public:
    explicit Planner(std::span<const std::uint8_t> file) : file_(file) {}

    std::vector<Planned> plan()
    {
        if (file_.size() < HeaderSize || decodeNetworkHeader(file_.first<HeaderSize>()).format != layout::NetworkFormat)
            return {};
        const std::uint16_t reserved = u16At(file_, layout::NetworkHeader::Reserved);
        if (reserved != 0)
            add(RepairKind::RewriteConstants, layout::NetworkHeader::Reserved, "set the network header's reserved field from " + num(reserved) + " to 0",
                {{layout::NetworkHeader::Reserved, 2, {0, 0}}});
        if (scanIntersections())
            planSections();
        std::stable_sort(out_.begin(), out_.end(), [](const Planned& a, const Planned& b) {
            return a.kind < b.kind || (a.kind == b.kind && a.offset < b.offset);
        });
        return std::move(out_);
    }

private:
    void add(RepairKind kind, std::uint64_t offset, std::string text, std::vector<Change> changes)
    {
        out_.push_back({kind, offset, std::move(text), std::move(changes)});
    }

    std::span<const std::uint8_t> at(std::uint64_t offset) const { return file_.subspan(offset); }

    // Walks the cross headers and point records; false when the walk met something it cannot
    // place (a point record before any cross header).
    bool scanIntersections()
    {
        std::uint64_t pos = HeaderSize;
        crosses_.reserve(file_.size() / (CrossSize + PointsPerCross * PointSize) + 1);
        while (pos < file_.size()) {
            const auto rest = at(pos);
            const bool pointDue = !crosses_.empty() && crosses_.back().points < PointsPerCross;
            if (rest.size() >= CrossSize && looksLikeCrossHeader(rest)) {
                crosses_.push_back({pos, 0});
                pos += CrossSize;
                continue;
            }
            const bool point = rest.size() >= PointSize
                && (looksLikePointInteraction(rest) || (pointDue && constantMatches(rest.first(PI::ConstantsEnd)) >= DamagedPointMatches));
            if (!point)
                break;
            if (crosses_.empty())
                return false;
            ++crosses_.back().points;
            pos += PointSize;
        }
        end_ = pos;
        return true;
    }

    void planSections()
    {
        for (std::size_t c = 0; c < crosses_.size(); ++c)
            planIntersection(c);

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
    std::vector<Cross> crosses_;
    std::uint64_t end_ = HeaderSize; // where the intersections end
    std::vector<Planned> out_;
};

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
    std::vector<Planned> planned = Planner(file).plan();
    std::vector<Repair> repairs;
    repairs.reserve(planned.size());
    for (Planned& p : planned) {
        EditBuilder builder(file);
        addChanges(builder, p.changes);
        repairs.push_back({p.kind, p.offset, recordAt(reader, p.offset), std::move(p.text), builder.finish()});
    }
    return repairs;
}

RepairRun repairAll(std::vector<std::uint8_t> file)
{
    RepairRun run;
    run.bytes = std::move(file);
    std::vector<std::vector<Moved>> rounds;
    for (int round = 0; round < MaxRounds; ++round) {
        std::vector<Planned> planned = Planner(run.bytes).plan();
        if (planned.empty())
            break;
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
