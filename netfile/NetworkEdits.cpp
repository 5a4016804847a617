/*
 * Plans edits to a network file without touching its bytes: an editing function takes record
 * offsets from a NetworkReader that has read the same bytes, collects replacements, insertions and
 * removals in an EditBuilder, and returns the finished edit. Adding or deleting an intersection or
 * additional point first has network() confirm that the records form a network; the edit then also
 * steps the stored count and shifts the references beyond the changed place. The record-level
 * edits skip that check and leave counts and references as they are, so they also work on files
 * whose structure is broken.
 */
#include "NetworkEdits.h"

#include "Conversions.h"
#include "EditBuilder.h"
#include "LittleEndian.h"
#include "Records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>

namespace netfile {

namespace {

constexpr std::uint16_t None = NoPoint;
constexpr std::uint32_t MaxCount = 0xFFFF; // counts are 16 bits

using le::u16At;

// The offset one past the record's last byte, widened before the addition so that the sum is made
// in 64 bits.
std::uint64_t endOf(const RecordEntry& r) { return std::uint64_t(r.offset) + r.size; }

// Refusals that depend on the file or the chosen item throw EditError; misuse by the calling code
// throws std::invalid_argument instead.
[[noreturn]] void refuse(const std::string& reason) { throw EditError(reason); }

// What the network edits need to know of a file whose records form a network.
struct Network {
    std::uint32_t intersections = 0;
    std::uint32_t additionalPoints = 0;
    // Additional point k is found at record adHeader + 1 + k. Without a value the file has no
    // additional-points header.
    std::optional<std::size_t> adHeader; // record index
};

// Gathers the totals that the renumbering edits rely on. The additional points are counted from
// their records, not taken from the count stored in their header, so a wrong stored count does not
// mislead the range checks.
Network network(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    const auto& records = reader.records();
    if (reader.summary().bytes != file.size())
        throw std::invalid_argument("the reader did not read these bytes");
    // The test for an empty list has to come first, since front() needs at least one record.
    if (records.empty() || records.front().kind != RecordKind::NetworkHeader || reader.summary().structureBroken
        || std::any_of(records.begin(), records.end(), [](const RecordEntry& r) { return r.kind == RecordKind::Unplaced; }))
        refuse("The file's records do not form a network: use the record edits or the repairs first.");
    Network n;
    n.intersections = reader.summary().intersections;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].kind == RecordKind::AdPointsHeader)
            n.adHeader = i;
        else if (records[i].kind == RecordKind::AdPointRecord)
            ++n.additionalPoints;
    }
    return n;
}

void checkRecordIndex(const NetworkReader& reader, std::size_t record)
{
    if (record >= reader.records().size())
        refuse("There is no record " + std::to_string(record) + ".");
}

// The count field at offset raised or lowered by one, refused where it would leave 16 bits.
void stepCount(EditBuilder& edit, std::span<const std::uint8_t> file, std::uint64_t offset, int by, const char* what)
{
    // The stored count is stepped from its own value, not set from the number of records, so a
    // count that disagreed with the records before the edit still disagrees by the same amount
    // afterwards, except at the 0 handled below.
    const std::uint16_t count = le::u16At(file, offset);
    if (by > 0 && count == MaxCount)
        refuse(std::string("The ") + what + " is already 65535.");
    if (by < 0 && count == 0)
        return; // a count that was wrong already stays at 0 rather than wrap to 65535
    edit.replaceU16(offset, static_cast<std::uint16_t>(count + by));
}

// Renumbering of intersection references after intersection `at` was inserted (shift +1) or
// removed (shift -1). References to intersections the file does not hold are left alone.
struct IntersectionShift {
    std::uint32_t at;
    int shift;
    std::uint32_t count; // intersections before the edit

    // With 10 intersections and at = 4, references 4 to 9 are affected; 3 keeps its meaning and 12
    // names nothing, so both stay.
    bool affects(std::uint16_t ref) const { return ref != None && ref >= at && ref < count; }
    // Expects a reference that affects() accepted. Deleting 4 turns 4 into 65535 and 7 into 6;
    // inserting at 4 turns 4 into 5. An insertion cannot produce 65535, because addIntersection
    // allows at most 65534 intersections beforehand, so the highest reference goes from 65533 to
    // 65534.
    std::uint16_t apply(std::uint16_t ref) const
    {
        if (shift < 0 && ref == at)
            return None; // links to the deleted intersection are emptied
        return static_cast<std::uint16_t>(ref + shift);
    }
};

