/*
 * Checks the repairs of broken network files by building files from small record builders,
 * breaking them in known ways and comparing what is reported and what bytes result. Three tables
 * feed the tests: repairs that are applied, explanations that are only offered, and files that
 * must stay as they are. Further tests undo single repairs, run a full repair twice over random
 * damage, and keep one plan up to date through edits against a fresh plan. Reported offsets refer
 * to the input, so the rows work them out from the record sizes: 8, 28, 52, 4 and 24 bytes in file
 * order.
 */
#include "NetBytes.h"
#include "RandomFiles.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

#include <QTest>

#include <random>

using namespace netfile;
using netbytes::Bytes;

// Lets Bytes be a column type for addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(netbytes::Bytes)

namespace {

constexpr std::uint16_t None = netbytes::NoPoint;

Bytes cross(int n) { return netbytes::crossHeader(float(n), 2, 3, false, 13.3f); }
// The link is the one thing that varies, so two points with the same link are equal byte for byte.
// Rows use this to make a record that repeats its neighbour.
Bytes point(std::uint16_t linked) { return netbytes::pointInteraction(linked, 5, {{{2, 1}, {0, 2}, {1, 3}, {3, 4}}}); }
Bytes emptyPoint() { return netbytes::pointInteraction(None, 0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}); }
// m sets additional points apart: adPoint(0) twice is a repeat, adPoint(0) followed by adPoint(1)
// is not.
Bytes adPoint(int m) { return netbytes::adPoint(float(m), 1, 2, 13.3f, 0, None, 0, 1); }

// Intersection n with the given points (linked to 0, 1, 2, ... unless told).
Bytes intersection(int n, int points = 4)
{
    Bytes b = cross(n);
    // The links alternate 0, 1, 0, 1, so no point equals the one before it and a whole
    // intersection holds no repeat. The fourth links to 1, which is why a further point(1) reads
    // as a button pressed twice while point(7) does not.
    for (int p = 0; p < points; ++p)
        b.add(point(std::uint16_t(p % 2)));
    return b;
}

// The file the broken ones below were meant to be: two intersections, two additional points.
Bytes intended(int adPoints = 2)
{
    // With two additional points this comes to 8 + 2 * 236 + 4 + 2 * 24 = 532 bytes, an
    // intersection being 28 + 4 * 52 = 236. Both counts match the records that follow them.
    Bytes b = netbytes::networkHeader(2).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(std::uint16_t(adPoints)));
    for (int m = 0; m < adPoints; ++m)
        b.add(adPoint(m));
    return b;
}

NetworkReader readOf(std::span<const std::uint8_t> bytes)
{
    NetworkReader reader;
    reader.feed(bytes);
    return reader;
}

QStringList linesOf(const std::vector<Repair>& repairs)
{
    // Offset and words go into one string per repair, so a single list comparison checks both,
    // along with the order and the number of repairs.
    QStringList lines;
    for (const Repair& r : repairs)
        lines << QStringLiteral("%1: %2").arg(r.offset).arg(QString::fromStdString(r.text));
    return lines;
}

// Takes the file by value, as the next two helpers do, so one base file can serve several rows.
// The count must not exceed the file's size, or the erased range would start before its beginning.
Bytes cutShort(Bytes b, std::size_t bytes)
{
    // erase rather than resize: GCC's -O2 sanitizer build takes resize's growing branch for a
    // possible overflow and stops on -Wstringop-overflow.
    b.data().erase(b.data().end() - std::ptrdiff_t(bytes), b.data().end());
    return b;
}

Bytes inserted(Bytes b, std::size_t at, std::vector<std::uint8_t> bytes)
{
    b.data().insert(b.data().begin() + std::ptrdiff_t(at), bytes.begin(), bytes.end());
    return b;
}

