#pragma once

#include "Finding.h"

#include <bit>
#include <cstdint>

// What a consistency finding measured, typed per kind. A Finding keeps its numbers in fields
// every kind shares (a float as its bits in an integer field, as the reader keeps a float field's
// value); these structs say which number is what, and are the only code that puts them there
// (put) or reads them back (…Of): the checks make findings through them, and the words and the
// distance fix read them.
namespace netfile {

// ShortDistance, LongDistance.
struct DistancePayload {
    float distance = 0;       // the point's distance, as typed
    float road = 0;           // the road's length, rounded to the centimetre
    float straight = 0;       // the straight line between the ends, rounded to the centimetre
    std::uint32_t to = 0;     // the linked intersection
    std::uint32_t points = 0; // the additional points on the road
    DistanceHow how = DistanceHow::Shorter;
};

// SamePlace.
struct SamePlacePayload {
    std::uint32_t twin = 0; // the earliest intersection at that place
    float apart = 0;        // how far apart the two are
};

// Steep.
struct SteepPayload {
    std::uint32_t to = 0;
    float rise = 0;   // the height difference
    float ground = 0; // the distance on the ground
};

// OffLink, measured where the point lies off the segment (FarFromLine).
struct OffLinkPayload {
    std::uint32_t first = 0, second = 0; // the general position's intersections
    OffLinkHow how = OffLinkHow::FarFromLine;
    float off = 0;    // the distance off the segment
    float length = 0; // the segment's length
};

namespace payload {
inline std::int64_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }
inline float value(std::int64_t bits) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
} // namespace payload

inline void put(Finding& f, const DistancePayload& d)
{
    f.found = payload::bits(d.distance);
    f.expected = payload::bits(d.road);
    f.count = d.to;
    f.line = static_cast<std::uint8_t>(d.how);
    f.metres = {d.straight, static_cast<float>(d.points)};
}
inline DistancePayload distanceOf(const Finding& f)
{
    return {payload::value(f.found), payload::value(f.expected), f.metres[0], static_cast<std::uint32_t>(f.count),
            f.metres[1] > 0 ? static_cast<std::uint32_t>(f.metres[1]) : 0u, distanceHowOf(f.kind, f.line)};
}

inline void put(Finding& f, const SamePlacePayload& s)
{
    f.found = s.twin;
    f.expected = payload::bits(s.apart);
}
inline SamePlacePayload samePlaceOf(const Finding& f) { return {static_cast<std::uint32_t>(f.found), payload::value(f.expected)}; }

inline void put(Finding& f, const SteepPayload& s)
{
    f.found = s.to;
    f.metres = {s.rise, s.ground};
}
inline SteepPayload steepOf(const Finding& f) { return {static_cast<std::uint32_t>(f.found), f.metres[0], f.metres[1]}; }

inline void put(Finding& f, const OffLinkPayload& o)
{
    f.found = o.first;
    f.expected = o.second;
    f.line = static_cast<std::uint8_t>(o.how);
    f.metres = {o.off, o.length};
}
inline OffLinkPayload offLinkOf(const Finding& f)
{
    return {static_cast<std::uint32_t>(f.found), static_cast<std::uint32_t>(f.expected), static_cast<OffLinkHow>(f.line), f.metres[0], f.metres[1]};
}

} // namespace netfile
