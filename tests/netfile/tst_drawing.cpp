// The drawing edits against bytes written by hand: a 2 x 2 grid drawn step by step from an
// empty network (places, links with their distances and lines, additional points with their
// real positions and the intersections' references), each step one edit that reverts to the
// bytes before it and leaves a file with no error; the deletes on the drawn grid; the refusals.
#include "netfile/Consistency.h"
#include "netfile/DrawingEdits.h"
#include "netfile/FieldEdits.h"
#include "netfile/Road.h"
#include "netfile/NetworkEdits.h"
#include "netfile/NetworkReader.h"

#include "ErrorOf.h"

#include <NetBytes.h>

#include <QTest>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <functional>

namespace nb = netbytes;
using netfile::Edit;
using netfile::LineState;
using Bytes = std::vector<std::uint8_t>;

namespace {

netfile::NetworkReader readerOf(std::span<const std::uint8_t> bytes)
{
    netfile::NetworkReader reader;
    reader.feed(bytes);
    return reader;
}

// The grid as it stands after a number of steps, written with the hand-made builder.
struct Grid {
    struct Cross {
        float x, y, z;
        std::array<std::uint16_t, 4> ad{nb::NoPoint, nb::NoPoint, nb::NoPoint, nb::NoPoint};
        struct Point {
            std::uint16_t linked = nb::NoPoint;
            float distance = 0;
            std::array<nb::Line, 4> lines{nb::Line{0, 0}, nb::Line{0, 0}, nb::Line{0, 0}, nb::Line{0, 0}};
        };
        std::array<Point, 4> points{};
    };
    struct Ad {
        float x, y, z;
        std::uint16_t realFirst, realSecond, generalFirst, generalSecond;
    };
    std::vector<Cross> crosses;
    std::vector<Ad> ads;

    Bytes bytes() const
    {
        nb::Bytes b = nb::networkHeader(static_cast<std::uint16_t>(crosses.size()));
        for (const Cross& c : crosses) {
            b.add(nb::crossHeader(c.x, c.y, c.z, false, 13.3f, c.ad));
            for (const Cross::Point& p : c.points)
                b.add(nb::pointInteraction(p.linked, p.distance, p.lines));
        }
        b.add(nb::adPointsHeader(static_cast<std::uint16_t>(ads.size())));
        for (const Ad& a : ads)
            b.add(nb::adPoint(a.x, a.y, a.z, 13.3f, a.realFirst, a.realSecond, a.generalFirst, a.generalSecond));
        return b.data();
    }
};

// Empty when equal, else where they first differ.
QString firstDifference(const Bytes& actual, const Bytes& expected)
{
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return {};
    return QStringLiteral("sizes %1 and %2, first difference at offset %3").arg(actual.size()).arg(expected.size()).arg(a - actual.begin());
}

const std::array<nb::Line, 4> Proposed{nb::Line{2, 4}, nb::Line{2, 4}, nb::Line{0, 4}, nb::Line{0, 4}};

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    void emptyNetworkIsTwoHeaders();
    void gridDrawnStepByStep();
    void deletesOnTheDrawnGrid_data();
    void deletesOnTheDrawnGrid();
    void refusals_data();
    void refusals();
    void distancesFollowTheRoad_data();
    void distancesFollowTheRoad();
    void splitRoad_data();
    void splitRoad();

private:
    // Applies the step to `bytes`, checks that it reverts to them, reads the result.
    Bytes step(const Bytes& bytes, const std::function<Edit(std::span<const std::uint8_t>, const netfile::NetworkReader&)>& build)
    {
        const netfile::NetworkReader reader = readerOf(bytes);
        const Edit edit = build(bytes, reader);
        Bytes after = bytes;
        netfile::applyEdit(after, edit);
        Bytes back = after;
        netfile::revertEdit(back, edit);
        if (back != bytes)
            QTest::qFail("the step does not revert to the bytes before it", __FILE__, __LINE__);
        return after;
    }
    static std::size_t errorsIn(const Bytes& bytes) { return readerOf(bytes).summary().errors; }
    // The grid of gridDrawnStepByStep, drawn.
    Bytes drawnGrid(Grid* expected = nullptr);
};

