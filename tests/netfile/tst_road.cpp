// A road: which pairs of intersections make one, the additional points on it in order, its length,
// and the real positions its points give each other.

#include "netfile/Road.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(netfile::Place)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

using netfile::NetworkValues;
using netfile::Road;

namespace {

NetworkValues::Intersection at(float x, float y, std::array<std::uint16_t, 4> linked = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})
{
    NetworkValues::Intersection i;
    i.x = x;
    i.y = y;
    i.linked = linked;
    return i;
}

NetworkValues::AdPoint ad(float x, float y, std::uint16_t first, std::uint16_t second)
{
    NetworkValues::AdPoint a;
    a.x = x;
    a.y = y;
    a.generalFirst = first;
    a.generalSecond = second;
    return a;
}

} // namespace

class TestRoad : public QObject {
    Q_OBJECT

private slots:
    void roadsOfANetwork()
    {
        constexpr std::uint16_t None = 0xFFFF;
        NetworkValues v;
        v.intersections = {at(0, 0, {1, 2, 0, 7}),       // to 1 and 2; a self-link and one past the file make no road
                           at(100, 0, {None, 0, None, None}),
                           at(0, 50, {None, None, None, None}), // linked one way only, from 0
                           at(100, 50, {2, None, None, None})}; // one way, from the larger number
        v.adPoints = {ad(70, 1, 0, 1),   // on 0-1, the farthest from 0
                      ad(20, -1, 1, 0),  // on 0-1, named the other way round
                      ad(0, 25, 0, 2),   // on 0-2
                      ad(45, 0, 0, 1),   // on 0-1, between the others
                      ad(5, 5, 0, 0),    // names one intersection twice: on no road
                      ad(5, 5, 0, 9)};   // names one the file does not hold: on no road
        const std::vector<Road> roads = netfile::roadsOf(v);
        QCOMPARE(roads.size(), std::size_t(3));
        QCOMPARE(std::pair(roads[0].first, roads[0].second), std::pair(0u, 1u));
        QVERIFY(roads[0].firstLinks && roads[0].secondLinks);
        QCOMPARE(roads[0].additionalPoints, (std::vector<std::uint32_t>{1, 3, 0}));
        QCOMPARE(std::pair(roads[1].first, roads[1].second), std::pair(0u, 2u));
        QVERIFY(roads[1].firstLinks && !roads[1].secondLinks);
        QCOMPARE(roads[1].additionalPoints, (std::vector<std::uint32_t>{2}));
        QCOMPARE(std::pair(roads[2].first, roads[2].second), std::pair(2u, 3u));
        QVERIFY(!roads[2].firstLinks && roads[2].secondLinks);

        const std::vector<netfile::Place> places = netfile::roadPlaces(v, roads[0]);
        QCOMPARE(places.size(), std::size_t(5));
        QCOMPARE(places[1].x, 20.0f);
        QCOMPARE(places[4].x, 100.0f);
    }

