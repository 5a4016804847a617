#pragma once

#include "ConsistencyCheck.h"
#include "ConsistencyChecks.h"
#include "ConsistencyPayload.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The consistency checks, one class each, and the list of them (AllChecks, at the end). A new
// check is a class here and a line in that list. Not for use outside the checks.
namespace netfile::consistency {

inline constexpr std::uint32_t None = NetworkValues::None;

// Two intersections at one place: the later of them is named, with the earliest one there.
struct SamePlaceCheck {
    static constexpr std::array Kinds{FindingKind::SamePlace};
    static constexpr What Subject = What::Intersection;
    static constexpr unsigned Watches = watch::OwnValues | watch::NearPlaces;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks& c, std::uint32_t n, Out& out)
    {
        const std::uint32_t twin = c.twin(n);
        if (twin == None || !out.wants(FindingKind::SamePlace))
            return;
        const auto& crosses = c.values().intersections;
        Finding f = about(FindingKind::SamePlace, n, crosses[n].record);
        put(f, SamePlacePayload{twin, toFloat((at(crosses[n]) - at(crosses[twin])).length())});
        out.add(f);
    }
};

// An intersection no other links and that links none, in a network of more than one.
struct IsolatedCheck {
    static constexpr std::array Kinds{FindingKind::Isolated};
    static constexpr What Subject = What::Intersection;
    static constexpr unsigned Watches = watch::Links | watch::NetworkSize;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks& c, std::uint32_t n, Out& out)
    {
        if (out.wants(FindingKind::Isolated) && c.values().intersections.size() > 1 && c.degree(n) == 0)
            out.add(about(FindingKind::Isolated, n, c.values().intersections[n].record));
    }
};

// A point linking its own intersection.
struct SelfLinkCheck {
    static constexpr std::array Kinds{FindingKind::SelfLink};
    static constexpr What Subject = What::Point;
    static constexpr unsigned Watches = watch::OwnValues;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks&, const PointLink& link, Out& out)
    {
        if (link.self && out.wants(FindingKind::SelfLink))
            out.add(link.finding(FindingKind::SelfLink));
    }
};

// A point linking the intersection an earlier point of its own links.
struct DoubleLinkCheck {
    static constexpr std::array Kinds{FindingKind::DoubleLink};
    static constexpr What Subject = What::Point;
    static constexpr unsigned Watches = watch::OwnValues;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks&, const PointLink& link, Out& out)
    {
        if (link.self || link.earlier == 0 || !out.wants(FindingKind::DoubleLink))
            return;
        Finding f = link.finding(FindingKind::DoubleLink);
        f.found = link.to;
        f.expected = link.earlier;
        out.add(f);
    }
};

// A point's distance against the length of its road: short or long.
struct DistanceCheck {
    static constexpr std::array Kinds{FindingKind::ShortDistance, FindingKind::LongDistance};
    static constexpr What Subject = What::Point;
    static constexpr unsigned Watches = watch::OwnValues | watch::LinkedPlaces | watch::RoadPoints;
    static constexpr CheckFix Fix = CheckFix::DistanceToRoad;

    template <typename Out>
    static void run(const Checks& c, const PointLink& link, Out& out)
    {
        const double distance = link.cross->distances[link.p];
        if (link.self || !link.finite || !std::isfinite(distance)
            || !(out.wants(FindingKind::ShortDistance) || out.wants(FindingKind::LongDistance)))
            return;
        std::uint32_t points = 0;
        const float road = c.roadLengthOf(link.n, link.to, link.straight, points);
        const auto how = distanceHow(distance, road, link.straight, points);
        if (!how || !out.wants(kindOf(*how)))
            return;
        Finding d = link.finding(kindOf(*how));
        d.field = layout::PointInteraction::Distance;
        put(d, DistancePayload{link.cross->distances[link.p], road, toCentimetre(link.straight), link.to, points, *how});
        out.add(d);
    }
};

// A point linking an intersection none of whose points links back. Said by the first point
// linking it.
struct OneWayCheck {
    static constexpr std::array Kinds{FindingKind::OneWay};
    static constexpr What Subject = What::Point;
    static constexpr unsigned Watches = watch::OwnValues | watch::Links;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks&, const PointLink& link, Out& out)
    {
        if (link.self || link.earlier != 0 || link.backLinked || !out.wants(FindingKind::OneWay))
            return;
        Finding f = link.finding(FindingKind::OneWay);
        f.found = link.to;
        out.add(f);
    }
};

// Two linked intersections whose heights differ by more than SteepSlope times their distance on
// the ground. Said once per pair: from the lower number, or from the only one linking.
struct SteepCheck {
    static constexpr std::array Kinds{FindingKind::Steep};
    static constexpr What Subject = What::Point;
    static constexpr unsigned Watches = watch::OwnValues | watch::LinkedPlaces | watch::Links;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks&, const PointLink& link, Out& out)
    {
        if (link.self || link.earlier != 0 || !link.finite || !(link.n < link.to || !link.backLinked) || !out.wants(FindingKind::Steep))
            return;
        const Vec& a = link.a;
        const Vec& b = link.b;
        const double ground = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const double rise = std::fabs(b.z - a.z);
        if (rise > SteepSlope * ground && rise > SamePlaceMetres) {
            Finding s = link.finding(FindingKind::Steep);
            put(s, SteepPayload{link.to, toFloat(rise), toFloat(ground)});
            out.add(s);
        }
    }
};

// An additional point that lies off the link its general position names, or names none.
struct OffLinkCheck {
    static constexpr std::array Kinds{FindingKind::OffLink};
    static constexpr What Subject = What::AdPoint;
    static constexpr unsigned Watches = watch::OwnValues | watch::LinkedPlaces | watch::NetworkSize;
    static constexpr CheckFix Fix = CheckFix::None;

    template <typename Out>
    static void run(const Checks& c, std::uint32_t m, Out& out)
    {
        if (!out.wants(FindingKind::OffLink))
            return;
        Finding f;
        if (offLink(c, m, f))
            out.add(f);
    }
    // Whether point m lies off its link, and the finding that says how.
    static bool offLink(const Checks& c, std::uint32_t m, Finding& f);
};

// Every check, in the order their findings are listed for one subject.
using AllChecks = CheckList<SamePlaceCheck, IsolatedCheck, SelfLinkCheck, DoubleLinkCheck, DistanceCheck, OneWayCheck, SteepCheck, OffLinkCheck>;

static_assert(AllChecks::fits(), "every consistency kind has a check, and the bits fit the summaries");

} // namespace netfile::consistency