// Removes the bytes from the first offset up to, but not including, the second. Erasing one byte
// and inserting one at the same place leaves the size, and the place of whatever follows,
// unchanged.
Bytes erased(Bytes b, std::size_t from, std::size_t to)
{
    b.data().erase(b.data().begin() + std::ptrdiff_t(from), b.data().begin() + std::ptrdiff_t(to));
    return b;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it added. The last three tests take no table.
class RepairsTest : public QObject {
    Q_OBJECT

private slots:
    void repairAll_data();
    void repairAll();
    void notFixed_data();
    void notFixed();
    void leftAlone_data();
    void leftAlone();
    void eachRepairIsOneUndoableStep();
    void randomFilesEndRepaired();
    void aPlanKeptUpWithChangesIsAFreshPlan();
};

void RepairsTest::repairAll_data()
{
    QTest::addColumn<Bytes>("broken");
    QTest::addColumn<Bytes>("expected");
    QTest::addColumn<QStringList>("lines");

    const Bytes header2 = netbytes::networkHeader(2);
    const Bytes tail = Bytes().add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(1));
    // Where the second intersection and the additional-points header stand in the intended file:
    // 244 and 480. Rows with an extra or missing record before them adjust these by that record's
    // size.
    const int cross1 = 8 + 236, adHeader = 8 + 2 * 236;

    const QString emptyPoints = QStringLiteral("; enter what the missing points link to");
    // The first cross header takes bytes 8 to 35, so its copy starts at 36. The later of the two
    // equal records is the one reported and removed.
    QTest::newRow("SetCross pressed twice: one removal")
        << Bytes(header2).add(cross(0)).add(intersection(0)).add(intersection(1)).add(tail) << intended()
        << QStringList{QStringLiteral("36: intersection 0: \"SetCross\" pressed twice (a repeat of the cross header before it); removed the repeat")};
    // Messages count intersections from 0 but their points from 1. The extra record at 244 is the
    // fifth, yet it is named point 4, after the point it repeats.
    QTest::newRow("point pressed once too often")
        << Bytes(header2).add(intersection(0)).add(point(1)).add(intersection(1)).add(tail) << intended()
        << QStringList{QStringLiteral("%1: intersection 0, point 4: \"SetIntForOnePoint\" pressed twice (a repeat of the record before it); removed the repeat").arg(cross1)};
    // The repair is placed where the missing record should begin: 244 - 52 = 192, which is where
    // the next cross header stands in the broken file. An empty point is put in because the lost
    // link and distances can't be known.
    QTest::newRow("a point missing")
        << Bytes(header2).add(intersection(0, 3)).add(intersection(1)).add(tail)
        << Bytes(header2).add(intersection(0, 3)).add(emptyPoint()).add(intersection(1)).add(tail)
        << QStringList{QStringLiteral("%1: intersection 0: a point record is missing (\"SetIntForOnePoint\" pressed 3 times, not 4 times); appended 1 empty point record").arg(cross1 - 52) + emptyPoints};
    // Two points short gives a single repair that appends both records, at 480 - 2 * 52 = 376,
    // where the early header stands.
    QTest::newRow("the additional-points header comes early")
        << Bytes(header2).add(intersection(0)).add(intersection(1, 2)).add(tail)
        << Bytes(header2).add(intersection(0)).add(intersection(1, 2)).add(emptyPoint()).add(emptyPoint()).add(tail)
        << QStringList{QStringLiteral("%1: intersection 1: 2 point records are missing (\"SetIntForOnePoint\" pressed 2 times, not 4 times); appended 2 empty point records").arg(adHeader - 104) + emptyPoints};
    QTest::newRow("intersection count wrong")
        << Bytes(netbytes::networkHeader(3)).add(intersection(0)).add(intersection(1)).add(tail) << intended()
        << QStringList{QStringLiteral("4: the header counts 3 intersections, the file holds 2; set the count to 2")};
    QTest::newRow("intersection count too low: raised to the intersections found")
        << Bytes(netbytes::networkHeader(1)).add(intersection(0)).add(intersection(1)).add(tail) << intended()
        << QStringList{QStringLiteral("4: the header counts 1 intersections, the file holds 2; set the count to 2")};
    QTest::newRow("additional-point count too low: raised, no record removed")
        << Bytes(header2).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(1)).add(adPoint(0)).add(adPoint(1))
        << intended() << QStringList{QStringLiteral("%1: the additional-points header counts 1, the file holds 2; set the count to 2").arg(adHeader)};
    // The first header is at 480 and the repeat at 484. The two additional points follow the
    // repeat directly, so reading has to go on from there for the count of 2 to hold.
    QTest::newRow("Set> pressed twice: the points are read from the second header on")
        << Bytes(header2).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(2)).add(tail) << intended()
        << QStringList{QStringLiteral("%1: the additional-points header: \"Set>\" pressed twice (a repeat of the header before it); removed the repeat").arg(adHeader + 4)};
    QTest::newRow("no additional-points header")
        << Bytes(header2).add(intersection(0)).add(intersection(1)).add(adPoint(0)).add(adPoint(1)) << intended()
        << QStringList{QStringLiteral("%1: the additional-points header is missing (\"Set>\" not pressed); inserted an additional-points header counting 2").arg(adHeader)};
    // A float 0 is four zero bytes, the same as a count of 0 followed by a reserved word of 0.
    // Taking those bytes for a header would leave 20 bytes that make no record.
    QTest::newRow("no additional-points header, its one additional point at X = 0, which starts like a header counting none")
        << Bytes(header2).add(intersection(0)).add(intersection(1)).add(adPoint(0))
        << Bytes(header2).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(1)).add(adPoint(0))
        << QStringList{QStringLiteral("%1: the additional-points header is missing (\"Set>\" not pressed); inserted an additional-points header counting 1").arg(adHeader)};
    // Two copies give two repairs, at 8 and at 16. The second offset is not lowered by the first
    // removal, since offsets refer to the input.
    QTest::newRow("the start window's Next> pressed three times")
        << Bytes(header2).add(header2).add(header2).add(intersection(0)).add(intersection(1)).add(tail) << intended()
        << QStringList{QStringLiteral("8: the network header: \"Next>\" of the start window pressed twice (a repeat of the header); removed the repeat"),
                       QStringLiteral("16: the network header: \"Next>\" of the start window pressed twice (a repeat of the header); removed the repeat")};
    // A byte lost at the very start of intersection 1's point 1 and another added there is a byte
    // changed: the records after it stand where they stood, and the point is kept as it is.
    const Bytes linkChanged = inserted(erased(intended(), cross1 + 28, cross1 + 29), cross1 + 28, {0xB4});
    // The repeat still takes up 52 bytes at 244, so the first byte of the changed point is at 244
    // + 52 + 28 here and at 244 + 28 in linkChanged. Once the repeat is removed, the two files
    // must be equal.
    QTest::newRow("a repeat before a point that lost its first byte and gained another: the point kept where it stands")
        << inserted(erased(Bytes(header2).add(intersection(0)).add(point(1)).add(intersection(1)).add(tail), cross1 + 80, cross1 + 81), cross1 + 80, {0xB4})
        << linkChanged
        << QStringList{QStringLiteral("%1: intersection 0, point 4: \"SetIntForOnePoint\" pressed twice (a repeat of the record before it); removed the repeat").arg(cross1)};
    // Intersection 0 starts at 36 behind the extra cross header and intersection 1 at 272, whose
    // three points end at 272 + 28 + 156 = 456. Two repairs insert at that same offset, so their
    // order matters: the empty point must go in before the additional-points header.
    QTest::newRow("many mistakes at once, offsets in the input")
        << Bytes(netbytes::networkHeader(7)).add(cross(0)).add(intersection(0)).add(intersection(1, 3)).add(adPoint(0)).add(adPoint(1))
        << Bytes(header2).add(intersection(0)).add(intersection(1, 3)).add(emptyPoint()).add(tail)
        << QStringList{QStringLiteral("4: the header counts 7 intersections, the file holds 2; set the count to 2"),
                       QStringLiteral("36: intersection 0: \"SetCross\" pressed twice (a repeat of the cross header before it); removed the repeat"),
                       QStringLiteral("456: intersection 1: a point record is missing (\"SetIntForOnePoint\" pressed 3 times, not 4 times); appended 1 empty point record") + emptyPoints,
                       QStringLiteral("456: the additional-points header is missing (\"Set>\" not pressed); inserted an additional-points header counting 2")};
}

