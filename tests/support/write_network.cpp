// Writes a valid network of the given size, built by the test byte builder, for scripts that
// need a real file to show (screenshots, black-box runs, benchmarks):
//   write-network CROSSES ADPOINTS OUT          netbytes::network(), all on one diagonal
//   write-network --grid CROSSES ADPOINTS OUT   a street grid: each point linked to a neighbour
#include "NetBytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

netbytes::Bytes grid(int crosses, int adPoints)
{
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(crosses))));
    auto at = [&](int n) { return std::pair{static_cast<float>(n % side) * 50.0f, static_cast<float>(n / side) * 40.0f}; };
    netbytes::Bytes b = netbytes::networkHeader(static_cast<std::uint16_t>(crosses));
    for (int n = 0; n < crosses; ++n) {
        const auto [x, y] = at(n);
        b.add(netbytes::crossHeader(x, y, 0, n % 3 == 0, 13.3f,
                                    {n < adPoints ? netbytes::ad(n) : netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint,
                                     netbytes::NoPoint}));
        // Points 1..4: east, north, west, south neighbours where there is one.
        const int neighbours[4] = {n % side + 1 < side ? n + 1 : -1, n + side, n % side > 0 ? n - 1 : -1, n - side};
        for (int p = 0; p < 4; ++p) {
            const int to = neighbours[p];
            const bool linked = to >= 0 && to < crosses;
            b.add(netbytes::pointInteraction(linked ? static_cast<std::uint16_t>(to) : netbytes::NoPoint, linked ? 45.0f : 0.0f,
                                             {netbytes::Line{2, 4}, netbytes::Line{2, 4}, netbytes::Line{0, 4}, netbytes::Line{1, 4}}));
        }
    }
    b.add(netbytes::adPointsHeader(static_cast<std::uint16_t>(adPoints)));
    for (int m = 0; m < adPoints; ++m) {
        const int n = crosses > 0 ? m % crosses : 0;
        const auto [x, y] = at(n);
        b.add(netbytes::adPoint(x + 25, y, 0, 13.3f, static_cast<std::uint16_t>(n), netbytes::ad(m),
                                static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n + 1)));
    }
    return b;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool gridLayout = argc == 5 && std::strcmp(argv[1], "--grid") == 0;
    if (argc != 4 && !gridLayout) {
        std::fprintf(stderr, "usage: write-network [--grid] CROSSES ADPOINTS OUT\n");
        return 2;
    }
    char** args = argv + (gridLayout ? 2 : 1);
    const int crosses = std::atoi(args[0]), adPoints = std::atoi(args[1]);
    const netbytes::Bytes bytes = gridLayout ? grid(crosses, adPoints) : netbytes::network(crosses, adPoints);
    std::ofstream out(args[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data().data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 0 : 2;
}
