#pragma once

#include "Conversions.h"
#include "Edit.h"
#include "Layout.h"
#include "NetworkReader.h"
#include "RecordKind.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Edits of single fields of a record, as an editor's field or a drag on the map asks for them:
// the caller names fields and values, netfile places the bytes.
namespace netfile {

// The fields of a record of this kind in the order they are stored, each at its place in the
// record (a point record's line entries each at theirs); none for unplaced bytes.
std::vector<layout::Field> recordFields(RecordKind kind);
// Fill, constants and the header's format are as the layout fixes them: not set by a user.
bool isSettable(layout::FieldKind kind);

// The value to store in the field at `offset` of the record (a float as its bit pattern, a
// reference as stored).
struct FieldValue {
    std::size_t offset = 0;
    std::uint32_t stored = 0;
};

// The record with these fields set, every other byte kept. Empty when the record already holds
// them. Throws EditError for a record out of range or an offset that is no settable field of it.
Edit setFields(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record,
               std::span<const FieldValue> values);
// Fields of several records set as one step: each record with its values as setFields takes
// them, a record named twice taking the values of both (the later one where they meet). Records
// that already hold theirs are left out; every other byte is kept. The records keep their size, so
// each splice stands at its record's own offset, and one undo gives the file back. Throws
// EditError as setFields does.
struct RecordFieldValues {
    std::size_t record = 0;
    std::vector<FieldValue> values;
};
Edit setFieldsOfRecords(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const RecordFieldValues> changes);

// An intersection's cross header or an additional point placed at x, y. Throws EditError for
// another record or a place beyond single precision.
Edit movePoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, Extended x, Extended y);

// The edit that turns `from` into `to`, the whole files: one splice of the bytes between what
// both have in common at the start and at the end.
Edit editBetween(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to);

} // namespace netfile
