#pragma once

// Random network files for property tests: a valid network of a few intersections, then a few
// of the mistakes files really have (a record doubled or dropped, bytes changed, NaN floats,
// the end cut or run on), so that most files exercise the reader's paths past the header.

#include "NetBytes.h"

#include <random>

namespace randomfiles {

using netbytes::Bytes;

inline Bytes randomFile(std::mt19937& rng)
{
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Bytes b = netbytes::network(below(5), below(6));
    std::vector<std::uint8_t>& d = b.data();
    const int mistakes = below(4);
    for (int i = 0; i < mistakes && !d.empty(); ++i) {
        const auto at = static_cast<std::size_t>(below(static_cast<int>(d.size())));
        switch (below(6)) {
        case 0: // a byte changed
            d[at] = static_cast<std::uint8_t>(rng());
            break;
        case 1: { // a stretch of the size of a record doubled
            const std::size_t size = std::array<std::size_t, 4>{28, 52, 24, 4}[static_cast<std::size_t>(below(4))];
            const std::size_t n = std::min(size, d.size() - at);
            d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at),
                     d.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 2: { // a stretch dropped
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(1 + below(60)), d.size() - at);
            d.erase(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 3: // a float made NaN with a payload, signalling or quiet, or infinite
            if (at + 4 <= d.size()) {
                const std::uint32_t bits = std::array<std::uint32_t, 4>{0x7F800001, 0xFFC01234, 0x7F800000, 0x7FBFFFFF}[static_cast<std::size_t>(below(4))];
                for (std::size_t k = 0; k < 4; ++k)
                    d[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
            }
            break;
        case 4: // cut short
            d.resize(at);
            break;
        default: // runs on
            for (int k = below(60); k > 0; --k)
                d.push_back(static_cast<std::uint8_t>(rng()));
            break;
        }
    }
    return b;
}

} // namespace randomfiles
