#include "Consistency.h"

#include "Decode.h"
#include "FileSupport.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace netfile {

namespace {

// Sized at once, on large pages where the system offers them: a fault per small page of a few
// megabytes would cost as much as the checks.
template <typename T>
void reserveOnLargePages(std::vector<T>& v, std::size_t size)
{
    v.reserve(size);
    preferLargePages(v.data(), v.capacity() * sizeof(T));
}

template <typename T>
void sizeOnLargePages(std::vector<T>& v, std::size_t size)
{
    reserveOnLargePages(v, size);
    v.resize(size);
}

constexpr std::array<std::string_view, ConsistencyKinds.size()> CheckNames{
    "short-distance", "long-distance", "one-way", "self-link", "double-link", "same-place", "off-link", "isolated", "steep",
};

std::optional<std::size_t> indexOf(FindingKind kind)
{
    const auto at = std::find(ConsistencyKinds.begin(), ConsistencyKinds.end(), kind);
    if (at == ConsistencyKinds.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - ConsistencyKinds.begin());
}

// A distance as a float; one beyond the float range (places near its ends) is infinite.
float toFloat(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::int64_t bitsOf(double value) { return std::bit_cast<std::uint32_t>(toFloat(value)); }

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    double length() const { return std::sqrt(dot(*this)); }
    bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

template <typename T>
Vec at(const T& place)
{
    return {place.x, place.y, place.z};
}

// The straight line rounded to the centimetre, as a map maker would type it: well within the
// short-distance slack.
float toCentimetre(double metres)
{
    return toFloat(std::round(metres * 100) / 100);
}

// Where the intersections stand, for finding those within SamePlaceMetres of one another: a grid
// of cells ten times that size, where a place's neighbours are in its own cell unless it lies near
// a face, and in at most two cells along each axis. The grid is set off by an odd share of a cell,
// so that places at round metres or decimetres, as map makers type them, lie inside their cells.
// The cells are an open-addressed table; each cell's intersections are chained in number order,
// so that the lowest-numbered one near a place is the first near one met (a pile of intersections
// at one place costs one look each). Kept across edits: an intersection moves from cell to cell.
class PlaceGrid {
public:
    static constexpr std::uint32_t None = NetworkValues::None;
    static constexpr double Near = consistency::SamePlaceMetres;

    // Every intersection that stands somewhere (in the file, at a finite place).
    void build(const std::vector<NetworkValues::Intersection>& crosses)
    {
        table_.clear();
        used_ = 0;
        sizeOnLargePages(table_, std::bit_ceil(std::max<std::size_t>(16, 2 * crosses.size())));
        next_.assign(crosses.size(), None);
        // From the last, each put first in its chain: the chains end in number order.
        for (std::size_t i = crosses.size(); i-- > 0;)
            if (stands(crosses[i])) {
                Slot& slot = claim(keyOf(at(crosses[i])));
                next_[i] = slot.head;
                slot.head = static_cast<std::uint32_t>(i);
            }
    }

    void resize(std::size_t count) { next_.resize(count, None); }

    static bool stands(const NetworkValues::Intersection& c) { return c.record != None && at(c).finite(); }

    void insert(std::uint32_t n, const Vec& p)
    {
        if (2 * (used_ + 1) > table_.size())
            grow();
        std::uint32_t* link = &claim(keyOf(p)).head;
        while (*link != None && *link < n)
            link = &next_[*link];
        next_[n] = *link;
        *link = n;
    }

    void remove(std::uint32_t n, const Vec& p)
    {
        const std::size_t slot = find(keyOf(p));
        if (slot == NotFound)
            return;
        for (std::uint32_t* link = &table_[slot].head; *link != None; link = &next_[*link])
            if (*link == n) {
                *link = next_[n];
                next_[n] = None;
                return;
            }
    }

    // The lowest-numbered intersection before n within Near of p, or None.
    std::uint32_t earlierNear(std::uint32_t n, const Vec& p, const std::vector<NetworkValues::Intersection>& crosses) const
    {
        std::uint32_t found = None;
        forEachCellAround(p, [&](std::uint32_t head) {
            for (std::uint32_t j = head; j != None && j < std::min(n, found); j = next_[j])
                if ((p - at(crosses[j])).length() <= Near) {
                    found = j;
                    break;
                }
        });
        return found;
    }

    // Every intersection after n in the cells around p: those whose nearest earlier one p may be.
    template <typename F>
    void forEachAfter(std::uint32_t n, const Vec& p, F&& f) const
    {
        forEachCellAround(p, [&](std::uint32_t head) {
            for (std::uint32_t j = head; j != None; j = next_[j])
                if (j > n)
                    f(j);
        });
    }

private:
    static constexpr double PerMetre = 1 / (10 * Near);
    static constexpr double Offset = 0.37; // of a cell
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    struct Key {
        std::int64_t x, y, z;
    };
    // A cell by its hash alone (0: a slot no cell has taken). Two cells of one hash share a
    // chain, which costs a look at more places and finds the same: every place is measured.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t head = None;
    };

    static std::int64_t cell(double v)
    {
        constexpr double Limit = 1e15; // far beyond any map; keeps the cell number exact
        return static_cast<std::int64_t>(std::clamp(std::floor(v * PerMetre + Offset), -Limit, Limit));
    }
    static Key keyOf(const Vec& p) { return {cell(p.x), cell(p.y), cell(p.z)}; }
    static std::uint32_t hash(const Key& k)
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29) ^ static_cast<std::uint64_t>(k.y)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 32) ^ static_cast<std::uint64_t>(k.z)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
        return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(h >> 32));
    }
    // The cell's slot, or the empty slot where it would be.
    std::size_t probe(std::uint32_t h) const
    {
        const std::size_t mask = table_.size() - 1;
        std::size_t slot = (h * std::size_t(0x9E3779B1u)) & mask;
        while (table_[slot].hash != 0 && table_[slot].hash != h)
            slot = (slot + 1) & mask;
        return slot;
    }
    std::size_t find(const Key& k) const
    {
        const std::size_t slot = probe(hash(k));
        return table_[slot].hash != 0 ? slot : NotFound;
    }
    Slot& claim(const Key& k) { return claimHash(hash(k)); }
    Slot& claimHash(std::uint32_t h)
    {
        Slot& slot = table_[probe(h)];
        if (slot.hash == 0) {
            slot.hash = h;
            ++used_;
        }
        return slot;
    }
    // Cells left empty by moves are dropped; twice the room where they are still many.
    void grow()
    {
        const auto live = static_cast<std::size_t>(std::count_if(table_.begin(), table_.end(), [](const Slot& s) { return s.head != None; }));
        std::vector<Slot> old = std::move(table_);
        table_.clear();
        used_ = 0;
        sizeOnLargePages(table_, 4 * live < old.size() ? old.size() : 2 * old.size());
        for (const Slot& s : old)
            if (s.hash != 0 && s.head != None)
                claimHash(s.hash).head = s.head;
    }
    template <typename F>
    void forEachCellAround(const Vec& p, F&& f) const
    {
        const std::int64_t xs[2] = {cell(p.x - Near), cell(p.x + Near)};
        const std::int64_t ys[2] = {cell(p.y - Near), cell(p.y + Near)};
        const std::int64_t zs[2] = {cell(p.z - Near), cell(p.z + Near)};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                for (int c = 0; c < 2; ++c) {
                    if ((a && xs[1] == xs[0]) || (b && ys[1] == ys[0]) || (c && zs[1] == zs[0]))
                        continue; // the same cell again
                    const std::size_t slot = find({xs[a], ys[b], zs[c]});
                    if (slot != NotFound)
                        f(table_[slot].head);
                }
    }

    std::vector<Slot> table_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> next_; // by intersection number: the next in its cell's chain
};

