#include "Consistency.h"

#include "Decode.h"
#include "FileSupport.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// Each intersection's earlier one within SamePlaceMetres, if any, found through a grid of cells
// ten times that size: a place's neighbours are in its own cell unless it lies near a face, and
// in at most two cells along each axis. The grid is set off by an odd share of a cell, so that
// places at round metres or decimetres, as map makers type them, lie inside their cells. The cells are an open-addressed table of the last
// place kept in each, the others chained behind it. Only intersections without such a neighbour
// are kept, so a cell holds only places that are apart (a few hundred at the very most), and a
// pile of intersections at one place costs one look each.
std::vector<std::uint32_t> samePlaces(const NetworkValues& values)
{
    constexpr std::uint32_t None = NetworkValues::None;
    constexpr double Near = consistency::SamePlaceMetres;
    constexpr double PerMetre = 1 / (10 * Near);
    constexpr double Offset = 0.37; // of a cell
    const auto& crosses = values.intersections;
    std::vector<std::uint32_t> twin(crosses.size(), None);
    std::vector<std::uint32_t> next(crosses.size(), None);
    // Each slot: the chain's last place and the cell's hash, which tells most other cells apart
    // without looking at the place.
    struct Slot {
        std::uint32_t head = None;
        std::uint32_t hash = 0;
    };
    std::vector<Slot> table;
    sizeOnLargePages(table, std::bit_ceil(std::max<std::size_t>(16, 2 * crosses.size())));
    const std::size_t mask = table.size() - 1;
    struct Key {
        std::int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    const auto cell = [](double v) {
        constexpr double Limit = 1e15; // far beyond any map; keeps the cell number exact
        return static_cast<std::int64_t>(std::clamp(std::floor(v * PerMetre + Offset), -Limit, Limit));
    };
    const auto keyOf = [&](std::uint32_t n) { return Key{cell(crosses[n].x), cell(crosses[n].y), cell(crosses[n].z)}; };
    // The table slot of a cell: where its chain starts, or the empty slot where it would.
    const auto slotOf = [&](const Key& k) {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29) ^ static_cast<std::uint64_t>(k.y)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 32) ^ static_cast<std::uint64_t>(k.z)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
        const auto hash = static_cast<std::uint32_t>(h >> 32);
        std::size_t slot = static_cast<std::size_t>(h) & mask;
        while (table[slot].head != None && (table[slot].hash != hash || !(keyOf(table[slot].head) == k)))
            slot = (slot + 1) & mask;
        table[slot].hash = hash;
        return slot;
    };
    for (std::uint32_t i = 0; i < crosses.size(); ++i) {
        const Vec p = at(crosses[i]);
        if (crosses[i].record == None || !p.finite())
            continue;
        const std::int64_t xs[2] = {cell(p.x - Near), cell(p.x + Near)};
        const std::int64_t ys[2] = {cell(p.y - Near), cell(p.y + Near)};
        const std::int64_t zs[2] = {cell(p.z - Near), cell(p.z + Near)};
        for (int a = 0; a < 2 && twin[i] == None; ++a)
            for (int b = 0; b < 2 && twin[i] == None; ++b)
                for (int c = 0; c < 2 && twin[i] == None; ++c) {
                    if ((a && xs[1] == xs[0]) || (b && ys[1] == ys[0]) || (c && zs[1] == zs[0]))
                        continue; // the same cell again
                    for (std::uint32_t j = table[slotOf({xs[a], ys[b], zs[c]})].head; j != None; j = next[j])
                        if ((p - at(crosses[j])).length() <= Near) {
                            twin[i] = j;
                            break;
                        }
                }
        if (twin[i] == None) {
            const std::size_t slot = slotOf(keyOf(i));
            next[i] = table[slot].head;
            table[slot].head = i;
        }
    }
    return twin;
}

