// zarn dump --geojson and zarn pack of GeoJSON, on real files.

#include "NetBytes.h"
#include "ScratchFolder.h"
#include "ZarnRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

using netbytes::Bytes;
using zarntest::readFile;
using zarntest::runZarn;
using zarntest::writeFile;

// Runs the zarn program on GeoJSON in both directions and judges it by exit status, standard error
// and the bytes it writes. The small builders put GeoJSON text together and netbytes supplies
// binary networks. The round trip goes from binary to GeoJSON and back to the same bytes, the
// drawn network starts from hand-made GeoJSON and is inspected through dump --json, and the
// refusals feed pack input it must turn down. Test functions share nothing but the scratch folder,
// which init() replaces for each data row, so file names such as net.bin can be reused.
Q_DECLARE_METATYPE(netbytes::Bytes)

namespace {

// Text that is no JSON gives a warning and an empty object, not a failed test here: the caller's
// next comparison fails, and the warning in the log tells why.
QJsonObject parse(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return doc.object();
}

// Takes the features as text already joined with commas, so a test can put malformed or half-built
// features between the brackets.
QByteArray collection(const QByteArray& features) { return R"({"type": "FeatureCollection", "features": [)" + features + "]}"; }

// Writes two coordinates and no height. QByteArray::number keeps six significant digits in its
// default form, so 10 becomes "10" and 1e39 becomes "1e+39", the spelling the "past float32" row
// expects back in the message.
QByteArray point(double x, double y, const QByteArray& properties = "{}")
{
    return R"({"type": "Feature", "properties": )" + properties + R"(, "geometry": {"type": "Point", "coordinates": [)"
        + QByteArray::number(x) + ", " + QByteArray::number(y) + "]}}";
}

// Expects the bracketed positions without the outer array, such as "[0, 0], [10, 0]"; the outer
// brackets are added here.
QByteArray line(const QByteArray& coordinates)
{
    return R"({"type": "Feature", "properties": {}, "geometry": {"type": "LineString", "coordinates": [)" + coordinates + "]}}";
}

} // namespace

class TestGeoJson : public QObject {
    Q_OBJECT

private slots:
    void init() { dir_ = std::make_unique<testsupport::ScratchFolder>(); }
    void cleanup() { dir_.reset(); }

    void roundTrip_data();
    void roundTrip();
    void drawnNetwork();
    void refusals_data();
    void refusals();

private:
    // Usable only between init() and cleanup(), since dir_ is null outside them.
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<testsupport::ScratchFolder> dir_;
};

void TestGeoJson::roundTrip_data()
{
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<int>("roads");
    // 4 × 4 intersections: 3 roads in each of 4 rows and 4 columns.
    QTest::newRow("grid") << netbytes::grid(16, 8) << 24;
    QTest::newRow("one intersection") << netbytes::grid(1, 0) << 0;
    // Bytes the designed values do not have, which the properties must carry: a point's fill as a
    // fresh slot leaves it, a state byte beyond the four states, negative zero, a count that
    // differs from the records (warnings, not errors).
    Bytes unusual = netbytes::grid(9, 4);
    // Point 2 of intersection 4: the 8-byte network header, four whole intersections of 236 bytes,
    // the 28-byte cross header and one 52-byte point before it, 1032 in all. The fill stands at
    // bytes 2 and 3 of a point; its line records start at byte 20 and take 8 bytes each, so 20 + 8
    // + 2 is the state of the second line.
    const std::size_t point2 = 8 + 4 * 236 + 28 + 52;
    unusual.data()[point2 + 2] = 0;
    unusual.data()[point2 + 3] = 0;
    unusual.data()[point2 + 20 + 8 + 2] = 7;
    unusual.data()[8 + 2 * 236 + 3] = 0x80; // X of intersection 2: -0
    QTest::newRow("unusual bytes") << unusual << 12;
}