void TestDrawing::emptyNetworkIsTwoHeaders()
{
    const Bytes empty = netfile::emptyNetwork();
    QCOMPARE(empty, nb::networkHeader(0).add(nb::adPointsHeader(0)).data());
    // The one thing wrong with it is that it counts no intersection: saving is refused for that.
    const netfile::NetworkReader reader = readerOf(empty);
    QCOMPARE(reader.summary().errors, std::size_t(1));
    QCOMPARE(reader.findings().front().kind, netfile::FindingKind::NoIntersections);
    QVERIFY(!reader.summary().structureBroken);
}

Bytes TestDrawing::drawnGrid(Grid* expectedOut)
{
    using netfile::placeIntersection;
    Grid g;
    Bytes bytes = netfile::emptyNetwork();
    const auto compare = [&](const char* what) {
        if (const QString d = firstDifference(bytes, g.bytes()); !d.isEmpty())
            QTest::qFail(qPrintable(QString::fromUtf8(what) + QStringLiteral(": ") + d), __FILE__, __LINE__);
        if (errorsIn(bytes) != 0)
            QTest::qFail((std::string(what) + ": errors after the step").c_str(), __FILE__, __LINE__);
    };
    const netfile::Extended speed = netfile::proposedSpeedFactor();

    // Four places: 0 and 2 on the ground, 1 and 3 six metres up.
    const std::array<std::array<float, 3>, 4> places{{{0, 0, 0}, {30, 0, 6}, {0, 40, 0}, {30, 40, 6}}};
    for (const auto& p : places) {
        bytes = step(bytes, [&](auto f, const auto& r) { return placeIntersection(f, r, p[0], p[1], p[2], speed); });
        g.crosses.push_back({p[0], p[1], p[2]});
        compare("place");
    }

    // 0 <-> 1 with the proposed lines: each first empty point, at the distance in X, Y and Z.
    bytes = step(bytes, [](auto f, const auto& r) { return netfile::linkIntersections(f, r, 0, 1, false, netfile::proposedLinkLines()); });
    const float d01 = static_cast<float>(std::sqrt(30.0 * 30.0 + 6.0 * 6.0));
    g.crosses[0].points[0] = {1, d01, Proposed};
    g.crosses[1].points[0] = {0, d01, Proposed};
    compare("link 0-1");
    // 2 <-> 0: point 1 of 2, point 2 of 0.
    bytes = step(bytes, [](auto f, const auto& r) { return netfile::linkIntersections(f, r, 2, 0, false, netfile::proposedLinkLines()); });
    g.crosses[2].points[0] = {0, 40, Proposed};
    g.crosses[0].points[1] = {2, 40, Proposed};
    compare("link 2-0");
    // 1 -> 3 one way, with lines of its own.
    const netfile::LinkLines own{{{LineState::Train, 2.5f}, {LineState::Active, 4}, {LineState::Parking, 1}, {LineState::NotActive, 0}}};
    bytes = step(bytes, [&](auto f, const auto& r) { return netfile::linkIntersections(f, r, 1, 3, true, own); });
    g.crosses[1].points[1] = {3, 40, {nb::Line{1, 2.5f}, nb::Line{2, 4}, nb::Line{3, 1}, nb::Line{0, 0}}};
    compare("link 1-3 one way");

    // An additional point on 0-1 clicked off the line: placed where clicked, at the road's height
    // there; the only one lies between the two ends, and both ends' references for their point on
    // the link name it.
    bytes = step(bytes, [&](auto f, const auto& r) { return netfile::addAdditionalPointOnLink(f, r, 1, 0, 10, 5, speed); });
    g.ads.push_back({10, 5, 2, 0, nb::NoPoint, 0, 1});
    g.crosses[0].ad[0] = nb::ad(0);
    g.crosses[1].ad[0] = nb::ad(0);
    compare("first additional point");
    // A second one nearer 1, half way along the road's piece from 0 to 1 (Z 2 to 6): 0 is next to
    // the first end, 1 next to the second.
    bytes = step(bytes, [&](auto f, const auto& r) { return netfile::addAdditionalPointOnLink(f, r, 0, 1, 20, 2.5, speed); });
    g.ads[0].realSecond = nb::ad(1);
    g.ads.push_back({20, 2.5f, 4, 1, nb::ad(0), 0, 1});
    g.crosses[1].ad[0] = nb::ad(1);
    compare("second additional point");
    // A third between them: first = the previous additional point's number as typed.
    bytes = step(bytes, [&](auto f, const auto& r) { return netfile::addAdditionalPointOnLink(f, r, 0, 1, 15, 3.75, speed); });
    g.ads[0].realSecond = nb::ad(2);
    g.ads[1].realSecond = nb::ad(2);
    g.ads.push_back({15, 3.75f, 3, 0, nb::ad(1), 0, 1});
    compare("third additional point");
    // On the one-way link 1 -> 3: only 1 has a point on it, so only 1's reference is set.
    bytes = step(bytes, [&](auto f, const auto& r) { return netfile::addAdditionalPointOnLink(f, r, 3, 1, 31, 10, speed); });
    g.ads.push_back({31, 10, 6, 1, nb::NoPoint, 1, 3});
    g.crosses[1].ad[1] = nb::ad(3);
    compare("additional point on a one-way link");
    if (expectedOut)
        *expectedOut = g;
    return bytes;
}

