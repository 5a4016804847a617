// The map geometry the viewer and zarn map share: the scale bar's round lengths and their
// text, fitting a network into a canvas, and geometry taken back when a file's end changes.

#include "NetBytes.h"

#include "mapgeom/MapGeometry.h"
#include "mapgeom/MapHits.h"
#include "mapgeom/MapLook.h"
#include "mapgeom/MapProjection.h"
#include "mapgeom/ScaleBar.h"

#include "netfile/NetworkReader.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using Unit = mapgeom::ScaleBarText::Unit;
Q_DECLARE_METATYPE(Unit)

class TestMapGeometry : public QObject {
    Q_OBJECT

private slots:
    void scaleBar_data();
    void scaleBar();
    void fitKeepsEverythingInside_data();
    void fitKeepsEverythingInside();
    void growingFile();
    void changedRecordsAreTakenInAsAFreshBuildGivesThem_data();
    void changedRecordsAreTakenInAsAFreshBuildGivesThem();
    void hits_data();
    void hits();
    void roadsThroughTheirAdditionalPoints();
};

void TestMapGeometry::scaleBar_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("number");
    QTest::addColumn<Unit>("unit");
    QTest::newRow("metres") << 120.0 << 100.0 << "100" << Unit::Metres;
    QTest::newRow("2 below 5") << 4.99 << 2.0 << "2" << Unit::Metres;
    QTest::newRow("exactly 5") << 5.0 << 5.0 << "5" << Unit::Metres;
    QTest::newRow("millimetres") << 0.0012 << 0.001 << "0.001" << Unit::Metres;
    QTest::newRow("below a millimetre") << 0.00061 << 0.0005 << "5 × 10⁻⁴" << Unit::Metres;
    QTest::newRow("kilometres") << 2500.0 << 2000.0 << "2" << Unit::Kilometres;
    QTest::newRow("far") << 7e8 << 5e8 << "500000" << Unit::Kilometres;
    QTest::newRow("float32 range") << 1.5e38 << 1e38 << "1 × 10³⁵" << Unit::Kilometres;
}

void TestMapGeometry::scaleBar()
{
    QFETCH(double, limit);
    QFETCH(double, length);
    QFETCH(QString, number);
    QFETCH(Unit, unit);
    const double found = mapgeom::scaleBarLength(limit);
    QVERIFY2(std::abs(found - length) <= 1e-9 * length, qPrintable(QString::number(found)));
    const mapgeom::ScaleBarText text = mapgeom::scaleBarText(found);
    QCOMPARE(QString::fromStdString(text.number), number);
    QCOMPARE(text.unit, unit);
}

void TestMapGeometry::fitKeepsEverythingInside_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::newRow("square") << 0.0 << 0.0 << 100.0 << 100.0;
    QTest::newRow("wide, negative") << -5000.0 << -10.0 << 5000.0 << 10.0;
    QTest::newRow("tall") << 0.0 << -1e6 << 1.0 << 1e6;
    QTest::newRow("one spot") << 7.0 << 7.0 << 7.0 << 7.0;
    const double big = std::numeric_limits<float>::max();
    QTest::newRow("the whole float32 range") << -big << -big << big << big;
}

void TestMapGeometry::fitKeepsEverythingInside()
{
    QFETCH(double, left);
    QFETCH(double, bottom);
    QFETCH(double, right);
    QFETCH(double, top);
    namespace look = mapgeom::look;
    const double width = 800, height = 500;
    const auto p = mapgeom::MapProjection::fit({left, bottom, right, top}, width, height);
    QVERIFY(std::isfinite(p.scale) && p.scale > 0);
    for (const mapgeom::Point corner : {mapgeom::Point{left, bottom}, mapgeom::Point{right, top}}) {
        const mapgeom::Point s = p.toScreen(corner);
        QVERIFY2(s.x >= look::FitMargin - 1e-6 && s.x <= width - look::FitMargin + 1e-6, qPrintable(QString::number(s.x)));
        // Clear of the scale bar's room at the bottom.
        QVERIFY2(s.y >= look::FitMargin - 1e-6 && s.y <= height - look::FitMargin - look::ScaleBarRoom + 1e-6, qPrintable(QString::number(s.y)));
        const mapgeom::Point back = p.toWorld(s);
        QVERIFY(std::abs(back.x - corner.x) <= 1e-9 * std::max(1.0, std::abs(corner.x)));
    }
    // Y up: the top of the network is higher on screen.
    if (top > bottom)
        QVERIFY(p.toScreen({left, top}).y < p.toScreen({left, bottom}).y);
}