    void length_data()
    {
        QTest::addColumn<std::vector<netfile::Place>>("places");
        QTest::addColumn<float>("length");
        QTest::newRow("pieces in space") << std::vector<netfile::Place>{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}} << 17.0f;
        QTest::newRow("to the centimetre") << std::vector<netfile::Place>{{0, 0, 0}, {10.126f, 0, 0}} << 10.13f;
        QTest::newRow("under half a centimetre") << std::vector<netfile::Place>{{1, 1, 1}, {1.004f, 1, 1}} << 0.0f;
        QTest::newRow("one place") << std::vector<netfile::Place>{{5, 5, 5}} << 0.0f;
    }
    void length()
    {
        QFETCH(std::vector<netfile::Place>, places);
        QFETCH(float, length);
        QCOMPARE(netfile::roadLength(places), length);
    }

    void realPositions()
    {
        // Additional points 5, 3, 7 in that order from intersection 10 to 20.
        const Road road{10, 20, {5, 3, 7}, true, true};
        using R = std::pair<netfile::PointRef, netfile::PointRef>;
        QCOMPARE(netfile::realPositionOnRoad(road, 0), R(10, netfile::additionalPointRef(3)));
        QCOMPARE(netfile::realPositionOnRoad(road, 1), R(5, netfile::additionalPointRef(7)));
        QCOMPARE(netfile::realPositionOnRoad(road, 2), R(20, netfile::additionalPointRef(3)));
        const Road single{10, 20, {4}, true, false};
        QCOMPARE(netfile::realPositionOnRoad(single, 0), R(10, netfile::NoPoint));
    }

    // Places that are no numbers lie nowhere along the road: last, in the order given, however
    // many there are (the sort must keep a strict order with them).
    void orderWithPlacesThatAreNoNumbers()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::vector<std::pair<std::uint32_t, netfile::Place>> points;
        for (std::uint32_t m = 0; m < 200; ++m)
            points.push_back({m, m % 3 == 0 ? netfile::Place{nan, 0, 0} : netfile::Place{float(200 - m), 0, 0}});
        const std::vector<std::uint32_t> order = netfile::orderAlong({0, 0, 0}, {300, 0, 0}, points);
        QCOMPARE(order.size(), points.size());
        std::vector<std::uint32_t> expected;
        for (std::uint32_t m = 200; m-- > 0;)
            if (m % 3 != 0)
                expected.push_back(m);
        for (std::uint32_t m = 0; m < 200; m += 3)
            expected.push_back(m);
        QCOMPARE(order, expected);
        // Ends that are no numbers: the order given.
        const std::vector<std::uint32_t> given = netfile::orderAlong({nan, 0, 0}, {300, 0, 0}, points);
        for (std::uint32_t m = 0; m < 200; ++m)
            QCOMPARE(given[m], m);
    }

    // An order started from a guess is orderAlong()'s whatever the guess: right, backwards,
    // naming points that are not there, lacking some, naming one twice.
    void orderFromAGuess_data()
    {
        QTest::addColumn<std::vector<std::uint32_t>>("guess");
        QTest::newRow("right") << std::vector<std::uint32_t>{4, 1, 9, 2, 7};
        QTest::newRow("backwards") << std::vector<std::uint32_t>{7, 2, 9, 1, 4};
        QTest::newRow("strangers and gaps") << std::vector<std::uint32_t>{5, 9, 100, 4};
        QTest::newRow("twice") << std::vector<std::uint32_t>{4, 4, 1, 9, 9, 2, 7, 7};
        QTest::newRow("none") << std::vector<std::uint32_t>{};
    }
    void orderFromAGuess()
    {
        QFETCH(std::vector<std::uint32_t>, guess);
        // In number order; 1 and 9 at one spot, 7 nowhere.
        const std::vector<std::pair<std::uint32_t, netfile::Place>> points = {
            {1, {20, 3, 0}}, {2, {60, 0, 0}}, {4, {10, 0, 0}}, {7, {NAN, 0, 0}}, {9, {20, -3, 0}}};
        const netfile::Place first{0, 0, 0}, second{100, 0, 0};
        const std::vector<std::uint32_t> order = netfile::orderAlongFrom(first, second, points, guess);
        QCOMPARE(order, netfile::orderAlong(first, second, points));
        QCOMPARE(order, (std::vector<std::uint32_t>{4, 1, 9, 2, 7}));
    }

    // The order kept through changes is the order worked out afresh after each: ends moved (the
    // order turning round), points moved along, taken to another road, appended, dropped.
    void orderKeptThroughChanges()
    {
        NetworkValues v;
        v.intersections = {at(0, 0), at(100, 0), at(0, 100), at(100, 100)};
        for (std::uint32_t m = 0; m < 40; ++m) // roads 0-1 and 2-3, two points at each spot
            v.adPoints.push_back(m % 4 < 2 ? ad(float(m / 2) * 5, 0, 0, 1) : ad(float(m / 2) * 5, 100, 3, 2));
        v.adPoints[5].x = NAN;
        netfile::RoadOrder order;
        for (std::uint32_t m = 0; m < v.adPoints.size(); ++m)
            order.setPoint(m, v.adPoints[m].generalFirst, v.adPoints[m].generalSecond);
        const auto check = [&](const char* after) {
            const netfile::ValuesRoadPlaces places(v);
            for (const auto& [a, b] : {std::pair{0u, 1u}, std::pair{2u, 3u}, std::pair{1u, 2u}, std::pair{0u, 3u}}) {
                std::vector<std::uint32_t> named;
                for (std::uint32_t m = 0; m < v.adPoints.size(); ++m)
                    if (std::minmax(v.adPoints[m].generalFirst, v.adPoints[m].generalSecond) == std::minmax<std::uint16_t>(a, b)
                        && v.adPoints[m].generalFirst != v.adPoints[m].generalSecond)
                        named.push_back(m);
                const std::span<const std::uint32_t> kept = order.points(places, b, a);
                if (!std::ranges::equal(kept, netfile::roadBetween(v, a, b, named).additionalPoints))
                    QFAIL(qPrintable(QStringLiteral("road %1-%2 after %3").arg(a).arg(b).arg(after)));
            }
        };
        check("the start");
        netfile::RoadOrder taken;
        taken.take(v);
        QCOMPARE(taken.road(v, 1, 0).additionalPoints, netfile::roadBetween(v, 0, 1, [&] {
            std::vector<std::uint32_t> named;
            for (std::uint32_t m = 0; m < v.adPoints.size(); m += 4)
                named.insert(named.end(), {m, m + 1});
            return named;
        }()).additionalPoints);
        v.intersections[0].x = 200; // 0-1 turned round
        order.intersectionMoved(0);
        check("an end moved past the other");
        v.intersections[0].x = 210; // the same order
        order.intersectionMoved(0);
        check("an end moved on");
        v.adPoints[8].x = 99; // along its road
        order.setPoint(8, 0, 1);
        check("a point moved along");
        v.adPoints[10].generalFirst = 1; // from 2-3 to 1-2
        v.adPoints[10].generalSecond = 2;
        order.setPoint(10, 1, 2);
        v.adPoints[11].generalSecond = 3; // names 3 twice: on no road
        order.setPoint(11, 3, 3);
        check("points taken to another road and to none");
        v.adPoints.push_back(ad(50, 100, 2, 3));
        order.setPoint(40, 2, 3);
        check("a point appended");
        v.adPoints.resize(30);
        order.dropPointsFrom(30);
        v.intersections[3].y = -50; // and 2-3 bent the other way
        order.intersectionMoved(3);
        check("points dropped and an end moved");
        v.adPoints.clear();
        order.clear();
        check("everything cleared");
    }
};

QTEST_GUILESS_MAIN(TestRoad)
#include "tst_road.moc"