// Patches the references in point records and additional-point records at their offsets in the
// unedited file. Records that begin in [skipFrom, skipTo) are passed over because they are being
// removed; equal bounds, as for an insertion, skip nothing.
void renumberIntersections(EditBuilder& edit, EditReport& result, std::span<const std::uint8_t> file,
                           const NetworkReader& reader, const IntersectionShift& s, std::uint64_t skipFrom, std::uint64_t skipTo)
{
    const auto patch = [&](std::uint64_t offset) {
        const std::uint16_t ref = le::u16At(file, offset);
        if (!s.affects(ref))
            return;
        edit.replaceU16(offset, s.apply(ref));
        ++result.referencesChanged;
    };
    for (const RecordEntry& r : reader.records()) {
        if (r.offset >= skipFrom && r.offset < skipTo)
            continue;
        if (r.kind == RecordKind::PointInteraction) {
            patch(r.offset + layout::PointInteraction::LinkedPoint);
        } else if (r.kind == RecordKind::AdPointRecord) {
            patch(r.offset + layout::AdPointRecord::GeneralFirst);
            patch(r.offset + layout::AdPointRecord::GeneralSecond);
            // RealFirst is not rewritten: renumberAdPoints tests the same field against
            // additional-point numbers, so its value alone does not tell which kind it names. The
            // point is listed for review under its present number, which an intersection edit does
            // not change.
            if (s.affects(le::u16At(file, r.offset + layout::AdPointRecord::RealFirst)))
                result.reviewAdditionalPoints.push_back(r.number);
        }
    }
}

// The same for additional-point references (stored + 0x8000) after additional point `at` was
// inserted or removed. Additional-point numbers change for the records after `at`.
struct AdPointShift {
    std::uint32_t at;
    int shift;
    std::uint32_t count;

    // The test for None is needed beside the range: 65535 taken as a stored number is 32767, which
    // a file with more than 32767 additional points would hold.
    bool affects(std::uint16_t ref) const
    {
        const std::uint16_t number = additionalPointNumber(ref);
        return ref != None && number >= at && number < count;
    }
    std::uint16_t apply(std::uint16_t ref) const
    {
        const std::uint16_t number = additionalPointNumber(ref);
        if (shift < 0 && number == at)
            return None;
        // Number 32766 raised by one gives 32767, which is stored as 32767 + 32768 = 65535, the
        // mark for no point. Refusing here abandons the whole edit, since the builder has not yet
        // handed anything out.
        const std::uint16_t stored = additionalPointRef(number + shift);
        if (stored == None)
            refuse("Additional point " + std::to_string(number) + " would become " + std::to_string(number + shift)
                   + ", whose reference is stored as 65535 and reads as no point.");
        return stored;
    }
    // Gives a record's own number after the edit. With point 3 removed, 5 becomes 4 and 2 stays;
    // the removed record itself must not be passed in.
    std::uint32_t numberAfter(std::uint32_t number) const
    {
        return number >= at ? static_cast<std::uint32_t>(static_cast<std::int64_t>(number) + shift) : number;
    }
};

// Patches the references in intersection headers and in the second real field of additional
// points. The record being removed is left out, so its own references are neither patched nor
// counted.
void renumberAdPoints(EditBuilder& edit, EditReport& result, std::span<const std::uint8_t> file, const NetworkReader& reader,
                      const AdPointShift& s, std::optional<std::uint32_t> removedRecord)
{
    const auto patch = [&](std::uint64_t offset) {
        const std::uint16_t ref = le::u16At(file, offset);
        if (!s.affects(ref))
            return;
        edit.replaceU16(offset, s.apply(ref));
        ++result.referencesChanged;
    };
    for (const RecordEntry& r : reader.records()) {
        // An intersection header holds four two-byte references side by side, at bytes 20, 22, 24
        // and 26 of the record.
        if (r.kind == RecordKind::CrossHeader) {
            // Comparing with an empty optional gives "not equal", so an insertion, which passes
            // nullopt, leaves no record out.
            for (std::size_t k = 0; k < layout::CrossHeader::AdditionalPointCount; ++k)
                patch(r.offset + layout::CrossHeader::AdditionalPoints + 2 * k);
        } else if (r.kind == RecordKind::AdPointRecord && r.number != removedRecord) {
            patch(r.offset + layout::AdPointRecord::RealSecond);
            // Compared as typed, without the 0x8000 offset. A match is reported rather than
            // patched, under the number the point will have once the edit is applied.
            const std::uint16_t first = le::u16At(file, r.offset + layout::AdPointRecord::RealFirst);
            if (first != None && first >= s.at && first < s.count)
                result.reviewAdditionalPoints.push_back(s.numberAfter(r.number));
        }
    }
}

