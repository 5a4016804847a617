#include "NetworkReader.h"

#include "Decode.h"
#include "LittleEndian.h"
#include "ReaderParts.h"
#include "Recognition.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace netfile {

using namespace readerparts;

// ---- Reading a change ----

NetworkReader::Reread NetworkReader::replaced(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t oldLength,
                                              std::uint64_t newLength)
{
    assert(from + oldLength <= fed_ && from + newLength <= file.size() && file.size() - newLength == fed_ - oldLength);
    gathered_.reset(); // the values gathered were the bytes' before the change
    if (oldLength == newLength)
        if (const std::optional<Reread> inPlace = recheckInPlace(file, from, newLength))
            return *inPlace;
    const std::size_t kept = readAgainFrom(file, from);
    return {kept, records_.size(), false};
}

NetworkReader::Reread NetworkReader::replacedWithCount(std::span<const std::uint8_t> file, std::uint64_t from, std::uint64_t oldLength,
                                                       std::uint64_t newLength)
{
    using Header = layout::NetworkHeader;
    assert(from >= Header::Size);
    gathered_.reset();
    // Read again from the start, as any change of the header is.
    const auto whole = [&] { return replaced(file, 0, from + oldLength, from + newLength); };
    showCommitted();
    // The header read before and the one now differ in the count alone: both a network's, of
    // at least one intersection, nothing found in them.
    const bool headerFound = std::any_of(findings_.begin(), findings_.end(), [](const Finding& f) { return f.record == 0; });
    if (records_.empty() || records_.front().kind != RecordKind::NetworkHeader || records_.front().size != Header::Size || headerFound
        || file.size() < Header::Size || summary_.unlisted > 0 || committedSummary_.unlisted > 0)
        return whole();
    const NetworkHeaderValues header = decodeNetworkHeader(file.first<Header::Size>());
    const std::uint16_t before = state_.intersectionCount, after = header.intersectionCount;
    if (header.format != layout::NetworkFormat || header.reserved != 0 || before == 0 || after == 0)
        return whole();
    if (before == after)
        return replaced(file, from, oldLength, newLength);

    // The checkpoint to read on from: before the change, among intersections both counts cover
    // (whose records each count places alike), the structure whole.
    const std::uint16_t low = std::min(before, after);
    while (!checkpoints_.empty()
           && (checkpoints_.back().state.offset + PointSignatureEnd > from || checkpoints_.back().state.phase != State::Phase::Crosses
               || checkpoints_.back().state.crosses >= low || checkpoints_.back().state.broken))
        checkpoints_.pop_back();
    if (checkpoints_.empty())
        return whole();
    for (Checkpoint& c : checkpoints_) {
        c.state.intersectionCount = after;
        c.summary.intersectionCount = after;
    }
    // The points before it that link beyond the lower count: out of range under one count and
    // not the other, or with the count they name changed.
    state_.intersectionCount = after;
    const std::size_t kept = checkpoints_.back().records;
    for (std::size_t i = 0; i < kept; ++i) {
        const RecordEntry& r = records_[i];
        if (r.kind != RecordKind::PointInteraction || r.size != PointSize)
            continue;
        const std::uint16_t linked = le::u16At(file, r.offset + layout::PointInteraction::LinkedPoint);
        if (linked != layout::NoPoint && linked >= low)
            recheckRecord(i, file.subspan(r.offset, r.size));
    }
    if (findings_.size() > MaxListedFindings)
        return whole(); // a fresh read would stop listing some of them
    return {readAgainFrom(file, from), records_.size(), false};
}

NetworkReader::EditReread NetworkReader::editApplied(std::span<const std::uint8_t> file, const Edit& edit)
{
    using Header = layout::NetworkHeader;
    const ChangedRange range = changedRange(edit);
    const std::optional<std::uint16_t> countBefore = summary_.intersectionCount;
    // An intersection placed or deleted changes the count at the file's start, yet the records
    // between it and the rest of the change are what they were.
    ChangedRange beyond;
    bool countChanged = false;
    if (range.from < Header::Size)
        if (const std::optional<ChangedRange> rest = changedRangeFrom(edit, Header::Size); rest && rest->from >= Header::Size) {
            beyond = *rest;
            countChanged = true;
        }
    EditReread result;
    result.reread = countChanged ? replacedWithCount(file, beyond.from, beyond.oldLength, beyond.newLength)
                                 : replaced(file, range.from, range.oldLength, range.newLength);
    result.valuesFrom = result.reread.first;
    if (countChanged && !result.reread.inPlace)
        result.valuesFrom = firstPlacedAnew(result.valuesFrom, beyond.from, countBefore);
    return result;
}

