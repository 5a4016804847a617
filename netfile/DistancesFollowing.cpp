#include "DrawingEdits.h"

#include "DrawingParts.h"
#include "EditBuilder.h"
#include "NetworkEdits.h"
#include "Road.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <cmath>
#include <numeric>
#include <string>
#include <tuple>

// Distances that follow their road: the edits that change a road's shape set, in the same step,
// the distances of its two point records that matched the road before.
namespace netfile {

using namespace drawingparts;
using le::u16At;

namespace {

// The bytes an edit leaves, read through its splices without applying them: for an edit that
// changes bytes where they stand and may add bytes at the end (a moved point, a typed field, an
// additional point appended). Reading a record costs its size times the splices, whatever the
// size of the file.
class EditedBytes {
public:
    static std::optional<EditedBytes> of(std::span<const std::uint8_t> file, const Edit& edit)
    {
        EditedBytes view;
        view.file_ = file;
        view.size_ = file.size();
        for (const Splice& s : edit.splices) {
            const std::uint64_t removedEnd = s.offset + s.removed.size();
            const bool inPlace = s.removed.size() == s.inserted.size() && removedEnd <= view.size_;
            const bool atEnd = removedEnd == view.size_ && s.inserted.size() >= s.removed.size();
            if (!inPlace && !atEnd)
                return std::nullopt;
            view.patches_.push_back({s.offset, std::span<const std::uint8_t>(s.inserted)});
            view.size_ += s.inserted.size() - s.removed.size();
            if (s.offset < file.size())
                view.changed_.emplace_back(s.offset, std::min<std::uint64_t>(removedEnd, file.size()));
        }
        return view;
    }

    std::uint64_t size() const { return size_; }
    // The ranges of the file's bytes the edit changes (some perhaps to what they were).
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& changed() const { return changed_; }

