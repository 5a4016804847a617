#include "ConsistencyParts.h"

#include "Decode.h"
#include "FileState.h"
#include "LittleEndian.h"

#include <algorithm>
#include <cstring>

// The values the consistency checks read, taken from the records the reader placed.
namespace netfile {

namespace consistency {

// A whole record of a kind whose values the checks read.
bool holdsValues(const RecordEntry& r)
{
    return (r.kind == RecordKind::CrossHeader && r.size == layout::CrossHeader::Size)
        || (r.kind == RecordKind::PointInteraction && r.size == layout::PointInteraction::Size)
        || (r.kind == RecordKind::AdPointRecord && r.size == layout::AdPointRecord::Size);
}

// The values of one such record, the reader's record-th.
void takeRecord(NetworkValues& values, const NetworkReader& reader, std::size_t record, std::span<const std::uint8_t> bytes)
{
    const RecordEntry& r = reader.records()[record];
    switch (r.kind) {
    case RecordKind::CrossHeader:
        if (r.number < reader.summary().intersections) {
            const CrossHeaderValues v = decodeCrossHeader(bytes.first<layout::CrossHeader::Size>());
            if (r.number >= values.intersections.size())
                values.intersections.resize(r.number + 1u);
            auto& cross = values.intersections[r.number];
            cross.x = v.x;
            cross.y = v.y;
            cross.z = v.z;
            cross.record = static_cast<std::uint32_t>(record);
        }
        break;
    case RecordKind::PointInteraction:
        if (r.number < values.intersections.size() && r.point >= 1 && r.point <= layout::PointInteraction::LineCount) {
            // Only the two fields the checks read.
            using L = layout::PointInteraction;
            const auto b = bytes.first<L::Size>();
            auto& cross = values.intersections[r.number];
            if (cross.record != NetworkValues::None && record == cross.record + r.point) {
                cross.distances[r.point - 1u] = std::bit_cast<float>(le::loadU32<L::Distance>(b));
                cross.linked[r.point - 1u] = le::loadU16<L::LinkedPoint>(b);
            }
        }
        break;
    case RecordKind::AdPointRecord:
        if (r.number < reader.summary().additionalPoints) {
            const AdPointRecordValues v = decodeAdPointRecord(bytes.first<layout::AdPointRecord::Size>());
            if (r.number >= values.adPoints.size())
                values.adPoints.resize(r.number + 1u);
            values.adPoints[r.number] = {v.x, v.y, v.z, static_cast<std::uint32_t>(record), v.generalFirst, v.generalSecond, v.realFirst};
        }
        break;
    default:
        break;
    }
}

} // namespace consistency

using consistency::holdsValues;
using consistency::reserveOnLargePages;
using consistency::takeRecord;

ValueCollector::ValueCollector(const NetworkReader& reader) : reader_(reader) { reserve(); }

void ValueCollector::reserve()
{
    // Room for all, filled as the records come (in order): the memory is written once. The
    // counts are known once the headers are read (a collector may follow the reader as it reads).
    const ReaderSummary& s = reader_.summary();
    const std::size_t crosses = std::max<std::size_t>(s.intersections, s.intersectionCount.value_or(0));
    const std::size_t ads = std::max<std::size_t>(s.additionalPoints, s.additionalPointCount.value_or(0));
    if (values_.intersections.capacity() < crosses)
        reserveOnLargePages(values_.intersections, crosses);
    if (values_.adPoints.capacity() < ads)
        reserveOnLargePages(values_.adPoints, ads);
}

void ValueCollector::feed(std::span<const std::uint8_t> bytes)
{
    reserve();
    const auto& records = reader_.records();
    const std::uint64_t start = fed_;
    fed_ += bytes.size();
    while (next_ < records.size()) {
        const RecordEntry& r = records[next_];
        if (!holdsValues(r)) {
            ++next_;
            continue;
        }
        const std::uint64_t end = std::uint64_t(r.offset) + r.size;
        const std::uint64_t from = std::max<std::uint64_t>(r.offset, start);
        if (end > fed_) {
            // Cut by the piece's end: its bytes so far wait for the rest.
            if (from < fed_)
                std::memcpy(carry_.data() + (from - r.offset), bytes.data() + (from - start), fed_ - from);
            break;
        }
        if (r.offset >= start) {
            take(next_, bytes.subspan(r.offset - start, r.size));
        } else {
            std::memcpy(carry_.data() + (from - r.offset), bytes.data() + (from - start), end - from);
            take(next_, std::span(carry_).first(r.size));
        }
        ++next_;
    }
}

void ValueCollector::take(std::size_t record, std::span<const std::uint8_t> bytes) { takeRecord(values_, reader_, record, bytes); }

NetworkValues ValueCollector::finish()
{
    // Records the bytes did not reach (a file that shrank between two readings) leave the
    // values incomplete: nothing is checked rather than something half.
    const auto& records = reader_.records();
    bool reached = true;
    for (std::size_t i = next_; i < records.size() && reached; ++i)
        reached = records[i].kind != RecordKind::CrossHeader && records[i].kind != RecordKind::PointInteraction
            && records[i].kind != RecordKind::AdPointRecord;
    values_.checkable = reached && valuesComparable(reader_.summary());
    values_.intersections.resize(reader_.summary().intersections);
    values_.adPoints.resize(reader_.summary().additionalPoints);
    values_.records = &records;
    return std::move(values_);
}

NetworkValues collectValues(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    ValueCollector collector(reader);
    collector.feed(file);
    return collector.finish();
}

} // namespace netfile
