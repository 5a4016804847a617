/*
 * Turns new values for single record fields into edits of the file's bytes. The layout's nested
 * field tables are flattened into one list of fields with their places in the record. Values are
 * stored into a copy of the record at those places, and the copy is decoded and handed to
 * replaceRecord. Moving a point and setting fields of several records take the same path and so
 * share its checks. Comparing two whole files stands apart and looks at bare bytes only.
 */
#include "FieldEdits.h"

#include "LittleEndian.h"
#include "NetworkEdits.h"
#include "RecordValue.h"

#include <algorithm>

namespace netfile {

namespace {

// Appends the fields with base added to their offsets. A LineEntries field is not appended itself:
// the function calls itself once per entry, with base moved to that entry, so entry k's fields
// start at base + f.offset + k * LineEntry::Size.
template <std::size_t N>
void addPlaced(const std::array<layout::Field, N>& fields, std::size_t base, std::vector<layout::Field>& out)
{
    // Each field is copied, so adding the base leaves the shared layout table as it is.
    for (layout::Field f : fields) {
        if (f.kind == layout::FieldKind::LineEntries) {
            for (std::size_t k = 0; k < layout::PointInteraction::LineCount; ++k)
                addPlaced(layout::LineEntryFields, base + f.offset + k * layout::LineEntry::Size, out);
            continue;
        }
        f.offset += base;
        out.push_back(f);
    }
}

} // namespace

std::vector<layout::Field> recordFields(RecordKind kind)
{
    std::vector<layout::Field> fields;
    switch (kind) {
    case RecordKind::NetworkHeader: addPlaced(layout::NetworkHeaderFields, 0, fields); break;
    case RecordKind::CrossHeader: addPlaced(layout::CrossHeaderFields, 0, fields); break;
    case RecordKind::PointInteraction: addPlaced(layout::PointInteractionFields, 0, fields); break;
    case RecordKind::AdPointsHeader: addPlaced(layout::AdPointsHeaderFields, 0, fields); break;
    case RecordKind::AdPointRecord: addPlaced(layout::AdPointRecordFields, 0, fields); break;
    // The empty list makes setFields refuse whatever value is given for such a record.
    case RecordKind::Unplaced: break;
    }
    return fields;
}

bool isSettable(layout::FieldKind kind)
{
    using K = layout::FieldKind;
    // LineEntries stands for a group of fields, not one value; recordFields has already replaced
    // it by its parts.
    return kind != K::Fill && kind != K::Constant && kind != K::Int32 && kind != K::LineEntries;
}

Edit setFields(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record,
               std::span<const FieldValue> values)
{
    if (record >= reader.records().size())
        throw EditError("There is no record " + std::to_string(record) + ".");
    const RecordEntry& r = reader.records()[record];
    const std::vector<layout::Field> fields = recordFields(r.kind);
    const std::span<const std::uint8_t> old = file.subspan(r.offset, r.size);
    std::vector<std::uint8_t> bytes(old.begin(), old.end());
    for (const FieldValue& v : values) {
        // The offset must be the exact start of a field; one that points into the middle of a
        // field finds nothing.
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const layout::Field& f) { return f.offset == v.offset; });
        // The end test comes first because the other two read the field found. The last one keeps
        // the store inside the copy when the record has fewer bytes than its layout.
        if (field == fields.end() || !isSettable(field->kind) || field->offset + field->width > bytes.size())
            throw EditError("The record has no field at byte " + std::to_string(v.offset) + " that can be set.");
        // Values are stored in the order given, so the later of two for one field wins.
        // setFieldsOfRecords relies on this.
        le::storeAt(bytes, field->offset, field->width, v.stored);
    }
    if (std::equal(bytes.begin(), bytes.end(), old.begin(), old.end()))
        return {};
    // Written through the record's encoder, as every record the tools write.
    return replaceRecord(file, reader, record, decodeRecord(r.kind, bytes));
}

Edit setFieldsOfRecords(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const RecordFieldValues> changes)
{
    std::vector<const RecordFieldValues*> byRecord;
    byRecord.reserve(changes.size());
    for (const RecordFieldValues& c : changes)
        byRecord.push_back(&c);
    // The sort must be stable: changes for records 5, 2, 5 become 2, 5, 5 with the two for 5 still
    // in the caller's order, so the later value wins.
    std::stable_sort(byRecord.begin(), byRecord.end(), [](const RecordFieldValues* a, const RecordFieldValues* b) { return a->record < b->record; });
    Edit edit;
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < byRecord.size();) {
        const std::size_t record = byRecord[i]->record;
        values.clear();
        for (; i < byRecord.size() && byRecord[i]->record == record; ++i)
            values.insert(values.end(), byRecord[i]->values.begin(), byRecord[i]->values.end());
        // All values of a record go into one call because each call starts from the original
        // bytes. A second splice for the same record would expect bytes the first had already
        // replaced, and applyEdit checks for that. A refusal here throws before anything is
        // returned, so no partial edit gets out.
        Edit one = setFields(file, reader, record, values);
        // In place: the record's bytes replaced by as many.
        for (Splice& s : one.splices)
            edit.splices.push_back(std::move(s));
    }
    return edit;
}

Edit movePoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, Extended x, Extended y)
{
    if (record >= reader.records().size())
        throw EditError("There is no record " + std::to_string(record) + ".");
    std::size_t xAt = 0, yAt = 0;
    switch (reader.records()[record].kind) {
    case RecordKind::CrossHeader:
        xAt = layout::CrossHeader::X;
        yAt = layout::CrossHeader::Y;
        break;
    case RecordKind::AdPointRecord:
        xAt = layout::AdPointRecord::X;
        yAt = layout::AdPointRecord::Y;
        break;
    default:
        throw EditError("Only an intersection or an additional point has a place.");
    }
    // Both coordinates are converted before an edit is made, and a failure is rethrown as
    // EditError, the type callers expect from this function.
    std::uint32_t xBits = 0, yBits = 0;
    try {
        xBits = float32Bits(x);
        yBits = float32Bits(y);
    } catch (const Error&) {
        throw EditError("The place is beyond single precision.");
    }
    // Passing both values together moves the point in one edit, so one undo takes back x and y.
    const FieldValue values[]{{xAt, xBits}, {yAt, yBits}};
    return setFields(file, reader, record, values);
}

Edit editBetween(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to)
{
    std::size_t head = 0;
    while (head < from.size() && head < to.size() && from[head] == to[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach back into the common head, or bytes would be counted twice. From AA
    // to AAA the head is 2 and the tail stays 0, which gives an insertion of one A at offset 2.
    while (tail < from.size() - head && tail < to.size() - head && from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
        ++tail;
    Edit edit;
    // The head covers both files only when they are equal, and then the edit stays empty.
    if (head == from.size() && head == to.size())
        return edit;
    edit.splices.push_back({head, {from.begin() + static_cast<std::ptrdiff_t>(head), from.end() - static_cast<std::ptrdiff_t>(tail)},
                            {to.begin() + static_cast<std::ptrdiff_t>(head), to.end() - static_cast<std::ptrdiff_t>(tail)}});
    return edit;
}

} // namespace netfile