// Collects the findings, listing at most MaxListedFindings.
class Listing {
public:
    Listing(CheckSet checks, std::size_t limit, const std::vector<RecordEntry>* records)
        : checks_(checks), limit_(limit), records_(records)
    {
    }
    bool wants(FindingKind kind) const { return checks_.has(kind); }
    void add(Finding f)
    {
        f.severity = severityOf(f.kind);
        f.offset = (*records_)[f.record].offset;
        ++report_.warnings;
        if (report_.findings.size() < limit_) {
            report_.findings.push_back(f);
            return;
        }
        if (unlisted_++ == 0)
            firstUnlisted_ = f.offset;
    }
    // A finding was left unlisted: the rest are only counted.
    bool overflowed() const { return unlisted_ > 0; }
    void countMore(std::size_t findings)
    {
        report_.warnings += findings;
        unlisted_ += findings;
    }
    ConsistencyReport finish()
    {
        if (unlisted_ > 0) {
            Finding note;
            note.kind = FindingKind::FindingsNotListed;
            note.severity = severityOf(note.kind);
            note.offset = firstUnlisted_;
            note.count = unlisted_;
            report_.findings.push_back(note);
        }
        return std::move(report_);
    }

private:
    CheckSet checks_;
    std::size_t limit_;
    const std::vector<RecordEntry>* records_;
    ConsistencyReport report_;
    std::uint64_t unlisted_ = 0;
    std::uint64_t firstUnlisted_ = 0;
};

