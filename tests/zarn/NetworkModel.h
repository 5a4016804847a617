#pragma once

// A small network as values, written through the test byte builder: tests change a field, insert
// or remove an intersection (renumbering every reference as a map maker's tool would), and write
// the bytes again, independently of the program's encoders.

#include "NetBytes.h"

#include <array>
#include <vector>

namespace zarntest {

struct ModelCross {
    float x = 0, y = 0, z = 0;
    bool trafficLight = false;
    std::array<std::uint16_t, 4> adRefs{netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint}; // stored
    std::array<std::uint16_t, 4> links{netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint};
    std::array<float, 4> distances{};
    std::array<std::array<netbytes::Line, 4>, 4> lines{};
};

struct ModelAd {
    float x = 0, y = 0, z = 0;
    std::uint16_t realFirst = 0, realSecond = netbytes::NoPoint, generalFirst = 0, generalSecond = 0; // realSecond stored
};

struct NetworkModel {
    std::vector<ModelCross> crosses;
    std::vector<ModelAd> ads;

    netbytes::Bytes bytes() const
    {
        netbytes::Bytes b = netbytes::networkHeader(static_cast<std::uint16_t>(crosses.size()));
        for (const ModelCross& c : crosses) {
            b.add(netbytes::crossHeader(c.x, c.y, c.z, c.trafficLight, 13.3f, c.adRefs));
            for (std::size_t p = 0; p < 4; ++p)
                b.add(netbytes::pointInteraction(c.links[p], c.distances[p], c.lines[p]));
        }
        b.add(netbytes::adPointsHeader(static_cast<std::uint16_t>(ads.size())));
        for (const ModelAd& a : ads)
            b.add(netbytes::adPoint(a.x, a.y, a.z, 13.3f, a.realFirst, a.realSecond, a.generalFirst, a.generalSecond));
        return b;
    }

    // Intersection `at` inserted, isolated, at x, y; every reference to `at` and after moves up.
    void insertIntersection(std::size_t at, float x, float y)
    {
        renumber([&](std::uint16_t n) { return n >= at ? std::uint16_t(n + 1) : n; });
        ModelCross c;
        c.x = x;
        c.y = y;
        crosses.insert(crosses.begin() + std::ptrdiff_t(at), c);
    }

    void renumber(const auto& move)
    {
        for (ModelCross& c : crosses)
            for (auto& l : c.links)
                if (l != netbytes::NoPoint)
                    l = move(l);
        for (ModelAd& a : ads) {
            a.realFirst = move(a.realFirst);
            a.generalFirst = move(a.generalFirst);
            a.generalSecond = move(a.generalSecond);
        }
    }
};

// A street grid as netbytes::grid() lays it out, as a model to change.
inline NetworkModel gridModel(int crosses, int adPoints)
{
    NetworkModel m;
    for (int n = 0; n < crosses; ++n) {
        const netbytes::GridPlace at = netbytes::gridPlace(crosses, n);
        ModelCross c;
        c.x = at.x;
        c.y = at.y;
        c.z = at.z;
        c.trafficLight = n % 3 == 0;
        const auto neighbours = netbytes::gridNeighbours(crosses, n);
        for (std::size_t p = 0; p < 4; ++p) {
            const bool linked = neighbours[p] >= 0;
            c.links[p] = linked ? std::uint16_t(neighbours[p]) : netbytes::NoPoint;
            c.distances[p] = linked ? (p % 2 == 0 ? 50.0f : 40.0f) : 0.0f;
            c.lines[p] = {netbytes::Line{2, 4}, netbytes::Line{2, 4}, netbytes::Line{0, 4}, netbytes::Line{1, 4}};
        }
        m.crosses.push_back(c);
    }
    for (int a = 0; a < adPoints; ++a) {
        // Half way along the east link of intersection a, 2 m to the side.
        const auto from = static_cast<std::uint16_t>(a % crosses);
        const auto neighbours = netbytes::gridNeighbours(crosses, from);
        const int to = neighbours[0] >= 0 ? neighbours[0] : neighbours[2];
        ModelAd ad;
        ad.x = (m.crosses[from].x + m.crosses[std::size_t(to)].x) / 2;
        ad.y = m.crosses[from].y + 2;
        ad.z = m.crosses[from].z;
        ad.realFirst = from;
        ad.realSecond = netbytes::NoPoint;
        ad.generalFirst = std::min<std::uint16_t>(from, std::uint16_t(to));
        ad.generalSecond = std::max<std::uint16_t>(from, std::uint16_t(to));
        m.ads.push_back(ad);
    }
    return m;
}

} // namespace zarntest
