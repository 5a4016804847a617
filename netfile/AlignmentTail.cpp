#include "AlignmentParts.h"

#include "LittleEndian.h"
#include "Recognition.h"

#include <algorithm>
#include <cstring>

// What follows the intersections' records: the additional points, their header and count, a file
// cut short or running on; and the holding back of everything after the first doubt.
namespace netfile::alignment {

// The records are out of step from the end of the intersections' records on: the bytes were
// added or lost there, or in the last record read, whose tail may hold the next one's bytes;
// and the stretch it was aligned in counted on it.
void Explainer::outOfStepAfterIntersections()
{
    if (stoppedInRecord_ || tokens_.empty())
        unexplained(end_);
    else
        unexplained(std::min(std::uint64_t(tokens_.back().offset), lastStretchStart_));
}

// Additional point m from body on is out of step: the bytes were added or lost in it or in
// the one before it, which may hold the next one's bytes in its tail.
void Explainer::adPointOutOfStep(std::uint64_t body, std::uint64_t m)
{
    if (m == 0 && body == end_)
        outOfStepAfterIntersections();
    else
        unexplained(body + (m == 0 ? 0 : m - 1) * AdPointSize);
}

void Explainer::unexplained(std::uint64_t offset)
{
    Press p = press(PressKind::Unexplained, RecordKind::Unplaced, offset);
    p.count = file_.size() - offset;
    add(std::move(p));
}

// Where the first press stands whose intent is not certain, the records from there on may be
// read out of step, or be other records than their place says: nothing from there to the end
// is explained, whatever it looks like. That press stays, with the other explanations of its
// stretch.
void Explainer::holdFromFirstDoubt()
{
    const auto it = std::find_if(out_.presses.begin(), out_.presses.end(), [](const Press& p) { return !p.certain(); });
    if (it == out_.presses.end())
        return;
    const Press doubt = *it;
    std::vector<Press> alternatives;
    if (doubt.kind != PressKind::Unexplained)
        for (auto p = it + 1; p != out_.presses.end(); ++p)
            if (!p->certain() && p->ambiguity == doubt.ambiguity)
                alternatives.push_back(*p);
    // The stretch it stands in was aligned as a whole: none of it is certain. A repair at the
    // very place (a record inserted there, sorted first) goes too.
    std::uint64_t from = doubt.offset;
    for (const auto& [start, end] : stretches_)
        if (start <= from && (from < end || end == end_))
            from = std::min(from, start);
    auto first = it;
    while (first != out_.presses.begin() && (first - 1)->offset >= from)
        --first;
    out_.presses.erase(first, out_.presses.end());
    out_.presses.push_back(doubt);
    out_.presses.insert(out_.presses.end(), alternatives.begin(), alternatives.end());
    out_.certain = false;
}

// A count typed wrong: one digit too many or too few, or a number near the right one. A count
// far from the records found is more likely bytes damaged or out of step than a typing slip.
bool Explainer::nearCount(std::uint64_t stated, std::uint64_t found)
{
    return stated <= 2 * found + 8 && found <= 10 * stated + 8;
}

// The header's intersection count against the intersections found, when everything else is
// certain (otherwise what was found is not).
void Explainer::explainIntersectionCount()
{
    if (!out_.certain || tokens_.empty() || intersections_ > 0xFFFF)
        return;
    const std::uint16_t stated = le::u16At(file_, layout::NetworkHeader::Count);
    if (stated == intersections_)
        return;
    Press p = press(PressKind::IntersectionCount, RecordKind::NetworkHeader, layout::NetworkHeader::Count);
    p.from = stated;
    p.to = intersections_;
    p.changes.push_back({layout::NetworkHeader::Count, 2, {std::uint8_t(intersections_), std::uint8_t(intersections_ >> 8)}});
    if (!nearCount(stated, intersections_))
        p.ambiguity = ++ambiguities_;
    add(std::move(p));
}

// What follows the intersections: the end of a file cut short, or the additional-points
// section. Only whole records read in step are explained as wrong presses; bytes that make no
// record (added, lost, cut off or running on) are named where they stand and left as they are.
void Explainer::explainTail()
{
    if (tokens_.empty())
        return; // no intersections: the reader says so, nothing here is a wrong press
    const std::span<const std::uint8_t> rest = at(end_);
    const std::uint64_t start = end_;
    if (endsInIntersections_) {
        explainEndAmongIntersections(rest);
        return;
    }
    // A point record's constants further on: the records there are out of step, by bytes
    // lost or added; nothing after here is read from them.
    if (findPointConstants(rest) < rest.size()) {
        outOfStepAfterIntersections();
        return;
    }
    // Whole additional points without a header, unless a header that counts the records after
    // it stands first (then 20 bytes run on after them).
    const bool countedRecords = rest.size() >= AdHeaderSize && couldBeAdPointsHeader(rest)
        && le::u16At(rest, layout::AdPointsHeader::Count) > 0
        && le::u16At(rest, layout::AdPointsHeader::Count) == (rest.size() - AdHeaderSize) / AdPointSize
        && firstOutOfStep(start + AdHeaderSize, (rest.size() - AdHeaderSize) / AdPointSize) == (rest.size() - AdHeaderSize) / AdPointSize;
    if (rest.size() % AdPointSize == 0 && !countedRecords) {
        const std::uint64_t count = rest.size() / AdPointSize;
        const std::uint64_t m = std::min(firstOutOfStep(start, count), firstNotHeld(start, 0, count));
        if (m < count || count > 0xFFFF) {
            adPointOutOfStep(start, std::min(m, count));
            return;
        }
        Press p = press(PressKind::AdHeaderMissing, RecordKind::AdPointsHeader, start);
        p.count = count;
        p.changes.push_back({start, 0, {std::uint8_t(count), std::uint8_t(count >> 8), 0, 0}});
        add(std::move(p));
        return;
    }
    if (rest.size() < AdHeaderSize) {
        outOfStepAfterIntersections();
        return;
    }
    const std::uint64_t header = start;
    std::uint64_t body = start + AdHeaderSize;
    const std::uint16_t reserved = le::u16At(rest, layout::AdPointsHeader::Reserved);
    if (reserved != 0) {
        // A damaged byte, or bytes out of step: only offered, and nothing after it is read.
        Press p = press(PressKind::ConstantsDamaged, RecordKind::AdPointsHeader, start + layout::AdPointsHeader::Reserved);
        p.from = reserved;
        p.changes.push_back({start + layout::AdPointsHeader::Reserved, 2, {0, 0}});
        p.ambiguity = ++ambiguities_;
        add(std::move(p));
        return;
    }
    // "Set>" pressed twice (told only once the records after it are known to be in step).
    const bool twice = rest.size() >= 2 * AdHeaderSize && std::equal(rest.begin(), rest.begin() + AdHeaderSize, rest.begin() + AdHeaderSize)
        && (rest.size() - 2 * AdHeaderSize) % AdPointSize == 0;
    if (twice)
        body += AdHeaderSize;
    const std::uint16_t stated = le::u16At(file_, header + layout::AdPointsHeader::Count);
    const std::uint64_t records = (file_.size() - body) / AdPointSize;
    const std::uint64_t trailing = (file_.size() - body) % AdPointSize;
    // Only records in step are explained, or kept as they are by a repair before them.
    if (const std::uint64_t m = firstOutOfStep(body, records); m < records) {
        adPointOutOfStep(twice && m == 0 ? body - AdHeaderSize : body, m);
        return;
    }
    if (twice) {
        Press p = press(PressKind::Repeated, RecordKind::AdPointsHeader, body - AdHeaderSize);
        p.changes.push_back({body - AdHeaderSize, AdHeaderSize, {}});
        add(std::move(p));
    }
    if (trailing == 0 && records == stated)
        return;
    const std::uint64_t from = body + records * AdPointSize;
    if (trailing > 0) {
        if (trailing == AdHeaderSize && records == stated
            && std::equal(file_.begin() + std::ptrdiff_t(header), file_.begin() + std::ptrdiff_t(header + AdHeaderSize),
                          file_.begin() + std::ptrdiff_t(from))) {
            // "Set>" pressed again after the additional points.
            Press p = press(PressKind::Repeated, RecordKind::AdPointsHeader, from);
            p.changes.push_back({from, AdHeaderSize, {}});
            add(std::move(p));
            return;
        }
        if (stated > records) {
            // The file ends inside the next additional point the header counts.
            cutShort(from, RecordKind::AdPointRecord, std::uint32_t(records), 0, 0, trailing);
            return;
        }
        // Bytes running on after the records: junk, or the start of a record the count
        // does not know. Offered for removal, never removed by a full repair.
        Press p = press(PressKind::RunsOn, RecordKind::Unplaced, from);
        p.count = trailing;
        p.changes.push_back({from, trailing, {}});
        p.ambiguity = ++ambiguities_;
        add(std::move(p));
        return;
    }
    const auto countPress = [&](std::uint32_t ambiguity) {
        Press p = press(PressKind::AdPointCount, RecordKind::AdPointsHeader, header + layout::AdPointsHeader::Count);
        p.from = stated;
        p.to = std::int64_t(records);
        p.changes.push_back({p.offset, 2, {std::uint8_t(records), std::uint8_t(records >> 8)}});
        p.ambiguity = ambiguity;
        return p;
    };
    if (records > 0xFFFF) {
        unexplained(header);
        return;
    }
    if (stated > records) {
        // The count typed too high, or the file cut short after its last whole record.
        const std::uint32_t ambiguity = ++ambiguities_;
        add(countPress(ambiguity));
        cutShort(from, RecordKind::AdPointRecord, std::uint32_t(records), 0, ambiguity, 0);
        return;
    }
    // Records beyond the count: the count typed too low (one press, however many records),
    // or, one record beyond it, "SetPoint" pressed twice where two neighbours are the same.
    if (records == std::uint64_t(stated) + 1) {
        std::vector<std::uint64_t> repeats;
        for (std::uint64_t m = 1; m < records; ++m) {
            const std::uint8_t* here = file_.data() + body + m * AdPointSize;
            const bool same = std::memcmp(here, here - AdPointSize, AdPointSize) == 0;
            const bool runGoesOn = m + 1 < records && std::memcmp(here, here + AdPointSize, AdPointSize) == 0;
            if (same && !runGoesOn)
                repeats.push_back(m); // of a run, its last: one outcome
        }
        if (!repeats.empty()) {
            const std::uint32_t ambiguity = ++ambiguities_;
            add(countPress(ambiguity));
            std::uint8_t choice = 0;
            for (const std::uint64_t m : repeats) {
                Press p = press(PressKind::Repeated, RecordKind::AdPointRecord, body + m * AdPointSize);
                p.number = std::uint32_t(m - 1);
                p.changes.push_back({p.offset, AdPointSize, {}});
                p.ambiguity = ambiguity;
                p.choice = std::uint8_t(std::min(++choice, std::uint8_t(255)));
                add(std::move(p));
            }
            return;
        }
    }
    if (const std::uint64_t m = firstNotHeld(body, stated, records); m < records) {
        adPointOutOfStep(body, m);
        return;
    }
    add(countPress(nearCount(stated, records) ? 0 : ++ambiguities_));
}

// The file ends among the intersections: cut short there, or "Set>" not pressed.
void Explainer::explainEndAmongIntersections(std::span<const std::uint8_t> rest)
{
    const bool complete = endPoints_ == PointsPerCross;
    const std::uint32_t last = intersections_ == 0 ? 0 : intersections_ - 1;
    if (!rest.empty()) {
        if (looksLikeCrossHeader(rest) || !complete)
            cutShort(end_, looksLikeCrossHeader(rest) ? RecordKind::CrossHeader : RecordKind::PointInteraction,
                     looksLikeCrossHeader(rest) ? intersections_ : last, looksLikeCrossHeader(rest) ? 0 : std::uint8_t(endPoints_ + 1), 0,
                     rest.size());
        else
            cutShort(end_, RecordKind::PointInteraction, last, 0, 0, rest.size()); // a point record after the four
        return;
    }
    std::uint32_t ambiguity = 0;
    if (complete && out_.certain && le::u16At(file_, layout::NetworkHeader::Count) == intersections_) {
        // Every intersection the header counts is there: "Set>" not pressed, or the file cut
        // short exactly where the additional points began.
        ambiguity = ++ambiguities_;
        Press p = press(PressKind::AdHeaderMissing, RecordKind::AdPointsHeader, end_);
        p.changes.push_back({end_, 0, {0, 0, 0, 0}});
        p.ambiguity = ambiguity;
        add(std::move(p));
    }
    if (complete)
        cutShort(end_, RecordKind::CrossHeader, intersections_, 0, ambiguity, 0);
    else
        cutShort(end_, RecordKind::PointInteraction, last, std::uint8_t(endPoints_ + 1), ambiguity, 0);
}

// The file ends `into` bytes into the record due at offset (0: before it): cut short there.
// Nothing to repair: the records before it are intact, what it cut off cannot be made up.
void Explainer::cutShort(std::uint64_t offset, RecordKind due, std::uint32_t number, std::uint8_t point, std::uint32_t ambiguity, std::uint64_t into)
{
    Press p = press(PressKind::CutShort, due, offset);
    p.number = number;
    p.point = point;
    p.count = into;
    p.ambiguity = ambiguity ? ambiguity : ++ambiguities_;
    p.choice = ambiguity ? 1 : 0;
    add(std::move(p));
}

// Additional-point record m from body on names points the file holds (or none) where a
// repair counts on it being one: a count raised to take it in, a header inserted before it.
bool Explainer::namesPointsHeld(std::uint64_t body, std::uint64_t m, std::uint64_t adPoints) const
{
    using L = layout::AdPointRecord;
    const auto record = at(body + m * AdPointSize);
    const std::uint16_t real = le::u16At(record, L::RealSecond);
    const auto main = [&](std::size_t field) {
        const std::uint16_t n = le::u16At(record, field);
        return n == layout::NoPoint || n < intersections_;
    };
    return (real == layout::NoPoint || std::uint16_t(real - layout::AdditionalPointBase) < adPoints) && main(L::GeneralFirst)
        && main(L::GeneralSecond);
}

std::uint64_t Explainer::firstNotHeld(std::uint64_t body, std::uint64_t from, std::uint64_t records) const
{
    for (std::uint64_t m = from; m < records; ++m)
        if (!namesPointsHeld(body, m, records))
            return m;
    return records;
}

// The first of records additional-point records from body on that is not read in step
// (looksLikeAdPoint), or records.
std::uint64_t Explainer::firstOutOfStep(std::uint64_t body, std::uint64_t records) const
{
    for (std::uint64_t m = 0; m < records; ++m)
        if (!looksLikeAdPoint(at(body + m * AdPointSize), records))
            return m;
    return records;
}
} // namespace netfile::alignment
