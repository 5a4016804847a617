/*
 * Turns the bytes of a network file into records, findings and map geometry, piece by piece as
 * they arrive. append() stores the new bytes, lets the Reader cut off each record that is now
 * whole, then derives geometry from just the records added. The Reader knows what must come next
 * from the number of records so far and the counts in the two headers, so the record list and its
 * summary must stay in step. clear() resets both together.
 */
#include "NetworkDocument.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Low byte first, put together byte by byte, so the offset needs no alignment: 34 12 reads as
// 0x1234.
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16At(b, at)) | (static_cast<std::uint32_t>(u16At(b, at + 2)) << 16);
}

float f32At(std::span<const std::uint8_t> b, std::size_t at) { return std::bit_cast<float>(u32At(b, at)); }

} // namespace

// Walks the records in the order a complete file has them and stops at the first record that
// is not what must stand there: everything after it is unchecked.
class NetworkDocument::Reader {
public:
    std::vector<Finding> findings;
    Summary summary;

    // Assigning a fresh Reader also returns the read position to 0 and lifts a stop.
    void reset() { *this = Reader(); }

    // Reads every whole record that now lies in bytes after what was read before.
    void readOn(std::span<const std::uint8_t> bytes, std::vector<Record>& records)
    {
        while (!stopped_) {
            const Record next = expected(records.size());
            // Unknown here means that the counts are used up. With no bytes left over the reader
            // does not stop, so bytes appended later still end up as the extra row.
            if (next.kind == Kind::Unknown) {
                if (bytes.size() > pos_) {
                    const std::uint64_t extra = bytes.size() - pos_;
                    stop(pos_, static_cast<long>(records.size()),
                         "the file runs on for " + std::to_string(extra) + " bytes after its last record");
                    records.push_back({Kind::Unknown, pos_, static_cast<std::uint32_t>(extra)});
                }
                break;
            }
            // An incomplete record stays unread until a later append completes it. The subtraction
            // cannot wrap, because pos_ only moves past bytes that were present.
            if (bytes.size() - pos_ < next.size)
                break;
            const std::span<const std::uint8_t> rec = bytes.subspan(pos_, next.size);
            if (!accept(next, rec, records.size())) {
                // Kept as a row of its own, so that the place the file goes wrong can be shown.
                Record unknown = next;
                // Offset, size, cross and point stay as expected, so crossOf() still answers for
                // this row, while addGeometry() passes over it.
                unknown.kind = Kind::Unknown;
                records.push_back(unknown);
                break;
            }
            records.push_back(next);
            pos_ += next.size;
        }
    }

private:
    // Works out kind and place from the index alone. With 2 intersections, indexes 1 to 10 are
    // theirs: index 7 gives 6 / 5 = 1 and 6 % 5 = 1, so intersection 1, point 1. Index 11 is the
    // additional-points header and index 12 is additional point 0.
    Record expected(std::size_t index) const
    {
        const std::uint64_t at = pos_;
        if (index == 0)
            return {Kind::NetworkHeader, at, 8};
        const std::size_t perCross = 5;
        const std::size_t crossRecords = static_cast<std::size_t>(summary.headerCrosses) * perCross;
        if (index - 1 < crossRecords) {
            const int cross = static_cast<int>((index - 1) / perCross);
            const int slot = static_cast<int>((index - 1) % perCross);
            if (slot == 0)
                return {Kind::CrossHeader, at, 28, cross};
            return {Kind::PointInteraction, at, 52, cross, slot};
        }
        if (index - 1 == crossRecords)
            return {Kind::AdPointsHeader, at, 4};
        const std::size_t ad = index - 2 - crossRecords;
        if (summary.headerAdPoints >= 0 && ad < static_cast<std::size_t>(summary.headerAdPoints))
            return {Kind::AdPointRecord, at, 24, -1, 0, static_cast<int>(ad)};
        return {Kind::Unknown, at, 0};
    }

    // Returns false only after stop(). A plain error() keeps the record and reading goes on. The
    // header cases store the counts that expected() needs for the next record, so they must run
    // before it is asked again.
    bool accept(const Record& r, std::span<const std::uint8_t> b, std::size_t index)
    {
        const long i = static_cast<long>(index);
        switch (r.kind) {
        case Kind::NetworkHeader:
            if (u32At(b, 0) != 2) {
                stop(r.offset, i, "not a network file: the format value is " + std::to_string(u32At(b, 0)) + ", not 2");
                return false;
            }
            summary.headerCrosses = u16At(b, 4);
            if (summary.headerCrosses == 0)
                error(r.offset, i, "the intersection count is 0");
            break;
        case Kind::CrossHeader:
            // Tested before foundCrosses is raised, so a rejected record is not counted.
            if (b[12] > 1 || b[13] != 0xCC || b[14] != 0xCC || b[15] != 0xCC) {
                stop(r.offset, i, "expected intersection " + std::to_string(r.cross) + ", found something else");
                return false;
            }
            ++summary.foundCrosses;
            checkFinite(b, {0, 4, 8, 16}, r.offset, i);
            break;
        case Kind::PointInteraction:
            if (u32At(b, 8) != 0x404930BB || b[12] != 0 || u16At(b, 14) != 100 || u16At(b, 16) != 0) {
                stop(r.offset, i, "expected intersection " + std::to_string(r.cross) + ", point " +
                                      std::to_string(r.point) + ", found something else");
                return false;
            }
            // The distance at 4, then one float for each of the four lines, at 24 + 8 * k.
            checkFinite(b, {4, 24, 32, 40, 48}, r.offset, i);
            break;
        case Kind::AdPointsHeader:
            // Until this is set the count is -1 and expected() places no additional points.
            summary.headerAdPoints = u16At(b, 0);
            break;
        case Kind::AdPointRecord:
            ++summary.foundAdPoints;
            checkFinite(b, {0, 4, 8, 12}, r.offset, i);
            break;
        case Kind::Unknown:
            break;
        }
        return true;
    }

