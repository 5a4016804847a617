#include "NetworkDocument.h"

#include "netfile/Decode.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using netfile::RecordEntry;
using netfile::RecordKind;
namespace layout = netfile::layout;

namespace {

// The reader settles what depends on where the data ends (a record cut short, bytes held back)
// anew at every feed: at most the last few records can differ from one feed to the next.
constexpr std::size_t UnsettledTail = 4;

bool sameEntry(const RecordEntry& a, const RecordEntry& b)
{
    return a.offset == b.offset && a.size == b.size && a.number == b.number && a.kind == b.kind && a.point == b.point;
}

} // namespace

NetworkDocument::NetworkDocument() { clear(); }
NetworkDocument::~NetworkDocument() = default;

void NetworkDocument::clear()
{
    bytes_.clear();
    // Room for the largest file from the start: an append then never moves what was read
    // (17 MB copied for one record). Pages not written are never touched, so a small file
    // costs no more memory for it.
    bytes_.reserve(netfile::MaxNetworkFileSize);
    reader_ = std::make_unique<netfile::NetworkReader>();
    crosses_.clear();
    links_.clear();
    adPoints_.clear();
    ++geometryRevision_;
}

std::size_t NetworkDocument::append(std::span<const std::uint8_t> bytes)
{
    const std::vector<RecordEntry>& records = reader_->records();
    const std::size_t before = records.size();
    const std::size_t settled = before > UnsettledTail ? before - UnsettledTail : 0;
    const std::vector<RecordEntry> tail(records.begin() + static_cast<std::ptrdiff_t>(settled), records.end());

    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    reader_->feed(bytes);

    std::size_t changed = settled;
    while (changed < before && changed < records.size() && sameEntry(tail[changed - settled], records[changed]))
        ++changed;
    dropGeometryFrom(changed);
    addGeometry(changed);
    return changed;
}

void NetworkDocument::applyEdit(const netfile::Edit& edit, bool undo)
{
    const netfile::ChangedRange range = netfile::changedRange(edit, undo);
    if (undo)
        netfile::revertEdit(bytes_, edit);
    else
        netfile::applyEdit(bytes_, edit);
    // The reader checks again only from the change on (a field's change: only its record).
    reader_->replaced(bytes_, range.from, range.oldLength, range.newLength);
    rebuildGeometry();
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

// An edit may move every record after it, so the geometry is found anew; the map draws its
// picture again only when something in it changed (not for a speed factor or a line's state).
void NetworkDocument::rebuildGeometry()
{
    const std::vector<Cross> crosses = std::move(crosses_);
    const std::vector<Link> links = std::move(links_);
    const std::vector<AdPoint> adPoints = std::move(adPoints_);
    crosses_.clear();
    links_.clear();
    adPoints_.clear();
    addGeometry(0);
    const auto samePlace = [](const auto& a, const auto& b) { return a.x == b.x && a.y == b.y && a.record == b.record; };
    const auto sameLink = [](const Link& a, const Link& b) { return a.from == b.from && a.to == b.to && a.record == b.record; };
    if (!std::equal(crosses.begin(), crosses.end(), crosses_.begin(), crosses_.end(), samePlace) ||
        !std::equal(links.begin(), links.end(), links_.begin(), links_.end(), sameLink) ||
        !std::equal(adPoints.begin(), adPoints.end(), adPoints_.begin(), adPoints_.end(), samePlace))
        ++geometryRevision_;
}

void NetworkDocument::dropGeometryFrom(std::size_t record)
{
    const std::size_t before = crosses_.size() + links_.size() + adPoints_.size();
    // Cross headers are numbered in file order: the ones to drop are at the end.
    while (!crosses_.empty() && (crosses_.back().record == NoRecord || crosses_.back().record >= record))
        crosses_.pop_back();
    while (!links_.empty() && links_.back().record >= record)
        links_.pop_back();
    while (!adPoints_.empty() && adPoints_.back().record >= record)
        adPoints_.pop_back();
    if (crosses_.size() + links_.size() + adPoints_.size() != before)
        ++geometryRevision_;
}

void NetworkDocument::addGeometry(std::size_t from)
{
    const std::vector<RecordEntry>& records = reader_->records();
    for (std::size_t i = from; i < records.size(); ++i) {
        const RecordEntry& r = records[i];
        const std::span<const std::uint8_t> b = recordBytes(i);
        switch (r.kind) {
        case RecordKind::CrossHeader: {
            const auto v = netfile::decodeCrossHeader(b.first<layout::CrossHeader::Size>());
            if (crosses_.size() <= r.number)
                crosses_.resize(r.number + 1, Cross{NAN, NAN, NoRecord});
            crosses_[r.number] = {v.x, v.y, i};
            break;
        }
        case RecordKind::PointInteraction: {
            const auto v = netfile::decodePointInteraction(b.first<layout::PointInteraction::Size>());
            if (v.linkedPoint != 0xFFFF)
                links_.push_back({r.number, v.linkedPoint, i});
            break;
        }
        case RecordKind::AdPointRecord: {
            const auto v = netfile::decodeAdPointRecord(b.first<layout::AdPointRecord::Size>());
            adPoints_.push_back({v.x, v.y, i});
            break;
        }
        default:
            break;
        }
    }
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
    const RecordEntry& r = records()[record];
    if ((r.kind == RecordKind::CrossHeader || r.kind == RecordKind::PointInteraction) && r.number < crosses_.size() &&
        crosses_[r.number].record != NoRecord) {
        x = crosses_[r.number].x;
        y = crosses_[r.number].y;
        return std::isfinite(x) && std::isfinite(y);
    }
    if (r.kind == RecordKind::AdPointRecord && r.number < adPoints_.size()) {
        x = adPoints_[r.number].x;
        y = adPoints_[r.number].y;
        return std::isfinite(x) && std::isfinite(y);
    }
    return false;
}