// A finding about a record; its offset is set when it is listed (a look into the records for
// every point checked would cost more than the checks).
Finding about(FindingKind kind, std::uint32_t number, std::uint32_t record)
{
    Finding f;
    f.kind = kind;
    f.number = number;
    f.record = record;
    return f;
}

} // namespace

bool isConsistencyKind(FindingKind kind) { return indexOf(kind).has_value(); }

std::string_view checkName(FindingKind kind)
{
    const auto i = indexOf(kind);
    return i ? CheckNames[*i] : std::string_view();
}

std::optional<FindingKind> checkNamed(std::string_view name)
{
    for (std::size_t i = 0; i < CheckNames.size(); ++i)
        if (CheckNames[i] == name)
            return ConsistencyKinds[i];
    return std::nullopt;
}

static_assert([] {
    for (std::size_t i = 0; i < ConsistencyKinds.size(); ++i)
        if (static_cast<std::size_t>(ConsistencyKinds[i]) != static_cast<std::size_t>(ConsistencyKinds.front()) + i)
            return false;
    return true;
}(), "the consistency kinds stand together, in order");

namespace {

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
            values.adPoints[r.number] = {v.x, v.y, v.z, static_cast<std::uint32_t>(record), v.generalFirst, v.generalSecond};
        }
        break;
    default:
        break;
    }
}

} // namespace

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
    values_.checkable = reached && !reader_.summary().structureBroken;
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

namespace {

// Which findings an intersection or an additional point has, one bit each: an intersection's
// same-place and isolated, then six for each of its points; an additional point's off-link.
namespace findingbits {
constexpr std::array PointKinds{FindingKind::SelfLink, FindingKind::DoubleLink, FindingKind::ShortDistance,
                                FindingKind::LongDistance, FindingKind::OneWay,   FindingKind::Steep};
constexpr unsigned PointBase = 2;
static_assert(PointBase + PointKinds.size() * layout::PointInteraction::LineCount <= 32);

constexpr std::uint32_t of(const Finding& f)
{
    if (f.kind == FindingKind::SamePlace || f.kind == FindingKind::OffLink)
        return 1;
    if (f.kind == FindingKind::Isolated)
        return 2;
    const auto k = static_cast<unsigned>(std::find(PointKinds.begin(), PointKinds.end(), f.kind) - PointKinds.begin());
    return 1u << (PointBase + (f.point - 1u) * PointKinds.size() + k);
}

// An intersection's bits of the checks in the set.
std::uint32_t crossMask(CheckSet checks)
{
    std::uint32_t mask = (checks.has(FindingKind::SamePlace) ? 1u : 0u) | (checks.has(FindingKind::Isolated) ? 2u : 0u);
    for (std::size_t k = 0; k < PointKinds.size(); ++k)
        if (checks.has(PointKinds[k]))
            for (std::size_t p = 0; p < layout::PointInteraction::LineCount; ++p)
                mask |= 1u << (PointBase + p * PointKinds.size() + k);
    return mask;
}
} // namespace findingbits

// Every check as it stands for the file's values: the findings themselves are made only for the
// report, from the bits of what each intersection and additional point has.
class Checks {
public:
    explicit Checks(NetworkValues values) : v_(std::move(values)) { checkAll(); }

    const NetworkValues& values() const { return v_; }

    ConsistencyReport report(CheckSet checks, std::size_t limit) const
    {
        Listing out(checks, limit, v_.records);
        if (!v_.checkable || checks.empty())
            return out.finish();
        const std::uint32_t crossMask = findingbits::crossMask(checks);
        for (std::uint32_t n = 0; n < crossBits_.size(); ++n)
            if (const std::uint32_t bits = crossBits_[n] & crossMask) {
                if (out.overflowed())
                    out.countMore(static_cast<std::size_t>(std::popcount(bits)));
                else
                    crossFindings(n, out);
            }
        if (checks.has(FindingKind::OffLink))
            for (std::uint32_t m = 0; m < adBits_.size(); ++m)
                if (adBits_[m]) {
                    if (out.overflowed())
                        out.countMore(1);
                    else
                        adPointFindings(m, out);
                }
        return out.finish();
    }

    // The records before `first` say what they said; inPlace, only [first, end) changed.
    void changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end, bool inPlace);

private:
    using Intersection = NetworkValues::Intersection;
    using AdPoint = NetworkValues::AdPoint;
    static constexpr std::uint32_t None = NetworkValues::None;