    template <std::size_t N>
    std::array<std::uint8_t, N> read(std::uint64_t offset) const
    {
        std::array<std::uint8_t, N> out{};
        for (std::size_t i = 0; i < N && offset + i < file_.size(); ++i)
            out[i] = file_[offset + i];
        for (const Patch& p : patches_) {
            const std::uint64_t from = std::max(offset, p.offset), to = std::min(offset + N, p.offset + p.bytes.size());
            for (std::uint64_t at = from; at < to; ++at)
                out[at - offset] = p.bytes[at - p.offset];
        }
        return out;
    }

private:
    struct Patch {
        std::uint64_t offset;
        std::span<const std::uint8_t> bytes;
    };
    std::span<const std::uint8_t> file_;
    std::vector<Patch> patches_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> changed_;
    std::uint64_t size_ = 0;
};

Place placeOf(const CrossHeaderValues& v) { return {v.x, v.y, v.z}; }
Place placeOf(const AdPointRecordValues& v) { return {v.x, v.y, v.z}; }
bool samePlace(Place a, Place b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y)
        && std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// A road's ends, the smaller number first.
struct Ends {
    std::uint32_t a, b;
    bool operator==(const Ends&) const = default;
};

// The length of the road from `first` through the points (in number order) in the order given
// (which names each of them) to `second`.
float lengthInOrder(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> byNumber,
                    std::span<const std::uint32_t> order)
{
    // Found through a table by number, not a search each: a road may carry 65535 points.
    std::vector<std::size_t> index(byNumber.empty() ? 0 : std::size_t{byNumber.back().first} + 1, 0);
    for (std::size_t i = byNumber.size(); i-- > 0;)
        index[byNumber[i].first] = i;
    std::vector<Place> places;
    places.reserve(order.size() + 2);
    places.push_back(first);
    for (const std::uint32_t m : order)
        places.push_back(byNumber[index[m]].second);
    places.push_back(second);
    return roadLength(places);
}

} // namespace

bool distanceMatchesRoad(float distance, float road)
{
    // A float of some hundred metres holds a centimetre to a few micrometres: the margin keeps
    // a distance set to the road exactly 1 cm off (as rounding leaves it) within.
    return std::fabs(double(distance) - double(road)) <= DistanceMatchMetres + 1e-4;
}

ReportedEdit withDistancesFollowing(std::span<const std::uint8_t> file, const NetworkReader& reader, ReportedEdit edit,
                                    const KnownRoadOrder& known)
{
    if (edit.empty())
        return edit;
    const std::optional<EditedBytes> after = EditedBytes::of(file, edit);
    if (!after)
        return edit;
    std::optional<Network> found;
    try {
        found.emplace(network(file, reader));
    } catch (const EditError&) {
        return edit; // no whole network: no roads to follow
    }
    const Network& net = *found;
    const std::uint32_t count = net.intersections, ads = net.additionalPoints;
    using NH = layout::NetworkHeader;
    using AH = layout::AdPointsHeader;
    using AR = layout::AdPointRecord;
    const auto header = after->read<NH::Size>(0);
    const auto adHeader = after->read<AH::Size>(net.adHeader().offset);
    const std::uint32_t adsAfter = le::u16At(adHeader, AH::Count);
    // Intersections where they were, additional points perhaps appended: nothing else is followed.
    if (le::u16At(header, NH::Count) != count || adsAfter < ads || after->size() != file.size() + std::uint64_t(AR::Size) * (adsAfter - ads))
        return edit;

    const auto crossAfter = [&](std::uint32_t n) { return decodeCrossHeader(after->read<layout::CrossHeader::Size>(net.cross(n).offset)); };
    const auto adOffset = [&](std::uint32_t m) { return m < ads ? net.adPoint(m).offset : file.size() + std::uint64_t(AR::Size) * (m - ads); };
    const auto adAfter = [&](std::uint32_t m) { return decodeAdPointRecord(after->read<AR::Size>(adOffset(m))); };

    // The roads the edit reshapes: those of a moved intersection, and those an additional point
    // moved, named or appended was or is on.
    std::vector<Ends> roads;
    const auto addRoad = [&](std::uint32_t a, std::uint32_t b) {
        if (a == b || a >= count || b >= count)
            return;
        const Ends e{std::min(a, b), std::max(a, b)};
        if (std::find(roads.begin(), roads.end(), e) == roads.end())
            roads.push_back(e);
    };
    std::vector<std::uint32_t> moved, changedAds;
    for (const auto& [from, to] : after->changed())
        for (std::size_t i = recordAt(reader, from); i < reader.records().size() && reader.records()[i].offset < to; ++i) {
            const RecordEntry& r = reader.records()[i];
            if (r.kind == RecordKind::CrossHeader && !samePlace(placeOf(net.crossValues(r.number)), placeOf(crossAfter(r.number))))
                moved.push_back(r.number);
            if (r.kind == RecordKind::AdPointRecord) {
                const AdPointRecordValues b = net.adValues(r.number), a = adAfter(r.number);
                if (!samePlace(placeOf(b), placeOf(a)) || b.generalFirst != a.generalFirst || b.generalSecond != a.generalSecond) {
                    changedAds.push_back(r.number);
                    addRoad(b.generalFirst, b.generalSecond);
                    addRoad(a.generalFirst, a.generalSecond);
                }
            }
        }
    for (std::uint32_t m = ads; m < adsAfter; ++m) {
        changedAds.push_back(m);
        const AdPointRecordValues a = adAfter(m);
        addRoad(a.generalFirst, a.generalSecond);
    }
    if (!moved.empty()) {
        std::vector<bool> isMoved(count, false);
        for (const std::uint32_t n : moved)
            if (n < count)
                isMoved[n] = true;
        // A road is there where either end links the other: those linking a moved intersection
        // are found by a look at every link.
        for (std::uint32_t n = 0; n < count; ++n)
            for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k) {
                const std::uint16_t to = net.linkedPoint(n, k);
                if (to != NoPoint && (isMoved[n] || (to < count && isMoved[to])))
                    addRoad(n, to);
            }
    }
    if (roads.empty())
        return edit;

    // Each road's additional points before and after the edit.
    const auto roadOf = [&](std::uint16_t first, std::uint16_t second) -> std::ptrdiff_t {
        const Ends e{std::min<std::uint32_t>(first, second), std::max<std::uint32_t>(first, second)};
        const auto it = std::find(roads.begin(), roads.end(), e);
        return it == roads.end() ? -1 : it - roads.begin();
    };
    std::vector<std::vector<std::pair<std::uint32_t, Place>>> pointsBefore(roads.size()), pointsAfter(roads.size());
    for (std::uint32_t m = 0; m < ads; ++m) {
        const std::uint64_t at = net.adPoint(m).offset;
        const std::uint16_t first = u16At(file, at + AR::GeneralFirst), second = u16At(file, at + AR::GeneralSecond);
        if (first == second)
            continue;
        if (const std::ptrdiff_t r = roadOf(first, second); r >= 0) {
            const Place place = placeOf(net.adValues(m));
            pointsBefore[std::size_t(r)].emplace_back(m, place);
            if (std::find(changedAds.begin(), changedAds.end(), m) == changedAds.end())
                pointsAfter[std::size_t(r)].emplace_back(m, place);
        }
    }
    for (const std::uint32_t m : changedAds) {
        const AdPointRecordValues a = adAfter(m);
        if (a.generalFirst == a.generalSecond)
            continue;
        if (const std::ptrdiff_t r = roadOf(a.generalFirst, a.generalSecond); r >= 0)
            pointsAfter[std::size_t(r)].emplace_back(m, placeOf(a));
    }

