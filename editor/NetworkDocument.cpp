#include "NetworkDocument.h"

#include "netfile/FileState.h"

#include <algorithm>
#include <limits>
#include <cassert>
#include <functional>
#include <iterator>

using netfile::RecordEntry;

namespace {

// The reader settles what depends on where the data ends (a record cut short, bytes held back)
// anew at every feed: at most the last few records can differ from one feed to the next.
constexpr std::size_t UnsettledTail = 4;

bool sameEntry(const RecordEntry& a, const RecordEntry& b)
{
    return a.offset == b.offset && a.size == b.size && a.number == b.number && a.kind == b.kind && a.point == b.point;
}

} // namespace

NetworkDocument::NetworkDocument(QObject* parent) : QObject(parent) { reset(); }
NetworkDocument::~NetworkDocument() = default;

void NetworkDocument::clear()
{
    reset();
    keepSelection(false);
    emit contentReset();
    emit changed();
}

void NetworkDocument::setContent(std::span<const std::uint8_t> bytes)
{
    reset();
    bytes_.assign(bytes.begin(), bytes.end());
    reader_->feed(bytes);
    geometry_.add(reader_->records(), 0, bytes_);
    keepSelection(false);
    emit contentReset();
    emit changed();
}

void NetworkDocument::reset()
{
    bytes_.clear();
    // Room for the largest file from the start: an append then never moves what was read
    // (17 MB copied for one record). Pages not written are never touched, so a small file
    // costs no more memory for it.
    bytes_.reserve(netfile::MaxNetworkFileSize);
    reader_ = std::make_unique<netfile::NetworkReader>();
    geometry_.clear();
    ++geometryRevision_;
    repairsPlanned_ = false;
    checks_.reset();
    consistencyChecks_.reset();
}

std::size_t NetworkDocument::append(std::span<const std::uint8_t> bytes)
{
    const std::vector<RecordEntry>& records = reader_->records();
    const std::size_t before = records.size();
    const std::size_t settled = before > UnsettledTail ? before - UnsettledTail : 0;
    const std::vector<RecordEntry> tail(records.begin() + static_cast<std::ptrdiff_t>(settled), records.end());

    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    reader_->feed(bytes);
    repairsPlanned_ = false;
    checks_.reset();
    consistencyChecks_.reset();

    std::size_t first = settled;
    while (first < before && first < records.size() && sameEntry(tail[first - settled], records[first]))
        ++first;
    // Taken back, or an additional point bending a road already drawn: the map draws anew.
    const bool dropped = geometry_.dropFrom(first);
    if (geometry_.add(records, first, bytes_) || dropped)
        ++geometryRevision_;
    keepSelection(false);
    emit recordsGrew(first);
    emit changed();
    return first;
}

void NetworkDocument::applyEdit(const netfile::Edit& edit)
{
    const netfile::ChangedRange range = netfile::changedRange(edit);
    netfile::applyEdit(bytes_, edit);
    // The reader checks again only from the change on (a field's change: only its record), and
    // the geometry and the checks take in only the records whose values may have changed.
    const std::size_t before = records().size();
    const std::size_t crossesBefore = crosses().size(), adPointsBefore = adPoints().size();
    const auto [reread, first] = reader_->editApplied(bytes_, edit);
    const bool moved = reread.inPlace ? geometry_.update(records(), reread.first, reread.end, bytes_)
                                      : geometry_.rebuildFrom(records(), first, bytes_);
    if (moved)
        ++geometryRevision_;
    if (repairsPlanned_ && reread.inPlace)
        repairs_.changed(bytes_, *reader_, range.from, range.newLength);
    else
        repairsPlanned_ = false;
    // The consistency checks look again only at what the records read again can change.
    if (checks_)
        checks_->changed(bytes_, *reader_, first, reread.end, reread.inPlace);
    consistencyChecks_.reset();
    dropRenumbered(edit, crosses().size() != crossesBefore, adPoints().size() != adPointsBefore);
    // Roads come and go only with a link changed or records moved.
    keepSelection(true, moved || !reread.inPlace || records().size() != before);
    if (records().size() == before)
        emit recordsRechecked(reread.first, reread.end);
    else
        emit contentReset();
    emit changed();
}

