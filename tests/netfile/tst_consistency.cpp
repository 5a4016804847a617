// The consistency checks on mistyped numbers: each typo a map maker makes in a clean street grid
// is named by its check, clean networks of every shape give no warning, a check switched off
// says nothing, and the distance fix changes those distances and no other byte.
#include "NetBytes.h"

#include "netfile/Consistency.h"
#include "netfile/DrawingEdits.h"
#include "netfile/NetworkEdits.h"
#include "netfile/Edit.h"
#include "netfile/NetworkReader.h"

#include <QTest>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>

Q_DECLARE_METATYPE(netbytes::Bytes)

using namespace netfile;
using netbytes::Bytes;

namespace {

constexpr int Crosses = 20; // a grid of 5 columns, 4 rows
constexpr int AdPoints = 6;
constexpr std::size_t crossAt(int c) { return 8 + 236u * unsigned(c); }
constexpr std::size_t pointAt(int c, int p) { return crossAt(c) + 28 + 52u * unsigned(p - 1); }
constexpr std::size_t adAt(int crosses, int m) { return crossAt(crosses) + 4 + 24u * unsigned(m); }

void setF32(Bytes& b, std::size_t at, float v)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        b.data()[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bits >> (8 * k));
}
float f32(const Bytes& b, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits |= std::uint32_t(b.data()[at + static_cast<std::size_t>(k)]) << (8 * k);
    return std::bit_cast<float>(bits);
}
void setU16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b.data()[at] = static_cast<std::uint8_t>(v);
    b.data()[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

struct Checked {
    NetworkReader reader;
    ConsistencyReport report;
};

std::unique_ptr<Checked> checkBytes(const Bytes& b, CheckSet checks = CheckSet::all())
{
    auto c = std::make_unique<Checked>();
    c->reader.feed(b.span());
    c->report = checkConsistency(b.span(), c->reader, checks);
    return c;
}

// Two intersections, 0 at (0, 0) and 1 at (end, 0), linking each other at `distance`, and the
// road's additional points at the places given (on the ground, all at height 0).
Bytes roadFile(float end, float distance, const std::vector<std::pair<float, float>>& points)
{
    const std::array<netbytes::Line, 4> lines{netbytes::Line{2, 4}, netbytes::Line{2, 4}, netbytes::Line{0, 4}, netbytes::Line{0, 4}};
    const auto none = [&] { return netbytes::pointInteraction(netbytes::NoPoint, 0, lines); };
    Bytes b = netbytes::networkHeader(2);
    for (std::uint16_t n : {0, 1}) {
        b.add(netbytes::crossHeader(n == 0 ? 0 : end, 0, 0, false, 13.3f));
        b.add(netbytes::pointInteraction(static_cast<std::uint16_t>(1 - n), distance, lines)).add(none()).add(none()).add(none());
    }
    b.add(netbytes::adPointsHeader(static_cast<std::uint16_t>(points.size())));
    for (const auto& [x, y] : points)
        b.add(netbytes::adPoint(x, y, 0, 13.3f, 0, netbytes::NoPoint, 0, 1));
    return b;
}

QString listing(const ConsistencyReport& report)
{
    QStringList lines;
    for (const Finding& f : report.findings)
        lines << QString::number(f.offset) + ": " + QString::fromStdString(describeFinding(f));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestConsistency : public QObject {
    Q_OBJECT
private slots:
    void typos_data();
    void typos();
    void cleanNetworks_data();
    void cleanNetworks();
    void wording();
    void ignored();
    void notCheckedWhenBroken();
    void piecesGiveTheSame();
    void gatheredAsCollected_data();
    void gatheredAsCollected();
    void trackedChecksFollowEdits();
    void longRoadFollowsEdits();
    void samePlacePile();
    void samePlaceAcrossCells();
    void farPlacesNotComparable();
    void listingIsBounded();
    void fixSetsDistances();
    void distanceFixTouchesOnlyDistances();
    void distancesAgainstTheirRoad_data();
    void distancesAgainstTheirRoad();
};

void TestConsistency::typos_data()
{
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("number"); // the intersection or additional point named
    QTest::addColumn<int>("point");  // 0: none
    const Bytes clean = netbytes::grid(Crosses, AdPoints);
    // Intersection n stands at (n % 5 * 50, n / 5 * 40, n / 5 * 0.4); points 1..4 link east,
    // north, west, south; additional point m lies between m and m + 1.
    const auto row = [&](const char* name, const char* check, int number, int point, const auto& typo) {
        Bytes b = clean;
        typo(b);
        QTest::newRow(name) << b << QString::fromLatin1(check) << number << point;
    };
    row("a digit too many in a distance (50 -> 500)", "long-distance", 6, 1, [](Bytes& b) { setF32(b, pointAt(6, 1) + 4, 500); });
    row("the decimal point lost (40 -> 400)", "long-distance", 6, 2, [](Bytes& b) { setF32(b, pointAt(6, 2) + 4, 400); });
    row("a digit dropped from a distance (50 -> 5)", "short-distance", 6, 3, [](Bytes& b) { setF32(b, pointAt(6, 3) + 4, 5); });
    row("a distance typed negative", "short-distance", 6, 4, [](Bytes& b) { setF32(b, pointAt(6, 4) + 4, -40); });
    row("Y typed with the wrong sign", "short-distance", 7, 1, [](Bytes& b) { setF32(b, crossAt(7) + 4, -40); });
    row("X typed with the wrong sign", "short-distance", 12, 1, [](Bytes& b) { setF32(b, crossAt(12), -100); });
    row("X and Y swapped", "short-distance", 8, 1, [](Bytes& b) {
        setF32(b, crossAt(8), 40);
        setF32(b, crossAt(8) + 4, 150);
    });
    row("a digit too many in X (100 -> 1000)", "long-distance", 7, 3, [](Bytes& b) {
        // 6 is 950 m away from 7 now: 6's own point east is short, 7's point west long.
        setF32(b, crossAt(7), 1000);
        setF32(b, pointAt(7, 3) + 4, 5000);
    });
    row("linked point 11 typed for 1", "one-way", 0, 1, [](Bytes& b) { setU16(b, pointAt(0, 1), 11); });
    row("linked point typed as the intersection's own", "self-link", 6, 1, [](Bytes& b) { setU16(b, pointAt(6, 1), 6); });
    row("the same linked point typed twice", "double-link", 6, 3, [](Bytes& b) { setU16(b, pointAt(6, 3), 7); });
    row("a linked point with the wrong distance's neighbour", "short-distance", 6, 2, [](Bytes& b) { setU16(b, pointAt(6, 2), 16); });
    row("X and Y of the intersection before typed again", "same-place", 13, 0, [](Bytes& b) {
        setF32(b, crossAt(13), 100);
        setF32(b, crossAt(13) + 4, 80);
    });
    row("general position's first typed 2 for 0", "off-link", 0, 0, [](Bytes& b) { setU16(b, adAt(Crosses, 0) + 20, 2); });
    row("general position's second typed 0 for 2", "off-link", 1, 0, [](Bytes& b) { setU16(b, adAt(Crosses, 1) + 22, 0); });
    row("general position beyond the last intersection", "off-link", 2, 0, [](Bytes& b) { setU16(b, adAt(Crosses, 2) + 22, 23); });
    row("general position naming one intersection twice", "off-link", 3, 0, [](Bytes& b) { setU16(b, adAt(Crosses, 3) + 22, 3); });
    row("general position left naming none (its intersection deleted)", "off-link", 5, 0,
        [](Bytes& b) { setU16(b, adAt(Crosses, 5) + 20, netbytes::NoPoint); });
    row("real position's point left naming none", "off-link", 5, 0, [](Bytes& b) { setU16(b, adAt(Crosses, 5) + 16, netbytes::NoPoint); });
    row("an additional point's Y with the wrong sign", "off-link", 4, 0, [](Bytes& b) { setF32(b, adAt(Crosses, 4) + 4, -30); });
    row("an intersection never linked", "isolated", 19, 0, [](Bytes& b) {
        setU16(b, pointAt(19, 3), netbytes::NoPoint);
        setU16(b, pointAt(19, 4), netbytes::NoPoint);
        setU16(b, pointAt(18, 1), netbytes::NoPoint);
        setU16(b, pointAt(14, 2), netbytes::NoPoint);
    });
    row("Z typed with extra digits (0.4 -> 400)", "steep", 2, 2, [](Bytes& b) { setF32(b, crossAt(7) + 8, 400); });
}

void TestConsistency::typos()
{
    QFETCH(Bytes, file);
    QFETCH(QString, check);
    QFETCH(int, number);
    QFETCH(int, point);
    const auto checked = checkBytes(file);
    QVERIFY2(checked->reader.summary().errors == 0, "the typo must leave the file readable");
    const auto kind = checkNamed(check.toStdString());
    QVERIFY(kind);
    const auto& found = checked->report.findings;
    const bool named = std::any_of(found.begin(), found.end(), [&](const Finding& f) {
        return f.kind == *kind && f.number == std::uint32_t(number) && f.point == point;
    });
    QVERIFY2(named, qPrintable(listing(checked->report)));
    for (const Finding& f : found) {
        QCOMPARE(f.severity, Severity::Warning);
        QVERIFY(QString::fromStdString(describeFinding(f)).endsWith(QStringLiteral(" [%1]").arg(QLatin1String(checkName(f.kind)))));
        QCOMPARE(f.offset, std::uint64_t(checked->reader.records()[f.record].offset));
    }
    QCOMPARE(checked->report.warnings, found.size());
    // A typo's findings stay near it: at most the four links of a moved intersection both ways,
    // each with its distance and its slope.
    QVERIFY2(found.size() <= 16, qPrintable(listing(checked->report)));
}

void TestConsistency::cleanNetworks_data()
{
    QTest::addColumn<Bytes>("file");
    for (int crosses : {1, 2, 3, 4, 5, 7, 20, 42, 99, 257})
        for (int adPoints : std::set<int>{0, 1, crosses, 2 * crosses + 1})
            QTest::addRow("grid of %d with %d additional points", crosses, adPoints) << netbytes::grid(crosses, adPoints);
    QTest::newRow("the largest file") << netbytes::grid(65535, 65535);
}

void TestConsistency::cleanNetworks()
{
    QFETCH(Bytes, file);
    const auto checked = checkBytes(file);
    QVERIFY(checked->reader.summary().complete);
    QVERIFY2(checked->report.findings.empty(), qPrintable(listing(checked->report).left(2000)));
    QCOMPARE(checked->report.warnings, std::size_t(0));
}

void TestConsistency::wording()
{
    // The exact lines, as `zarn check` prints them after "warning: ".
    Bytes b = netbytes::grid(Crosses, AdPoints);
    setF32(b, pointAt(6, 1) + 4, 500);
    setU16(b, pointAt(6, 3), 6);
    setF32(b, crossAt(13) + 4, 80.004f);
    setF32(b, crossAt(13), 100);
    setU16(b, adAt(Crosses, 0) + 20, 2);
    setU16(b, adAt(Crosses, 3) + 22, 3);
    setU16(b, adAt(Crosses, 4) + 20, 20);
    setF32(b, adAt(Crosses, 5) + 4, 60);
    setU16(b, pointAt(3, 4), 4);
    setF32(b, pointAt(3, 4) + 4, 50);
    setU16(b, pointAt(19, 3), netbytes::NoPoint);
    setU16(b, pointAt(19, 4), netbytes::NoPoint);
    setU16(b, pointAt(18, 1), netbytes::NoPoint);
    setU16(b, pointAt(14, 2), netbytes::NoPoint);
    setF32(b, crossAt(0) + 8, 60);
    const auto checked = checkBytes(b);
    QCOMPARE(listing(checked->report),
             QStringLiteral(
             "36: intersection 0, point 1: the distance 50 m to intersection 1 is shorter than the straight line of 78.1 m between them [short-distance]\n"
             "36: intersection 0, point 1: intersection 1 lies 60 m higher or lower, 50 m away on the ground (a slope of 120 %, more than 100 %) [steep]\n"
             "88: intersection 0, point 2: the distance 40 m to intersection 5 is shorter than the straight line of 71.78 m between them [short-distance]\n"
             "88: intersection 0, point 2: intersection 5 lies 59.6 m higher or lower, 40 m away on the ground (a slope of 148 %, more than 100 %) [steep]\n"
             "272: intersection 1, point 1: the distance 50 m to intersection 2 is the straight line between them, not its road of 100.16 m through 2 additional points [short-distance]\n"
             "376: intersection 1, point 3: the distance 50 m to intersection 0 is shorter than the straight line of 78.1 m between them [short-distance]\n"
             "612: intersection 2, point 3: the distance 50 m to intersection 1 is the straight line between them, not its road of 100.16 m through 2 additional points [short-distance]\n"
             "900: intersection 3, point 4 links intersection 4, as point 1 does [double-link]\n"
             "1216: intersection 5, point 1: the distance 50 m to intersection 6 is the straight line between them, not its road of 64.03 m through 1 additional point [short-distance]\n"
             "1216: intersection 5, point 1 links intersection 6, but no point of intersection 6 links intersection 5 [one-way]\n"
             "1372: intersection 5, point 4: the distance 40 m to intersection 0 is shorter than the straight line of 71.78 m between them [short-distance]\n"
             "1452: intersection 6, point 1: the distance 500 m to intersection 7 is more than 3 times the straight line of 50 m between them (a digit too many?) [long-distance]\n"
             "1556: intersection 6, point 3 links its own intersection [self-link]\n"
             "1976: intersection 8, point 2: the distance 40 m to intersection 13 is shorter than the straight line of 64.03 m between them [short-distance]\n"
             "2868: intersection 12, point 1: the distance 50 m to intersection 13 is more than 3 times the straight line of 0 m between them (a digit too many?) [long-distance]\n"
             "3076: intersection 13 stands within 1 cm of intersection 12 (4 mm apart) [same-place]\n"
             "3104: intersection 13, point 1: the distance 50 m to intersection 14 is shorter than the straight line of 100 m between them [short-distance]\n"
             "3156: intersection 13, point 2: the distance 40 m to intersection 18 is shorter than the straight line of 64.03 m between them [short-distance]\n"
             "3208: intersection 13, point 3: the distance 50 m to intersection 12 is more than 3 times the straight line of 0 m between them (a digit too many?) [long-distance]\n"
             "3260: intersection 13, point 4: the distance 40 m to intersection 8 is shorter than the straight line of 64.03 m between them [short-distance]\n"
             "3444: intersection 14, point 3: the distance 50 m to intersection 13 is shorter than the straight line of 100 m between them [short-distance]\n"
             "4440: intersection 18, point 4: the distance 40 m to intersection 13 is shorter than the straight line of 64.03 m between them [short-distance]\n"
             "4492: intersection 19 links no other intersection, and none links it [isolated]\n"
             "4732: additional point 0 lies beyond intersection 1, off the line between intersections 2 and 1 of its general position [off-link]\n"
             "4804: additional point 3: its general position names intersection 3 twice [off-link]\n"
             "4828: additional point 4: its general position names intersection 20, which the file does not hold [off-link]\n"
             "4852: additional point 5 lies 20 m from the line between intersections 5 and 6 of its general position, more than a quarter of their 50 m [off-link]"));

    // Two linked intersections at one place on the ground, one above the other: no slope to give.
    Bytes above = netbytes::grid(2, 0);
    setF32(above, crossAt(1), 0);
    setF32(above, crossAt(1) + 8, 5);
    QCOMPARE(listing(checkBytes(above)->report),
             QStringLiteral(
             "36: intersection 0, point 1: the distance 50 m to intersection 1 is more than 3 times the straight line of 5 m between them (a digit too many?) [long-distance]\n"
             "36: intersection 0, point 1: intersection 1 lies 5 m higher or lower at the same place on the ground (one stands straight above the other) [steep]\n"
             "376: intersection 1, point 3: the distance 50 m to intersection 0 is more than 3 times the straight line of 5 m between them (a digit too many?) [long-distance]"));
}

void TestConsistency::ignored()
{
    Bytes b = netbytes::grid(Crosses, AdPoints);
    setU16(b, pointAt(0, 1), 11); // one-way, short-distance
    for (FindingKind kind : ConsistencyKinds) {
        CheckSet checks = CheckSet::all();
        checks.remove(kind);
        QVERIFY(!checks.has(kind));
        const auto checked = checkBytes(b, checks);
        for (const Finding& f : checked->report.findings)
            QVERIFY(f.kind != kind);
        QCOMPARE(checkNamed(checkName(kind)), std::optional(kind));
    }
    CheckSet onlyOneWay = CheckSet::none();
    onlyOneWay.add(FindingKind::OneWay);
    const auto checked = checkBytes(b, onlyOneWay);
    QVERIFY(!checked->report.findings.empty());
    for (const Finding& f : checked->report.findings)
        QCOMPARE(f.kind, FindingKind::OneWay);
    QVERIFY(checkBytes(b, CheckSet::none())->report.findings.empty());
    QVERIFY(!checkNamed("one_way"));
    QCOMPARE(checkName(FindingKind::RunsOn), std::string_view());
}

void TestConsistency::notCheckedWhenBroken()
{
    // After a structural problem the records are not where their numbers say: nothing is
    // checked rather than something wrong said. A file that ends early (a work file still being
    // written) would be warned of every link to a record not written yet: nothing either, from
    // a check of the whole file and from one following its edits alike.
    Bytes broken = netbytes::grid(Crosses, AdPoints);
    setU16(broken, pointAt(0, 1), 11);
    broken.data().erase(broken.data().begin() + std::ptrdiff_t(pointAt(3, 2)), broken.data().begin() + std::ptrdiff_t(pointAt(3, 3)));
    const auto b = checkBytes(broken);
    QVERIFY(b->reader.summary().structureBroken);
    QVERIFY(b->report.findings.empty());

    Bytes cut = netbytes::grid(Crosses, AdPoints);
    setU16(cut, pointAt(0, 1), 11);
    cut.data().resize(pointAt(5, 1) + 10);
    const auto c = checkBytes(cut);
    QVERIFY(!c->reader.summary().structureBroken);
    QVERIFY2(c->report.findings.empty(), qPrintable(listing(c->report)));

    // The same file complete names its typo; cut by an edit, it names nothing.
    Bytes whole = netbytes::grid(Crosses, AdPoints);
    setU16(whole, pointAt(0, 1), 11);
    NetworkReader reader;
    reader.feed(whole.span());
    ConsistencyTracker tracker(whole.span(), reader);
    QVERIFY(!tracker.report().findings.empty());
    const auto reread = reader.replaced(cut.span(), cut.data().size(), whole.data().size() - cut.data().size(), 0);
    tracker.changed(cut.span(), reader, reread.first, reread.end, reread.inPlace);
    QVERIFY2(tracker.report().findings.empty(), qPrintable(listing(tracker.report())));
}

void TestConsistency::piecesGiveTheSame()
{
    // zarn check reads the file a second time in pieces: any piece size gives the same values.
    Bytes b = netbytes::grid(Crosses, AdPoints);
    setF32(b, pointAt(6, 1) + 4, 500);
    setU16(b, adAt(Crosses, 1) + 22, 7);
    const auto whole = checkBytes(b);
    QVERIFY(!whole->report.findings.empty());
    for (std::size_t piece : {1u, 3u, 51u, 52u, 53u, 1000u}) {
        ValueCollector collector(whole->reader);
        for (std::size_t at = 0; at < b.size(); at += piece)
            collector.feed(b.span().subspan(at, std::min(piece, b.size() - at)));
        QCOMPARE(checkConsistency(collector.finish()).findings, whole->report.findings);
    }
    // Bytes that end before the last record (the file shrank in between): nothing checked.
    ValueCollector shorter(whole->reader);
    shorter.feed(b.span().first(b.size() - 1));
    QVERIFY(!shorter.finish().checkable);
}

namespace {

// Field by field, floats by their bits (a NaN typed in is a value like any other).
QString differences(const NetworkValues& a, const NetworkValues& b)
{
    QStringList out;
    if (a.checkable != b.checkable)
        out << QStringLiteral("checkable %1 / %2").arg(a.checkable).arg(b.checkable);
    if (a.intersections.size() != b.intersections.size() || a.adPoints.size() != b.adPoints.size())
        return QStringLiteral("%1 intersections, %2 additional points / %3, %4")
            .arg(a.intersections.size()).arg(a.adPoints.size()).arg(b.intersections.size()).arg(b.adPoints.size());
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (std::size_t n = 0; n < a.intersections.size(); ++n) {
        const auto &x = a.intersections[n], &y = b.intersections[n];
        bool same = bits(x.x) == bits(y.x) && bits(x.y) == bits(y.y) && bits(x.z) == bits(y.z) && x.record == y.record && x.linked == y.linked;
        for (std::size_t p = 0; p < x.distances.size(); ++p)
            same = same && bits(x.distances[p]) == bits(y.distances[p]);
        if (!same)
            out << QStringLiteral("intersection %1").arg(n);
    }
    for (std::size_t m = 0; m < a.adPoints.size(); ++m) {
        const auto &x = a.adPoints[m], &y = b.adPoints[m];
        if (bits(x.x) != bits(y.x) || bits(x.y) != bits(y.y) || bits(x.z) != bits(y.z) || x.record != y.record
            || x.generalFirst != y.generalFirst || x.generalSecond != y.generalSecond || x.realFirst != y.realFirst)
            out << QStringLiteral("additional point %1").arg(m);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

void TestConsistency::gatheredAsCollected_data()
{
    QTest::addColumn<Bytes>("file");
    const Bytes grid = netbytes::grid(Crosses, AdPoints);
    Bytes typos = grid;
    setF32(typos, pointAt(6, 1) + 4, 500);
    setU16(typos, adAt(Crosses, 1) + 22, 7);
    QTest::newRow("typos") << typos;
    // Records the reader has something to say about, which it places one by one.
    Bytes values = grid;
    setF32(values, crossAt(3), std::numeric_limits<float>::quiet_NaN());
    values.data()[pointAt(4, 2) + 20 + 2] = 9; // a line state no button sets
    setU16(values, pointAt(5, 3), 40000);      // a link beyond the intersections
    setF32(values, adAt(Crosses, 2) + 4, std::numeric_limits<float>::infinity());
    QTest::newRow("values the reader names") << values;
    Bytes runsOn = grid;
    runsOn.add(std::span(grid.data()).subspan(adAt(Crosses, 0), 2 * 24 + 5));
    QTest::newRow("additional points beyond the count") << runsOn;
    Bytes pressedTwice = grid;
    pressedTwice.data().insert(pressedTwice.data().begin() + std::ptrdiff_t(pointAt(7, 3)), grid.data().begin() + std::ptrdiff_t(pointAt(7, 2)),
                               grid.data().begin() + std::ptrdiff_t(pointAt(7, 3)));
    QTest::newRow("a point pressed twice") << pressedTwice;
    Bytes cut = grid;
    cut.data().resize(pointAt(9, 2) + 30);
    QTest::newRow("cut short") << cut;
}

void TestConsistency::gatheredAsCollected()
{
    // zarn check has the reader gather the values as it reads, in the pieces it reads: whatever
    // the pieces, the values are those taken from the records afterwards.
    QFETCH(Bytes, file);
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(51), std::size_t(52), std::size_t(53), std::size_t(1000), file.size()}) {
        NetworkReader reader;
        reader.gatherValues();
        for (std::size_t at = 0; at < file.size(); at += piece)
            reader.feed(file.span().subspan(at, std::min(piece, file.size() - at)));
        const NetworkValues collected = collectValues(file.span(), reader);
        const NetworkValues gathered = reader.takeValues();
        const QString different = differences(gathered, collected);
        QVERIFY2(different.isEmpty(), qPrintable(QStringLiteral("pieces of %1: %2").arg(piece).arg(different)));
        QCOMPARE(checkConsistency(gathered).findings, checkConsistency(collected).findings);
    }
    // A change read again ends the gathering: nothing is checked from values of bytes gone.
    NetworkReader reader;
    reader.gatherValues();
    reader.feed(file.span());
    reader.replaced(file.span(), 0, 0, 0);
    QVERIFY(!reader.takeValues().checkable);
}

// The editor keeps the checks through its edits, checking again only what an edit can reach.
// Whatever the edits (values typed over, links made and undone, intersections and additional
// points placed, moved onto one another and deleted), what it reports is what a fresh check of
// the same bytes reports, finding for finding.
void TestConsistency::trackedChecksFollowEdits()
{
    std::mt19937 random(20261215);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Few places, so that intersections often land on or near one another.
    const float places[] = {0, 0.003f, 0.006f, 50, 100, 100.004f, 40, -40, 150, 1e4f, 0.5f};
    for (int run = 0; run < 20; ++run) {
        Bytes start = netbytes::grid(Crosses, AdPoints);
        setF32(start, pointAt(6, 1) + 4, 500);
        std::vector<std::uint8_t> bytes(start.span().begin(), start.span().end());
        NetworkReader reader;
        reader.feed(bytes);
        ConsistencyTracker tracker(bytes, reader);
        for (int step = 0; step < 60; ++step) {
            const std::uint32_t crosses = reader.summary().intersections, ads = reader.summary().additionalPoints;
            Edit edit;
            QString what;
            try {
                switch (pick(10)) {
                case 0: case 1: case 2: { // a value typed over: a place, a link, a distance, a general position
                    const auto& records = reader.records();
                    // Half of them on a cross header (intersection n's is record 1 + 5n).
                    const std::size_t r = pick(2) ? 1 + 5 * pick(crosses) : 1 + pick(records.size() - 1);
                    const RecordEntry& e = records[r];
                    std::size_t at = e.offset;
                    std::vector<std::uint8_t> value(4);
                    const float f = places[pick(std::size(places))];
                    std::memcpy(value.data(), &f, 4);
                    if (e.kind == RecordKind::CrossHeader && pick(2)) {
                        // X, Y and Z at once, close to the start: often at or near another's place.
                        value.resize(12);
                        for (std::size_t k = 0; k < 3; ++k)
                            std::memcpy(value.data() + 4 * k, &places[pick(3)], 4);
                    } else if (e.kind == RecordKind::CrossHeader)
                        at += 4 * pick(3);
                    else if (e.kind == RecordKind::PointInteraction && pick(2)) {
                        const auto to = static_cast<std::uint16_t>(pick(2) ? pick(crosses + 1) : netbytes::NoPoint);
                        value = {std::uint8_t(to), std::uint8_t(to >> 8)};
                    } else if (e.kind == RecordKind::PointInteraction)
                        at += 4;
                    else if (e.kind == RecordKind::AdPointRecord && pick(2)) {
                        at += 20 + 2 * pick(2);
                        const auto to = static_cast<std::uint16_t>(pick(crosses + 1));
                        value = {std::uint8_t(to), std::uint8_t(to >> 8)};
                    } else if (e.kind == RecordKind::AdPointRecord)
                        at += 4 * pick(3);
                    else
                        continue;
                    edit.splices.push_back({at, {bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + value.size())}, value});
                    what = QStringLiteral("value at %1").arg(at);
                    break;
                }
                case 3:
                    edit = placeIntersection(bytes, reader, places[pick(std::size(places))], places[pick(std::size(places))], 0, 13.3L);
                    what = QStringLiteral("place");
                    break;
                case 4:
                    edit = linkIntersections(bytes, reader, std::uint32_t(pick(crosses)), std::uint32_t(pick(crosses)), pick(2), proposedLinkLines());
                    what = QStringLiteral("link");
                    break;
                case 5:
                    edit = deleteLink(bytes, reader, std::uint32_t(pick(crosses)), std::uint32_t(pick(crosses)));
                    what = QStringLiteral("unlink");
                    break;
                case 6:
                    edit = addAdditionalPointOnLink(bytes, reader, std::uint32_t(pick(crosses)), std::uint32_t(pick(crosses)), 20, 20, 13.3L);
                    what = QStringLiteral("additional point");
                    break;
                case 7:
                    if (crosses < 3)
                        continue;
                    edit = deleteIntersection(bytes, reader, std::uint32_t(pick(crosses)));
                    what = QStringLiteral("delete intersection");
                    break;
                case 8:
                    edit = splitRoad(bytes, reader, std::uint32_t(pick(crosses)), std::uint32_t(pick(crosses)), places[pick(std::size(places))],
                                     places[pick(std::size(places))], 13.3L);
                    what = QStringLiteral("split");
                    break;
                default:
                    if (ads == 0)
                        continue;
                    edit = deleteAdditionalPoint(bytes, reader, std::uint32_t(pick(ads)));
                    what = QStringLiteral("delete additional point");
                    break;
                }
            } catch (const EditError&) {
                continue;
            }
            const bool undo = !edit.empty() && pick(4) == 0; // applied, then at times undone at once
            for (int pass = 0; pass < (undo ? 2 : 1); ++pass) {
                const bool reverting = pass == 1;
                const Edit applied = reverting ? edit.inverse() : edit;
                applyEdit(bytes, applied);
                // As the editor reads an edit: a count changed at the start leaves the records up
                // to the rest of the change as they were.
                const auto [reread, first] = reader.editApplied(bytes, applied);
                tracker.changed(bytes, reader, first, reread.end, reread.inPlace);
                NetworkReader fresh;
                fresh.feed(bytes);
                const ConsistencyReport expected = checkConsistency(bytes, fresh);
                const ConsistencyReport tracked = tracker.report();
                QVERIFY2(tracked.findings == expected.findings && tracked.warnings == expected.warnings,
                         qPrintable(QStringLiteral("run %1, step %2 (%3%4):\ntracked:\n%5\nfresh:\n%6")
                                        .arg(run).arg(step).arg(what, reverting ? QStringLiteral(", undone") : QString(),
                                             listing(tracked).left(3000), listing(expected).left(3000))));
            }
        }
    }
}

// A road of many additional points, whose order and length the checks keep between edits: its
// ends and points moved (keeping their order along it and not), points leaving and joining it.
void TestConsistency::longRoadFollowsEdits()
{
    constexpr int Points = 40;
    std::vector<std::pair<float, float>> zigzag;
    for (int i = 0; i < Points; ++i)
        zigzag.emplace_back(5.0f * float(i + 1), i % 2 ? 3.0f : -3.0f);
    const Bytes start = roadFile(205, 300, zigzag);
    std::vector<std::uint8_t> bytes(start.span().begin(), start.span().end());
    NetworkReader reader;
    reader.feed(bytes);
    ConsistencyTracker tracker(bytes, reader);
    const auto set = [&](std::size_t at, auto value, const char* what) {
        std::vector<std::uint8_t> now(sizeof value);
        std::memcpy(now.data(), &value, sizeof value);
        Edit edit;
        edit.splices.push_back({at, {bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + now.size())}, now});
        applyEdit(bytes, edit);
        const auto [reread, first] = reader.editApplied(bytes, edit);
        tracker.changed(bytes, reader, first, reread.end, reread.inPlace);
        NetworkReader fresh;
        fresh.feed(bytes);
        const ConsistencyReport expected = checkConsistency(bytes, fresh);
        const ConsistencyReport tracked = tracker.report();
        QVERIFY2(tracked.findings == expected.findings, qPrintable(QStringLiteral("%1:\ntracked:\n%2\nfresh:\n%3")
                                                                       .arg(QLatin1String(what), listing(tracked), listing(expected))));
    };
    const auto said = [&] { return listing(tracker.report()); };
    QVERIFY2(said().contains(QStringLiteral("through 40 additional points")), qPrintable(said()));
    set(crossAt(1), 210.0f, "the far end moved on along the road");
    set(crossAt(0), -3.0f, "the near end moved back");
    set(crossAt(1) + 4, 1.0f, "the far end moved aside");
    set(crossAt(1), -20.0f, "the far end moved behind the near one: the order turns round");
    set(crossAt(1), 205.0f, "the far end back");
    set(adAt(2, 7), 500.0f, "a point moved beyond the far end");
    set(adAt(2, 7), 40.0f, "and back");
    set(adAt(2, 12) + 20, std::uint16_t(1), "a point leaving the road (naming 1 and 1)");
    set(crossAt(0), 0.0f, "the near end moved while it is away");
    set(adAt(2, 12) + 20, std::uint16_t(0), "the point back on the road");
    set(pointAt(0, 1) + 4, 330.5f, "the distance typed again");
    QVERIFY2(said().contains(QStringLiteral("through 40 additional points")) || said().isEmpty(), qPrintable(said()));
}

void TestConsistency::farPlacesNotComparable()
{
    // Two intersections near the float range's two ends: no float holds the straight line between
    // them, so their distances are not compared (no warning offers a fix it cannot make); the
    // distances to their neighbours, which a float holds, still are.
    Bytes b = netbytes::grid(Crosses, AdPoints);
    setF32(b, crossAt(6), -3e38f);
    setF32(b, crossAt(7), 3e38f);
    const auto checked = checkBytes(b);
    bool neighbours = false;
    for (const Finding& f : checked->report.findings) {
        if (f.kind != FindingKind::ShortDistance && f.kind != FindingKind::LongDistance)
            continue;
        QVERIFY2(!((f.number == 6 && f.count == 7) || (f.number == 7 && f.count == 6)), qPrintable(listing(checked->report)));
        QVERIFY2(distanceFix(f), qPrintable(listing(checked->report)));
        neighbours = true;
    }
    QVERIFY(neighbours);
}

void TestConsistency::samePlacePile()
{
    // Many intersections at one place (added and not yet moved): each named once, against the
    // first, quickly; and ones stacked 1 m apart in height are apart.
    Bytes b = netbytes::networkHeader(3000);
    for (int n = 0; n < 3000; ++n) {
        b.add(netbytes::crossHeader(n < 2000 ? 0.0f : 5.0f, 0, n < 2000 ? 0.0f : float(n - 2000), false, 13.3f));
        for (int p = 0; p < 4; ++p)
            b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    }
    b.add(netbytes::adPointsHeader(0));
    CheckSet samePlace = CheckSet::none();
    samePlace.add(FindingKind::SamePlace);
    const auto checked = checkBytes(b, samePlace);
    QCOMPARE(checked->report.warnings, std::size_t(1999));
    for (const Finding& f : checked->report.findings)
        QCOMPARE(f.found, std::int64_t(0));
}

void TestConsistency::samePlaceAcrossCells()
{
    // Intersections 3.1 mm apart along each axis in turn, across the faces of the cells the checks
    // sort places into, and a pile far beyond any map: each named against the lowest-numbered
    // earlier one within 1 cm, as measuring every pair finds.
    std::vector<std::array<float, 3>> places;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 150; ++k) {
            std::array<float, 3> p{float(1000 * axis), -50.0f, 7.0f};
            p[std::size_t(axis)] += 0.0031f * float(k);
            places.push_back(p);
        }
    for (int k = 0; k < 5; ++k)
        places.push_back({2e8f + float(k), -3e9f, 0.0f});
    Bytes b = netbytes::networkHeader(std::uint16_t(places.size()));
    for (const auto& p : places) {
        b.add(netbytes::crossHeader(p[0], p[1], p[2], false, 13.3f));
        for (int point = 0; point < 4; ++point)
            b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    }
    b.add(netbytes::adPointsHeader(0));
    std::set<std::pair<std::int64_t, std::int64_t>> expected, found;
    for (std::size_t n = 0; n < places.size(); ++n)
        for (std::size_t j = 0; j < n; ++j) {
            const double dx = double(places[n][0]) - places[j][0], dy = double(places[n][1]) - places[j][1],
                         dz = double(places[n][2]) - places[j][2];
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= consistency::SamePlaceMetres) {
                expected.insert({std::int64_t(n), std::int64_t(j)});
                break;
            }
        }
    CheckSet samePlace = CheckSet::none();
    samePlace.add(FindingKind::SamePlace);
    const auto checked = checkBytes(b, samePlace);
    for (const Finding& f : checked->report.findings)
        found.insert({std::int64_t(f.number), f.found});
    QVERIFY(expected.size() > 400);
    QCOMPARE(found, expected);
}