void TestDrawing::gridDrawnStepByStep()
{
    Grid g;
    const Bytes bytes = drawnGrid(&g);
    QCOMPARE(bytes.size(), std::size_t(8 + 4 * 236 + 4 + 4 * 24));
}

void TestDrawing::deletesOnTheDrawnGrid_data()
{
    QTest::addColumn<int>("what"); // 0: link 0-1, 1: intersection 1, 2: additional point 0, 3: 1 and its links' additional points
    QTest::newRow("link") << 0;
    QTest::newRow("intersection") << 1;
    QTest::newRow("additional point") << 2;
    QTest::newRow("intersection with its links' additional points") << 3;
}

void TestDrawing::deletesOnTheDrawnGrid()
{
    QFETCH(int, what);
    Grid g;
    const Bytes grid = drawnGrid(&g);
    Bytes bytes;
    switch (what) {
    case 0:
        // Both points emptied as a new intersection's are; the additional points stay.
        bytes = step(grid, [](auto f, const auto& r) { return netfile::deleteLink(f, r, 1, 0); });
        g.crosses[0].points[0] = {};
        g.crosses[1].points[0] = {};
        QCOMPARE(firstDifference(bytes, g.bytes()), QString());
        break;
    case 1: {
        // Its five records gone, links to it emptied, 2 and 3 renumbered to 1 and 2, general positions too.
        bytes = step(grid, [](auto f, const auto& r) { return netfile::deleteIntersection(f, r, 1); });
        g.crosses.erase(g.crosses.begin() + 1);
        g.crosses[0].points[0] = {nb::NoPoint, g.crosses[0].points[0].distance, Proposed};
        g.crosses[0].points[1].linked = 1; // 2 is now 1
        for (Grid::Ad& a : g.ads) {
            a.generalSecond = a.generalSecond == 1 ? nb::NoPoint : a.generalSecond == 3 ? 2 : a.generalSecond;
            a.generalFirst = a.generalFirst == 1 ? nb::NoPoint : a.generalFirst;
        }
        QCOMPARE(firstDifference(bytes, g.bytes()), QString());
        break;
    }
    case 2:
        // Its record gone, references to it emptied, to later ones renumbered.
        bytes = step(grid, [](auto f, const auto& r) { return netfile::deleteAdditionalPoint(f, r, 0); });
        g.ads.erase(g.ads.begin());
        g.crosses[0].ad[0] = nb::NoPoint;
        g.crosses[1].ad[0] = nb::ad(0);
        g.crosses[1].ad[1] = nb::ad(2);
        g.ads[0].realSecond = nb::ad(1);
        g.ads[1].realSecond = nb::ad(0);
        QCOMPARE(firstDifference(bytes, g.bytes()), QString());
        break;
    case 3: {
        // Every additional point of 1's links (three on 0-1, one on 1-3) goes with it, and 0's
        // reference to the first; none is left naming "none". step() checks that it reverts whole.
        const netfile::NetworkReader reader = readerOf(grid);
        QCOMPARE(netfile::additionalPointsOnLinksOf(grid, reader, 1), (std::vector<std::uint32_t>{0, 1, 2, 3}));
        QCOMPARE(netfile::additionalPointsOnLinksOf(grid, reader, 2), std::vector<std::uint32_t>{});
        bytes = step(grid, [](auto f, const auto& r) { return netfile::deleteIntersectionAndItsAdditionalPoints(f, r, 1); });
        g.crosses.erase(g.crosses.begin() + 1);
        g.crosses[0].points[0] = {nb::NoPoint, g.crosses[0].points[0].distance, Proposed};
        g.crosses[0].points[1].linked = 1;
        g.crosses[0].ad[0] = nb::NoPoint;
        g.ads.clear();
        QCOMPARE(firstDifference(bytes, g.bytes()), QString());
        // With no additional point on its links, the same as deleting it alone.
        const netfile::NetworkReader after = readerOf(bytes);
        QCOMPARE(netfile::deleteIntersectionAndItsAdditionalPoints(bytes, after, 2).splices.size(),
                 netfile::deleteIntersection(bytes, after, 2).splices.size());
        break;
    }
    }
    QCOMPARE(errorsIn(bytes), std::size_t(0));
}