void RepairsTest::repairAll()
{
    QFETCH(Bytes, broken);
    QFETCH(Bytes, expected);
    QFETCH(QStringList, lines);
    const RepairRun run = netfile::repairAll(broken.data());
    QCOMPARE(linesOf(run.applied), lines);
    // A certain repair must not also leave some other explanation on offer.
    QCOMPARE(linesOf(run.offered), QStringList());
    QCOMPARE(run.bytes, expected.data());
    // The result is read again from its bytes alone, so the reader has to agree that no error is
    // left, whatever the repair code reports.
    QCOMPARE(readOf(run.bytes).summary().errors, std::size_t(0));
}

// What is not whole records, or explained as well another way: named where it stands, offered
// (the lines zarn fix prints after "not fixed: "), and nothing from there to the end changed; the
// certain repairs before it are applied.
void RepairsTest::notFixed_data()
{
    QTest::addColumn<Bytes>("broken");
    QTest::addColumn<Bytes>("expected");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<QStringList>("offered");

    const Bytes header2 = netbytes::networkHeader(2);
    const int adHeader = 8 + 2 * 236;
    const QString intact = QStringLiteral("; the records before it are intact");
    // The %1 in this text is filled in by each row with the number of bytes from the named offset
    // to the end of the broken file.
    const QString outOfStep = QStringLiteral("one possible explanation: bytes were added or lost here or soon after: from here on (%1 bytes) the records are out of step; nothing from here on is changed");

    // A grid of six intersections and four additional points is 1524 bytes long.
    const Bytes grid = netbytes::grid(6, 4);
    // Additional point 3 starts at 8 + 6 * 236 + 4 + 3 * 24 = 1500, and the cut leaves 1514 bytes,
    // so 14 of its 24 are there.
    QTest::newRow("cut 10 bytes before the end: the additional point cut, no count lowered")
        << cutShort(grid, 10) << cutShort(grid, 10) << QStringList()
        << QStringList{QStringLiteral("1500: one possible explanation: the file ends 14 bytes into additional point 3: it was cut short") + intact};
    // Intersection 4 starts at 8 + 4 * 236 = 952 and its third point at 952 + 28 + 2 * 52 = 1084.
    // The cut leaves 1124 bytes, 40 of them in that point.
    QTest::newRow("cut 400 bytes before the end: inside a point record, no intersection dropped")
        << cutShort(grid, 400) << cutShort(grid, 400) << QStringList()
        << QStringList{QStringLiteral("1084: one possible explanation: the file ends 40 bytes into intersection 4, point 3: it was cut short") + intact};
    // 1136 bytes are left, so the third point is whole and no record is split. The end of the file
    // still counts as a cut here, and not as a point button that was never pressed.
    QTest::newRow("cut at the end of a point record: no empty points appended")
        << cutShort(grid, 388) << cutShort(grid, 388) << QStringList()
        << QStringList{QStringLiteral("1136: one possible explanation: the file ends before intersection 4, point 4: it was cut short there") + intact};
    const Bytes repeatedCross = Bytes(header2).add(cross(0)).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(1));
    // The input is 560 - 5 = 555 bytes long and its last additional point starts at 536, hence 19
    // bytes. The offset is still the input's, though removing the repeat moves that point to 508
    // in the result.
    QTest::newRow("a repeat before a cut: removed, the cut named")
        << cutShort(repeatedCross, 5) << cutShort(intended(), 5)
        << QStringList{QStringLiteral("36: intersection 0: \"SetCross\" pressed twice (a repeat of the cross header before it); removed the repeat")}
        << QStringList{QStringLiteral("%1: one possible explanation: the file ends 19 bytes into additional point 1: it was cut short").arg(adHeader + 28 + 4 + 24) + intact};

    // network(3, 15): its additional points from 720 on, point 3 at 792.
    const Bytes fifteen = netbytes::network(3, 15);
    // The new byte lands 20 bytes into additional point 3, and the report names that record's
    // start, 792, rather than 812. The file is now 1081 bytes long, so 289 are out of step.
    QTest::newRow("a byte added among the additional points: named at the record it went into")
        << inserted(fifteen, 812, {0}) << inserted(fifteen, 812, {0}) << QStringList()
        << QStringList{QStringLiteral("792: ") + outOfStep.arg(fifteen.size() + 1 - 792)};
    // The byte goes in front of the header's count of 15. The four bytes at 716 then still look
    // like a header, with a count of 0x0F38 and a reserved word of 0, so the trouble is named only
    // after them, and that false count must not lead to a repair.
    QTest::newRow("a byte added before the additional-points header: no count set")
        << inserted(fifteen, 716, {0x38}) << inserted(fifteen, 716, {0x38}) << QStringList()
        << QStringList{QStringLiteral("720: ") + outOfStep.arg(fifteen.size() + 1 - 720)};
    // Intersection 0's point 2 (at 88) loses 20 of its line bytes: its lines hold the next
    // record's bytes, and nothing from it on is explained.
    QTest::newRow("bytes lost in a point record, records after it")
        << erased(intended(), 88 + 24, 88 + 44) << erased(intended(), 88 + 24, 88 + 44) << QStringList()
        << QStringList{QStringLiteral("88: ") + outOfStep.arg(intended().size() - 20 - 88)};
    // A repeat, then intersection 1's point 1 loses its first byte and nothing is added: that
    // point and every record after it are a byte early. The repeat stands in the records aligned
    // with them: not removed, and nothing from the first of them on is changed.
    const Bytes repeatedPoint = Bytes(header2).add(intersection(0)).add(point(1)).add(intersection(1)).add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(1));
    // The repeat stands at 244, the next cross header at 296 and the point that loses its first
    // byte at 324.
    const Bytes pointHeadLost = erased(repeatedPoint, 8 + 236 + 80, 8 + 236 + 81);
    QTest::newRow("a repeat before a point that lost its first byte: nothing from their records on changed")
        << pointHeadLost << pointHeadLost << QStringList() << QStringList{QStringLiteral("8: ") + outOfStep.arg(pointHeadLost.size() - 8)};
    // 24 bytes are exactly the size of an additional point, so the size alone would let them pass
    // as one. The 48 bytes out of step are the last real additional point and these.
    QTest::newRow("24 random bytes after the end: no additional point made of them; named from the last one")
        << Bytes(intended()).fill(24, 0x5A) << Bytes(intended()).fill(24, 0x5A) << QStringList()
        << QStringList{QStringLiteral("%1: ").arg(adHeader + 28) + outOfStep.arg(48)};
    // The repeat at 484 is followed by a cross header and 20 zero bytes, which makes 4 + 28 + 20 =
    // 52 bytes from there to the end.
    const Bytes doubledHeader = Bytes(header2).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0)).add(netbytes::adPointsHeader(0)).add(cross(5)).fill(20, 0);
    QTest::newRow("Set> pressed twice before bytes out of step: the repeat is not removed to bring them in step")
        << doubledHeader << doubledHeader << QStringList() << QStringList{QStringLiteral("%1: ").arg(adHeader + 4) + outOfStep.arg(52)};
    // Unlike the 24 bytes above, 20 bytes fit no additional point. The count is already met at
    // 532, so they are named from there and their removal is offered, not applied.
    QTest::newRow("bytes running on after the last record: offered for removal")
        << Bytes(intended()).fill(20, 0x5A) << Bytes(intended()).fill(20, 0x5A) << QStringList()
        << QStringList{QStringLiteral("%1: one possible explanation: the file runs on 20 bytes after the last record: bytes that make no record; removed 20 bytes at the end").arg(adHeader + 52)};

    const Bytes twoHeaders = Bytes(header2).add(intersection(0)).add(intersection(1));
    // Raising the count to 3 and removing one of the equal points each give a consistent file, and
    // the bytes don't tell which one was meant. Both are offered and neither is applied.
    QTest::newRow("the count one too low over two equal neighbours, or SetPoint pressed twice")
        << Bytes(twoHeaders).add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(0)).add(adPoint(1))
        << Bytes(twoHeaders).add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(0)).add(adPoint(1)) << QStringList()
        << QStringList{QStringLiteral("%1: one possible explanation: the additional-points header counts 2, the file holds 3; set the count to 3").arg(adHeader),
                       QStringLiteral("%1: one possible explanation: additional point 0: \"SetPoint\" pressed twice (a repeat of the record before it); removed the repeat").arg(adHeader + 28)};
    // The count is 5 and two points are there, so the file ends at 484 + 2 * 24 = 532. A wrong
    // count and a cut at a record's end look the same, so both are offered.
    QTest::newRow("the count above the records, or the file cut after its last whole record")
        << Bytes(twoHeaders).add(netbytes::adPointsHeader(5)).add(adPoint(0)).add(adPoint(1))
        << Bytes(twoHeaders).add(netbytes::adPointsHeader(5)).add(adPoint(0)).add(adPoint(1)) << QStringList()
        << QStringList{QStringLiteral("%1: one possible explanation: the additional-points header counts 5, the file holds 2; set the count to 2").arg(adHeader),
                       QStringLiteral("%1: one possible explanation: the file ends before additional point 2: it was cut short there").arg(adHeader + 52) + intact};
    QTest::newRow("Set> never pressed, or the file cut where the additional points began")
        << twoHeaders << twoHeaders << QStringList()
        << QStringList{QStringLiteral("%1: one possible explanation: the additional-points header is missing (\"Set>\" not pressed); inserted an additional-points header counting 0").arg(adHeader),
                       QStringLiteral("%1: one possible explanation: the file ends before intersection 2's cross header: it was cut short there").arg(adHeader) + intact};
    // Intersection 0 holds two linked points and two empty ones; a copy of its first point stands
    // after them: the copy pressed again later, or an empty point pressed twice.
    const Bytes stray = Bytes(header2).add(cross(0)).add(point(0)).add(point(1)).add(emptyPoint()).add(emptyPoint()).add(point(0)).add(intersection(1)).add(netbytes::adPointsHeader(0));
    // An empty offered list does not mean that nothing is offered: notFixed() then asks for at
    // least two explanations and leaves their words open.
    QTest::newRow("a stray copy of a point after two equal empty points")
        << stray << stray << QStringList() << QStringList();
    // A count of 7 over two intersections is corrected in the table above. This one is so far from
    // what the file holds that the correction is only offered.
    QTest::newRow("the intersection count far off")
        << Bytes(netbytes::networkHeader(1592)).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0))
        << Bytes(netbytes::networkHeader(1592)).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0)) << QStringList()
        << QStringList{QStringLiteral("4: one possible explanation: the header counts 1592 intersections, the file holds 2; set the count to 2")};
    Bytes reserved = intended();
    // The low byte of the reserved word, which follows the two bytes of the count.
    reserved.data()[adHeader + 2] = 1;
    QTest::newRow("a reserved word not 0")
        << reserved << reserved << QStringList()
        << QStringList{QStringLiteral("%1: one possible explanation: the additional-points header's reserved field is 1, not 0; set it to 0").arg(adHeader + 2)};
    Bytes damaged = Bytes(header2).add(cross(0)).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(1));
    // With the extra cross header, intersection 1 starts at 272 and its first point at 300. The
    // offer names 300, although removing the repeat at 36 moves that point to 272 in the result.
    damaged.data()[36 + 236 + 28 + 8] = 0xBA; // intersection 1, point 1: constant float
    QTest::newRow("damaged constants: offered; the repeat before them removed, the count after them not set")
        << damaged << erased(damaged, 36, 64)
        << QStringList{QStringLiteral("36: intersection 0: \"SetCross\" pressed twice (a repeat of the cross header before it); removed the repeat")}
        << QStringList{QStringLiteral("%1: one possible explanation: intersection 1, point 1: its constant bytes at +8..+19 are damaged; rewrote its constants to the designed values").arg(36 + 236 + 28)};
}

