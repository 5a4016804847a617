#pragma once

#include "Edit.h"
#include "Finding.h"
#include "Layout.h"
#include "NetworkValues.h"
#include "RecordKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace netfile {

// The largest file the prescribed layout allows: 65535 intersections, 65535 additional points.
inline constexpr std::uint64_t MaxNetworkFileSize =
    layout::NetworkHeader::Size
    + 65535ull * (layout::CrossHeader::Size + layout::PointInteraction::LineCount * layout::PointInteraction::Size)
    + layout::AdPointsHeader::Size + 65535ull * layout::AdPointRecord::Size;

// The largest file check and fix take in: the largest network file with as much again of wrong
// presses (a record pressed twice, bytes running on), which a repair brings back within bounds.
inline constexpr std::uint64_t MaxRepairableFileSize = 2 * MaxNetworkFileSize;

// One record as the reader placed it. Small on purpose: a full-size file has ~400,000 records.
struct RecordEntry {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    // Cross header and point records: the intersection they belong to by position (0, 1, ...);
    // additional-point records: the additional point's number by position; else 0.
    std::uint32_t number = 0;
    RecordKind kind = RecordKind::Unplaced;
    // Point records: 1..4 as placed after their cross header (5 and up when doubled); else 0.
    std::uint8_t point = 0;
};
static_assert(sizeof(RecordEntry) == 16);

struct ReaderSummary {
    std::uint64_t bytes = 0;                          // bytes fed so far
    std::optional<std::uint16_t> intersectionCount;   // from the network header, once read
    std::optional<std::uint16_t> additionalPointCount;// from the additional-points header, once read
    std::uint32_t intersections = 0;                  // cross headers found
    // Additional-point records found where the layout places them: records after the last one the
    // additional-points header counts are bytes running on, not additional points.
    std::uint32_t additionalPoints = 0;
    // Records the prescribed layout still expects at the current end. While the
    // additional-points header is not read its records are unknown and not counted here.
    std::uint64_t missingRecords = 0;
    bool complete = false;      // every expected record present, nothing after them, structure intact
    bool structureBroken = false; // records after the first structural problem are not checked
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::optional<std::size_t> firstProblemRecord;  // index of the first record with an error
    std::optional<std::uint64_t> firstProblemOffset;// offset of the first error
    // Errors and warnings counted above but not listed in findings() (beyond MaxListedFindings).
    std::size_t unlisted = 0;
    std::uint64_t firstUnlistedOffset = 0;
};

// A file whose every field is wrong would otherwise list millions of findings; past this many
// the reader only counts them, so its memory stays bounded by a small multiple of the file.
inline constexpr std::size_t MaxListedFindings = 10000;

// Reads a network file (or a work file still being written) incrementally: feed() takes the
// bytes that follow what it was fed before, so a caller following a growing file passes only
// the new bytes. The reader keeps no file bytes beyond a record's worth held back until the
// record is complete; callers decode a record's values (Decode.h) from their own copy of the
// bytes at records()[i].offset.
//
// Records carry no type tag. The reader walks the prescribed order (network header; per
// intersection a cross header and its four point records; the additional-points header; its
// records), tells cross headers and point records apart by their constant bytes, and keeps
// placing what it recognises after the order breaks, so that a file made by pressing buttons
// out of order is still listed record by record. Findings after the first structural problem
// are replaced by one note that the rest is not checked.
//
// What depends on where the data ends (a record cut short, records missing, bytes running on,
// the records placed from held-back bytes) is recomputed at the end of every feed(), never
// stored, so feeding more later gives the same result as feeding everything at once.
class NetworkReader {
public:
    NetworkReader();

    void feed(std::span<const std::uint8_t> bytes);

