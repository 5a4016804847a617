#include "ConsistencyCheckList.h"
#include "FileState.h"
#include "Road.h"

#include <algorithm>
#include <numeric>

// Following a file's edits: what an edit changed, and which findings it can reach.
namespace netfile {

namespace consistency {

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

float Checks::roadLengthOf(std::uint32_t n, std::uint32_t to, double straight, std::uint32_t& points) const
{
    // The points on it name both ends: those naming the end fewer points name are looked through.
    const auto forEachOn = [&](auto&& f) {
        if (!indexed_)
            return;
        const std::uint32_t fewer = naming_.count(n) <= naming_.count(to) ? n : to;
        forEachNaming(fewer, [&](std::uint32_t m) {
            const AdPoint& a = v_.adPoints[m];
            if ((a.generalFirst == n && a.generalSecond == to) || (a.generalFirst == to && a.generalSecond == n))
                f(m);
        });
    };
    const RoadLengths::Length length = roads_.of(v_, n, to, straight, forEachOn);
    points = length.points;
    return length.metres;
}

void Checks::changed(std::span<const std::uint8_t> file, const NetworkReader& reader, std::size_t first, std::size_t end, bool inPlace)
{
    const auto& records = reader.records();
    const ReaderSummary& s = reader.summary();
    if (!v_.checkable || !valuesComparable(s) || first > records.size()) {
        *this = Checks(collectValues(file, reader));
        return;
    }
    roads_.valuesChanged();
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
    if (!indexed_)
        indexNames(); // from the values as they are now: nothing changed since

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
    // An additional point moved, named another road, or added or taken away changes the length of
    // the road it was on and the one it is on: both ends' distances are compared again.
    const auto markRoad = [&](const AdPoint& a) {
        if constexpr ((AllChecks::Watched & watch::RoadPoints) != 0) {
            roads_.changed(a.generalFirst, a.generalSecond);
            mark(a.generalFirst);
            mark(a.generalSecond);
        }
    };
    // Those whose general position names other intersections now: the names' index is told.
    std::vector<std::uint32_t> renamed;
    for (const auto& [m, before] : oldAdPoints) {
        if (m >= ads) {
            markRoad(before);
            continue;
        }
        const AdPoint& now = v_.adPoints[m];
        if (before.generalFirst != now.generalFirst || before.generalSecond != now.generalSecond)
            renamed.push_back(m);
        if (!samePlace(before, now) || before.generalFirst != now.generalFirst || before.generalSecond != now.generalSecond
            || before.realFirst != now.realFirst) {
            markAd(m);
            markRoad(before);
            markRoad(now);
        }
    }
    for (std::size_t m = oldAds; m < ads; ++m) {
        renamed.push_back(static_cast<std::uint32_t>(m));
        markAd(static_cast<std::uint32_t>(m));
        markRoad(v_.adPoints[m]);
    }

    // A network of one intersection and one of more: the additional points naming none say
    // something else.
    if ((AllChecks::Watched & watch::NetworkSize) != 0 && (oldCount > 1) != (count > 1))
        for (std::size_t m = 0; m < ads; ++m)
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

    if (!moves.empty() && (AllChecks::Watched & watch::NearPlaces) != 0) {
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
    }
    if (!moves.empty()) {
        // Distances and slopes to a moved intersection, and the additional points between it and
        // another.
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
        // Only those naming others: a point checked again because an intersection it names moved
        // names the same, and listing it would cost every look at the names until indexed anew.
        naming_.changed.insert(naming_.changed.end(), renamed.begin(), renamed.end());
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

} // namespace consistency

class ConsistencyTracker::State : public consistency::Checks {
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

} // namespace netfile