    // Counts bits: what a report needs.
    struct BitsOut {
        std::uint32_t bits = 0;
        static bool wants(FindingKind) { return true; }
        void add(const Finding& f) { bits |= findingbits::of(f); }
    };

    bool present(std::uint32_t n) const { return n < v_.intersections.size() && v_.intersections[n].record != None; }
    // A link of n to another intersection in the file: what keeps both from being isolated.
    bool countsAsLink(std::uint32_t n, std::uint32_t to) const { return to != n && present(to); }
    bool links(std::uint32_t from, std::uint32_t to) const
    {
        const auto& linked = v_.intersections[from].linked;
        return std::find(linked.begin(), linked.end(), to) != linked.end();
    }

    void checkAll()
    {
        const std::size_t count = v_.intersections.size();
        crossBits_.assign(count, 0);
        adBits_.assign(v_.adPoints.size(), 0);
        if (!v_.checkable)
            return;
        countLinks();
        indexed_ = false; // indexed when first edited: a check of a file without edits needs no index
        grid_.build(v_.intersections);
        twin_.assign(count, None);
        // An intersection's bits need its own twin only: one pass.
        for (std::uint32_t n = 0; n < count; ++n) {
            twin_[n] = twinOf(n);
            crossBits_[n] = crossBitsOf(n);
        }
        for (std::uint32_t m = 0; m < v_.adPoints.size(); ++m)
            adBits_[m] = adBitsOf(m);
    }

    void countLinks()
    {
        degree_.assign(v_.intersections.size(), 0);
        for (std::uint32_t n = 0; n < v_.intersections.size(); ++n)
            for (const std::uint16_t to : v_.intersections[n].linked)
                if (countsAsLink(n, to)) {
                    ++degree_[n];
                    ++degree_[to];
                }
    }

    std::uint32_t twinOf(std::uint32_t n) const
    {
        const Intersection& c = v_.intersections[n];
        return PlaceGrid::stands(c) ? grid_.earlierNear(n, at(c), v_.intersections) : None;
    }
    std::uint32_t crossBitsOf(std::uint32_t n) const
    {
        BitsOut out;
        crossFindings(n, out);
        return out.bits;
    }
    std::uint8_t adBitsOf(std::uint32_t m) const
    {
        BitsOut out;
        adPointFindings(m, out);
        return static_cast<std::uint8_t>(out.bits);
    }

    // An intersection's findings in the order they are listed: its own, then point by point.
    template <typename Out>
    void crossFindings(std::uint32_t n, Out& out) const;
    template <typename Out>
    void adPointFindings(std::uint32_t m, Out& out) const;

    // Who names an intersection, by the number named: the intersections linking it and the
    // additional points whose general position names it, as they were when last indexed; those
    // changed since are listed apart. Every entry is checked against the values when used, so
    // that a moved intersection's neighbours are found without a look at every record.
    struct Names {
        std::vector<std::uint32_t> start; // entries of number k: [start[k], start[k + 1])
        std::vector<std::uint32_t> entries;
        std::vector<std::uint32_t> changed; // whose values changed since
        template <typename Named>
        void build(std::size_t items, Named&& named);
        // f(i) for every i whose values name k now (names(i, k)).
        template <typename Is, typename F>
        void forEach(std::uint32_t k, Is&& names, F&& f) const;
    };
    void indexNames();
    template <typename F>
    void forEachLinking(std::uint32_t k, F&& f) const;
    template <typename F>
    void forEachNaming(std::uint32_t k, F&& f) const;

    NetworkValues v_;
    Names linking_, naming_;
    bool indexed_ = false;
    std::vector<std::uint32_t> crossBits_; // by intersection number
    std::vector<std::uint8_t> adBits_;     // by additional-point number
    std::vector<std::uint32_t> degree_;    // links to and from other intersections
    std::vector<std::uint32_t> twin_;      // the lowest-numbered earlier intersection at its place
    PlaceGrid grid_;
};

template <typename Named>
void Checks::Names::build(std::size_t items, Named&& named)
{
    // Counted, then placed: two passes over the items, no allocation per number.
    start.assign(std::size_t(layout::NoPoint) + 2, 0);
    for (std::uint32_t i = 0; i < items; ++i)
        named(i, [&](std::uint16_t k) { ++start[k + 1u]; });
    std::partial_sum(start.begin(), start.end(), start.begin());
    entries.resize(start.back());
    std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < items; ++i)
        named(i, [&](std::uint16_t k) { entries[at[k]++] = i; });
    changed.clear();
}