void TestConsistency::listingIsBounded()
{
    // A file where every link is wrong lists at most MaxListedFindings and counts the rest.
    const Bytes b = netbytes::network(5000, 0); // each linked to the next four, one way
    const auto checked = checkBytes(b);
    QVERIFY(checked->report.warnings > MaxListedFindings);
    QCOMPARE(checked->report.findings.size(), MaxListedFindings + 1);
    const Finding& note = checked->report.findings.back();
    QCOMPARE(note.kind, FindingKind::FindingsNotListed);
    QCOMPARE(note.count, checked->report.warnings - MaxListedFindings);
}

void TestConsistency::fixSetsDistances()
{
    Bytes b = netbytes::grid(Crosses, AdPoints);
    setF32(b, pointAt(6, 1) + 4, 500);  // long
    setF32(b, pointAt(6, 2) + 4, 4);    // short
    setF32(b, pointAt(9, 2) + 4, 40.45f); // within the slack: left
    setF32(b, crossAt(17), 111.111f);   // 17's link west is short now
    setU16(b, pointAt(0, 1), 11);       // one-way: not a distance to fix, but its distance is short
    const auto before = checkBytes(b);
    const DistanceFixes fixes = fixAllDistances(b.span(), before->reader);
    std::vector<std::uint8_t> after = b.data();
    applyEdit(after, fixes.edit);
    QCOMPARE(f32(Bytes().add(after), pointAt(6, 1) + 4), 50.0f);
    QCOMPARE(f32(Bytes().add(after), pointAt(6, 2) + 4), 40.0f); // 40.002 in space: 0.4 m rise
    QCOMPARE(f32(Bytes().add(after), pointAt(9, 2) + 4), 40.45f);
    QCOMPARE(f32(Bytes().add(after), pointAt(0, 1) + 4), 94.34f); // to 11 at (50, 80, 0.8)
    const float fixed17 = f32(Bytes().add(after), pointAt(17, 3) + 4); // west to 16 at (50, 120)
    QCOMPARE(fixed17, 61.11f);
    QCOMPARE(QString::fromStdString(describeDistanceFix(fixes.fixed.front())),
             QStringLiteral("intersection 0, point 1: the distance 50 m to intersection 11 set to the straight line of 94.34 m between them"));

    const auto again = checkBytes(Bytes().add(after));
    for (const Finding& f : again->report.findings)
        QVERIFY2(f.kind != FindingKind::ShortDistance && f.kind != FindingKind::LongDistance, describeFinding(f).c_str());
    // The other findings stay as they were.
    std::vector<Finding> others;
    for (const Finding& f : before->report.findings)
        if (f.kind != FindingKind::ShortDistance && f.kind != FindingKind::LongDistance)
            others.push_back(f);
    QCOMPARE(again->report.findings, others);
    revertEdit(after, fixes.edit);
    QCOMPARE(after, b.data());
    // Nothing to fix: no edit.
    QVERIFY(fixAllDistances(std::span(netbytes::grid(9, 3).data()), checkBytes(netbytes::grid(9, 3))->reader).edit.empty());
}