void TestMapGeometry::growingFile()
{
    // The file's records arrive in two pieces; the first piece ends inside intersection 1's
    // cross header, the second completes it. What the geometry took in from the unsettled end
    // is taken back and the complete file's geometry results.
    const auto empty = netbytes::pointInteraction(netbytes::NoPoint, 0, {});
    netbytes::Bytes whole = netbytes::networkHeader(2);
    whole.add(netbytes::crossHeader(0, 0, 0, false, 1)).add(netbytes::pointInteraction(1, 1, {})).add(empty).add(empty).add(empty);
    const std::size_t cut = whole.size() + 10;
    whole.add(netbytes::crossHeader(10, 20, 0, false, 1)).add(empty).add(empty).add(empty).add(empty);
    whole.add(netbytes::adPointsHeader(1)).add(netbytes::adPoint(5, 6, 0, 1, 0, 0x8000, 0, 1));

    netfile::NetworkReader reader;
    mapgeom::MapGeometry geometry;
    reader.feed(whole.span().first(cut));
    geometry.add(reader.records(), 0, whole.span());
    QCOMPARE(geometry.crosses().size(), std::size_t(1));
    QVERIFY(!geometry.placedCross(1));
    const std::size_t settled = reader.records().size() - 1;
    reader.feed(whole.span().subspan(cut));
    geometry.dropFrom(settled);
    geometry.add(reader.records(), settled, whole.span());

    QVERIFY(geometry.placedCross(1));
    QCOMPARE(geometry.placedCross(1)->y, 20.0f);
    QCOMPARE(geometry.links().size(), std::size_t(1));
    QCOMPARE(geometry.links().front().to, 1u);
    QCOMPARE(geometry.adPoints().size(), std::size_t(1));
    const auto bounds = geometry.bounds();
    QVERIFY(bounds);
    QCOMPARE(bounds->right, 10.0);
    QCOMPARE(bounds->top, 20.0);
}

namespace {

QString placesOf(const mapgeom::MapGeometry& g)
{
    QStringList out;
    for (const auto& c : g.crosses())
        out << QStringLiteral("cross %1 %2 #%3").arg(c.x).arg(c.y).arg(qulonglong(c.record));
    for (const auto& l : g.links())
        out << QStringLiteral("link %1-%2 #%3").arg(l.from).arg(l.to).arg(qulonglong(l.record));
    for (const auto& a : g.adPoints())
        out << QStringLiteral("ad %1 %2 #%3").arg(a.x).arg(a.y).arg(qulonglong(a.record));
    return out.join(QLatin1Char('\n'));
}

} // namespace

void TestMapGeometry::changedRecordsAreTakenInAsAFreshBuildGivesThem_data()
{
    // network(3, 2): intersection n's cross header is record 1 + 5n (X at byte 8 + 236n), its
    // points follow (linked point at 0); additional point m is record 17 + m (X at 720 + 24m).
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("looksDifferent");
    const QByteArray far("\x00\x00\x7a\x44", 4);
    QTest::newRow("an intersection moved") << 8 + 236 << far << true;
    QTest::newRow("an additional point moved") << 720 + 24 << far << true;
    QTest::newRow("Y made NaN") << 8 + 236 + 4 << QByteArray("\x00\x00\xc0\x7f", 4) << true;
    QTest::newRow("a speed factor") << 8 + 236 + 16 << far << false;
    QTest::newRow("the same X") << 8 + 236 << QByteArray("\x00\x00\x80\x3f", 4) << false;
    QTest::newRow("linked elsewhere") << 8 + 236 + 28 << QByteArray("\x00\x00", 2) << true;
    QTest::newRow("link taken away") << 8 + 236 + 28 << QByteArray("\xff\xff", 2) << true;
}

