#include "RecordMatch.h"

#include "RecordValue.h"
#include "Records.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <variant>

namespace netfile {

std::size_t NetworkRecords::Intersection::pointCount() const
{
    return bytes.size() < CrossHeaderSize ? 0 : (bytes.size() - CrossHeaderSize) / PointInteractionSize;
}

PointInteractionValues NetworkRecords::Intersection::point(std::size_t index) const
{
    return decodePointInteraction(bytes.subspan(CrossHeaderSize + index * PointInteractionSize).first<PointInteractionSize>());
}

std::uint16_t NetworkRecords::Intersection::linkedPoint(std::size_t index) const
{
    const std::size_t at = CrossHeaderSize + index * PointInteractionSize + layout::PointInteraction::LinkedPoint;
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

NetworkRecords networkRecords(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    NetworkRecords out;
    const auto& records = reader.records();
    out.intersections.reserve(reader.summary().intersections);
    out.adPoints.reserve(reader.summary().additionalPoints);
    out.adPointBytes.reserve(reader.summary().additionalPoints);
    const auto keepUnplaced = [&](std::span<const std::uint8_t> bytes) { out.unplaced.insert(out.unplaced.end(), bytes.begin(), bytes.end()); };
    for (const RecordEntry& r : records) {
        if (std::uint64_t(r.offset) + r.size > file.size())
            break;
        const std::span<const std::uint8_t> bytes = file.subspan(r.offset, r.size);
        switch (bytes.size() == recordSize(r.kind) ? r.kind : RecordKind::Unplaced) {
        case RecordKind::NetworkHeader: out.header = decodeNetworkHeader(bytes.first<NetworkHeaderSize>()); break;
        case RecordKind::CrossHeader: out.intersections.push_back({decodeCrossHeader(bytes.first<CrossHeaderSize>()), bytes}); break;
        case RecordKind::PointInteraction:
            // A point record before any cross header belongs to no intersection; its bytes are
            // compared as they stand. The others follow their cross header in the file.
            if (out.intersections.empty() || out.intersections.back().bytes.data() + out.intersections.back().bytes.size() != bytes.data()) {
                keepUnplaced(bytes);
            } else {
                auto& i = out.intersections.back();
                i.bytes = std::span(i.bytes.data(), i.bytes.size() + bytes.size());
            }
            break;
        case RecordKind::AdPointsHeader: out.adHeader = decodeAdPointsHeader(bytes.first<AdPointsHeaderSize>()); break;
        case RecordKind::AdPointRecord:
            out.adPoints.push_back(decodeAdPointRecord(bytes.first<AdPointRecordSize>()));
            out.adPointBytes.push_back(bytes);
            break;
        case RecordKind::Unplaced: keepUnplaced(bytes); break;
        }
    }
    return out;
}

namespace {

using Match = std::vector<std::uint32_t>;
constexpr std::uint32_t None = RecordMatching::None;

struct Spot {
    float x, y;
};

bool samePlace(Spot a, Spot b)
{
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy <= SamePlaceMetres * SamePlaceMetres;
}

// Matches two lists of records whose counts differ: first by place (the same spot within 1 cm,
// the candidate keeping the shift of the match before it preferred), keeping the longest run that
// stays in order, then, between two matched records, the rest in order where their links agree.
Match matchByPlace(const std::vector<Spot>& older, const std::vector<Spot>& newer,
                   const std::function<bool(std::uint32_t, std::uint32_t, const Match&)>& sameLinks, Match& back)
{
    // The new records by the 1 cm cell they stand in, sorted, for a look at the cells around a place.
    const auto cell = [](float v) { return static_cast<std::int64_t>(std::floor(double(v) / SamePlaceMetres)); };
    const auto key = [](std::int64_t cx, std::int64_t cy) { return std::pair{cx, cy}; };
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::uint32_t>> cells;
    bool sorted = false;
    const auto inCell = [&](std::pair<std::int64_t, std::int64_t> k) {
        if (!sorted) {
            cells.reserve(newer.size());
            for (std::uint32_t j = 0; j < newer.size(); ++j)
                if (std::isfinite(newer[j].x) && std::isfinite(newer[j].y) && std::fabs(newer[j].x) < 1e15f && std::fabs(newer[j].y) < 1e15f)
                    cells.emplace_back(key(cell(newer[j].x), cell(newer[j].y)), j);
            std::sort(cells.begin(), cells.end());
            sorted = true;
        }
        const auto from = std::lower_bound(cells.begin(), cells.end(), k, [](const auto& e, const auto& v) { return e.first < v; });
        auto to = from;
        while (to != cells.end() && to->first == k)
            ++to;
        return std::pair{from, to};
    };

    // While places are matched, intersections' links are taken as they stand (no matching is known
    // yet); additional points' links name intersections, matched by then.
    const Match noMatching;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs; // (old, new) candidates, old ascending
    std::int64_t shift = 0;
    for (std::uint32_t i = 0; i < older.size(); ++i) {
        const Spot p = older[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) >= 1e15f || std::fabs(p.y) >= 1e15f)
            continue;
        // Most records keep the shift of the one before them: no look around is needed then.
        const std::int64_t same = std::int64_t(i) + shift;
        if (same >= 0 && same < std::int64_t(newer.size()) && samePlace(p, newer[std::size_t(same)])
            && sameLinks(i, std::uint32_t(same), noMatching)) {
            pairs.emplace_back(i, std::uint32_t(same));
            continue;
        }
        std::uint32_t best = None;
        std::int64_t bestCost = 0;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto [from, to] = inCell(key(cell(p.x) + dx, cell(p.y) + dy));
                for (auto it = from; it != to; ++it) {
                    if (!samePlace(p, newer[it->second]))
                        continue;
                    // Of records at one spot, the one whose links agree, then the one keeping the shift.
                    const std::int64_t cost = std::llabs(std::int64_t(it->second) - std::int64_t(i) - shift)
                        + (sameLinks(i, it->second, noMatching) ? 0 : std::int64_t(1) << 40);
                    if (best == None || cost < bestCost || (cost == bestCost && it->second < best)) {
                        best = it->second;
                        bestCost = cost;
                    }
                }
            }
        if (best != None) {
            pairs.emplace_back(i, best);
            shift = std::int64_t(best) - std::int64_t(i);
        }
    }

    // The longest run of candidates whose new numbers rise with the old ones.
    std::vector<std::size_t> tails, previous(pairs.size(), std::size_t(-1));
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                                         [&](std::size_t t, std::uint32_t j) { return pairs[t].second < j; });
        if (at != tails.begin())
            previous[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    Match forth(older.size(), None);
    back.assign(newer.size(), None);
    for (std::size_t k = tails.empty() ? std::size_t(-1) : tails.back(); k != std::size_t(-1); k = previous[k]) {
        forth[pairs[k].first] = pairs[k].second;
        back[pairs[k].second] = pairs[k].first;
    }

    // Between two matched records: the old and new ones left over, paired in order where their
    // links agree (a record moved and renumbered), or all of them when as many are left on each side.
    std::uint32_t i = 0, j = 0;
    while (i < older.size() || j < newer.size()) {
        std::uint32_t i1 = i, j1 = j;
        while (i1 < older.size() && forth[i1] == None)
            ++i1;
        while (j1 < newer.size() && back[j1] == None)
            ++j1;
        if (i1 - i == j1 - j) {
            for (std::uint32_t k = 0; k < i1 - i; ++k) {
                forth[i + k] = j + k;
                back[j + k] = i + k;
            }
        } else {
            std::uint32_t from = j;
            for (std::uint32_t a = i; a < i1; ++a)
                for (std::uint32_t b = from; b < j1; ++b)
                    if (sameLinks(a, b, forth)) {
                        forth[a] = b;
                        back[b] = a;
                        from = b + 1;
                        break;
                    }
        }
        i = i1 + 1;
        j = j1 + 1;
    }
    return forth;
}

Match identity(std::size_t count, std::size_t other)
{
    Match m(count, None);
    for (std::uint32_t i = 0; i < count && i < other; ++i)
        m[i] = i;
    return m;
}

std::uint16_t through(const Match& match, std::uint16_t number)
{
    return number < match.size() && match[number] != None && match[number] <= 0xFFFF ? static_cast<std::uint16_t>(match[number]) : number;
}

} // namespace