void TestConsistency::distanceFixTouchesOnlyDistances()
{
    // The invariant of the fix on any file: it changes only the distance fields of the point
    // records its findings name, leaves the records as the reader places them and every
    // finding of the reader as it was, and mends every distance it names.
    std::mt19937 rng(25);
    for (int round = 0; round < 300; ++round) {
        Bytes b = rng() % 4 == 0 ? netbytes::network(int(rng() % 9), int(rng() % 4)) : netbytes::grid(int(1 + rng() % 30), int(rng() % 8));
        for (int typos = int(rng() % 6); typos > 0; --typos) {
            const std::size_t at = rng() % b.size();
            b.data()[at] = static_cast<std::uint8_t>(rng());
        }
        const auto before = checkBytes(b);
        DistanceFixes fixes;
        try {
            fixes = fixAllDistances(b.span(), before->reader);
        } catch (const EditError& e) {
            QFAIL(e.what());
        }
        std::set<std::size_t> allowed;
        for (const Finding& f : fixes.fixed)
            for (std::size_t k = 0; k < 4; ++k)
                allowed.insert(before->reader.records()[f.record].offset + 4 + k);
        std::vector<std::uint8_t> after = b.data();
        applyEdit(after, fixes.edit);
        QCOMPARE(after.size(), b.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != b.data()[i])
                QVERIFY2(allowed.count(i), qPrintable(QStringLiteral("round %1: byte %2 changed").arg(round).arg(i)));
        const auto again = checkBytes(Bytes().add(after));
        QCOMPARE(again->reader.records().size(), before->reader.records().size());
        QCOMPARE(again->reader.findings(), before->reader.findings());
        for (const Finding& f : again->report.findings)
            QVERIFY2(!netfile::distanceFix(f), describeFinding(f).c_str());
    }
}