// Collects the findings, listing at most MaxListedFindings.
class Listing {
public:
    Listing(CheckSet checks, std::size_t limit) : checks_(checks), limit_(limit) {}
    bool wants(FindingKind kind) const { return checks_.has(kind); }
    void add(Finding f)
    {
        f.severity = severityOf(f.kind);
        ++report_.warnings;
        if (report_.findings.size() < limit_) {
            report_.findings.push_back(f);
            return;
        }
        if (unlisted_++ == 0)
            firstUnlisted_ = f.offset;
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
    ConsistencyReport report_;
    std::uint64_t unlisted_ = 0;
    std::uint64_t firstUnlisted_ = 0;
};

Finding about(const NetworkValues& values, FindingKind kind, std::uint32_t number, std::uint32_t record)
{
    Finding f;
    f.kind = kind;
    f.number = number;
    f.record = record;
    f.offset = (*values.records)[record].offset;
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

ValueCollector::ValueCollector(const NetworkReader& reader) : reader_(reader)
{
    // Room for all, filled as the records come (in order): the memory is written once.
    reserveOnLargePages(values_.intersections, reader.summary().intersections);
    reserveOnLargePages(values_.adPoints, reader.summary().additionalPoints);
}

void ValueCollector::feed(std::span<const std::uint8_t> bytes)
{
    const auto& records = reader_.records();
    const std::uint64_t start = fed_;
    fed_ += bytes.size();
    while (next_ < records.size()) {
        const RecordEntry& r = records[next_];
        const bool wanted = (r.kind == RecordKind::CrossHeader && r.size == layout::CrossHeader::Size)
            || (r.kind == RecordKind::PointInteraction && r.size == layout::PointInteraction::Size)
            || (r.kind == RecordKind::AdPointRecord && r.size == layout::AdPointRecord::Size);
        if (!wanted) {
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

void ValueCollector::take(std::size_t record, std::span<const std::uint8_t> bytes)
{
    const RecordEntry& r = reader_.records()[record];
    switch (r.kind) {
    case RecordKind::CrossHeader:
        if (r.number < reader_.summary().intersections) {
            const CrossHeaderValues v = decodeCrossHeader(bytes.first<layout::CrossHeader::Size>());
            if (r.number >= values_.intersections.size())
                values_.intersections.resize(r.number + 1u);
            auto& cross = values_.intersections[r.number];
            cross.x = v.x;
            cross.y = v.y;
            cross.z = v.z;
            cross.record = static_cast<std::uint32_t>(record);
        }
        break;
    case RecordKind::PointInteraction:
        if (r.number < values_.intersections.size() && r.point >= 1 && r.point <= layout::PointInteraction::LineCount) {
            // Only the two fields the checks read.
            using L = layout::PointInteraction;
            const auto b = bytes.first<L::Size>();
            auto& cross = values_.intersections[r.number];
            if (cross.record != NetworkValues::None && record == cross.record + r.point) {
                cross.distances[r.point - 1u] = std::bit_cast<float>(le::loadU32<L::Distance>(b));
                cross.linked[r.point - 1u] = le::loadU16<L::LinkedPoint>(b);
            }
        }
        break;
    case RecordKind::AdPointRecord:
        if (r.number < reader_.summary().additionalPoints) {
            const AdPointRecordValues v = decodeAdPointRecord(bytes.first<layout::AdPointRecord::Size>());
            if (r.number >= values_.adPoints.size())
                values_.adPoints.resize(r.number + 1u);
            values_.adPoints[r.number] = {v.x, v.y, v.z, static_cast<std::uint32_t>(record), v.generalFirst, v.generalSecond};
        }
        break;
    default:
        break;
    }
}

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

bool consistencyReads(RecordKind kind, std::size_t from, std::size_t length)
{
    const auto overlaps = [&](std::size_t at, std::size_t width) { return from < at + width && at < from + length; };
    switch (kind) {
    case RecordKind::CrossHeader: return overlaps(layout::CrossHeader::X, layout::CrossHeader::TrafficLight - layout::CrossHeader::X);
    case RecordKind::PointInteraction:
        return overlaps(layout::PointInteraction::LinkedPoint, 2) || overlaps(layout::PointInteraction::Distance, 4);
    case RecordKind::AdPointRecord:
        return overlaps(layout::AdPointRecord::X, layout::AdPointRecord::SpeedFactor - layout::AdPointRecord::X)
            || overlaps(layout::AdPointRecord::GeneralFirst, layout::AdPointRecord::Size - layout::AdPointRecord::GeneralFirst);
    default: return true; // the headers hold the counts
    }
}

NetworkValues collectValues(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    ValueCollector collector(reader);
    collector.feed(file);
    return collector.finish();
}

namespace {

ConsistencyReport check(const NetworkValues& values, CheckSet checks, std::size_t limit)
{
    Listing out(checks, limit);
    if (!values.checkable || checks.empty())
        return out.finish();
    const auto& crosses = values.intersections;
    const std::size_t count = crosses.size();
    const auto present = [&](std::uint32_t n) { return n < count && crosses[n].record != NetworkValues::None; };
    const auto links = [&](std::uint32_t from, std::uint32_t to) {
        return std::find(crosses[from].linked.begin(), crosses[from].linked.end(), to) != crosses[from].linked.end();
    };

    // Linked to or from another intersection: not isolated.
    std::vector<bool> linked(count, false);
    for (std::uint32_t n = 0; n < count; ++n)
        for (const std::uint16_t to : crosses[n].linked)
            if (to != n && present(to))
                linked[n] = linked[to] = true;
    const std::vector<std::uint32_t> twin = out.wants(FindingKind::SamePlace) ? samePlaces(values) : std::vector<std::uint32_t>();

    for (std::uint32_t n = 0; n < count; ++n) {
        const auto& cross = crosses[n];
        if (cross.record == NetworkValues::None)
            continue;
        if (!twin.empty() && twin[n] != NetworkValues::None) {
            Finding f = about(values, FindingKind::SamePlace, n, cross.record);
            f.found = twin[n];
            f.expected = bitsOf((at(cross) - at(crosses[twin[n]])).length());
            out.add(f);
        }
        if (out.wants(FindingKind::Isolated) && count > 1 && !linked[n])
            out.add(about(values, FindingKind::Isolated, n, cross.record));

        for (std::uint8_t p = 0; p < cross.linked.size(); ++p) {
            const std::uint32_t to = cross.linked[p];
            if (to == layout::NoPoint)
                continue;
            const auto pointRecord = static_cast<std::uint32_t>(cross.record + p + 1u);
            Finding f = about(values, FindingKind::SelfLink, n, pointRecord);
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

    if (!out.wants(FindingKind::OffLink))
        return out.finish();
    for (std::uint32_t m = 0; m < values.adPoints.size(); ++m) {
        const auto& ad = values.adPoints[m];
        if (ad.record == NetworkValues::None || ad.generalFirst == layout::NoPoint || ad.generalSecond == layout::NoPoint)
            continue;
        Finding f = about(values, FindingKind::OffLink, m, ad.record);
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
            say(OffLinkHow::NoSuchIntersection);
            continue;
        }
        if (ad.generalFirst == ad.generalSecond) {
            say(OffLinkHow::SameIntersection);
            continue;
        }
        const Vec a = at(crosses[ad.generalFirst]), b = at(crosses[ad.generalSecond]), p = at(ad);
        if (!a.finite() || !b.finite() || !p.finite())
            continue;
        const Vec ab = b - a;
        const double length = ab.length();
        const double along = length > 0 ? (p - a).dot(ab) / length : 0;
        if (along < -consistency::SamePlaceMetres) {
            say(OffLinkHow::BeyondFirst);
            continue;
        }
        if (along > length + consistency::SamePlaceMetres) {
            say(OffLinkHow::BeyondSecond);
            continue;
        }
        const double t = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
        const Vec foot{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
        const double off = (p - foot).length();
        if (off > std::max(consistency::OffLinkShare * length, consistency::SamePlaceMetres)) {
            f.count = static_cast<std::uint64_t>(bitsOf(off)) << 32 | static_cast<std::uint64_t>(bitsOf(length));
            say(OffLinkHow::FarFromLine);
        }
    }
    return out.finish();
}

} // namespace

ConsistencyReport checkConsistency(const NetworkValues& values, CheckSet checks)
{
    return check(values, checks, MaxListedFindings);
}

ConsistencyReport checkConsistency(std::span<const std::uint8_t> file, const NetworkReader& reader, CheckSet checks)
{
    return checkConsistency(collectValues(file, reader), checks);
}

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
    ConsistencyReport report = check(collectValues(file, reader), distances, std::numeric_limits<std::size_t>::max());
    std::erase_if(report.findings, [](const Finding& f) { return !distanceFix(f); });
    DistanceFixes fixes;
    fixes.edit = fixDistances(file, reader, report.findings);
    fixes.fixed = std::move(report.findings);
    return fixes;
}

std::string describeDistanceFix(const Finding& f)
{
    const auto text = [](float metres) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, metres).ptr;
        return std::string(buffer, end) + " m";
    };
    const float typed = std::bit_cast<float>(static_cast<std::uint32_t>(f.found));
    return "intersection " + std::to_string(f.number) + ", point " + std::to_string(f.point) + ": the distance " + text(typed)
        + " to intersection " + std::to_string(f.count) + " set to the straight line of " + text(distanceFix(f).value_or(typed));
}

} // namespace netfile