template <typename Is, typename F>
void Checks::Names::forEach(std::uint32_t k, Is&& names, F&& f) const
{
    if (k >= layout::NoPoint)
        return;
    for (std::uint32_t e = start[k]; e < start[k + 1u]; ++e)
        if (names(entries[e], k))
            f(entries[e]);
    for (const std::uint32_t i : changed)
        if (names(i, k))
            f(i);
}

void Checks::indexNames()
{
    indexed_ = true;
    linking_.build(v_.intersections.size(), [&](std::uint32_t n, auto&& name) {
        for (const std::uint16_t to : v_.intersections[n].linked)
            if (to != layout::NoPoint)
                name(to);
    });
    naming_.build(v_.adPoints.size(), [&](std::uint32_t m, auto&& name) {
        const AdPoint& ad = v_.adPoints[m];
        if (ad.generalFirst != layout::NoPoint)
            name(ad.generalFirst);
        if (ad.generalSecond != layout::NoPoint && ad.generalSecond != ad.generalFirst)
            name(ad.generalSecond);
    });
}

template <typename F>
void Checks::forEachLinking(std::uint32_t k, F&& f) const
{
    linking_.forEach(k, [&](std::uint32_t n, std::uint32_t to) { return n < v_.intersections.size() && links(n, to); }, f);
}

template <typename F>
void Checks::forEachNaming(std::uint32_t k, F&& f) const
{
    naming_.forEach(k, [&](std::uint32_t m, std::uint32_t to) {
        return m < v_.adPoints.size() && (v_.adPoints[m].generalFirst == to || v_.adPoints[m].generalSecond == to);
    }, f);
}

template <typename Out>
void Checks::crossFindings(std::uint32_t n, Out& out) const
{
    const auto& crosses = v_.intersections;
    const auto& cross = crosses[n];
    if (cross.record == None)
        return;
    if (twin_[n] != None && out.wants(FindingKind::SamePlace)) {
        Finding f = about(FindingKind::SamePlace, n, cross.record);
        f.found = twin_[n];
        f.expected = bitsOf((at(cross) - at(crosses[twin_[n]])).length());
        out.add(f);
    }
    if (out.wants(FindingKind::Isolated) && crosses.size() > 1 && degree_[n] == 0)
        out.add(about(FindingKind::Isolated, n, cross.record));

    for (std::uint8_t p = 0; p < cross.linked.size(); ++p) {
        const std::uint32_t to = cross.linked[p];
        if (to == layout::NoPoint)
            continue;
        const auto pointRecord = static_cast<std::uint32_t>(cross.record + p + 1u);
        Finding f = about(FindingKind::SelfLink, n, pointRecord);
        f.point = static_cast<std::uint8_t>(p + 1);
        if (to == n) {
            if (out.wants(FindingKind::SelfLink))
                out.add(f);
            continue;
        }
        if (!present(to))
            continue; // a linked point out of range is the reader's finding
        const auto earlier = std::find(cross.linked.begin(), cross.linked.begin() + p, to);
        const bool repeated = earlier != cross.linked.begin() + p;
        if (repeated && out.wants(FindingKind::DoubleLink)) {
            f.kind = FindingKind::DoubleLink;
            f.found = to;
            f.expected = earlier - cross.linked.begin() + 1;
            out.add(f);
        }
        const Vec a = at(cross), b = at(crosses[to]);
        const bool finite = a.finite() && b.finite();
        const double straight = (b - a).length();
        const double distance = cross.distances[p];
        if (finite && std::isfinite(distance)) {
            const bool tooShort = distance < straight - std::max(consistency::ShortSlackMetres, consistency::ShortSlackShare * straight);
            const bool tooLong = distance > consistency::LongFactor * straight + consistency::LongSlackMetres;
            const FindingKind kind = tooShort ? FindingKind::ShortDistance : FindingKind::LongDistance;
            if ((tooShort || tooLong) && out.wants(kind)) {
                Finding d = f;
                d.kind = kind;
                d.field = layout::PointInteraction::Distance;
                d.found = std::bit_cast<std::uint32_t>(cross.distances[p]);
                d.expected = std::bit_cast<std::uint32_t>(toCentimetre(straight));
                d.count = to;
                out.add(d);
            }
        }
        if (repeated)
            continue; // the one-way and slope findings belong to the first point linking it
        const bool backLinked = links(to, n);
        if (!backLinked && out.wants(FindingKind::OneWay)) {
            Finding o = f;
            o.kind = FindingKind::OneWay;
            o.found = to;
            out.add(o);
        }
        // A slope once per pair: from the lower number, or from the only one linking.
        if (finite && out.wants(FindingKind::Steep) && (n < to || !backLinked)) {
            const double ground = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
            const double rise = std::fabs(b.z - a.z);
            if (rise > consistency::SteepSlope * ground && rise > consistency::SamePlaceMetres) {
                Finding s = f;
                s.kind = FindingKind::Steep;
                s.found = to;
                s.expected = bitsOf(rise);
                s.count = static_cast<std::uint64_t>(bitsOf(ground));
                out.add(s);
            }
        }
    }
}