void TestGeoJson::roundTrip()
{
    QFETCH(Bytes, file);
    QFETCH(int, roads);
    writeFile(path("net.bin"), file);
    const auto dump = runZarn({"dump", "--geojson", path("net.bin")});
    QCOMPARE(dump.status, 0);
    const QJsonObject doc = parse(dump.out);
    QCOMPARE(doc["type"].toString(), QStringLiteral("FeatureCollection"));

    // One Point per intersection and additional point, one LineString per road whose ends stand
    // where its intersections do.
    QList<QJsonArray> intersections;
    int adPoints = 0, lines = 0;
    // The features must come with the intersections ahead of the roads, because a road's ends are
    // looked up in the list gathered so far. A number must equal the size of that list, which
    // holds the intersections to 0, 1, 2 and so on without gaps.
    for (const QJsonValue& v : doc["features"].toArray()) {
        const QJsonObject f = v.toObject();
        const QJsonObject properties = f["properties"].toObject();
        const QString type = f["geometry"].toObject()["type"].toString();
        const QJsonArray coordinates = f["geometry"].toObject()["coordinates"].toArray();
        if (properties["kind"] == "intersection") {
            QCOMPARE(type, QStringLiteral("Point"));
            QCOMPARE(properties["number"].toInt(), intersections.size());
            QCOMPARE(coordinates.size(), 3);
            intersections.append(coordinates);
        } else if (properties["kind"] == "additionalPoint") {
            QCOMPARE(type, QStringLiteral("Point"));
            ++adPoints;
        } else {
            QCOMPARE(properties["kind"].toString(), QStringLiteral("road"));
            QCOMPARE(type, QStringLiteral("LineString"));
            // value() gives an empty array for an index outside the list, so a wrong "from" or
            // "to" fails the comparison instead of stopping the program. Whole positions are
            // compared, height included.
            QCOMPARE(coordinates.first().toArray(), intersections.value(properties["from"].toInt()));
            QCOMPARE(coordinates.last().toArray(), intersections.value(properties["to"].toInt()));
            // The two ends plus one vertex for each additional point: a road with three of them
            // has five positions.
            QCOMPARE(coordinates.size(), properties["additionalPoints"].toArray().size() + 2);
            ++lines;
        }
    }
    // The count comes from the file's own header, low byte first at offset 4, so the dump is
    // measured against the input and not against itself. The shift binds tighter than the bar, so
    // the high byte is moved before the two are joined.
    const int crossCount = netbytes::Bytes(file).data()[4] | netbytes::Bytes(file).data()[5] << 8;
    QCOMPARE(intersections.size(), crossCount);
    QCOMPARE(lines, roads);
    QVERIFY(adPoints > 0 || intersections.size() == 1);

    // The dump goes back unedited. Byte equality then shows that the properties carry what plain
    // GeoJSON geometry has no place for, such as fills and state codes.
    writeFile(path("net.geojson"), dump.out);
    const auto pack = runZarn({"pack", path("net.geojson"), "-o", path("back.bin")});
    QVERIFY2(pack.status == 0 || pack.err.contains("warning"), pack.err.constData());
    QCOMPARE(readFile(path("back.bin")), file.qt());
}