void RepairsTest::notFixed()
{
    QFETCH(Bytes, broken);
    QFETCH(Bytes, expected);
    QFETCH(QStringList, applied);
    QFETCH(QStringList, offered);
    const RepairRun run = netfile::repairAll(broken.data());
    QCOMPARE(linesOf(run.applied), applied);
    if (offered.isEmpty())
        QVERIFY(run.offered.size() >= 2); // candidates of a tie, whatever their words
    else
        QCOMPARE(linesOf(run.offered).join(QLatin1Char('\n')), offered.join(QLatin1Char('\n')));
    QCOMPARE(run.bytes, expected.data());
}

// What no repair can mend with certainty is listed by the checker and left as it is.
void RepairsTest::leftAlone_data()
{
    QTest::addColumn<Bytes>("file");
    const Bytes tail = Bytes().add(netbytes::adPointsHeader(2)).add(adPoint(0)).add(adPoint(1));
    // The extra point links to 7 and so equals none of its neighbours. Nothing shows which of the
    // five should go.
    QTest::newRow("a fifth point that differs")
        << Bytes(netbytes::networkHeader(2)).add(intersection(0)).add(point(7)).add(intersection(1)).add(tail);
    QTest::newRow("not a network file") << Bytes(netbytes::networkHeader(2, 3)).add(intersection(0)).add(tail);
    QTest::newRow("a point record before any cross header")
        << Bytes(netbytes::networkHeader(1)).add(point(0)).add(intersection(0)).add(tail);
    Bytes junk = intended();
    junk.data()[8 + 236 + 13] = 0; // intersection 1's cross header no longer looks like one
    QTest::newRow("unreadable records in the middle are not cut off") << junk;
    QTest::newRow("too short for a header") << Bytes().fill(5, 0);
}