void TestConsistency::distancesAgainstTheirRoad_data()
{
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("check"); // empty: silent
    QTest::addColumn<int>("how");       // DistanceHow
    QTest::addColumn<QString>("words"); // after "intersection 0, point 1: the distance D m to intersection 1 "; empty: not compared
    // A curve through three points: 2 x 53.85 + 2 x 50.36 = 208.42 m, 4 % longer than the 200 m
    // between its ends.
    const std::vector<std::pair<float, float>> curve{{50, 20}, {100, 26}, {150, 20}};
    const auto none = static_cast<int>(DistanceHow::Shorter);
    QTest::newRow("a curved road measured straight")
        << roadFile(200, 200, curve) << "short-distance" << int(DistanceHow::StraightOnBentRoad)
        << "is the straight line between them, not its road of 208.42 m through 3 additional points";
    QTest::newRow("a 230 m street whose end came 60 m closer")
        << roadFile(169.6f, 230, {}) << "long-distance" << int(DistanceHow::Longer)
        << "is 36 % longer than the straight line of 169.6 m between them (moved since it was typed?)";
    QTest::newRow("a curve's points moved off after its distance was typed")
        << roadFile(200, 208.42f, {{50, 30}, {100, 36}, {150, 30}}) << "short-distance" << int(DistanceHow::Shorter)
        << "is shorter than its road of 217.34 m through 3 additional points";
    QTest::newRow("a digit too many on a curve") << roadFile(200, 2084.2f, curve) << "long-distance" << int(DistanceHow::ExtraDigit)
                                                 << "is more than 3 times its road of 208.42 m through 3 additional points (a digit too many?)";
    QTest::newRow("too short on a straight road") << roadFile(200, 150, {}) << "short-distance" << int(DistanceHow::Shorter) << "";
    QTest::newRow("a curve at its length") << roadFile(200, 208.42f, curve) << "" << none << "";
    QTest::newRow("a curve 0.4 m short") << roadFile(200, 208.02f, curve) << "" << none << "";
    QTest::newRow("a curve 0.4 m long") << roadFile(200, 208.82f, curve) << "" << none << "";
    QTest::newRow("a short street 0.4 m long") << roadFile(12, 12.4f, {}) << "" << none << "";
    QTest::newRow("a short street typed to the metre") << roadFile(12.4f, 12, {}) << "" << none << "";
    QTest::newRow("a long road 1 % off") << roadFile(1000, 1009, {}) << "" << none << "";
}

