#include "NetworkDocument.h"

#include "netfile/FileState.h"

#include <algorithm>
#include <cassert>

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
    keepSelection(true);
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
    if (record == selected_)
        return;
    selected_ = record;
    emit selectionChanged(record);
}

void NetworkDocument::keepSelection(bool clampToLast)
{
    if (selected_ == NoRecord || selected_ < records().size())
        return;
    select(clampToLast && !records().empty() ? records().size() - 1 : NoRecord);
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