    for (std::size_t r = 0; r < roads.size(); ++r) {
        const auto [a, b] = roads[r];
        auto& before = pointsBefore[r];
        auto& now = pointsAfter[r];
        // By number, as roadsOf() orders points at one spot.
        std::sort(before.begin(), before.end(), [](const auto& l, const auto& x) { return l.first < x.first; });
        std::sort(now.begin(), now.end(), [](const auto& l, const auto& x) { return l.first < x.first; });
        // Each order from the one known before: an edit that leaves a long road's order as it was
        // costs one pass over it, not a sort.
        const Place firstBefore = placeOf(net.crossValues(a)), secondBefore = placeOf(net.crossValues(b));
        const Place firstAfter = placeOf(crossAfter(a)), secondAfter = placeOf(crossAfter(b));
        const std::vector<std::uint32_t> orderBefore =
            orderAlongFrom(firstBefore, secondBefore, before, known ? known(a, b) : std::span<const std::uint32_t>());
        const std::vector<std::uint32_t> orderAfter = orderAlongFrom(firstAfter, secondAfter, now, orderBefore);
        const float lengthBefore = lengthInOrder(firstBefore, secondBefore, before, orderBefore);
        const float lengthAfter = lengthInOrder(firstAfter, secondAfter, now, orderAfter);
        if (!std::isfinite(lengthBefore) || !std::isfinite(lengthAfter)
            || std::bit_cast<std::uint32_t>(lengthBefore) == std::bit_cast<std::uint32_t>(lengthAfter))
            continue;
        for (const auto& [end, other] : {std::pair{a, b}, std::pair{b, a}})
            for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k) {
                const std::uint64_t at = net.point(end, k).offset;
                const auto was = file.subspan(at).first<layout::PointInteraction::Size>();
                const auto edited = after->read<layout::PointInteraction::Size>(at);
                using PI = layout::PointInteraction;
                // Linked before and after, its distance not typed in this edit and matching the road.
                if (u16At(was, PI::LinkedPoint) != other || u16At(edited, PI::LinkedPoint) != other)
                    continue;
                if (!std::equal(was.begin() + PI::Distance, was.begin() + PI::Distance + 4, edited.begin() + PI::Distance))
                    continue;
                const float distance = std::bit_cast<float>(static_cast<std::uint32_t>(le::loadAt(was, PI::Distance, 4)));
                if (!distanceMatchesRoad(distance, lengthBefore))
                    continue;
                Splice s;
                s.offset = at + PI::Distance;
                s.removed.assign(was.begin() + PI::Distance, was.begin() + PI::Distance + 4);
                s.inserted.resize(4);
                le::storeAt(s.inserted, 0, 4, std::bit_cast<std::uint32_t>(lengthAfter));
                if (s.inserted != s.removed) {
                    edit.splices.push_back(std::move(s));
                    ++edit.report.distancesFollowed;
                }
            }
    }
    return edit;
}

ReportedEdit deleteAdditionalPointFollowingRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t number)
{
    ReportedEdit edit = deleteAdditionalPoint(file, reader, number);
    const NetworkValues before = collectValues(file, reader);
    if (!before.checkable || number >= before.adPoints.size())
        return edit;
    const NetworkValues::AdPoint gone = before.adPoints[number];
    const std::uint32_t a = gone.generalFirst, b = gone.generalSecond;
    if (a == b || a >= before.intersections.size() || b >= before.intersections.size())
        return edit; // on no road
    // The additional points on its road, with and without the one deleted.
    std::vector<std::uint32_t> named;
    for (std::uint32_t m = 0; m < before.adPoints.size(); ++m) {
        const NetworkValues::AdPoint& p = before.adPoints[m];
        if ((p.generalFirst == a && p.generalSecond == b) || (p.generalFirst == b && p.generalSecond == a))
            named.push_back(m);
    }
    const Road road = roadBetween(before, a, b, named);
    std::erase(named, number);
    const float lengthBefore = roadLength(before, road);
    const float lengthAfter = roadLength(before, roadBetween(before, a, b, named));
    if (!std::isfinite(lengthAfter) || std::bit_cast<std::uint32_t>(lengthAfter) == std::bit_cast<std::uint32_t>(lengthBefore))
        return edit;
    using PI = layout::PointInteraction;
    const RoadLaneRecords lanes = laneRecordsOf(before, road);
    for (const std::optional<std::size_t> record : {lanes.forward, lanes.back}) {
        if (!record)
            continue;
        // Before the additional points: where it was, after the deletion as before it.
        const std::uint64_t at = reader.records()[*record].offset + PI::Distance;
        Splice s;
        s.offset = at;
        s.removed.assign(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + 4));
        if (!distanceMatchesRoad(std::bit_cast<float>(le::loadAt(file, std::size_t(at), 4)), lengthBefore))
            continue;
        s.inserted.resize(4);
        le::storeAt(s.inserted, 0, 4, std::bit_cast<std::uint32_t>(lengthAfter));
        edit.splices.push_back(std::move(s));
        ++edit.report.distancesFollowed;
    }
    return edit;
}

} // namespace netfile