// Where intersection n's records begin, and where they end.
std::pair<std::uint64_t, std::uint64_t> intersectionRange(const NetworkReader& reader, std::uint32_t n)
{
    const auto& records = reader.records();
    std::uint64_t from = 0, to = 0;
    bool found = false;
    for (const RecordEntry& r : records) {
        if (r.kind == RecordKind::CrossHeader && r.number == n) {
            from = r.offset;
            to = endOf(r);
            found = true;
        } else if (found && r.kind == RecordKind::PointInteraction && r.number == n) {
            to = endOf(r);
        } else if (found) {
            // The intersection's records are consecutive, so the first foreign record after its
            // header ends the range.
            break;
        }
    }
    return {from, to};
}

// Where a new intersection numbered n goes: before intersection n, or after the last one.
std::uint64_t intersectionInsertOffset(const NetworkReader& reader, std::uint32_t n)
{
    std::uint64_t after = layout::NetworkHeader::Size;
    for (const RecordEntry& r : reader.records()) {
        if (r.kind == RecordKind::CrossHeader && r.number == n)
            return r.offset;
        if (r.kind == RecordKind::CrossHeader || r.kind == RecordKind::PointInteraction)
            after = endOf(r);
    }
    return after;
}

// Only a view: the array has to outlive its use. A temporary passed directly in a call lives until
// that full expression ends.
template <std::size_t N>
std::span<const std::uint8_t> asBytes(const std::array<std::uint8_t, N>& a)
{
    return std::span<const std::uint8_t>(a);
}

} // namespace

CrossHeader startCrossHeader()
{
    // What the intersection window proposes: an empty position (0), no traffic light, the
    // proposed speed factor and no additional points.
    CrossHeader bytes{};
    CrossHeaderEncoder e(bytes);
    e.setX(0);
    e.setY(0);
    e.setZ(0);
    e.setTrafficLight(false);
    // The factor goes through the same text parser as a typed field, with the decimal separator
    // given explicitly.
    e.setSpeedFactor(parseFloatField("13.3", "."));
    // The slot index arrives as a type whose value is a compile-time constant, because the encoder
    // takes it as a template argument.
    forEachOfFour([&](auto k) { e.template setAdditionalPoint<decltype(k)::value>(std::nullopt); });
    return bytes;
}

PointInteraction emptyPointRecord()
{
    // What "Empty point" then "SetIntForOnePoint" writes.
    PointInteraction bytes{};
    PointInteractionEncoder e(bytes);
    e.setLinkedPoint(None);
    e.setDistance(0);
    // These constants mark the bytes as a point record; the format has no type tag to do so.
    e.setConstants();
    forEachOfFour([&](auto k) {
        e.template setLineState<decltype(k)::value>(LineState::NotActive);
        e.template setLineDistance<decltype(k)::value>(0);
    });
    return bytes;
}

// A new additional point at position 0 that refers to nothing: its four references are all stored
// as 65535.
AdPointRecord startAdPointRecord()
{
    AdPointRecord bytes{};
    AdPointRecordEncoder e(bytes);
    e.setX(0);
    e.setY(0);
    e.setZ(0);
    e.setSpeedFactor(parseFloatField("13.3", "."));
    e.setRealFirst(None);
    // The setter takes a number and adds 0x8000, so 32767 is passed here, whereas the three other
    // setters take 65535 itself.
    e.setRealSecond(None - layout::AdditionalPointBase); // stored as 0xFFFF: no point
    e.setGeneralFirst(None);
    e.setGeneralSecond(None);
    return bytes;
}

// The count starts at 0; addAdditionalPoint raises it as points are added.
AdPointsHeader emptyAdPointsHeader()
{
    AdPointsHeader bytes{};
    encodeAdPointsHeader(bytes, 0);
    return bytes;
}

// Swaps one record's bytes for the encoding of a value of the same kind. Neighbouring records,
// counts and references are not adjusted.
Edit replaceRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, const RecordValue& value)
{
    checkRecordIndex(reader, record);
    const RecordEntry& r = reader.records()[record];
    if (kindOf(value) != r.kind)
        throw std::invalid_argument("a record replaced by a value of another kind");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(encodedSize(value));
    encodeRecord(value, bytes);
    EditBuilder edit(file);
    // An equal size allows an overwrite in place. Otherwise the new bytes go in at the record's
    // offset and the old ones are taken out, both expressed in offsets of the unedited file.
    if (bytes.size() == r.size) {
        edit.replace(r.offset, bytes);
    } else {
        edit.insert(r.offset, bytes);
        edit.remove(r.offset, r.size);
    }
    return edit.finish();
}