// A change of records' values, taken in for those records alone or for every record from the
// first one changed on, gives what building the geometry afresh gives, and says whether the map
// looks different; the change undone gives the first geometry back.
void TestMapGeometry::changedRecordsAreTakenInAsAFreshBuildGivesThem()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, looksDifferent);
    netbytes::Bytes file = netbytes::network(3, 2);
    netfile::NetworkReader reader;
    reader.feed(file.span());
    const auto& records = reader.records();
    std::size_t record = 0;
    while (record + 1 < records.size() && records[record + 1].offset <= std::uint32_t(at))
        ++record;
    mapgeom::MapGeometry inPlace, rebuilt, before;
    for (auto* g : {&inPlace, &rebuilt, &before})
        g->add(records, 0, file.span());
    std::vector<std::uint8_t> old(file.data().begin() + at, file.data().begin() + at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.data().begin() + at);
    mapgeom::MapGeometry fresh;
    fresh.add(records, 0, file.span());

    QCOMPARE(inPlace.update(records, record, record + 1, file.span()), looksDifferent);
    QCOMPARE(placesOf(inPlace), placesOf(fresh));
    QCOMPARE(rebuilt.rebuildFrom(records, record, file.span()), looksDifferent);
    QCOMPARE(placesOf(rebuilt), placesOf(fresh));

    std::copy(old.begin(), old.end(), file.data().begin() + at);
    QCOMPARE(inPlace.update(records, record, record + 1, file.span()), looksDifferent);
    QCOMPARE(placesOf(inPlace), placesOf(before));
}

// Three intersections in a row, 0 linked to 1 both ways and 1 to 2 one way, an additional point
// on 0-1 and one on the same spot as intersection 2; one metre is 10 pixels.
void TestMapGeometry::hits_data()
{
    QTest::addColumn<double>("x"); // screen pixels
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("point"); // "c N", "a N" or empty
    QTest::addColumn<QString>("link");  // "A-B" or empty

    // The canvas is 200 x 100, centred on world (10, 0): world x -> 10 x, y -> 50 - 10 y.
    QTest::newRow("on intersection 0") << 0.0 << 50.0 << "c 0" << "0-1";
    QTest::newRow("a few pixels off") << 5.0 << 54.0 << "c 0" << "0-1";
    QTest::newRow("beyond the radius") << 0.0 << 60.0 << "" << "";
    QTest::newRow("the additional point over intersection 2") << 200.0 << 50.0 << "a 1" << "1-2";
    QTest::newRow("nearer the additional point") << 52.0 << 51.0 << "a 0" << "0-1";
    QTest::newRow("on the link only") << 75.0 << 47.0 << "" << "0-1";
    QTest::newRow("the one-way link") << 150.0 << 53.0 << "" << "1-2";
    QTest::newRow("beyond the last end") << 215.0 << 50.0 << "" << "";
}

void TestMapGeometry::hits()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, point);
    QFETCH(QString, link);
    const auto empty = netbytes::pointInteraction(netbytes::NoPoint, 0, {});
    netbytes::Bytes file = netbytes::networkHeader(3);
    file.add(netbytes::crossHeader(0, 0, 0, false, 1)).add(netbytes::pointInteraction(1, 10, {})).add(empty).add(empty).add(empty);
    file.add(netbytes::crossHeader(10, 0, 0, false, 1)).add(netbytes::pointInteraction(0, 10, {})).add(netbytes::pointInteraction(2, 10, {}));
    file.add(empty).add(empty);
    file.add(netbytes::crossHeader(20, 0, 0, false, 1)).add(empty).add(empty).add(empty).add(empty);
    file.add(netbytes::adPointsHeader(2));
    file.add(netbytes::adPoint(5, 0, 0, 1, 0, netbytes::ad(1), 0, 1)).add(netbytes::adPoint(20, 0, 0, 1, 1, 2, 1, 2));
    netfile::NetworkReader reader;
    reader.feed(file.span());
    mapgeom::MapGeometry geometry;
    geometry.add(reader.records(), 0, file.span());
    mapgeom::MapProjection projection;
    projection.width = 200;
    projection.height = 100;
    projection.centre = {10, 0};
    projection.scale = 10;

    const auto p = mapgeom::pointAt(geometry, projection, {x, y}, 8);
    QString shown;
    if (p) {
        shown = QStringLiteral("%1 %2").arg(p->kind == mapgeom::PointHit::Kind::Cross ? "c" : "a").arg(p->number);
        QVERIFY(p->record < reader.records().size());
    }
    QCOMPARE(shown, point);
    const auto l = mapgeom::linkAt(geometry, projection, {x, y}, 8);
    QCOMPARE(l ? QStringLiteral("%1-%2").arg(l->first).arg(l->second) : QString(), link);
    QVERIFY(!mapgeom::crossOnScreen(geometry, projection, 3));
    QCOMPARE(mapgeom::crossOnScreen(geometry, projection, 2)->x, 200.0);
}