template <typename Out>
void Checks::adPointFindings(std::uint32_t m, Out& out) const
{
    const auto& ad = v_.adPoints[m];
    if (ad.record == None || ad.generalFirst == layout::NoPoint || ad.generalSecond == layout::NoPoint
        || !out.wants(FindingKind::OffLink))
        return;
    Finding f = about(FindingKind::OffLink, m, ad.record);
    f.field = layout::AdPointRecord::GeneralFirst;
    f.found = ad.generalFirst;
    f.expected = ad.generalSecond;
    const auto say = [&](OffLinkHow how) {
        f.line = static_cast<std::uint8_t>(how);
        out.add(f);
    };
    if (!present(ad.generalFirst) || !present(ad.generalSecond)) {
        if (!present(ad.generalSecond)) {
            f.field = layout::AdPointRecord::GeneralSecond;
            f.found = ad.generalSecond;
        }
        if (!present(ad.generalFirst)) {
            f.field = layout::AdPointRecord::GeneralFirst;
            f.found = ad.generalFirst;
        }
        return say(OffLinkHow::NoSuchIntersection);
    }
    if (ad.generalFirst == ad.generalSecond)
        return say(OffLinkHow::SameIntersection);
    const auto& crosses = v_.intersections;
    const Vec a = at(crosses[ad.generalFirst]), b = at(crosses[ad.generalSecond]), p = at(ad);
    if (!a.finite() || !b.finite() || !p.finite())
        return;
    const Vec ab = b - a;
    const double length = ab.length();
    const double along = length > 0 ? (p - a).dot(ab) / length : 0;
    if (along < -consistency::SamePlaceMetres)
        return say(OffLinkHow::BeyondFirst);
    if (along > length + consistency::SamePlaceMetres)
        return say(OffLinkHow::BeyondSecond);
    const double t = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
    const Vec foot{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
    const double off = (p - foot).length();
    if (off > std::max(consistency::OffLinkShare * length, consistency::SamePlaceMetres)) {
        f.count = static_cast<std::uint64_t>(bitsOf(off)) << 32 | static_cast<std::uint64_t>(bitsOf(length));
        say(OffLinkHow::FarFromLine);
    }
}

void Checks::changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end, bool inPlace)
{
    const auto& records = reader.records();
    const ReaderSummary& s = reader.summary();
    if (!v_.checkable || s.structureBroken || first > records.size()) {
        *this = Checks(collectValues(file, reader));
        return;
    }
    if (!inPlace)
        end = records.size();
    end = std::min(end, records.size());
    const std::size_t oldCount = v_.intersections.size(), oldAds = v_.adPoints.size();
    const std::size_t count = s.intersections, ads = s.additionalPoints;

    // What the intersections and additional points taken again said before (by number), and
    // those there are no more.
    std::vector<std::pair<std::uint32_t, Intersection>> oldCrosses;
    std::vector<std::pair<std::uint32_t, AdPoint>> oldAdPoints;
    std::vector<bool> savedCross(std::max(oldCount, count)), savedAd(std::max(oldAds, ads));
    const auto saveCross = [&](std::uint32_t n) {
        if (n < oldCount && !savedCross[n]) {
            savedCross[n] = true;
            oldCrosses.emplace_back(n, v_.intersections[n]);
        }
    };
    const auto saveAd = [&](std::uint32_t m) {
        if (m < oldAds && !savedAd[m]) {
            savedAd[m] = true;
            oldAdPoints.emplace_back(m, v_.adPoints[m]);
        }
    };
    for (std::size_t n = count; n < oldCount; ++n)
        saveCross(static_cast<std::uint32_t>(n));
    for (std::size_t m = ads; m < oldAds; ++m)
        saveAd(static_cast<std::uint32_t>(m));
    for (std::size_t i = first; i < end; ++i) {
        const RecordEntry& r = records[i];
        if (r.kind == RecordKind::CrossHeader || r.kind == RecordKind::PointInteraction)
            saveCross(r.number);
        else if (r.kind == RecordKind::AdPointRecord)
            saveAd(r.number);
    }

    // The values taken again: an intersection placed anew starts from nothing.
    v_.intersections.resize(count);
    v_.adPoints.resize(ads);
    v_.records = &records;
    for (std::size_t i = first; i < end; ++i)
        if (!inPlace && records[i].kind == RecordKind::CrossHeader && records[i].number < count)
            v_.intersections[records[i].number] = Intersection{};
    for (std::size_t i = first; i < end; ++i)
        if (holdsValues(records[i]))
            takeRecord(v_, reader, i, file.subspan(records[i].offset, records[i].size));

    // What is to be checked again.
    std::vector<std::uint32_t> dirty, dirtyAds;
    std::vector<bool> isDirty(count), isDirtyAd(ads);
    const auto mark = [&](std::uint32_t n) {
        if (n < count && !isDirty[n]) {
            isDirty[n] = true;
            dirty.push_back(n);
        }
    };
    const auto markAd = [&](std::uint32_t m) {
        if (m < ads && !isDirtyAd[m]) {
            isDirtyAd[m] = true;
            dirtyAds.push_back(m);
        }
    };
    const auto sameFloat = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    const auto samePlace = [&](const auto& a, const auto& b) {
        return (a.record == None) == (b.record == None) && sameFloat(a.x, b.x) && sameFloat(a.y, b.y) && sameFloat(a.z, b.z);
    };

    // Intersections moved, placed, taken away or no more in the file; and links changed.
    struct Move {
        std::uint32_t n;
        bool stood; // in the grid before, at `place`
        Vec place;
    };
    std::vector<Move> moves;
    struct Relink {
        std::uint32_t n, before, after;
    };
    std::vector<Relink> relinks;
    const auto addMove = [&](std::uint32_t n, const Intersection* before) {
        moves.push_back({n, before && PlaceGrid::stands(*before), before ? at(*before) : Vec{}});
    };
    bool presenceChanged = count != oldCount;
    for (const auto& [n, before] : oldCrosses) {
        if (n >= count) {
            addMove(n, &before);
            continue;
        }
        const Intersection& now = v_.intersections[n];
        presenceChanged = presenceChanged || (before.record == None) != (now.record == None);
        if (!samePlace(before, now))
            addMove(n, &before);
        for (std::size_t p = 0; p < now.linked.size(); ++p) {
            if (before.linked[p] != now.linked[p])
                relinks.push_back({n, before.linked[p], now.linked[p]});
            if (before.linked[p] != now.linked[p] || !sameFloat(before.distances[p], now.distances[p]))
                mark(n);
        }
    }
    for (std::size_t n = oldCount; n < count; ++n)
        addMove(static_cast<std::uint32_t>(n), nullptr);
    for (const auto& [m, before] : oldAdPoints) {
        if (m >= ads)
            continue;
        const AdPoint& now = v_.adPoints[m];
        if (!samePlace(before, now) || before.generalFirst != now.generalFirst || before.generalSecond != now.generalSecond)
            markAd(m);
    }
    for (std::size_t m = oldAds; m < ads; ++m)
        markAd(static_cast<std::uint32_t>(m));

    // Links to and from: isolated or not.
    if (presenceChanged || (oldCount > 1) != (count > 1)) {
        std::vector<std::uint32_t> before = std::move(degree_);
        countLinks();
        before.resize(count, 0);
        for (std::uint32_t n = 0; n < count; ++n)
            if ((before[n] == 0) != (degree_[n] == 0) || (oldCount > 1) != (count > 1))
                mark(n);
    } else {
        for (const Relink& r : relinks) {
            if (countsAsLink(r.n, r.before)) {
                --degree_[r.n];
                --degree_[r.before];
            }
            if (countsAsLink(r.n, r.after)) {
                ++degree_[r.n];
                ++degree_[r.after];
            }
        }
    }
    // Who links whom changes the other end's one-way and slope findings, and its isolation.
    for (const Relink& r : relinks) {
        mark(r.before);
        mark(r.after);
    }

    if (!moves.empty()) {
        // Same places: only those near a moved intersection's old or new place can have another
        // earlier one near them now (or lose theirs); many moves at once (a renumbering) are
        // placed anew.
        std::vector<std::uint32_t> recheck;
        if (moves.size() > count / 8 + 16) {
            grid_.build(v_.intersections);
            recheck.resize(count);
            std::iota(recheck.begin(), recheck.end(), 0u);
        } else {
            grid_.resize(std::max(oldCount, count));
            for (const Move& m : moves)
                if (m.stood) {
                    grid_.forEachAfter(m.n, m.place, [&](std::uint32_t j) { recheck.push_back(j); });
                    grid_.remove(m.n, m.place);
                }
            for (const Move& m : moves)
                if (m.n < count && PlaceGrid::stands(v_.intersections[m.n])) {
                    grid_.insert(m.n, at(v_.intersections[m.n]));
                    grid_.forEachAfter(m.n, at(v_.intersections[m.n]), [&](std::uint32_t j) { recheck.push_back(j); });
                }
            grid_.resize(count);
            for (const Move& m : moves)
                recheck.push_back(m.n);
        }
        twin_.resize(count, None);
        for (const std::uint32_t n : recheck) {
            if (n >= count)
                continue;
            const std::uint32_t twin = twinOf(n);
            if (twin != twin_[n])
                mark(n); // what a finding says (the distance to the twin) is made when reported
            twin_[n] = twin;
        }
        // Distances and slopes to a moved intersection, and the additional points between it and
        // another.
        if (!indexed_)
            indexNames();
        for (const Move& m : moves) {
            mark(m.n);
            forEachLinking(m.n, mark);
            forEachNaming(m.n, markAd);
        }
    }

    // The names changed, for the next edit; indexed anew once they are many (a renumbering).
    if (indexed_) {
        for (std::size_t n = oldCount; n < count; ++n)
            linking_.changed.push_back(static_cast<std::uint32_t>(n));
        for (const Relink& r : relinks)
            linking_.changed.push_back(r.n);
        naming_.changed.insert(naming_.changed.end(), dirtyAds.begin(), dirtyAds.end());
        if (linking_.changed.size() + naming_.changed.size() > (count + ads) / 8 + 64)
            indexNames();
    }

    crossBits_.resize(count, 0);
    adBits_.resize(ads, 0);
    for (const std::uint32_t n : dirty)
        crossBits_[n] = crossBitsOf(n);
    for (const std::uint32_t m : dirtyAds)
        adBits_[m] = adBitsOf(m);
}

} // namespace

