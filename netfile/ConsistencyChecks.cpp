/*
 * Works out once, for each intersection and additional point, a set of bits telling which findings
 * it has, then turns those bits into a report on request. crossFindings() and adPointFindings()
 * serve both steps: given a BitsOut they only mark bits, given a Listing they make the findings in
 * full. checkAll() first prepares what the checks read (degrees, names, grid, twins) and fills the
 * bit tables last. report() changes none of these tables, so one Checks can answer for different
 * check sets.
 */
#include "ConsistencyChecks.h"
#include "ConsistencyCheckList.h"
#include "ConsistencyPayload.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace netfile {

std::optional<FindingKind> checkNamed(std::string_view name)
{
    for (const FindingKind kind : ConsistencyKinds)
        if (checkName(kind) == name)
            return kind;
    return std::nullopt;
}

// Each kind's value must be the first one's plus its index: if the first were 40, the third has to
// be 42. A gap or a swap stops the build.
static_assert([] {
    for (std::size_t i = 0; i < ConsistencyKinds.size(); ++i)
        if (static_cast<std::size_t>(ConsistencyKinds[i]) != static_cast<std::size_t>(ConsistencyKinds.front()) + i)
            return false;
    return true;
}(), "the consistency kinds stand together, in order");

namespace consistency {

Checks::Checks(NetworkValues values) : v_(std::move(values)) { checkAll(); }

ConsistencyReport Checks::report(CheckSet checks, std::size_t limit) const
{
    Listing out(checks, limit, v_.records);
    if (!v_.checkable || checks.empty())
        return out.finish();
    const std::uint32_t crossMask = AllChecks::mask(checks, false);
    for (std::uint32_t n = 0; n < crossBits_.size(); ++n)
        if (const std::uint32_t bits = crossBits_[n] & crossMask) {
            // Overflow is looked at between intersections only; inside one, the Listing counts
            // what it cannot list. Afterwards a set bit counts as one finding without running a
            // check: bits 1011 under mask 0011 add 2.
            if (out.overflowed())
                out.countMore(static_cast<std::size_t>(std::popcount(bits)));
            else
                crossFindings(n, out);
        }
    // Additional points come after all intersections, so they are the first to go unlisted when
    // the limit is reached.
    if (const std::uint32_t adMask = AllChecks::mask(checks, true))
        for (std::uint32_t m = 0; m < adBits_.size(); ++m)
            if (adBits_[m] & adMask) {
                if (out.overflowed())
                    out.countMore(static_cast<std::size_t>(std::popcount(adBits_[m] & adMask)));
                else
                    adPointFindings(m, out);
            }
    return out.finish();
}


void Checks::checkAll()
{
    // The bit tables get their full size, all zero, even where the values are not checkable and
    // nothing below runs.
    const std::size_t count = v_.intersections.size();
    assignOnLargePages(crossBits_, count, 0u);
    assignOnLargePages(adBits_, v_.adPoints.size(), std::uint8_t{0});
    if (!v_.checkable)
        return;
    // Degrees, names, grid and twins have to be ready before the first crossBitsOf(), whose checks
    // can ask for them.
    countLinks();
    // Who names whom is indexed when first edited, or now where additional points make roads
    // whose lengths the distance checks need.
    indexed_ = false;
    if (!v_.adPoints.empty())
        indexNames();
    grid_.build(v_.intersections);
    assignOnLargePages(twin_, count, None);
    // An intersection's bits need its own twin only: one pass.
    for (std::uint32_t n = 0; n < count; ++n) {
        // The short way of looking up a twin holds here because no place has moved since
        // grid_.build().
        twin_[n] = twinOf(n, true);
        crossBits_[n] = crossBitsOf(n);
    }
    for (std::uint32_t m = 0; m < v_.adPoints.size(); ++m)
        adBits_[m] = adBitsOf(m);
}


// BitsOut wants every kind, so the bits do not depend on a check set; report() masks them later.
std::uint32_t Checks::crossBitsOf(std::uint32_t n) const
{
    BitsOut out;
    crossFindings(n, out);
    return out.bits;
}

std::uint8_t Checks::adBitsOf(std::uint32_t m) const
{
    BitsOut out;
    adPointFindings(m, out);
    // Only the low eight bits survive, so the additional-point checks must have theirs there.
    return static_cast<std::uint8_t>(out.bits);
}


std::optional<DistanceHow> distanceHow(double distance, float road, double straight, std::uint32_t points)
{
    if (!std::isfinite(road))
        return std::nullopt; // not comparable: no distance could be set to it
    // The fixed allowance rules on short roads, the share on long ones. If it came to 5 for a road
    // of 100, distances from 95 to 105, both included, would pass.
    const auto slack = [](double length) { return std::max(DistanceSlackMetres, DistanceSlackShare * length); };
    // Asked before Longer, which would otherwise take these distances too.
    if (distance > LongFactor * road + LongSlackMetres)
        return DistanceHow::ExtraDigit;
    if (distance > road + slack(road))
        return DistanceHow::Longer;
    if (distance >= road - slack(road))
        return std::nullopt;
    // Short: on a road through additional points, the straight line between its ends is the
    // usual cause, and says what to do.
    if (points > 0 && std::fabs(distance - straight) <= slack(straight))
        return DistanceHow::StraightOnBentRoad;
    return DistanceHow::Shorter;
}

void Checks::BitsOut::add(const Finding& f) { bits |= AllChecks::bit(f); }

template <typename Out>
void Checks::crossFindings(std::uint32_t n, Out& out) const
{
    const auto& crosses = v_.intersections;
    const auto& cross = crosses[n];
    if (cross.record == None)
        return;
    AllChecks::forEachOf<What::Intersection>([&]<typename C>() { C::run(*this, n, out); });

    for (std::uint8_t p = 0; p < cross.linked.size(); ++p) {
        const std::uint32_t to = cross.linked[p];
        if (to == layout::NoPoint)
            continue;
        PointLink link;
        link.n = n;
        link.to = to;
        link.p = p;
        link.cross = &cross;
        // Point records directly follow their intersection's: with the intersection at record 10,
        // point index 2 is record 13.
        link.record = static_cast<std::uint32_t>(cross.record + p + 1u);
        link.self = to == n;
        if (!link.self) {
            // Has to come before links() and crosses[to], which index by this number unchecked.
            if (!present(to))
                continue; // a linked point out of range is the reader's finding
            // Searches only the points before p. With links 7, 4, 7 the third point gets 1, the
            // first point's number counted from one, and the first point gets 0.
            const auto earlier = std::find(cross.linked.begin(), cross.linked.begin() + p, to);
            link.earlier = earlier != cross.linked.begin() + p ? static_cast<std::uint8_t>(earlier - cross.linked.begin() + 1) : 0;
            link.backLinked = links(to, n);
            link.a = at(cross);
            link.b = at(crosses[to]);
            link.straight = (link.b - link.a).length();
            link.finite = link.a.finite() && link.b.finite() && std::isfinite(toFloat(link.straight));
        }
        AllChecks::forEachOf<What::Point>([&]<typename C>() { C::run(*this, link, out); });
    }
}

template <typename Out>
void Checks::adPointFindings(std::uint32_t m, Out& out) const
{
    if (v_.adPoints[m].record == None)
        return;
    AllChecks::forEachOf<What::AdPoint>([&]<typename C>() { C::run(*this, m, out); });
}

// The cases run from missing names to geometry, and the first that fits is the finding. f is
// written to even when the result is false, so it means something only on true.
bool OffLinkCheck::offLink(const Checks& c, std::uint32_t m, Finding& f)
{
    const auto& v = c.values();
    const auto& ad = v.adPoints[m];
    f = about(FindingKind::OffLink, m, ad.record);
    f.field = layout::AdPointRecord::GeneralFirst;
    f.found = ad.generalFirst;
    f.expected = ad.generalSecond;
    const auto say = [&](OffLinkHow how) {
        f.line = static_cast<std::uint8_t>(how);
        return true;
    };
    // A point whose general position names nothing (left so by a deleted intersection, or never
    // typed) lies nowhere on the map; in a network of one intersection there is no link to name.
    if (ad.generalFirst == layout::NoPoint || ad.generalSecond == layout::NoPoint) {
        if (v.intersections.size() < 2)
            return false;
        // The field starts as the first name, so it moves to the second only when the first is
        // filled in; with both empty the first is reported.
        if (ad.generalFirst != layout::NoPoint)
            f.field = layout::AdPointRecord::GeneralSecond;
        return say(OffLinkHow::GeneralNone);
    }
    if (ad.realFirst == layout::NoPoint) {
        f.field = layout::AdPointRecord::RealFirst;
        return say(OffLinkHow::RealNone);
    }
    if (!c.present(ad.generalFirst) || !c.present(ad.generalSecond)) {
        // The second name is looked at before the first so that, when both are absent from the
        // file, the first overwrites it and is the one reported.
        if (!c.present(ad.generalSecond)) {
            f.field = layout::AdPointRecord::GeneralSecond;
            f.found = ad.generalSecond;
        }
        if (!c.present(ad.generalFirst)) {
            f.field = layout::AdPointRecord::GeneralFirst;
            f.found = ad.generalFirst;
        }
        return say(OffLinkHow::NoSuchIntersection);
    }
    if (ad.generalFirst == ad.generalSecond)
        return say(OffLinkHow::SameIntersection);
    const auto& crosses = v.intersections;
    const Vec a = at(crosses[ad.generalFirst]), b = at(crosses[ad.generalSecond]), p = at(ad);
    if (!a.finite() || !b.finite() || !p.finite())
        return false;
    const Vec ab = b - a;
    const double length = ab.length();
    if (!std::isfinite(toFloat(length)))
        return false; // not comparable, as a distance to such places
    // Metres from the first end, measured along the line. For ends at (0,0,0) and (100,0,0) and a
    // point at (30,4,0) this is 30, the foot is (30,0,0) and the point lies 4 off. Two
    // intersections at one place have no direction, so 0 stands in and avoids a division by zero.
    const double along = length > 0 ? (p - a).dot(ab) / length : 0;
    if (along < -SamePlaceMetres)
        return say(OffLinkHow::BeyondFirst);
    if (along > length + SamePlaceMetres)
        return say(OffLinkHow::BeyondSecond);
    // A point slightly past an end, within SamePlaceMetres, still gets here; clamping measures it
    // from that end rather than from the line's extension.
    const double t = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
    const Vec foot{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
    const double off = (p - foot).length();
    // The share lets long links tolerate more, while SamePlaceMetres keeps the limit from
    // shrinking to nothing on very short ones.
    if (off > std::max(OffLinkShare * length, SamePlaceMetres)) {
        put(f, OffLinkPayload{ad.generalFirst, ad.generalSecond, OffLinkHow::FarFromLine, toFloat(off), toFloat(length)});
        return true;
    }
    return false;
}

} // namespace consistency

ConsistencyReport checkConsistency(NetworkValues values, CheckSet checks)
{
    return consistency::Checks(std::move(values)).report(checks, MaxListedFindings);
}

ConsistencyReport checkConsistency(std::span<const std::uint8_t> file, const NetworkReader& reader, CheckSet checks)
{
    return checkConsistency(collectValues(file, reader), checks);
}

} // namespace netfile