void TestDrawing::refusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("verb"); // 0: link 0-1, 1: link 0-0, 2: additional point on 0-1, 3: delete link 0-1, 4: place
    QTest::addColumn<QString>("reason");
    // Every point of every intersection is linked.
    const QByteArray full = nb::network(5, 0);
    Bytes twoApart = nb::networkHeader(2).data();
    for (int n = 0; n < 2; ++n) {
        const Bytes cross = nb::crossHeader(float(n), 0, 0, false, 13.3f).data();
        twoApart.insert(twoApart.end(), cross.begin(), cross.end());
        for (int p = 0; p < 4; ++p) {
            const Bytes point = nb::pointInteraction(nb::NoPoint, 0, {nb::Line{0, 0}, nb::Line{0, 0}, nb::Line{0, 0}, nb::Line{0, 0}}).data();
            twoApart.insert(twoApart.end(), point.begin(), point.end());
        }
    }
    const Bytes adHeader = nb::adPointsHeader(0).data();
    twoApart.insert(twoApart.end(), adHeader.begin(), adHeader.end());
    const QByteArray apart(reinterpret_cast<const char*>(twoApart.data()), qsizetype(twoApart.size()));
    QByteArray cut = apart;
    cut.chop(4); // no additional-points header

    QTest::newRow("no empty point left") << QByteArray(nb::network(6, 0)) << 6 << "Intersection 0 has no empty point left.";
    QTest::newRow("linked already") << full << 0 << "Intersections 0 and 1 are already linked.";
    QTest::newRow("linked one way already") << full << 7 << "Intersection 0 already links intersection 1.";
    QTest::newRow("linked to itself") << apart << 1 << "An intersection is not linked to itself.";
    QTest::newRow("additional point off any link") << apart << 2 << "Intersections 0 and 1 are not linked.";
    QTest::newRow("no link to delete") << apart << 3 << "Intersections 0 and 1 are not linked.";
    QTest::newRow("not a whole network") << cut << 4 << "The file's records do not form a whole network: mend it with the repairs first.";
    QTest::newRow("beyond single precision") << apart << 5 << "The X is beyond single precision.";
}

void TestDrawing::refusals()
{
    QFETCH(QByteArray, file);
    QFETCH(int, verb);
    QFETCH(QString, reason);
    const Bytes bytes(file.begin(), file.end());
    const netfile::NetworkReader reader = readerOf(bytes);
    const auto build = [&]() -> Edit {
        switch (verb) {
        case 0: return netfile::linkIntersections(bytes, reader, 0, 1, false, netfile::proposedLinkLines());
        case 1: return netfile::linkIntersections(bytes, reader, 0, 0, false, netfile::proposedLinkLines());
        case 2: return netfile::addAdditionalPointOnLink(bytes, reader, 0, 1, 0.5, 0, 13.3);
        case 3: return netfile::deleteLink(bytes, reader, 0, 1);
        case 4: return netfile::placeIntersection(bytes, reader, 0, 0, 0, 13.3);
        case 6: return netfile::linkIntersections(bytes, reader, 0, 5, false, netfile::proposedLinkLines());
        case 7: return netfile::linkIntersections(bytes, reader, 0, 1, true, netfile::proposedLinkLines());
        case 5: return netfile::placeIntersection(bytes, reader, 1e39, 0, 0, 13.3);
        default: return {};
        }
    };
    QCOMPARE(errorOf(build), reason);
}