RecordMatching matchRecords(const NetworkRecords& older, const NetworkRecords& newer)
{
    RecordMatching m;
    const std::size_t oldCount = older.intersections.size(), newCount = newer.intersections.size();
    if (oldCount == newCount) {
        m.oldToNew = identity(oldCount, newCount);
        m.newToOld = identity(newCount, oldCount);
    } else {
        std::vector<Spot> a, b;
        for (const auto& i : older.intersections)
            a.push_back({i.cross.x, i.cross.y});
        for (const auto& i : newer.intersections)
            b.push_back({i.cross.x, i.cross.y});
        // The links of two intersections agree when every point links, in the new numbers, the same.
        const auto sameLinks = [&](std::uint32_t o, std::uint32_t n, const Match& forth) {
            const auto& op = older.intersections[o];
            const auto& np = newer.intersections[n];
            if (op.pointCount() != np.pointCount())
                return false;
            for (std::size_t k = 0; k < op.pointCount(); ++k)
                if (through(forth, op.linkedPoint(k)) != np.linkedPoint(k))
                    return false;
            return true;
        };
        m.oldToNew = matchByPlace(a, b, sameLinks, m.newToOld);
    }
    const std::size_t oldAds = older.adPoints.size(), newAds = newer.adPoints.size();
    if (oldAds == newAds) {
        m.adOldToNew = identity(oldAds, newAds);
        m.adNewToOld = identity(newAds, oldAds);
    } else {
        std::vector<Spot> a, b;
        for (const auto& p : older.adPoints)
            a.push_back({p.x, p.y});
        for (const auto& p : newer.adPoints)
            b.push_back({p.x, p.y});
        const auto sameLinks = [&](std::uint32_t o, std::uint32_t n, const Match&) {
            const auto& op = older.adPoints[o];
            const auto& np = newer.adPoints[n];
            return mapIntersection(m, op.generalFirst) == np.generalFirst && mapIntersection(m, op.generalSecond) == np.generalSecond;
        };
        m.adOldToNew = matchByPlace(a, b, sameLinks, m.adNewToOld);
    }
    m.unchangedNumbers = oldCount == newCount && oldAds == newAds;
    return m;
}