std::size_t NetworkReader::firstPlacedAnew(std::size_t first, std::uint64_t firstChangedByte, std::optional<std::uint16_t> countBefore) const
{
    if (!countBefore || !summary_.intersectionCount || summary_.structureBroken)
        return first;
    const std::uint16_t covered = std::min(*countBefore, *summary_.intersectionCount);
    // The first record reaching the changed byte.
    const std::size_t at = static_cast<std::size_t>(
        std::partition_point(records_.begin(), records_.end(), [&](const RecordEntry& r) { return std::uint64_t(r.offset) + r.size <= firstChangedByte; })
        - records_.begin());
    if (at <= first)
        return first;
    const RecordEntry& before = records_[at - 1];
    const bool placedAlike = before.kind == RecordKind::NetworkHeader
        || ((before.kind == RecordKind::CrossHeader || before.kind == RecordKind::PointInteraction) && before.number < covered);
    return placedAlike ? at : first;
}

// A change that leaves every record where it was and of its kind changes only what those
// records' values say: their own findings, and the cross headers' references.
std::optional<NetworkReader::Reread> NetworkReader::recheckInPlace(std::span<const std::uint8_t> file, std::uint64_t from,
                                                                   std::uint64_t length)
{
    const std::uint64_t to = from + length;
    if (length == 0)
        return Reread{records_.size(), records_.size(), true};
    // Held-back bytes, a file beyond the records' 32-bit offsets, findings past the listed
    // ones: read again.
    if (to > state_.offset || state_.offset > std::numeric_limits<std::uint32_t>::max() || committedSummary_.unlisted > 0
        || summary_.unlisted > 0)
        return std::nullopt;

    const auto begin = records_.begin();
    const auto committedEnd = begin + static_cast<std::ptrdiff_t>(committedRecords_);
    const auto first = std::upper_bound(begin, committedEnd, from, [](std::uint64_t at, const RecordEntry& r) { return at < r.offset; }) - 1;
    const std::size_t firstIndex = static_cast<std::size_t>(first - begin);
    std::size_t endIndex = firstIndex;
    while (endIndex < committedRecords_ && records_[endIndex].offset < to)
        ++endIndex;

    // Every record touched must keep its kind: the bytes that told it apart still do.
    for (std::size_t i = firstIndex; i < endIndex; ++i) {
        const RecordEntry& r = records_[i];
        const std::span<const std::uint8_t> at = file.subspan(r.offset);
        switch (r.kind) {
        case RecordKind::CrossHeader:
            if (!looksLikeCrossHeader(at))
                return std::nullopt;
            break;
        case RecordKind::PointInteraction:
            if (looksLikeCrossHeader(at) || !looksLikePointInteraction(at))
                return std::nullopt;
            break;
        case RecordKind::AdPointRecord:
            break;
        default: // the headers' counts and format place what follows; unplaced bytes are named in findings
            return std::nullopt;
        }
        // A record shorter than a signature was told apart by the bytes after it too; the
        // network header only by standing first.
        if (i > 0 && records_[i - 1].kind != RecordKind::NetworkHeader && records_[i - 1].size < PointSignatureEnd
            && from < records_[i - 1].offset + PointSignatureEnd)
            return std::nullopt;
        if (state_.broken && i == state_.brokenRecord)
            return std::nullopt;
    }

    showCommitted();
    for (std::size_t i = firstIndex; i < endIndex; ++i)
        if (!state_.broken || i < state_.brokenRecord) // after the structure broke nothing is checked
            recheckRecord(i, file.subspan(records_[i].offset, records_[i].size));
    if (findings_.size() > MaxListedFindings)
        return std::nullopt; // a fresh read would stop listing some of them

    // The first error may have come or gone.
    summary_.firstProblemOffset.reset();
    summary_.firstProblemRecord.reset();
    const auto firstError = std::find_if(findings_.begin(), findings_.end(), [](const Finding& f) { return f.severity == Severity::Error; });
    const std::size_t firstErrorAt = static_cast<std::size_t>(firstError - findings_.begin());
    if (firstError != findings_.end()) {
        summary_.firstProblemOffset = firstError->offset;
        if (firstError->record != Finding::NoRecord)
            summary_.firstProblemRecord = firstError->record;
    }
    for (Checkpoint& c : checkpoints_) {
        c.summary.firstProblemOffset.reset();
        c.summary.firstProblemRecord.reset();
        if (firstErrorAt < c.findings) {
            c.summary.firstProblemOffset = firstError->offset;
            if (firstError->record != Finding::NoRecord)
                c.summary.firstProblemRecord = firstError->record;
        }
    }

    committedFindings_ = findings_.size();
    committedSummary_ = summary_;
    viewingEnd_ = true;
    finishView();
    viewingEnd_ = false;
    return Reread{firstIndex, endIndex, true};
}

