#pragma once

#include "ConsistencyParts.h"
#include "Road.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace netfile::consistency {

// The lengths of the roads the distance checks compare with. A road of one additional point (the
// usual bend) is measured at once, with nothing allocated; a road of many is ordered once and
// kept: an edit that moves one of its ends finds the order still holding (checked in one pass)
// and only measures it again, so that a road carrying every additional point of the largest file
// is not sorted again on every edit. The checks say which roads an edit changed (changed()).
class RoadLengths {
public:
    struct Length {
        float metres = 0; // rounded to the centimetre, as roadLength() measures
        std::uint32_t points = 0;
    };

    // The road between intersections n and `to` (whose places lie `straight` apart): forEachOn(f)
    // calls f(m) for every additional point whose general position names the pair, perhaps twice.
    template <typename ForEachOn>
    Length of(const NetworkValues& v, std::uint32_t n, std::uint32_t to, double straight, ForEachOn&& forEachOn)
    {
        const std::uint64_t k = key(n, to);
        Recent& recent = recent_[(k * 0x9E3779B97F4A7C15u) >> (64 - RecentBits)];
        if (recent.key == k)
            return recent.length;
        std::optional<Length> kept;
        if (isKeptEnd(n))
            kept = keptLength(v, k);
        if (!kept) {
            named_.clear();
            forEachOn([&](std::uint32_t m) { named_.push_back(m); });
            kept = measure(v, n, to, straight);
        }
        recent = {k, *kept};
        return *kept;
    }

    // Any value changed: what was just measured is measured again.
    void valuesChanged() { recent_.fill(Recent{}); }

    // An additional point joined the road between a and b, left it, or moved.
    void changed(std::uint32_t a, std::uint32_t b)
    {
        if (isKeptEnd(a) || isKeptEnd(b))
            if (const auto it = kept_.find(key(a, b)); it != kept_.end())
                it->second.stale = true;
    }

private:
    // Roads of fewer points are ordered when asked: keeping them would cost more than it saves.
    static constexpr std::size_t KeptFrom = 32;

    struct Kept {
        Road road;
        Place first, second; // the ends' places when it was ordered and measured
        float metres = 0;
        bool stale = false;
    };

    static std::uint64_t key(std::uint32_t a, std::uint32_t b) { return std::uint64_t(std::min(a, b)) << 32 | std::max(a, b); }
    bool isKeptEnd(std::uint32_t n) const { return n < keptEnds_.size() && keptEnds_[n]; }
    std::optional<Length> keptLength(const NetworkValues& v, std::uint64_t key);
    Length measure(const NetworkValues& v, std::uint32_t n, std::uint32_t to, double straight);

    // The roads measured last, until a value changes: a road is asked for from both its ends, one
    // soon after the other.
    static constexpr unsigned RecentBits = 6;
    struct Recent {
        std::uint64_t key = ~std::uint64_t{0};
        Length length;
    };
    std::array<Recent, std::size_t{1} << RecentBits> recent_{};

    std::unordered_map<std::uint64_t, Kept> kept_;
    std::vector<bool> keptEnds_;      // by intersection number: an end of a kept road
    std::vector<std::uint32_t> named_; // the points being measured, reused
};

} // namespace netfile::consistency