namespace {

// 0 at (0, 0, 0) and 1 at (100, 0, 10), 0 linking 1 (lines of its own) and, unless one way, 1
// linking 0; additional points 0 at (25, 5, 2.5) and 1 at (75, 5, 7.5) on the road, their
// positions as the editor sets them: a road of 101.48 m, each distance at it.
Bytes curvedRoad(bool oneWay, float distance = 101.48f)
{
    const std::array<nb::Line, 4> ab{nb::Line{1, 2.5f}, nb::Line{2, 4}, nb::Line{3, 1}, nb::Line{0, 0}};
    const std::array<nb::Line, 4> ba{nb::Line{2, 4}, nb::Line{2, 4}, nb::Line{0, 4}, nb::Line{0, 4}};
    const auto none = [] { return nb::pointInteraction(nb::NoPoint, 0, {}); };
    nb::Bytes b = nb::networkHeader(2);
    b.add(nb::crossHeader(0, 0, 0, false, 13.3f, {nb::ad(0), nb::NoPoint, nb::NoPoint, nb::NoPoint}))
        .add(nb::pointInteraction(1, distance, ab)).add(none()).add(none()).add(none());
    b.add(nb::crossHeader(100, 0, 10, false, 13.3f, {oneWay ? nb::NoPoint : nb::ad(1), nb::NoPoint, nb::NoPoint, nb::NoPoint}));
    b.add(oneWay ? none() : nb::pointInteraction(0, distance, ba)).add(none()).add(none()).add(none());
    b.add(nb::adPointsHeader(2)).add(nb::adPoint(25, 5, 2.5f, 13.3f, 0, nb::ad(1), 0, 1)).add(nb::adPoint(75, 5, 7.5f, 13.3f, 1, nb::ad(0), 0, 1));
    return b.data();
}

float distanceOf(const Bytes& bytes, std::uint32_t intersection, int point)
{
    float d = 0;
    std::memcpy(&d, bytes.data() + 8 + 236 * intersection + 28 + 52 * (point - 1) + 4, 4);
    return d;
}

netfile::NetworkValues valuesOf(const Bytes& bytes)
{
    netfile::NetworkReader reader;
    reader.feed(bytes);
    return netfile::collectValues(bytes, reader);
}

float roadLengthBetween(const Bytes& bytes, std::uint32_t a, std::uint32_t b)
{
    const netfile::NetworkValues v = valuesOf(bytes);
    for (const netfile::Road& road : netfile::roadsOf(v))
        if (road.first == std::min(a, b) && road.second == std::max(a, b))
            return netfile::roadLength(v, road);
    return -1;
}

} // namespace

// A step that reshapes a road carries the distances that matched it along; one typed otherwise
// stays, and so does one the step itself sets.
void TestDrawing::distancesFollowTheRoad_data()
{
    QTest::addColumn<int>("how"); // 0: intersection 1 moved; 1: an additional point moved; 2: one added on the road; 3: 0 moved, 1's distance typed; 4: additional point 0 deleted
    QTest::addColumn<float>("distance");
    QTest::addColumn<int>("follows"); // how many: 0's point first
    QTest::newRow("an end moved") << 0 << 101.48f << 2;
    QTest::newRow("an end moved, the distance 1 cm off") << 0 << 101.49f << 2;
    QTest::newRow("an end moved, the distance typed on purpose") << 0 << 120.0f << 0;
    QTest::newRow("an additional point moved") << 1 << 101.48f << 2;
    QTest::newRow("an additional point added where clicked") << 2 << 101.48f << 2;
    QTest::newRow("1's distance typed in the same step") << 3 << 101.48f << 1;
    QTest::newRow("an additional point deleted") << 4 << 101.48f << 2;
    QTest::newRow("an additional point deleted, the distance typed on purpose") << 4 << 120.0f << 0;
}

void TestDrawing::distancesFollowTheRoad()
{
    QFETCH(int, how);
    QFETCH(float, distance);
    QFETCH(int, follows);
    const Bytes before = curvedRoad(false, distance);
    std::size_t followed = 0;
    const Bytes after = step(before, [&](auto f, const auto& r) {
        if (how == 4) {
            const netfile::ReportedEdit deleted = netfile::deleteAdditionalPointFollowingRoad(f, r, 0);
            followed = deleted.report.distancesFollowed;
            return Edit(deleted);
        }
        Edit edit;
        switch (how) {
        case 0: edit = netfile::movePoint(f, r, 6, 80, 20); break;
        case 1: edit = netfile::movePoint(f, r, 12, 25, 15); break;
        case 2: edit = netfile::addAdditionalPointOnLink(f, r, 0, 1, 50, 12, 13.3); break;
        default: {
            // X of intersection 1 and, in the same edit, its own distance.
            edit = netfile::movePoint(f, r, 6, 80, 20);
            Bytes moved(f.begin(), f.end());
            netfile::applyEdit(moved, edit);
            const netfile::NetworkReader reader = readerOf(moved);
            const netfile::FieldValue typed{4, std::bit_cast<std::uint32_t>(distance + 5)};
            Edit retyped = netfile::setFields(moved, reader, 7, std::span(&typed, 1));
            edit.splices.insert(edit.splices.end(), retyped.splices.begin(), retyped.splices.end());
        }
        }
        const netfile::ReportedEdit followingRoads = netfile::withDistancesFollowing(f, r, std::move(edit));
        followed = followingRoads.report.distancesFollowed;
        return Edit(followingRoads);
    });
    const float road = roadLengthBetween(after, 0, 1);
    QVERIFY(std::abs(road - 101.48f) > 0.1f); // a deleted point shortens it by 32 cm
    QCOMPARE(followed, std::size_t(follows));
    QCOMPARE(distanceOf(after, 0, 1), follows > 0 ? road : distance);
    QCOMPARE(distanceOf(after, 1, 1), follows > 1 ? road : how == 3 ? distance + 5 : distance);
}