// Rewrites the four distance bytes of the named point records in one edit. One bad record index or
// kind refuses the whole list, since nothing is returned before finish().
Edit setDistances(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const DistanceChange> changes)
{
    if (reader.summary().bytes != file.size())
        throw std::invalid_argument("the reader did not read these bytes");
    std::vector<DistanceChange> sorted(changes.begin(), changes.end());
    std::sort(sorted.begin(), sorted.end(), [](const DistanceChange& a, const DistanceChange& b) { return a.record < b.record; });
    EditBuilder edit(file);
    std::size_t last = Finding::NoRecord;
    for (const DistanceChange& change : sorted) {
        if (change.record == last)
            continue; // one value per record: the first given
        last = change.record;
        checkRecordIndex(reader, change.record);
        const RecordEntry& r = reader.records()[change.record];
        if (r.kind != RecordKind::PointInteraction)
            refuse("Record " + std::to_string(change.record) + " is not a point record.");
        std::array<std::uint8_t, 4> bytes{};
        le::storeAt(bytes, 0, 4, std::bit_cast<std::uint32_t>(change.distance));
        // For a point record at offset 36, the distance occupies bytes 40 to 43.
        const std::uint64_t at = r.offset + layout::PointInteraction::Distance;
        // An unchanged distance adds nothing to the edit. Bytes are compared instead of floats, so
        // 0 and -0 count as different and an identical NaN counts as unchanged.
        if (!std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at)))
            edit.replace(at, bytes);
    }
    return edit.finish();
}

// Inserts a header and four empty points, 28 + 4 * 52 = 236 bytes. After intersection 2 the new
// one is number 3, and the old 3 and those above move up by one; with no position given it becomes
// the last and no valid reference moves.
ReportedEdit addIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, std::optional<std::uint32_t> after)
{
    const Network net = network(file, reader);
    if (after && *after >= net.intersections)
        refuse("There is no intersection " + std::to_string(*after) + ".");
    if (net.intersections >= MaxCount)
        refuse("A network holds at most 65535 intersections.");
    const std::uint32_t n = after ? *after + 1 : net.intersections;

    EditReport result;
    EditBuilder edit(file);
    stepCount(edit, file, layout::NetworkHeader::Count, +1, "header's intersection count");
    const std::uint64_t at = intersectionInsertOffset(reader, n);
    const CrossHeader cross = startCrossHeader();
    const PointInteraction point = emptyPointRecord();
    // All five records go in at the same offset, so the header must be given before its points.
    edit.insert(at, asBytes(cross));
    for (std::size_t k = 0; k < layout::PointInteraction::LineCount; ++k)
        edit.insert(at, asBytes(point));
    renumberIntersections(edit, result, file, reader, {n, +1, net.intersections}, 0, 0);
    return {edit.finish(), std::move(result)};
}

// Removes the intersection with its points, empties references to it elsewhere and lowers those
// above it.
ReportedEdit deleteIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t intersection)
{
    const Network net = network(file, reader);
    if (intersection >= net.intersections)
        refuse("There is no intersection " + std::to_string(intersection) + ".");
    EditReport result;
    EditBuilder edit(file);
    stepCount(edit, file, layout::NetworkHeader::Count, -1, "header's intersection count");
    const auto [from, to] = intersectionRange(reader, intersection);
    edit.remove(from, to - from);
    // The removed range is passed on so that references inside it are not patched or counted as
    // changed.
    renumberIntersections(edit, result, file, reader, {intersection, -1, net.intersections}, from, to);
    result.noIntersectionLeft = net.intersections == 1;
    return {edit.finish(), std::move(result)};
}