    // Reports the first bad value only, so a record gets at most one such finding, with the offset
    // of the value and not of the record.
    void checkFinite(std::span<const std::uint8_t> b, std::initializer_list<std::size_t> at, std::uint64_t offset, long i)
    {
        for (std::size_t a : at)
            if (!std::isfinite(f32At(b, a))) {
                error(offset + a, i, "a coordinate or distance is not a finite number");
                return;
            }
    }

    void error(std::uint64_t offset, long i, std::string message)
    {
        findings.push_back({true, offset, i, std::move(message)});
        markProblem(i);
    }

    void stop(std::uint64_t offset, long i, std::string message)
    {
        error(offset, i, std::move(message) + "; the rest is not checked");
        stopped_ = true;
    }

    // Records are read in ascending order, so the first index kept is also the lowest.
    void markProblem(long i)
    {
        if (summary.firstProblemRecord < 0)
            summary.firstProblemRecord = i;
    }

    std::uint64_t pos_ = 0;
    bool stopped_ = false;
};

NetworkDocument::NetworkDocument() : reader_(std::make_unique<Reader>()) {}
NetworkDocument::~NetworkDocument() = default;

void NetworkDocument::clear()
{
    bytes_.clear();
    records_.clear();
    crosses_.clear();
    links_.clear();
    adPoints_.clear();
    reader_->reset();
}

// The insertion may move the storage, so spans from recordBytes() do not outlive an append, and
// the argument must not point into this document's own bytes.
void NetworkDocument::append(std::span<const std::uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    // Taken before reading on: it marks where the new records begin, so no geometry is added
    // twice.
    const std::size_t before = records_.size();
    reader_->readOn(bytes_, records_);
    addGeometry(before);
}

void NetworkDocument::addGeometry(std::size_t from)
{
    for (std::size_t i = from; i < records_.size(); ++i) {
        const Record& r = records_[i];
        const std::span<const std::uint8_t> b = recordBytes(i);
        switch (r.kind) {
        case Kind::CrossHeader:
            crosses_.push_back({f32At(b, 0), f32At(b, 4), i});
            break;
        case Kind::PointInteraction: {
            const std::uint16_t linked = u16At(b, 0);
            // Values from 0x8000 up, among them the 0xFFFF that the table shows as "none", give no
            // link. The target may be an intersection that has not been read yet, so users of
            // links() must check it against crosses().
            if (linked < 0x8000)
                links_.push_back({r.cross, linked, i});
            break;
        }
        case Kind::AdPointRecord:
            adPoints_.push_back({f32At(b, 0), f32At(b, 4), i});
            break;
        default:
            break;
        }
    }
}

std::span<const std::uint8_t> NetworkDocument::recordBytes(std::size_t index) const
{
    // at() throws for an index out of range. The subspan fits because a record is listed only once
    // its bytes are there.
    const Record& r = records_.at(index);
    return std::span<const std::uint8_t>(bytes_).subspan(r.offset, r.size);
}

const std::vector<NetworkDocument::Finding>& NetworkDocument::findings() const { return reader_->findings; }

NetworkDocument::Summary NetworkDocument::summary() const
{
    Summary s = reader_->summary;
    if (s.headerCrosses >= 0) {
        // 2 intersections and 3 additional points call for 1 + 10 + 1 + 3 = 15 records. Before the
        // second header is read its -1 counts as 0, which gives 12.
        const long expected = 1 + s.headerCrosses * 5 + 1 + std::max(0L, s.headerAdPoints);
        s.missingRecords = std::max(0L, expected - static_cast<long>(records_.size()));
        // Only the number of records counts here: extra bytes after the last record leave complete
        // true, and the findings report them.
        s.complete = s.headerAdPoints >= 0 && s.missingRecords == 0;
    }
    return s;
}

int NetworkDocument::crossOf(std::size_t record) const
{
    // An index past the end gives -1 instead of throwing as recordBytes() does.
    return record < records_.size() ? records_[record].cross : -1;
}

int NetworkDocument::adPointOf(std::size_t record) const
{
    return record < records_.size() ? records_[record].adPoint : -1;
}