    // Which records a change read again (see replaced()).
    struct Reread {
        // Records before it are placed as before and say what they said.
        std::size_t first = 0;
        // The records' places and kinds all stayed, and only [first, end) were checked anew: their
        // values may say something else, the records from end on are as before. Otherwise every
        // record from first on was placed anew, and end is the number of records.
        std::size_t end = 0;
        bool inPlace = false;
    };
    // The bytes [from, from + oldLength) of what was fed were replaced by newLength bytes; file is
    // the whole new content. Afterwards the reader holds what reading file afresh would give.
    // A change of the same size that leaves every record's kind and place as they were
    // re-checks only the records it touches; anything else is read again from the last
    // checkpoint before it.
    Reread replaced(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t oldLength, std::uint64_t newLength);
    // As replaced(), for an edit that changed the network header's intersection count (and
    // nothing else in the header) and the bytes [from, from + oldLength) -> newLength beyond
    // it, such as placing or deleting an intersection. Where the counts before and after both
    // cover the intersections read before the change, what was read up to it stays (the
    // points linking beyond the lower count checked again): a change at the end of the
    // intersections costs what the records after it cost, not the whole file.
    Reread replacedWithCount(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t oldLength, std::uint64_t newLength);
    // An edit applied to the bytes fed (an undo: the inverse applied), read again as replaced() or, where
    // it changed the network header's count and records beyond it, replacedWithCount(). Also
    // the first record whose values may differ, the header's count aside: what the values taken
    // from the records (a map, the consistency checks) need to take in again.
    struct EditReread {
        Reread reread;
        std::size_t valuesFrom = 0;
    };
    EditReread editApplied(std::span<const std::uint8_t> file, const Edit& edit);
    // Room for the records of a file of this size, when the caller knows it.
    void reserveFor(std::uint64_t fileSize);
    // Gathers, as the records are placed, the values the consistency checks read (Consistency.h),
    // so that a check takes them with no second walk over the records or the bytes. Called before
    // the first feed(); a change read again (replaced(), editApplied()) ends the gathering.
    void gatherValues();
    // What was gathered, as collectValues() gives it for the bytes fed: not checkable when nothing
    // was gathered, a change ended the gathering, or the values cannot be compared
    // (valuesComparable). Ends the gathering.
    NetworkValues takeValues();

    const std::vector<RecordEntry>& records() const { return records_; }
    const std::vector<Finding>& findings() const { return findings_; }
    const ReaderSummary& summary() const { return summary_; }

private:
    struct State {
        enum class Phase : std::uint8_t { Header, Crosses, AdPoints, Unplaced };
        Phase phase = Phase::Header;
        std::uint64_t offset = 0;               // where the next record starts
        std::uint16_t intersectionCount = 0;    // valid once the header is read
        std::optional<std::uint16_t> additionalPointCount;
        std::uint32_t crosses = 0;              // cross headers placed
        std::uint32_t points = 0;               // point records placed since the last cross header
        std::uint32_t adPoints = 0;             // additional-point records placed
        bool broken = false;                    // a structural problem was found
        bool crossCountReported = false;
        std::optional<std::uint64_t> expectedEnd; // end of the last record the layout expects
        std::uint64_t brokenOffset = 0;
        std::size_t brokenRecord = 0;
        // Where in findings() the cross headers' references were listed, once they were.
        std::optional<std::size_t> referenceFindings;
    };

    // The reader as it was after a record, to read again from there after a change.
    struct Checkpoint {
        State state;
        ReaderSummary summary;
        std::size_t records = 0;
        std::size_t findings = 0;
        std::size_t crossReferences = 0;
    };

    // Places at most one record from the front of bytes and returns how many bytes it took,
    // or 0 when it needs more. atEnd: no more bytes follow, decide with what is there.
    std::size_t step(State& state, std::span<const std::uint8_t> bytes, bool atEnd);
    std::size_t stepHeader(State& state, std::span<const std::uint8_t> bytes);
    std::size_t stepCrosses(State& state, std::span<const std::uint8_t> bytes, bool atEnd);
    std::size_t placeCross(State& state, std::span<const std::uint8_t> bytes);
    std::size_t placePoint(State& state, std::span<const std::uint8_t> bytes);
    std::size_t placeAdPointsHeader(State& state, std::span<const std::uint8_t> bytes);
    std::size_t stepAdPoints(State& state, std::span<const std::uint8_t> bytes);
    std::size_t stepUnplaced(State& state, std::span<const std::uint8_t> bytes);
    // What step() does for records in the prescribed order whose values hold nothing to report,
    // nearly every record of a file, without its dispatch and findings: whole intersections, then
    // additional points. Returns the bytes taken (0: step() reads what comes next).
    std::size_t readInOrder(std::span<const std::uint8_t> bytes);