void NetworkDocument::select(std::size_t record)
{
    if (record >= records().size())
        record = NoRecord;
    Selection items;
    if (record != NoRecord) {
        const RecordEntry& entry = records()[record];
        if (entry.kind == netfile::RecordKind::CrossHeader)
            items.intersections.push_back(entry.number);
        else if (entry.kind == netfile::RecordKind::AdPointRecord)
            items.adPoints.push_back(entry.number);
    }
    if (record == selected_ && items == selection_)
        return;
    selected_ = record;
    selection_ = std::move(items);
    announceSelection();
}

namespace {

template <typename T>
void ordered(std::vector<T>& items)
{
    // A list already in order (a whole network selected, a selection set again) is only checked.
    if (std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) == items.end())
        return;
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

} // namespace

void NetworkDocument::setSelection(Selection items)
{
    ordered(items.intersections);
    ordered(items.roads);
    ordered(items.adPoints);
    const std::size_t record = firstRecordOf(items);
    if (record == selected_ && items == selection_)
        return;
    selected_ = record;
    selection_ = std::move(items);
    announceSelection();
}

void NetworkDocument::addToSelection(const Selection& items, bool toggle)
{
    const auto merge = [toggle](auto current, auto added) {
        ordered(added);
        decltype(current) result;
        if (toggle)
            std::set_symmetric_difference(current.begin(), current.end(), added.begin(), added.end(), std::back_inserter(result));
        else
            std::set_union(current.begin(), current.end(), added.begin(), added.end(), std::back_inserter(result));
        return result;
    };
    Selection now;
    now.intersections = merge(selection_.intersections, items.intersections);
    now.roads = merge(selection_.roads, items.roads);
    now.adPoints = merge(selection_.adPoints, items.adPoints);
    setSelection(std::move(now));
}

void NetworkDocument::selectAll()
{
    Selection items;
    for (std::uint32_t n = 0; n < crosses().size(); ++n)
        if (crosses()[n].record != NoRecord)
            items.intersections.push_back(n);
    items.roads = roads();
    for (std::uint32_t n = 0; n < adPoints().size(); ++n)
        items.adPoints.push_back(n);
    setSelection(std::move(items));
}

std::vector<NetworkDocument::Road> NetworkDocument::roads() const
{
    std::vector<Road> roads;
    roads.reserve(links().size());
    const std::vector<Cross>& c = crosses();
    for (const Link& link : links())
        if (link.from != link.to && link.from < c.size() && link.to < c.size() && c[link.from].record != NoRecord &&
            c[link.to].record != NoRecord)
            roads.emplace_back(std::min(link.from, link.to), std::max(link.from, link.to));
    ordered(roads);
    return roads;
}

std::vector<NetworkDocument::LaneRecords> NetworkDocument::laneRecords(std::span<const Road> roads) const
{
    std::vector<LaneRecords> lanes(roads.size());
    // The links in file order: an end that links the other twice gives its first point.
    for (const Link& link : links()) {
        const Road road(std::min(link.from, link.to), std::max(link.from, link.to));
        const auto at = std::lower_bound(roads.begin(), roads.end(), road);
        if (link.from == link.to || at == roads.end() || *at != road)
            continue;
        LaneRecords& l = lanes[static_cast<std::size_t>(at - roads.begin())];
        std::size_t& slot = link.from == road.first ? l.forward : l.back;
        if (slot == NoRecord || link.record < slot)
            slot = link.record;
    }
    return lanes;
}

std::vector<std::size_t> NetworkDocument::selectedRecords() const
{
    // Marked, then gathered in order: a whole network selected is most of the records, and no sort.
    const std::vector<RecordEntry>& r = records();
    std::vector<bool> marked(r.size());
    const auto mark = [&](std::size_t record) {
        if (record < r.size())
            marked[record] = true;
    };
    for (const std::uint32_t n : selection_.intersections) {
        std::size_t record = crosses()[n].record;
        mark(record);
        while (++record < r.size() && r[record].kind == netfile::RecordKind::PointInteraction && r[record].number == n)
            mark(record);
    }
    for (const LaneRecords& lanes : laneRecords(selection_.roads)) {
        mark(lanes.forward);
        mark(lanes.back);
    }
    for (const std::uint32_t n : selection_.adPoints)
        mark(adPoints()[n].record);
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            result.push_back(i);
    return result;
}

std::size_t NetworkDocument::firstRecordOf(const Selection& items) const
{
    if (!items.intersections.empty())
        return crosses()[items.intersections.front()].record;
    if (!items.roads.empty()) {
        const LaneRecords lanes = laneRecords(std::span(items.roads).first(1)).front();
        return lanes.forward != NoRecord ? lanes.forward : lanes.back;
    }
    if (!items.adPoints.empty())
        return adPoints()[items.adPoints.front()].record;
    return NoRecord;
}