// Needs an existing additional-points header, because the count to raise is stored there.
ReportedEdit addAdditionalPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::optional<std::uint32_t> after)
{
    const Network net = network(file, reader);
    if (!net.adHeader)
        refuse("The file has no additional-points header yet: insert one first.");
    if (after && *after >= net.additionalPoints)
        refuse("There is no additional point " + std::to_string(*after) + ".");
    if (net.additionalPoints >= MaxCount)
        refuse("A network holds at most 65535 additional points.");
    const std::uint32_t n = after ? *after + 1 : net.additionalPoints;
    const auto& records = reader.records();
    const RecordEntry& header = records[*net.adHeader];
    // The additional-point records follow their header in number order.
    const std::uint64_t at = n < net.additionalPoints ? records[*net.adHeader + 1 + n].offset
                                                     : endOf(records[*net.adHeader + net.additionalPoints]);

    EditReport result;
    EditBuilder edit(file);
    stepCount(edit, file, header.offset + layout::AdPointsHeader::Count, +1, "additional-point count");
    const AdPointRecord point = startAdPointRecord();
    edit.insert(at, asBytes(point));
    renumberAdPoints(edit, result, file, reader, {n, +1, net.additionalPoints}, std::nullopt);
    return {edit.finish(), std::move(result)};
}

// Removes one point record, empties additional-point references to it and lowers those above it.
ReportedEdit deleteAdditionalPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t number)
{
    const Network net = network(file, reader);
    if (!net.adHeader || number >= net.additionalPoints)
        refuse("There is no additional point " + std::to_string(number) + ".");
    const auto& records = reader.records();
    const RecordEntry& header = records[*net.adHeader];
    const RecordEntry& point = records[*net.adHeader + 1 + number];

    EditReport result;
    EditBuilder edit(file);
    stepCount(edit, file, header.offset + layout::AdPointsHeader::Count, -1, "additional-point count");
    renumberAdPoints(edit, result, file, reader, {number, -1, net.additionalPoints}, number);
    edit.remove(point.offset, point.size);
    return {edit.finish(), std::move(result)};
}

// Removes a run of consecutive records as one stretch of bytes.
Edit deleteRecords(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t firstRecord, std::size_t count)
{
    const auto& records = reader.records();
    // The subtraction cannot wrap once firstRecord is known to be below the size, whereas adding
    // firstRecord and count could. With 10 records, 3 from record 8 are refused because 3 > 10 -
    // 8.
    if (count == 0 || firstRecord >= records.size() || count > records.size() - firstRecord)
        refuse("There are no such records to delete.");
    EditBuilder edit(file);
    const std::uint64_t from = records[firstRecord].offset;
    edit.remove(from, endOf(records[firstRecord + count - 1]) - from);
    return edit.finish();
}

Edit insertRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t beforeRecord, NewRecord kind)
{
    const auto& records = reader.records();
    // An index equal to the number of records is allowed and means the end of the file.
    if (beforeRecord > records.size())
        refuse("There is no record " + std::to_string(beforeRecord) + ".");
    const std::uint64_t at = beforeRecord < records.size() ? records[beforeRecord].offset : file.size();
    EditBuilder edit(file);
    switch (kind) {
    case NewRecord::PointInteraction: edit.insert(at, asBytes(emptyPointRecord())); break;
    case NewRecord::CrossHeader: edit.insert(at, asBytes(startCrossHeader())); break;
    case NewRecord::AdPointsHeader: edit.insert(at, asBytes(emptyAdPointsHeader())); break;
    }
    return edit.finish();
}

Edit moveRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, int direction)
{
    checkRecordIndex(reader, record);
    if (direction != -1 && direction != 1)
        throw std::invalid_argument("a record moves one place up or down");
    const auto& records = reader.records();
    // The index was checked above, so there is at least one record and record + 1 cannot pass the
    // end unnoticed.
    if ((direction < 0 && record == 0) || (direction > 0 && record + 1 == records.size()))
        refuse(direction < 0 ? "The first record cannot move up." : "The last record cannot move down.");
    // Named by their order in the file, so moving record 3 up and moving record 2 down make the
    // same change.
    const RecordEntry& first = records[direction < 0 ? record - 1 : record];
    const RecordEntry& second = records[direction < 0 ? record : record + 1];
    // The two records swap places: one change over both.
    std::vector<std::uint8_t> swapped;
    // The records are adjacent, so their joined length covers exactly the stretch replaced at
    // first.offset, even when their sizes differ.
    swapped.reserve(std::size_t(first.size) + second.size);
    swapped.insert(swapped.end(), file.begin() + second.offset, file.begin() + static_cast<std::ptrdiff_t>(endOf(second)));
    swapped.insert(swapped.end(), file.begin() + first.offset, file.begin() + static_cast<std::ptrdiff_t>(endOf(first)));
    EditBuilder edit(file);
    edit.replace(first.offset, swapped);
    return edit.finish();
}

} // namespace netfile