void TestDrawing::splitRoad_data()
{
    QTest::addColumn<bool>("oneWay");
    QTest::newRow("both ways") << false;
    QTest::newRow("one way, from 0") << true;
}

// An intersection placed on the road splits it: the ends link the new one with their lines, it
// links them back as they linked each other, each additional point goes to its half, its Z is the
// road's there, and every distance is its half's length.
void TestDrawing::splitRoad()
{
    QFETCH(bool, oneWay);
    const Bytes before = curvedRoad(oneWay);
    const Bytes after = step(before, [&](auto f, const auto& r) { return netfile::splitRoad(f, r, 0, 1, 50, 3, 13.3); });
    QCOMPARE(errorsIn(after), std::size_t(0));
    const netfile::NetworkValues v = valuesOf(after);
    QCOMPARE(v.intersections.size(), std::size_t(3));
    const auto& c = v.intersections[2];
    QCOMPARE(c.x, 50.0f);
    QCOMPARE(c.z, 5.0f); // half way between the additional points' 2.5 and 7.5
    const std::vector<netfile::Road> roads = netfile::roadsOf(v);
    QCOMPARE(roads.size(), std::size_t(2));
    QCOMPARE(std::pair(roads[0].first, roads[0].second), std::pair(0u, 2u));
    QCOMPARE(roads[0].additionalPoints, std::vector<std::uint32_t>{0});
    QCOMPARE(std::pair(roads[1].first, roads[1].second), std::pair(1u, 2u));
    QCOMPARE(roads[1].additionalPoints, std::vector<std::uint32_t>{1});
    const float half = netfile::roadLength(v, roads[0]);
    QCOMPARE(half, 50.82f);
    QCOMPARE(v.intersections[0].linked[0], std::uint16_t(2));
    QCOMPARE(v.intersections[0].distances[0], half);
    // The new one links 1 as 0 linked it, with 0's lines; 1 links it back only where 1 linked 0.
    const std::size_t toOne = oneWay ? 0 : 1;
    QCOMPARE(c.linked[toOne], std::uint16_t(1));
    QCOMPARE(c.distances[toOne], netfile::roadLength(v, roads[1]));
    const auto lines = [&](std::uint32_t n, int point) {
        const std::size_t at = 8 + 236 * n + 28 + 52 * std::size_t(point - 1) + 20;
        return Bytes(after.begin() + std::ptrdiff_t(at), after.begin() + std::ptrdiff_t(at + 32));
    };
    QCOMPARE(lines(2, int(toOne) + 1), lines(0, 1));
    if (oneWay) {
        QCOMPARE(v.intersections[1].linked[0], nb::NoPoint);
        QCOMPARE(c.linked[1], nb::NoPoint);
    } else {
        QCOMPARE(c.linked[0], std::uint16_t(0));
        QCOMPARE(v.intersections[1].linked[0], std::uint16_t(2));
        QCOMPARE(lines(2, 1), lines(1, 1));
    }
    // Nothing odd for the checks beyond a one-way road's one-way links.
    const netfile::NetworkReader reader = readerOf(after);
    const netfile::ConsistencyReport report = netfile::checkConsistency(after, reader);
    for (const netfile::Finding& f : report.findings)
        QVERIFY2(oneWay && f.kind == netfile::FindingKind::OneWay, netfile::describeFinding(f).c_str());
}

QTEST_APPLESS_MAIN(TestDrawing)
#include "tst_drawing.moc"