// Replaces the findings about one record's values (and a cross header's references) by what its
// new bytes give, keeping findings in the order a fresh read lists them.
void NetworkReader::recheckRecord(std::size_t record, std::span<const std::uint8_t> bytes)
{
    const RecordEntry& r = records_[record];
    const bool beforeAdPoints = r.kind != RecordKind::AdPointRecord;
    const std::optional<std::size_t> references = state_.referenceFindings;

    // Findings are listed record by record, each record's structural ones first, except the
    // cross headers' references, listed together once the additional-points header is read.
    std::size_t at = 0;
    while (at < findings_.size()) {
        const Finding& f = findings_[at];
        if (beforeAdPoints && references && at == *references)
            break;
        if (f.kind != FindingKind::CrossReferenceOutOfRange && f.record != Finding::NoRecord
            && (f.record > record || (f.record == record && isValueFinding(f.kind))))
            break;
        ++at;
    }
    std::size_t end = at;
    while (end < findings_.size() && findings_[end].record == record && isValueFinding(findings_[end].kind))
        ++end;
    checked_.clear();
    checkRecord(state_, record, bytes, checked_);
    replaceFindings(at, end, record, beforeAdPoints);

    if (r.kind != RecordKind::CrossHeader)
        return;
    CrossReferences& refs = crossReferences_[r.number];
    assert(refs.record == record);
    const auto values = decodeCrossHeader(bytes.first<CrossSize>()).additionalPoints;
    if (values == refs.values)
        return;
    refs.values = values;
    if (!state_.referenceFindings)
        return; // not listed yet: listed from the new values once the count is known

    // They were listed when the additional-points header was read, a few records after the
    // last cross header, intersection by intersection.
    at = *state_.referenceFindings;
    while (at < findings_.size() && findings_[at].kind == FindingKind::CrossReferenceOutOfRange && findings_[at].record < record)
        ++at;
    end = at;
    while (end < findings_.size() && findings_[end].kind == FindingKind::CrossReferenceOutOfRange && findings_[end].record == record)
        ++end;
    std::size_t header = crossReferences_.back().record;
    while (header < committedRecords_ && records_[header].kind != RecordKind::AdPointsHeader)
        ++header;
    checked_.clear();
    crossReferenceFindings(r.number, state_.additionalPointCount.value_or(0), checked_);
    replaceFindings(at, end, header, false);
}

// Puts checked_ in the place of findings [at, end), listed while reading record `listedAt`,
// and keeps what counts findings in step: the summary, the place of the cross headers'
// references (which move when the new findings go before them, or at their place when
// `beforeReferences`), and the checkpoints taken after that record.
void NetworkReader::replaceFindings(std::size_t at, std::size_t end, std::size_t listedAt, bool beforeReferences)
{
    std::ptrdiff_t errors = 0, warnings = 0;
    for (std::size_t i = at; i < end; ++i)
        --(findings_[i].severity == Severity::Error ? errors : warnings);
    for (const Finding& f : checked_)
        ++(f.severity == Severity::Error ? errors : warnings);
    const auto delta = static_cast<std::ptrdiff_t>(checked_.size()) - static_cast<std::ptrdiff_t>(end - at);
    findings_.erase(findings_.begin() + static_cast<std::ptrdiff_t>(at), findings_.begin() + static_cast<std::ptrdiff_t>(end));
    findings_.insert(findings_.begin() + static_cast<std::ptrdiff_t>(at), checked_.begin(), checked_.end());

    const auto add = [](std::size_t& value, std::ptrdiff_t by) { value = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(value) + by); };
    const auto move = [&](std::optional<std::size_t>& references) {
        if (references && (*references > at || (*references == at && beforeReferences)))
            add(*references, delta);
    };
    add(summary_.errors, errors);
    add(summary_.warnings, warnings);
    move(state_.referenceFindings);
    for (Checkpoint& c : checkpoints_)
        if (c.records > listedAt) {
            add(c.findings, delta);
            add(c.summary.errors, errors);
            add(c.summary.warnings, warnings);
            move(c.state.referenceFindings);
        }
}

// Reads the file again from the last checkpoint the change cannot have touched.
std::size_t NetworkReader::readAgainFrom(std::span<const std::uint8_t> file, std::uint64_t from)
{
    // The records before a checkpoint were told apart by at most a signature's worth of bytes
    // after their start.
    while (!checkpoints_.empty() && checkpoints_.back().state.offset + PointSignatureEnd > from)
        checkpoints_.pop_back();
    if (checkpoints_.empty()) {
        *this = NetworkReader();
        feed(file);
        return 0;
    }
    const Checkpoint& c = checkpoints_.back();
    records_.resize(c.records);
    findings_.resize(c.findings);
    crossReferences_.resize(c.crossReferences);
    state_ = c.state;
    summary_ = c.summary;
    committedRecords_ = c.records;
    committedFindings_ = c.findings;
    committedSummary_ = c.summary;
    fed_ = c.state.offset;
    carryLength_ = 0;
    const std::size_t kept = c.records;
    feed(file.subspan(c.state.offset));
    return kept;
}

} // namespace netfile