void TestConsistency::distancesAgainstTheirRoad()
{
    QFETCH(Bytes, file);
    QFETCH(QString, check);
    QFETCH(int, how);
    QFETCH(QString, words);
    const auto checked = checkBytes(file);
    QCOMPARE(checked->reader.summary().errors, std::size_t(0));
    std::vector<Finding> distances;
    for (const Finding& f : checked->report.findings)
        if (f.kind == FindingKind::ShortDistance || f.kind == FindingKind::LongDistance)
            distances.push_back(f);
    if (check.isEmpty()) {
        QVERIFY2(distances.empty(), qPrintable(listing(checked->report)));
        return;
    }
    // Both ends say it, the same way.
    QCOMPARE(distances.size(), std::size_t(2));
    for (const Finding& f : distances) {
        QCOMPARE(QString::fromLatin1(checkName(f.kind)), check);
        QCOMPARE(int(f.line), how);
    }
    if (!words.isEmpty()) {
        const QString typed = QString::fromStdString(metresText(distances[0].found));
        QCOMPARE(QString::fromStdString(describeFinding(distances[0])),
                 QStringLiteral("intersection 0, point 1: the distance %1 m to intersection 1 %2 [%3]").arg(typed, words, check));
    }
    // The fix sets the road's length, after which nothing is said of it.
    const DistanceFixes fixes = fixAllDistances(file.span(), checked->reader);
    std::vector<std::uint8_t> after = file.data();
    applyEdit(after, fixes.edit);
    const float road = std::bit_cast<float>(static_cast<std::uint32_t>(distances[0].expected));
    QCOMPARE(f32(Bytes().add(after), pointAt(0, 1) + 4), road);
    const auto fixed = checkBytes(Bytes().add(after));
    for (const Finding& f : fixed->report.findings)
        QVERIFY2(f.kind != FindingKind::ShortDistance && f.kind != FindingKind::LongDistance, describeFinding(f).c_str());
}

QTEST_GUILESS_MAIN(TestConsistency)
#include "tst_consistency.moc"