void TestGeoJson::drawnNetwork()
{
    // Three points as a GIS program saves them (no heights, properties of its own, a crs), a
    // bent road from 0 to 1 drawn with two inner vertices and one from 2 to 1 ending 4 mm off
    // the point.
    const QByteArray drawn = R"({"type": "FeatureCollection", "crs": {"type": "name", "properties": {"name": "EPSG:32633"}}, "features": [)"
        + point(0, 0, R"({"id": 1, "name": "A"})") + ",\n" + point(100, 0, R"({"trafficLight": true})") + ",\n" + point(100, 80) + ",\n"
        + line("[0, 0], [40, 3], [70, 2], [100, 0]") + ",\n" + line("[100, 80], [100.003, 0.002]") + "]}";
    writeFile(path("drawn.geojson"), drawn);
    // The road from 2 ends at [100.003, 0.002], about 3.6 mm from the point at [100, 0], and must
    // still be joined to it. Nothing may be said on standard error about the foreign properties,
    // the crs or the missing heights.
    const auto pack = runZarn({"pack", path("drawn.geojson"), "-o", path("net.bin")});
    QVERIFY2(pack.status == 0, pack.err.constData());
    QCOMPARE(pack.err, QByteArray());
    const auto check = runZarn({"check", path("net.bin")});
    QVERIFY2(check.status == 0 && check.out.contains("0 errors, 0 warnings"), check.out.constData());

    const QJsonObject net = parse(runZarn({"dump", "--json", path("net.bin")}).out);
    const QJsonArray crosses = net["crosses"].toArray();
    QCOMPARE(crosses.size(), 3);
    QCOMPARE(crosses[1].toObject()["trafficLight"].toBool(), true);
    // The drawn point has no speedFactor, so this is the value pack fills in by itself.
    QCOMPARE(crosses[0].toObject()["speedFactor"].toDouble(), 13.3);
    // The distance along the bent line, to the centimetre, both ways.
    const double along = std::round((std::hypot(40, 3) + std::hypot(30, 1) + std::hypot(30, 2)) * 100) / 100;
    // The three legs measure about 40.11, 30.02 and 30.07, together 100.196, so the expected
    // distance is 100.2 where the straight line would give 100. Both sides are narrowed to float
    // before comparing because the file holds float32.
    const QJsonObject from0 = crosses[0].toObject()["points"].toArray()[0].toObject();
    QCOMPARE(from0["linkedPoint"].toInt(), 1);
    QCOMPARE(float(from0["distance"].toDouble()), float(along));
    // Intersection 1 is the end of both roads. Its points are taken in the order of the lines: the
    // bent road first, then the one from 2, and the points left over are empty, which is 65535.
    const QJsonArray points1 = crosses[1].toObject()["points"].toArray();
    QCOMPARE(points1[0].toObject()["linkedPoint"].toInt(), 0);
    QCOMPARE(float(points1[0].toObject()["distance"].toDouble()), float(along));
    QCOMPARE(points1[1].toObject()["linkedPoint"].toInt(), 2);
    QCOMPARE(points1[2].toObject()["linkedPoint"].toInt(), 65535);
    QCOMPARE(points1[0].toObject()["lines"].toArray()[0].toObject()["state"].toString(), QStringLiteral("Active"));
    QCOMPARE(points1[0].toObject()["lines"].toArray()[2].toObject()["state"].toString(), QStringLiteral("Not active"));
    // The inner vertices: additional points on the road 0-1, in order, the ends naming their nearest.
    const QJsonArray ads = net["additionalPoints"].toArray();
    QCOMPARE(ads.size(), 2);
    QCOMPARE(ads[0].toObject()["x"].toDouble(), 40.0);
    QCOMPARE(ads[0].toObject()["generalPosition"].toArray(), QJsonArray({0, 1}));
    QCOMPARE(ads[0].toObject()["realPosition"].toArray(), QJsonArray({0, 1}));
    QCOMPARE(ads[1].toObject()["realPosition"].toArray(), QJsonArray({1, 0}));
    // QJsonValue() is JSON null, an unused slot. Each end refers to the inner vertex next to it:
    // intersection 0 to additional point 0 at x = 40, intersection 1 to additional point 1 at x =
    // 70.
    QCOMPARE(crosses[0].toObject()["additionalPoints"].toArray(), QJsonArray({0, QJsonValue(), QJsonValue(), QJsonValue()}));
    QCOMPARE(crosses[1].toObject()["additionalPoints"].toArray(), QJsonArray({1, QJsonValue(), QJsonValue(), QJsonValue()}));
}