// The bytes must come back unchanged from a full repair, and whatever is on offer must be marked
// as a choice. An empty offer passes too.
void RepairsTest::leftAlone()
{
    QFETCH(Bytes, file);
    // At most candidate explanations are offered; none is applied.
    for (const Repair& r : availableRepairs(file.span(), readOf(file.span())))
        QVERIFY2(r.choice, r.text.c_str());
    QCOMPARE(netfile::repairAll(file.data()).bytes, file.data());
}

// The editor's "Fix": each repair on its own is an edit of the bytes it was computed on, which
// reverts to them, and names the record it concerns.
void RepairsTest::eachRepairIsOneUndoableStep()
{
    // Five mistakes, each giving one repair: a count of 5 for two intersections, a repeated cross
    // header, a repeated point, two missing points that are appended together, and no
    // additional-points header.
    Bytes broken = Bytes(netbytes::networkHeader(5)).add(cross(0)).add(intersection(0)).add(point(1)).add(intersection(1, 2));
    broken.add(adPoint(0)).add(adPoint(1));
    const NetworkReader reader = readOf(broken.span());
    const std::vector<Repair> repairs = availableRepairs(broken.span(), reader);
    QCOMPARE(repairs.size(), std::size_t(5));
    for (const Repair& repair : repairs) {
        // Each repair starts from a new copy, because its edit's offsets hold for the broken bytes
        // and not for bytes that another repair has already shifted.
        std::vector<std::uint8_t> bytes = broken.data();
        applyEdit(bytes, repair.edit);
        // An edit that changed nothing would pass the revert check below without proving anything.
        QVERIFY(bytes != broken.data());
        revertEdit(bytes, repair.edit);
        QCOMPARE(bytes, broken.data());
        const RecordEntry& record = reader.records().at(repair.record);
        // The record's end is allowed as well as its inside, since a missing record is inserted
        // right behind the one before it.
        QVERIFY(record.offset <= repair.offset && repair.offset <= std::uint64_t(record.offset) + record.size);
    }
}