bool NetworkDocument::pruneSelection(bool roadsMayChange)
{
    const Selection before = selection_;
    Selection& s = selection_;
    std::erase_if(s.intersections, [&](std::uint32_t n) { return n >= crosses().size() || crosses()[n].record == NoRecord; });
    std::erase_if(s.adPoints, [&](std::uint32_t n) { return n >= adPoints().size(); });
    if (roadsMayChange && !s.roads.empty()) {
        const std::vector<Road> all = roads();
        std::erase_if(s.roads, [&](const Road& road) { return !std::binary_search(all.begin(), all.end(), road); });
    }
    return !(s == before);
}

void NetworkDocument::dropRenumbered(const netfile::Edit& edit, bool crossesCounted, bool adPointsCounted)
{
    // An intersection or additional point inserted or deleted renumbers those after it: a number
    // kept from before would name another item, and the next Apply would change that one. Bytes
    // before the first splice that adds or removes bytes stay where they were, and so do the
    // numbers of the records that start there.
    std::uint64_t stableBefore = std::numeric_limits<std::uint64_t>::max();
    for (const netfile::Splice& splice : edit.splices)
        if (splice.removed.size() != splice.inserted.size())
            stableBefore = std::min(stableBefore, splice.offset);
    const auto movedOn = [&](const auto& items, std::uint32_t n) {
        return n >= items.size() || items[n].record >= records().size() || records()[items[n].record].offset >= stableBefore;
    };
    Selection& s = selection_;
    if (crossesCounted) {
        std::erase_if(s.intersections, [&](std::uint32_t n) { return movedOn(crosses(), n); });
        std::erase_if(s.roads, [&](const Road& road) { return movedOn(crosses(), road.first) || movedOn(crosses(), road.second); });
    }
    if (adPointsCounted)
        std::erase_if(s.adPoints, [&](std::uint32_t m) { return movedOn(adPoints(), m); });
}

void NetworkDocument::keepSelection(bool clampToLast, bool roadsMayChange)
{
    const bool pruned = pruneSelection(roadsMayChange);
    if (selected_ == NoRecord || selected_ < records().size()) {
        if (pruned)
            announceSelection();
        return;
    }
    selected_ = clampToLast && !records().empty() ? records().size() - 1 : NoRecord;
    announceSelection();
}

void NetworkDocument::announceSelection()
{
    ++selectionRevision_;
    emit selectionChanged(selected_);
}

const netfile::ConsistencyReport& NetworkDocument::consistency(netfile::CheckSet checks, std::size_t listed)
{
    if (!netfile::valuesComparable(summary())) {
        // Nothing to compare (a work file still being written): no checks kept up to date either.
        checks_.reset();
        consistency_ = {};
        consistencyChecks_.reset();
        return consistency_;
    }
    if (consistencyChecks_ != std::pair(checks, listed)) {
        if (!checks_)
            checks_ = std::make_unique<netfile::ConsistencyTracker>(bytes_, *reader_);
        consistency_ = checks_->report(checks, listed);
        consistencyChecks_ = std::pair(checks, listed);
    }
    return consistency_;
}

const std::vector<netfile::Repair>& NetworkDocument::repairs()
{
    if (!repairsPlanned_) {
        repairs_.plan(bytes_, *reader_);
        repairsPlanned_ = true;
    }
    return repairs_.repairs();
}

netfile::Edit NetworkDocument::recordReplacement(std::size_t record, std::span<const std::uint8_t> replacement) const
{
    const std::span<const std::uint8_t> old = recordBytes(record);
    assert(replacement.size() == old.size() && "a record is replaced by bytes of its own size");
    netfile::Edit edit;
    if (!std::equal(old.begin(), old.end(), replacement.begin(), replacement.end()))
        edit.splices.push_back({records()[record].offset, {old.begin(), old.end()}, {replacement.begin(), replacement.end()}});
    return edit;
}

std::span<const std::uint8_t> NetworkDocument::recordBytes(std::size_t index) const
{
    const RecordEntry& r = records().at(index);
    return std::span<const std::uint8_t>(bytes_).subspan(r.offset, r.size);
}

bool NetworkDocument::placeOf(std::size_t record, float& x, float& y) const
{
    if (record >= records().size())
        return false;
    const auto place = geometry_.placeOf(records()[record]);
    if (!place)
        return false;
    x = static_cast<float>(place->x);
    y = static_cast<float>(place->y);
    return true;
}
