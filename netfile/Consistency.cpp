#include "Consistency.h"

#include "Decode.h"
#include "NetworkEdits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace netfile {

namespace {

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

std::int64_t bitsOf(double value) { return std::bit_cast<std::uint32_t>(static_cast<float>(value)); }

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
    return static_cast<float>(std::round(metres * 100) / 100);
}

// Each intersection's first earlier one within SamePlaceMetres, found through a grid of cells of
// that size: a place's neighbours are in its own and the 26 cells around it. Only intersections
// without such a neighbour are kept in the grid, so a cell holds only places that are apart,
// and a pile of intersections at one place costs one look each.
std::vector<std::uint32_t> samePlaces(const NetworkValues& values)
{
    constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    const auto& crosses = values.intersections;
    std::vector<std::uint32_t> twin(crosses.size(), None);
    struct Key {
        std::int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h ^ (h >> 31));
        }
    };
    const auto cell = [](double v) {
        const double c = std::floor(v / consistency::SamePlaceMetres);
        constexpr double Limit = 1e15; // far beyond any map; keeps the cell number exact
        return static_cast<std::int64_t>(std::clamp(c, -Limit, Limit));
    };
    std::unordered_map<Key, std::vector<std::uint32_t>, Hash> grid;
    grid.reserve(crosses.size());
    for (std::uint32_t i = 0; i < crosses.size(); ++i) {
        const Vec p = at(crosses[i]);
        if (crosses[i].record == Finding::NoRecord || !p.finite())
            continue;
        const Key k{cell(p.x), cell(p.y), cell(p.z)};
        for (std::int64_t dx = -1; dx <= 1 && twin[i] == None; ++dx)
            for (std::int64_t dy = -1; dy <= 1 && twin[i] == None; ++dy)
                for (std::int64_t dz = -1; dz <= 1 && twin[i] == None; ++dz) {
                    const auto found = grid.find({k.x + dx, k.y + dy, k.z + dz});
                    if (found == grid.end())
                        continue;
                    for (std::uint32_t j : found->second)
                        if ((p - at(crosses[j])).length() <= consistency::SamePlaceMetres) {
                            twin[i] = j;
                            break;
                        }
                }
        if (twin[i] == None)
            grid[k].push_back(i);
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

Finding about(FindingKind kind, std::uint32_t number, std::size_t record, std::uint64_t offset)
{
    Finding f;
    f.kind = kind;
    f.number = number;
    f.record = record;
    f.offset = offset;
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

std::uint32_t CheckSet::bit(FindingKind kind)
{
    const auto i = indexOf(kind);
    return i ? 1u << *i : 0u;
}

bool CheckSet::empty() const
{
    return std::none_of(ConsistencyKinds.begin(), ConsistencyKinds.end(), [this](FindingKind k) { return has(k); });
}

ValueCollector::ValueCollector(const NetworkReader& reader) : reader_(reader)
{
    values_.intersections.resize(reader.summary().intersections);
    values_.adPoints.resize(reader.summary().additionalPoints);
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
        if (r.number < values_.intersections.size()) {
            const CrossHeaderValues v = decodeCrossHeader(bytes.first<layout::CrossHeader::Size>());
            auto& cross = values_.intersections[r.number];
            cross.x = v.x;
            cross.y = v.y;
            cross.z = v.z;
            cross.record = record;
            cross.offset = r.offset;
        }
        break;
    case RecordKind::PointInteraction:
        if (r.number < values_.intersections.size() && r.point >= 1 && r.point <= layout::PointInteraction::LineCount) {
            const PointInteractionValues v = decodePointInteraction(bytes.first<layout::PointInteraction::Size>());
            values_.intersections[r.number].points[r.point - 1u] = {v.linkedPoint, v.distance, record, r.offset};
        }
        break;
    case RecordKind::AdPointRecord:
        if (r.number < values_.adPoints.size()) {
            const AdPointRecordValues v = decodeAdPointRecord(bytes.first<layout::AdPointRecord::Size>());
            values_.adPoints[r.number] = {v.x, v.y, v.z, v.generalFirst, v.generalSecond, record, r.offset};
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
    return std::move(values_);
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
    const auto present = [&](std::uint32_t n) { return n < count && crosses[n].record != Finding::NoRecord; };
    const auto links = [&](std::uint32_t from, std::uint32_t to) {
        return std::any_of(crosses[from].points.begin(), crosses[from].points.end(),
                           [&](const NetworkValues::Point& p) { return p.record != Finding::NoRecord && p.linked == to; });
    };

    // Linked to or from another intersection: not isolated.
    std::vector<bool> linked(count, false);
    for (std::uint32_t n = 0; n < count; ++n)
        for (const auto& p : crosses[n].points)
            if (p.record != Finding::NoRecord && p.linked != n && present(p.linked))
                linked[n] = linked[p.linked] = true;
    const std::vector<std::uint32_t> twin = out.wants(FindingKind::SamePlace) ? samePlaces(values) : std::vector<std::uint32_t>();

    for (std::uint32_t n = 0; n < count; ++n) {
        const auto& cross = crosses[n];
        if (cross.record == Finding::NoRecord)
            continue;
        if (!twin.empty() && twin[n] != std::numeric_limits<std::uint32_t>::max()) {
            Finding f = about(FindingKind::SamePlace, n, cross.record, cross.offset);
            f.found = twin[n];
            f.expected = bitsOf((at(cross) - at(crosses[twin[n]])).length());
            out.add(f);
        }
        if (out.wants(FindingKind::Isolated) && count > 1 && !linked[n])
            out.add(about(FindingKind::Isolated, n, cross.record, cross.offset));

        for (std::uint8_t p = 0; p < cross.points.size(); ++p) {
            const auto& point = cross.points[p];
            if (point.record == Finding::NoRecord || point.linked == layout::NoPoint)
                continue;
            const std::uint32_t to = point.linked;
            Finding f = about(FindingKind::SelfLink, n, point.record, point.offset);
            f.point = static_cast<std::uint8_t>(p + 1);
            if (to == n) {
                if (out.wants(FindingKind::SelfLink))
                    out.add(f);
                continue;
            }
            if (!present(to))
                continue; // a linked point out of range is the reader's finding
            const auto earlier = std::find_if(cross.points.begin(), cross.points.begin() + p,
                                              [&](const NetworkValues::Point& q) { return q.record != Finding::NoRecord && q.linked == to; });
            const bool repeated = earlier != cross.points.begin() + p;
            if (repeated && out.wants(FindingKind::DoubleLink)) {
                f.kind = FindingKind::DoubleLink;
                f.found = to;
                f.expected = earlier - cross.points.begin() + 1;
                out.add(f);
            }
            const Vec a = at(cross), b = at(crosses[to]);
            const bool finite = a.finite() && b.finite();
            const double straight = (b - a).length();
            const double distance = point.distance;
            if (finite && std::isfinite(distance)) {
                const bool tooShort = distance < straight - std::max(consistency::ShortSlackMetres, consistency::ShortSlackShare * straight);
                const bool tooLong = distance > consistency::LongFactor * straight + consistency::LongSlackMetres;
                const FindingKind kind = tooShort ? FindingKind::ShortDistance : FindingKind::LongDistance;
                if ((tooShort || tooLong) && out.wants(kind)) {
                    Finding d = f;
                    d.kind = kind;
                    d.field = layout::PointInteraction::Distance;
                    d.found = std::bit_cast<std::uint32_t>(point.distance);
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
                const double ground = std::hypot(b.x - a.x, b.y - a.y);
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
        if (ad.record == Finding::NoRecord || ad.generalFirst == layout::NoPoint || ad.generalSecond == layout::NoPoint)
            continue;
        Finding f = about(FindingKind::OffLink, m, ad.record, ad.offset);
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
