#pragma once

#include "Consistency.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What every consistency check is, and the list of them that the report and the tracker go
// through. A check is a class of its own (ConsistencyCheckList.h) with:
//   - `Kinds`: the finding kinds it gives (a check's name is its kinds' names, "short-distance" ...);
//   - `Subject`: what it looks at (an intersection, each of its points, an additional point);
//   - `Watches`: which edits can change what it says, so that the tracker re-examines them;
//   - `Fix`: the safe fix it offers, if any;
//   - `run(checks, subject, out)`: its findings for one subject, given to out.add() in the order
//     they are listed; `out.wants(kind)` says whether a kind is asked for.
// Not for use outside the checks.
namespace netfile::consistency {

enum class What : std::uint8_t { Intersection, Point, AdPoint };

// The edits a check's findings follow (bits of Watches). The tracker looks at each only when a
// listed check watches it.
namespace watch {
inline constexpr unsigned OwnValues = 1;      // the subject's own record
inline constexpr unsigned LinkedPlaces = 2;   // the places of the intersections it links or names
inline constexpr unsigned Links = 4;          // who links whom anywhere (isolated, one-way)
inline constexpr unsigned NearPlaces = 8;     // intersections coming to or leaving its place
inline constexpr unsigned RoadPoints = 16;    // the additional points on its roads
inline constexpr unsigned NetworkSize = 32;   // a network of one intersection or of more
} // namespace watch

enum class CheckFix : std::uint8_t { None, DistanceToRoad };

// The checks in the order their findings are listed for each subject. Each check owns bits of its
// subject's summary (what it found there), which the tracker keeps so that a report only looks
// again at the subjects that have findings.
template <typename... Cs>
struct CheckList {
    static constexpr std::size_t PointCount = layout::PointInteraction::LineCount;

    // f.template operator()<C>() for each check C in order.
    template <typename F>
    static void forEach(F&& f)
    {
        (f.template operator()<Cs>(), ...);
    }
    template <What W, typename F>
    static void forEachOf(F&& f)
    {
        (
            [&] {
                if constexpr (Cs::Subject == W)
                    f.template operator()<Cs>();
            }(),
            ...);
    }

    // What any listed check watches.
    static constexpr unsigned Watched = (Cs::Watches | ...);

    // Where each kind's bit lies: a kind of a point check has one per point, `stride` apart.
    struct Bit {
        std::uint8_t first = 0, stride = 0;
        What what = What::Intersection;
        CheckFix fix = CheckFix::None;
        bool listed = false;
    };
    static constexpr std::array<Bit, ConsistencyKinds.size()> Bits = [] {
        std::array<Bit, ConsistencyKinds.size()> bits{};
        unsigned crossNext = 0, adNext = 0;
        const auto place = [&]<typename C>() {
            const unsigned count = static_cast<unsigned>(C::Kinds.size());
            unsigned& next = C::Subject == What::AdPoint ? adNext : crossNext;
            for (unsigned k = 0; k < count; ++k) {
                Bit& b = bits[static_cast<std::size_t>(C::Kinds[k]) - static_cast<std::size_t>(ConsistencyKinds.front())];
                b = {static_cast<std::uint8_t>(next + k), static_cast<std::uint8_t>(C::Subject == What::Point ? count : 0), C::Subject, C::Fix,
                     true};
            }
            next += C::Subject == What::Point ? count * PointCount : count;
        };
        (place.template operator()<Cs>(), ...);
        return bits;
    }();
    static constexpr const Bit& bitOf(FindingKind kind)
    {
        return Bits[static_cast<std::size_t>(kind) - static_cast<std::size_t>(ConsistencyKinds.front())];
    }
    // The fix a finding of that kind offers.
    static constexpr CheckFix fixOf(FindingKind kind) { return isConsistencyKind(kind) ? bitOf(kind).fix : CheckFix::None; }
    // The bit of a finding in its subject's summary.
    static constexpr std::uint32_t bit(const Finding& f)
    {
        const Bit& b = bitOf(f.kind);
        return 1u << (b.first + (b.what == What::Point ? (f.point - 1u) * b.stride : 0u));
    }
    // The bits of the checks in the set, of an intersection's summary (or an additional point's).
    static constexpr std::uint32_t mask(CheckSet checks, bool adPoint)
    {
        std::uint32_t mask = 0;
        for (const FindingKind kind : ConsistencyKinds) {
            const Bit& b = bitOf(kind);
            if (!checks.has(kind) || (b.what == What::AdPoint) != adPoint)
                continue;
            for (std::size_t p = 0; p < (b.what == What::Point ? PointCount : 1); ++p)
                mask |= 1u << (b.first + p * b.stride);
        }
        return mask;
    }
    static constexpr bool fits()
    {
        for (const Bit& b : Bits)
            if (!b.listed || b.first + (b.what == What::Point ? (PointCount - 1) * b.stride : 0) >= (b.what == What::AdPoint ? 8u : 32u))
                return false;
        return true;
    }
};

} // namespace netfile::consistency
