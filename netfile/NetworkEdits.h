#pragma once

#include "Decode.h"
#include "Edit.h"
#include "NetworkReader.h"
#include "RecordValue.h"
#include "Records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The editing operations on a network file. Each builder reads the current bytes and the reader
// that read exactly them, and returns the Edit, not applied; it throws EditError when the edit
// does not apply (a record number out of range, a file whose records do not form a network for
// the network edits, a count that would leave 16 bits).
namespace netfile {

// The record's bytes replaced by the value's encoding. The value must be of the record's kind;
// unplaced bytes may be replaced by any number of bytes.
Edit replaceRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, const RecordValue& value);

// Network edits: the file's records must form a network (every record placed).
// A new intersection after `after` (nullopt: at the end): its cross header with the wizard's
// start values and four empty point records; the header count +1; references to the
// intersections after it renumbered.
ReportedEdit addIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, std::optional<std::uint32_t> after);
// Its five records removed; the count -1; linked points to it emptied, to later ones renumbered;
// additional points' general positions likewise. First real positions are left (see EditReport).
ReportedEdit deleteIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t intersection);
// An additional point after `after` (nullopt: at the end), zero-valued with no references; the
// additional-points count +1; cross headers' additional-point references and second real
// positions renumbered.
ReportedEdit addAdditionalPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::optional<std::uint32_t> after);
// Its record removed; the count -1; references to it emptied, to later ones renumbered.
ReportedEdit deleteAdditionalPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t number);

// Point records' distances set, each to its new value; every other byte as it was. Each record
// must be a point record.
struct DistanceChange {
    std::size_t record = 0;
    float distance = 0;
};
Edit setDistances(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const DistanceChange> changes);

// Record edits, for any file, mapped or not.
Edit deleteRecords(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t firstRecord, std::size_t count);
enum class NewRecord { PointInteraction, CrossHeader, AdPointsHeader };
// beforeRecord == records().size(): at the end of the file.
Edit insertRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t beforeRecord, NewRecord kind);
Edit moveRecord(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t record, int direction); // -1 up, +1 down

// The records the edits insert. A cross header with the intersection window's start values (an
// empty position, no traffic light, the proposed speed factor 13.3, no additional points); an
// empty point record as "Empty point" then "SetIntForOnePoint" writes it (no linked point,
// distance 0, every line "Not active" at distance 0); an additional point likewise with no
// references; an additional-points header counting 0.
CrossHeader startCrossHeader();
PointInteraction emptyPointRecord();
AdPointRecord startAdPointRecord();
AdPointsHeader emptyAdPointsHeader();

} // namespace netfile