    void place(State& state, RecordKind kind, std::size_t size, std::uint32_t number, std::uint8_t point);
    void list(const Finding& finding);
    void report(State& state, Finding finding);
    void resolveReferences(State& state);

    // The values of one placed record against the layout, findings appended to out.
    void checkRecord(const State& state, std::size_t record, std::span<const std::uint8_t> bytes, std::vector<Finding>& out) const;
    void keepReferences(std::size_t record, std::span<const std::uint8_t, layout::CrossHeader::Size> bytes);
    void crossReferenceFindings(std::size_t cross, std::uint16_t count, std::vector<Finding>& out) const;

    // The end-of-data view: what the held-back bytes hold, the counts, what the end lacks.
    void finishView();
    std::span<const std::uint8_t> placeHeldBack(State& state);
    std::uint64_t summarizeCounts(const State& state, std::uint64_t end);
    void reportEnd(const State& state, std::span<const std::uint8_t> rest, std::uint64_t missing, std::uint64_t end);
    void showCommitted();

    // For a change read again from `first` (not in place) that changed the network header's
    // intersection count (from countBefore) and, beyond the header, no byte before
    // firstChangedByte: the first record from which anything may be placed or read differently,
    // the header aside. The records before it are records of intersections that the count covered
    // both before and after, with the bytes they had: placed and read as before. `first` where
    // that cannot be said. (Placing an intersection changes the count at the file's start and the
    // records at the end of the intersections: what was read between is read as it was.)
    std::size_t firstPlacedAnew(std::size_t first, std::uint64_t firstChangedByte, std::optional<std::uint16_t> countBefore) const;
    std::optional<Reread> recheckInPlace(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t length);
    void recheckRecord(std::size_t record, std::span<const std::uint8_t> bytes);
    void replaceFindings(std::size_t at, std::size_t end, std::size_t listedAt, bool beforeReferences);
    // Returns the number of records kept.
    std::size_t readAgainFrom(std::span<const std::uint8_t> file, std::uint64_t from);
    void keepCheckpoint();

    State state_;
    std::uint64_t fed_ = 0;
    std::vector<RecordEntry> records_;
    std::vector<Finding> findings_;
    ReaderSummary summary_;
    std::size_t committedRecords_ = 0;
    std::size_t committedFindings_ = 0;
    ReaderSummary committedSummary_;
    bool viewingEnd_ = false; // placing held-back bytes for the end-of-data view only
    // Up to one record's bytes held back until the record is complete.
    std::array<std::uint8_t, layout::PointInteraction::Size> carry_{};
    std::size_t carryLength_ = 0;
    // Each checked cross header's additional-point references (stored values), by intersection,
    // checked once the additional-points header gives the count, and kept to check again after a change.
    struct CrossReferences {
        std::uint32_t record;
        std::array<std::uint16_t, layout::CrossHeader::AdditionalPointCount> values;
    };
    std::vector<CrossReferences> crossReferences_;
    std::vector<Checkpoint> checkpoints_;
    std::vector<Finding> checked_; // scratch: one record's findings
    // The values gathered for the consistency checks while gatherValues() holds.
    std::optional<NetworkValues> gathered_;
    void gatherCross(std::size_t record, std::span<const std::uint8_t, layout::CrossHeader::Size> bytes);
    void gatherPoint(std::size_t record, std::span<const std::uint8_t, layout::PointInteraction::Size> bytes);
    void gatherAdPoint(const State& state, std::size_t record, std::span<const std::uint8_t, layout::AdPointRecord::Size> bytes);
};

// "intersection 3, point 2", "intersection 3", "additional point 5", "the network header",
// "the additional-points header", "unplaced bytes".
std::string describeRecord(const RecordEntry& record);

// The index of the last record that starts at or before offset, or Finding::NoRecord.
std::size_t recordAt(const NetworkReader& reader, std::uint64_t offset);

// "NetworkHeader", "CrossHeader", ... as the record types are named.
const char* recordKindName(RecordKind kind);

} // namespace netfile