// A road is the line from one end through the additional points naming its pair, in order along
// it whatever their numbers; picking and the road a record lies on follow that line. A point
// naming one intersection twice or with no finite place is on no road's line.
void TestMapGeometry::roadsThroughTheirAdditionalPoints()
{
    const auto empty = netbytes::pointInteraction(netbytes::NoPoint, 0, {});
    netbytes::Bytes links = netbytes::networkHeader(2);
    links.add(netbytes::crossHeader(0, 0, 0, false, 1)).add(netbytes::pointInteraction(1, 10, {})).add(empty).add(empty).add(empty);
    links.add(netbytes::crossHeader(20, 0, 0, false, 1)).add(empty).add(empty).add(empty).add(empty);
    links.add(netbytes::adPointsHeader(4));
    netbytes::Bytes file = links;
    file.add(netbytes::adPoint(15, 10, 0, 1, 0, 0, 1, 0)); // numbered against the road's order, naming the pair backwards
    file.add(netbytes::adPoint(NAN, 10, 0, 1, 0, 0, 0, 1));
    file.add(netbytes::adPoint(5, 10, 0, 1, 0, 0, 0, 1));
    file.add(netbytes::adPoint(10, -10, 0, 1, 0, 0, 1, 1));
    netfile::NetworkReader reader;
    reader.feed(file.span());
    const auto& records = reader.records();

    // Taken in as a growing file does: the points bend a road already drawn.
    const auto adPointsFrom = std::size_t(std::find_if(records.begin(), records.end(), [](const netfile::RecordEntry& r) {
                                              return r.kind == netfile::RecordKind::AdPointRecord;
                                          }) - records.begin());
    mapgeom::MapGeometry geometry;
    QVERIFY(!geometry.add(std::span(records).first(adPointsFrom), 0, file.span()));
    QVERIFY(geometry.add(records, adPointsFrom, file.span()));

    const auto points = geometry.roadPoints(1, 0);
    QCOMPARE(std::vector(points.begin(), points.end()), (std::vector<std::uint32_t>{2, 0, 1})); // 1 has no place: last
    std::vector<mapgeom::Point> line;
    geometry.roadLine(1, 0, line);
    QCOMPARE(line.size(), std::size_t(4));
    QCOMPARE(line[1].x, 15.0);
    QCOMPARE(line[2].x, 5.0);
    QCOMPARE(line[3].x, 0.0);
    geometry.roadLine(0, 3, line);
    QVERIFY(line.empty());

    mapgeom::MapProjection projection;
    projection.width = 200;
    projection.height = 200;
    projection.centre = {10, 0};
    projection.scale = 10;
    const auto screen = [&](double x, double y) { return projection.toScreen({x, y}); };
    using Road = std::pair<std::uint32_t, std::uint32_t>;
    QCOMPARE(mapgeom::roadsAt(geometry, projection, screen(10, 10), 8), std::vector<Road>{Road(0, 1)});
    QCOMPARE(mapgeom::linkAt(geometry, projection, screen(18, 5), 8), std::optional(Road(0, 1)));
    QVERIFY(mapgeom::roadsAt(geometry, projection, screen(10, 0), 8).empty());
    QVERIFY(!mapgeom::linkAt(geometry, projection, screen(10, 0), 8));

    QCOMPARE(geometry.roadOf(adPointsFrom + 2, records[adPointsFrom + 2]), std::optional(Road(0, 1)));
    QCOMPARE(geometry.roadOf(adPointsFrom + 3, records[adPointsFrom + 3]), std::nullopt);
    QCOMPARE(geometry.roadOf(2, records[2]), std::optional(Road(0, 1))); // 0's point linking 1

    // The same points taken in with the file: the road is the same.
    mapgeom::MapGeometry whole;
    whole.add(records, 0, file.span());
    const auto again = whole.roadPoints(0, 1);
    QCOMPARE(std::vector(again.begin(), again.end()), (std::vector<std::uint32_t>{2, 0, 1}));

    // An edit moving a point to the other side of another reorders the road.
    netbytes::Bytes moved = links;
    moved.add(netbytes::adPoint(15, 10, 0, 1, 0, 0, 1, 0)).add(netbytes::adPoint(NAN, 10, 0, 1, 0, 0, 0, 1));
    moved.add(netbytes::adPoint(17, 10, 0, 1, 0, 0, 0, 1)).add(netbytes::adPoint(10, -10, 0, 1, 0, 0, 1, 1));
    QVERIFY(whole.update(records, adPointsFrom + 2, adPointsFrom + 3, moved.span()));
    const auto reordered = whole.roadPoints(0, 1);
    QCOMPARE(std::vector(reordered.begin(), reordered.end()), (std::vector<std::uint32_t>{0, 2, 1}));
}

QTEST_APPLESS_MAIN(TestMapGeometry)
#include "tst_mapgeom.moc"