ConsistencyReport checkConsistency(NetworkValues values, CheckSet checks)
{
    return Checks(std::move(values)).report(checks, MaxListedFindings);
}

ConsistencyReport checkConsistency(std::span<const std::uint8_t> file, const NetworkReader& reader, CheckSet checks)
{
    return checkConsistency(collectValues(file, reader), checks);
}

class ConsistencyTracker::State : public Checks {
public:
    using Checks::Checks;
};

ConsistencyTracker::ConsistencyTracker(std::span<const std::uint8_t> file, const NetworkReader& reader)
    : state_(std::make_unique<State>(collectValues(file, reader)))
{
}

ConsistencyTracker::~ConsistencyTracker() = default;

void ConsistencyTracker::changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end,
                                 bool inPlace)
{
    state_->changed(file, reader, first, end, inPlace);
}

ConsistencyReport ConsistencyTracker::report(CheckSet checks, std::size_t listed) const { return state_->report(checks, listed); }

std::optional<float> distanceFix(const Finding& finding)
{
    if (finding.kind != FindingKind::ShortDistance && finding.kind != FindingKind::LongDistance)
        return std::nullopt;
    const float straight = std::bit_cast<float>(static_cast<std::uint32_t>(finding.expected));
    if (!(straight >= consistency::SamePlaceMetres) || !std::isfinite(straight))
        return std::nullopt;
    return straight;
}