void TestGeoJson::refusals_data()
{
    QTest::addColumn<QByteArray>("geojson");
    QTest::addColumn<QByteArrayList>("messages");

    QTest::newRow("invalid JSON") << QByteArray("{\"type\": \"FeatureCollection\",\n \"features\": [\n  {\"type\": x}]}")
                                  << QByteArrayList{"invalid JSON at line 3, column 12: syntax error"};
    // The end misses the point by 2 cm and is refused, while drawnNetwork() has one accepted at
    // 3.6 mm. The odd 0.0199999996 is 0.02 after rounding to float32, shown with nine digits.
    QTest::newRow("line on no point") << collection(point(0, 0) + "," + point(10, 0) + "," + line("[0, 0], [10, 0.02]"))
                                      << QByteArrayList{"feature 2 (LineString): its last end, at [10, 0.0199999996], is on no point"};
    QTest::newRow("line to itself") << collection(point(0, 0) + "," + line("[0, 0], [5, 5], [0, 0]"))
                                    << QByteArrayList{"feature 1 (LineString): both ends are on the point of feature 0"};
    // The second line runs the other way and has a bend, yet joins the same pair. The message
    // names the points in that line's own direction, hence 1 before 0.
    QTest::newRow("second line") << collection(point(0, 0) + "," + point(10, 0) + "," + line("[0, 0], [10, 0]") + "," + line("[10, 0], [5, 1], [0, 0]"))
                                 << QByteArrayList{"feature 3 (LineString): a second line between the points of features 1 and 0 (the first is feature 2)"};
    QByteArray star = point(0, 0);
    // Round k adds its point as feature 2k - 1 and its line as feature 2k, so the five lines are
    // features 2, 4, 6, 8 and 10 around feature 0.
    for (int k = 1; k <= 5; ++k)
        star += "," + point(10 * k, 10) + "," + line("[0, 0], [" + QByteArray::number(10 * k) + ", 10]");
    QTest::newRow("five roads") << collection(star)
                                << QByteArrayList{"feature 0 (Point): 5 lines end on this point (features 2, 4, 6, 8, 10); an intersection has four points"};
    QTest::newRow("wrong type") << collection(point(0, 0, R"({"speedFactor": "fast"})"))
                                << QByteArrayList{"feature 0 (Point): property \"speedFactor\" is a string, expected a number"};
    QTest::newRow("past float32") << collection(point(0, 0) + "," + point(1e39, 0))
                                  << QByteArrayList{"feature 1 (Point): coordinate x 1e+39 does not fit float32"};
    // Two separate mistakes in one input: pack must go on after the first and close with the
    // number of errors.
    QTest::newRow("every error") << collection(point(0, 0, R"({"trafficLight": 1})") + "," + line("[0, 0], [7, 7]"))
                                 << QByteArrayList{"feature 0 (Point): property \"trafficLight\" is a number, expected true or false",
                                                   "feature 1 (LineString): its last end, at [7, 7], is on no point", "2 errors; nothing written"};
    // The form dump writes: a refused record property names the feature and the record.
    QTest::newRow("record property")
        << collection(R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2, 3]}, "properties": {"kind": "intersection", "number": 0,)"
                      R"( "trafficLight": 1, "speedFactor": 13.3, "additionalPoints": [null, null, null, null], "points": []}})")
        << QByteArrayList{"feature 0 (Point), intersection 0: property trafficLight: expected true or false"};
    QTest::newRow("numbers with a gap")
        << collection(R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}, "properties": {"kind": "intersection", "number": 1}})")
        << QByteArrayList{"feature 0 (Point): intersection 1 follows no intersection 0"};
}

void TestGeoJson::refusals()
{
    QFETCH(QByteArray, geojson);
    QFETCH(QByteArrayList, messages);
    writeFile(path("in.geojson"), geojson);
    // Stands for an earlier result, so the last comparison can tell a refused pack from one that
    // had already opened or emptied its output.
    writeFile(path("out.bin"), "old bytes");
    const auto r = runZarn({"pack", path("in.geojson"), "-o", path("out.bin")});
    QCOMPARE(r.status, 1);
    for (const QByteArray& m : messages)
        QVERIFY2(r.err.contains("in.geojson: " + m), r.err.constData());
    // One line for each expected message and no more, so an extra complaint fails the row even
    // when the expected ones are present.
    QCOMPARE(r.err.count('\n'), messages.size());
    QCOMPARE(readFile(path("out.bin")), QByteArray("old bytes"));
}

QTEST_GUILESS_MAIN(TestGeoJson)
#include "tst_geojson.moc"