std::uint16_t mapIntersection(const RecordMatching& matching, std::uint16_t number) { return through(matching.oldToNew, number); }

namespace {

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); }

// The old record's bytes with its references renumbered, compared with the new record's; false
// when a reference would be renumbered to one that cannot be stored (additional point 32767 reads
// as none).
class Renumbered {
public:
    Renumbered(std::span<const std::uint8_t> older, std::span<const std::uint8_t> newer, const RecordMatching& m)
        : older_(older), newer_(newer), m_(m)
    {
    }
    bool intersection(std::size_t at)
    {
        const std::uint16_t n = mapIntersection(m_, u16(older_, at));
        return n == u16(newer_, at);
    }
    bool additionalPoint(std::size_t at)
    {
        const std::uint16_t ref = u16(older_, at);
        if (ref == layout::NoPoint)
            return u16(newer_, at) == ref;
        const std::uint16_t number = additionalPointNumber(ref);
        const std::uint32_t mapped = number < m_.adOldToNew.size() && m_.adOldToNew[number] != RecordMatching::None ? m_.adOldToNew[number] : number;
        return mapped <= 0xFFFF && additionalPointRef(static_cast<std::int32_t>(mapped)) != layout::NoPoint
            && additionalPointRef(static_cast<std::int32_t>(mapped)) == u16(newer_, at);
    }
    // The bytes between the references, which must be the same.
    bool same(std::size_t from, std::size_t to) { return std::equal(older_.begin() + from, older_.begin() + to, newer_.begin() + from); }

private:
    std::span<const std::uint8_t> older_, newer_;
    const RecordMatching& m_;
};

} // namespace

bool sameAfterRenumbering(const NetworkRecords::Intersection& older, const NetworkRecords::Intersection& newer, const RecordMatching& matching)
{
    if (older.bytes.size() != newer.bytes.size())
        return false;
    if (matching.unchangedNumbers)
        return std::ranges::equal(older.bytes, newer.bytes);
    Renumbered r(older.bytes, newer.bytes, matching);
    using C = layout::CrossHeader;
    using P = layout::PointInteraction;
    if (!r.same(0, C::AdditionalPoints))
        return false;
    for (std::size_t k = 0; k < C::AdditionalPointCount; ++k)
        if (!r.additionalPoint(C::AdditionalPoints + 2 * k))
            return false;
    for (std::size_t p = 0; p < older.pointCount(); ++p) {
        const std::size_t at = C::Size + p * P::Size;
        if (!r.intersection(at + P::LinkedPoint) || !r.same(at + P::LinkedPoint + 2, at + P::Size))
            return false;
    }
    return true;
}

bool sameAfterRenumbering(std::span<const std::uint8_t> olderAdPoint, std::span<const std::uint8_t> newerAdPoint, bool realFirstIsIntersection,
                          const RecordMatching& matching)
{
    if (olderAdPoint.size() != newerAdPoint.size() || olderAdPoint.size() != layout::AdPointRecord::Size)
        return false;
    if (matching.unchangedNumbers)
        return std::ranges::equal(olderAdPoint, newerAdPoint);
    using A = layout::AdPointRecord;
    Renumbered r(olderAdPoint, newerAdPoint, matching);
    return r.same(0, A::RealFirst) && (realFirstIsIntersection ? r.intersection(A::RealFirst) : r.same(A::RealFirst, A::RealFirst + 2))
        && r.additionalPoint(A::RealSecond) && r.intersection(A::GeneralFirst) && r.intersection(A::GeneralSecond);
}

} // namespace netfile