Edit fixDistances(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const Finding> findings)
{
    std::vector<DistanceChange> changes;
    for (const Finding& f : findings)
        if (const auto fix = distanceFix(f))
            changes.push_back({f.record, *fix});
    return setDistances(file, reader, changes);
}

DistanceFixes fixAllDistances(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    CheckSet distances = CheckSet::none();
    distances.add(FindingKind::ShortDistance);
    distances.add(FindingKind::LongDistance);
    // Every one of them, however many: no listing limit.
    ConsistencyReport report = Checks(collectValues(file, reader)).report(distances, std::numeric_limits<std::size_t>::max());
    std::erase_if(report.findings, [](const Finding& f) { return !distanceFix(f); });
    DistanceFixes fixes;
    fixes.edit = fixDistances(file, reader, report.findings);
    fixes.fixed = std::move(report.findings);
    return fixes;
}

std::string describeDistanceFix(const Finding& f)
{
    const auto text = [](float metres) { return metresText(std::bit_cast<std::uint32_t>(metres)) + " m"; };
    const float typed = std::bit_cast<float>(static_cast<std::uint32_t>(f.found));
    return "intersection " + std::to_string(f.number) + ", point " + std::to_string(f.point) + ": the distance " + text(typed)
        + " to intersection " + std::to_string(f.count) + " set to the straight line of " + text(distanceFix(f).value_or(typed));
}

} // namespace netfile