// Any file, however broken: a full repair ends, names offsets inside the input, and leaves
// nothing a second run would repair.
void RepairsTest::randomFilesEndRepaired()
{
    std::mt19937 random(17);
    // Gives a number from 0 to n - 1, and 0 for n = 0, where the remainder would be undefined.
    const auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    for (int round = 0; round < 400; ++round) {
        // One to four intersections and up to three additional points, then zero to three damages.
        // A round without damage checks that a whole file gets through as well.
        std::vector<std::uint8_t> bytes = netbytes::network(int(below(4)) + 1, int(below(4))).data();
        for (std::size_t k = below(4); k > 0; --k) {
            switch (below(4)) {
            case 0: bytes[below(bytes.size())] = std::uint8_t(random()); break;
            // The smallest starting file is 8 + 236 + 4 = 248 bytes and three damages take off
            // fewer than 180, so the subtraction can't wrap and there is always a position behind
            // the network header to pick.
            case 1: bytes.resize(std::max<std::size_t>(8, bytes.size() - below(60))); break;
            case 2: {
                // A record's worth doubled or dropped, as buttons pressed twice or not at all.
                const std::size_t size = std::array<std::size_t, 3>{28, 52, 24}[below(3)];
                // The start is any byte behind the network header, not just a record's first, so
                // the stretch doubled or dropped often straddles two records.
                const std::size_t at = 8 + below(bytes.size() - 8);
                // The stretch would run past the end, so this damage is skipped. The break leaves
                // the switch, and the loop goes on to the next one.
                if (at + size > bytes.size())
                    break;
                if (below(2) == 0)
                    bytes.insert(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
                else
                    bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
                break;
            }
            default: bytes.push_back(std::uint8_t(random()));
            }
        }
        const RepairRun run = netfile::repairAll(bytes);
        for (const Repair& r : run.applied)
            QVERIFY(r.offset <= bytes.size());
        // Offers may remain after the first run, but applied repairs may not: one run has to do
        // them all, even those that another repair makes possible.
        const RepairRun again = netfile::repairAll(run.bytes);
        QVERIFY2(again.applied.empty(), qPrintable(linesOf(again.applied).join(QLatin1Char('\n'))));
    }
}

// Every field of a repair, its edit's bytes included.
QString everything(const std::vector<Repair>& repairs)
{
    QStringList lines;
    for (const Repair& r : repairs) {
        lines << QStringLiteral("%1 %2 rec %3: %4").arg(int(r.kind)).arg(r.offset).arg(qulonglong(r.record)).arg(QString::fromStdString(r.text));
        for (const Splice& s : r.edit.splices)
            lines << QStringLiteral("  at %1: %2 -> %3")
                         .arg(s.offset)
                         .arg(QByteArray(reinterpret_cast<const char*>(s.removed.data()), qsizetype(s.removed.size())).toHex(),
                              QByteArray(reinterpret_cast<const char*>(s.inserted.data()), qsizetype(s.inserted.size())).toHex());
    }
    return lines.join(QLatin1Char('\n'));
}

// Changes as an editor makes them, one after another, each taken in by the plan (only where it
// reaches when no record moved, as the editor does) and compared with planning the new bytes
// afresh: fields, constants damaged and mended, records made to repeat the one before.
void RepairsTest::aPlanKeptUpWithChangesIsAFreshPlan()
{
    std::mt19937 random(23);
    const auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    const Bytes designed = emptyPoint();
    for (int round = 0; round < 300; ++round) {
        // "SetCross" pressed twice now and then, for both intersections, the second one's repeat
        // (at 300, after the first problem) changed most of all.
        const bool twice = round % 4 == 1;
        Bytes file = twice ? netbytes::networkHeader(2).add(cross(0)).add(intersection(0)).add(cross(1)).add(intersection(1)).add(netbytes::adPointsHeader(0))
                     : round % 4 == 0 ? netbytes::network(int(below(6)) + 1, int(below(5)))
                                      : randomfiles::randomFile(random);
        // A reference to the file's own bytes, so each change below is seen through file.span().
        // The changes overwrite bytes and never add or remove any, which keeps the size fixed for
        // the whole round.
        std::vector<std::uint8_t>& d = file.data();
        NetworkReader reader;
        reader.feed(file.span());
        RepairPlan plan;
        plan.plan(file.span(), reader);
        for (int change = 0; change < 25 && d.size() > 8; ++change) {
            // In the rounds with repeats, about half of the changes fall within the 28 bytes of
            // the second repeat, so it keeps turning from a repeat into a differing record and
            // sometimes back.
            const std::size_t at = twice && below(2) == 0 ? 300 + below(28) : below(d.size());
            std::size_t length = 0;
            switch (below(5)) {
            case 0: // a byte or two of anything
                length = std::min<std::size_t>(1 + below(2), d.size() - at);
                for (std::size_t k = 0; k < length; ++k)
                    d[at + k] = std::uint8_t(random() % 3 == 0 ? 0xCC : random());
                break;
            case 1: // a point record's constants and fill, as designed
                length = std::min<std::size_t>(designed.size(), d.size() - at);
                // The empty point record is laid down at any offset and cut at the end of the
                // file. Where that is a point's start, damaged constants are mended.
                std::copy_n(designed.data().begin(), length, d.begin() + std::ptrdiff_t(at));
                break;
            case 2: { // a stretch made the same as the record's worth before it
                const std::size_t size = std::array<std::size_t, 3>{28, 52, 24}[below(3)];
                // There is no full stretch before this place to copy. The continue skips the rest
                // of this change, so no empty edit is handed to the reader.
                if (at < size)
                    continue;
                // Since the length is at most the distance between the two places, source and
                // target never overlap and the copy repeats the earlier bytes exactly.
                length = std::min(size, d.size() - at);
                std::copy_n(d.begin() + std::ptrdiff_t(at - size), length, d.begin() + std::ptrdiff_t(at));
                break;
            }
            case 3: // a line state beyond the highest
                length = 1;
                d[at] = std::uint8_t(4 + below(250));
                break;
            default: // a count
                length = std::min<std::size_t>(2, d.size() - at);
                for (std::size_t k = 0; k < length; ++k)
                    d[at + k] = std::uint8_t(below(4));
                break;
            }
            // The reader has to take in the change first, because the plan works from its records.
            // Old and new length are the same, as bytes were only overwritten.
            const NetworkReader::Reread reread = reader.replaced(file.span(), at, length, length);
            // With the records still in place, the plan is told just the changed range. Otherwise
            // it is made anew, and the same plan object then carries on with later changes.
            const std::vector<Repair>& kept = reread.inPlace ? plan.changed(file.span(), reader, at, length) : plan.plan(file.span(), reader);
            // A new reader and a new plan see only the present bytes, so a difference means that
            // the kept reader or the kept plan missed something in one of the changes so far.
            const QString fresh = everything(availableRepairs(file.span(), readOf(file.span())));
            const QString planned = everything(kept);
            // Written out by hand so that the message can name the round, the change and the
            // range. The seed is fixed, so those numbers lead back to the same failure.
            if (planned != fresh)
                QFAIL(qPrintable(QStringLiteral("round %1, change %2 at %3 (%4 bytes, %5):\n%6\n--- afresh:\n%7")
                                     .arg(round).arg(change).arg(at).arg(length).arg(reread.inPlace ? "in place" : "read again", planned, fresh)));
        }
    }
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(RepairsTest)
#include "tst_repairs.moc"
