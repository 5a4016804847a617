/*
 * Checks that the network reader splits a file's bytes into the right records and reports the
 * right findings, however the bytes reach it. Small builders put files together record by record,
 * and text helpers turn a reader's records, findings and summary into strings that can be
 * compared. Some tests hold these against texts and offsets worked out by hand. The others compare
 * two readers: one fed in pieces, or told of a change, against one that reads the same bytes
 * whole. For a change, the bytes are altered first and the reader is then told which stretch was
 * replaced. The random tests use fixed seeds, so a failure comes back on the next run.
 */
#include "NetBytes.h"
#include "RandomFiles.h"
#include "netfile/Decode.h"
#include "netfile/DrawingEdits.h"
#include "netfile/Edit.h"
#include "netfile/NetworkEdits.h"
#include "netfile/NetworkReader.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace netfile;
using netbytes::Bytes;

// Lets whole files stand in a column of the data table.
Q_DECLARE_METATYPE(netbytes::Bytes)

namespace {

// Offsets in a file laid out in the prescribed order with n intersections.
constexpr std::uint64_t crossAt(int c) { return 8 + 236u * unsigned(c); }
// Points count from 1 and intersections from 0: pointAt(1, 3) is 8 + 236 + 28 + 104 = 376.
constexpr std::uint64_t pointAt(int c, int p) { return crossAt(c) + 28 + 52u * unsigned(p - 1); }
// The additional-points header stands where one more intersection would begin, at 480 for a file
// with two.
constexpr std::uint64_t adHeaderAt(int n) { return crossAt(n); }

// The number goes into X and Y, so headers of different intersections differ in their bytes and a
// mix-up shows.
Bytes cross(int n) { return netbytes::crossHeader(float(n), float(-n), 0.5f, false, 13.3f); }
// The default link 0 is in range wherever the file has an intersection, so a point made without
// arguments adds no warning of its own.
Bytes point(std::uint16_t linked = 0, std::array<netbytes::Line, 4> lines = {})
{
    return netbytes::pointInteraction(linked, 10, lines);
}

// One intersection: its cross header and four points.
Bytes intersection(int n)
{
    // Comes to 28 + 4 * 52 = 236 bytes, the stride that crossAt counts with.
    Bytes b = cross(n);
    for (int p = 1; p <= 4; ++p)
        b.add(point());
    return b;
}

// addP2 lands in the second reference of the real position. By default it refers to nothing, so a
// test that wants a dangling reference passes one.
Bytes adPoint(int m, std::uint16_t addP2 = netbytes::NoPoint)
{
    return netbytes::adPoint(float(m), 1, 2, 13.3f, 0, addP2, 0, 1);
}

// Some callers pass a temporary that is gone when they query the reader, so records, findings and
// summary have to outlive the bytes they were read from.
NetworkReader readWhole(const Bytes& bytes)
{
    NetworkReader reader;
    reader.feed(bytes.span());
    return reader;
}

// Gives one line per finding, as offset, severity and text. A reader with no findings gives an
// empty string, which equals QString(). The test findings() reads the first offset back out of
// this form, so the offset has to stay in front.
QString findingsText(const NetworkReader& reader)
{
    QStringList lines;
    for (const Finding& f : reader.findings()) {
        const char* severity = f.severity == Severity::Error ? "error" : f.severity == Severity::Warning ? "warning" : "note";
        // The two strings go in with one call, so a percent sign in a finding's text cannot be
        // taken for a placeholder.
        lines << QStringLiteral("%1: %2: %3").arg(f.offset).arg(QLatin1String(severity), QString::fromStdString(describeFinding(f)));
    }
    return lines.join(QLatin1Char('\n'));
}

// Gives one line per record, as offset+size, kind, and number.point. Two readers that split the
// same bytes differently get different texts.
QString recordsText(const NetworkReader& reader)
{
    QStringList lines;
    for (const RecordEntry& r : reader.records())
        lines << QStringLiteral("%1+%2 %3 %4.%5").arg(r.offset).arg(r.size).arg(QLatin1String(recordKindName(r.kind))).arg(r.number).arg(r.point);
    return lines.join(QLatin1Char('\n'));
}

// Every field of every finding and of the summary, to compare two readers.
QString everything(const NetworkReader& reader)
{
    QStringList lines;
    // Placeholders are filled from the lowest number up, so the arguments have to stay in this
    // order. The description comes last, together with the hex bytes, and is not searched for
    // placeholders.
    for (const Finding& f : reader.findings())
        lines << QStringLiteral("%1 %2 %3 rec %4 n %5 p %6 l %7 f %8 e %9 found %10 c %11 b %12: %13")
                     .arg(int(f.kind)).arg(int(f.severity)).arg(f.offset).arg(qulonglong(f.record)).arg(f.number).arg(f.point).arg(f.line)
                     .arg(f.field).arg(f.expected).arg(f.found).arg(f.count)
                     .arg(QByteArray(reinterpret_cast<const char*>(f.bytes.data()), 12).toHex(), QString::fromStdString(describeFinding(f)));
    const ReaderSummary& s = reader.summary();
    // An absent value prints as a dash, so it cannot be mistaken for a 0.
    const auto opt = [](const auto& o) { return o ? QString::number(*o) : QStringLiteral("-"); };
    lines << QStringLiteral("bytes %1 counts %2 %3 found %4 %5 missing %6 complete %7 broken %8 errors %9 warnings %10 first %11 %12 unlisted %13 %14")
                 .arg(s.bytes).arg(opt(s.intersectionCount), opt(s.additionalPointCount)).arg(s.intersections).arg(s.additionalPoints)
                 .arg(s.missingRecords).arg(s.complete).arg(s.structureBroken).arg(s.errors).arg(s.warnings)
                 .arg(opt(s.firstProblemRecord), opt(s.firstProblemOffset)).arg(s.unlisted).arg(s.firstUnlistedOffset);
    return recordsText(reader) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

// Slots ending in _data supply the rows of the test they are named after. The class has no fields;
// tests share the builders and, for feeding in pieces, the rows of findings_data.
class TestReader : public QObject {
    Q_OBJECT

private slots:
    void placesEveryRecordOfAValidFile();
    void decodesEveryField();
    void findings_data();
    void findings();
    void feedingInPiecesGivesTheSameResult_data();
    void feedingInPiecesGivesTheSameResult();
    void recordsReadInBulkSayWhatRecordByRecordSays();
    void growingWorkFile();
    void findingsBeyondTheListAreCounted();
    void recordsRunningOnAreNoAdditionalPoints();
    void findingsCarryWhatARepairNeeds();
    void aReplacedStretchReadsAsAFreshFile();
    void aCountChangedWithRecordsReadsAsAFreshFile();
    void aChangeReadsAgainOnlyWhatItCanHaveChanged_data();
    void aChangeReadsAgainOnlyWhatItCanHaveChanged();
};

void TestReader::placesEveryRecordOfAValidFile()
{
    const NetworkReader reader = readWhole(netbytes::network(3, 2));
    QCOMPARE(findingsText(reader), QString());
    const ReaderSummary& s = reader.summary();
    QVERIFY(s.complete);
    QCOMPARE(s.intersectionCount, std::optional<std::uint16_t>(3));
    QCOMPARE(s.additionalPointCount, std::optional<std::uint16_t>(2));
    QCOMPARE(s.intersections, 3u);
    QCOMPARE(s.additionalPoints, 2u);
    QCOMPARE(s.missingRecords, 0u);

    const auto& records = reader.records();
    // The header, three intersections of 5 records, the additional-points header and two
    // additional points make 19.
    QCOMPARE(records.size(), std::size_t(1 + 3 * 5 + 1 + 2));
    QCOMPARE(records[0].kind, RecordKind::NetworkHeader);
    const RecordEntry& p = records[1 + 5 + 3]; // intersection 1, point 3
    QCOMPARE(p.kind, RecordKind::PointInteraction);
    QCOMPARE(p.offset, std::uint32_t(pointAt(1, 3)));
    QCOMPARE(p.size, 52u);
    QCOMPARE(describeRecord(p), std::string("intersection 1, point 3"));
    // Records 1 to 15 belong to the three intersections, so 16 is the first one after them.
    QCOMPARE(records[16].kind, RecordKind::AdPointsHeader);
    QCOMPARE(records[16].offset, std::uint32_t(adHeaderAt(3)));
    // Additional points are numbered from 0, so the last of the 19 records is number 1. It starts
    // at 716 + 4 + 24 = 744.
    QCOMPARE(describeRecord(records[18]), std::string("additional point 1"));
    QCOMPARE(records[18].offset, std::uint32_t(adHeaderAt(3) + 4 + 24));
}

void TestReader::decodesEveryField()
{
    // The four references cover the cases: additional points, none, and 0x1234, which is below the
    // additional points' range.
    const Bytes c = netbytes::crossHeader(1.5f, -2, 0.25f, true, 13.3f, {netbytes::ad(0), netbytes::NoPoint, netbytes::ad(7), 0x1234});
    // The span has a fixed length of 28, so the builder has to deliver at least that many bytes.
    const CrossHeaderValues cv = decodeCrossHeader(std::span<const std::uint8_t, 28>(c.data().data(), 28));
    QCOMPARE(cv.x, 1.5f);
    QCOMPARE(cv.y, -2.0f);
    QCOMPARE(cv.z, 0.25f);
    QCOMPARE(cv.trafficLight, 1);
    QCOMPARE(cv.speedFactor, 13.3f);
    // Decoding hands references over as stored; turning one into an additional point's number is a
    // separate step, done further down.
    QVERIFY((cv.additionalPoints == std::array<std::uint16_t, 4>{0x8000, 0xFFFF, 0x8007, 0x1234}));
    QVERIFY((cv.fill == std::array<std::uint8_t, 3>{0xCC, 0xCC, 0xCC}));

    Bytes p = netbytes::pointInteraction(7, 10.5f, {netbytes::Line{0, 1}, {1, 2}, {3, 3}, {200, 4}});
    // Differs from the 0xCC the fill is otherwise made of, so a fill taken from the wrong line
    // would show.
    p.data()[20 + 8 + 3] = 0x00; // line 2's fill byte
    const PointInteractionValues pv = decodePointInteraction(std::span<const std::uint8_t, 52>(p.data().data(), 52));
    QCOMPARE(pv.linkedPoint, 7);
    QCOMPARE(pv.distance, 10.5f);
    // Compared as bits: the record's bytes BB 30 49 40, lowest byte first.
    QCOMPARE(pv.constantFloatBits, 0x404930BBu);
    QCOMPARE(pv.constantWord, 100);
    QCOMPARE(pv.lines[1].state, 1);
    QCOMPARE(pv.lines[1].fill, 0);
    // 200 is no valid state, as those are 0 to 3, and still comes through as it is. Decoding
    // checks no ranges; the reader's findings do.
    QCOMPARE(pv.lines[3].state, 200);
    QCOMPARE(pv.lines[3].distance, 4.0f);

    const Bytes a = netbytes::adPoint(1, 2, 3, 4, 5, netbytes::ad(6), 7, 8);
    const AdPointRecordValues av = decodeAdPointRecord(std::span<const std::uint8_t, 24>(a.data().data(), 24));
    QCOMPARE(av.z, 3.0f);
    QCOMPARE(av.speedFactor, 4.0f);
    QCOMPARE(av.realFirst, 5);
    QCOMPARE(additionalPointNumber(av.realSecond), 6);
    QCOMPARE(av.generalSecond, 8);

    // The highest count 16 bits can hold; read as a signed number it would come out as -1.
    const Bytes h = netbytes::networkHeader(0xFFFF);
    const NetworkHeaderValues hv = decodeNetworkHeader(std::span<const std::uint8_t, 8>(h.data().data(), 8));
    QCOMPARE(hv.format, 2);
    QCOMPARE(hv.intersectionCount, 0xFFFF);
}

namespace {

// With one additional point the file is 8 + 2 * 236 + 4 + 24 = 508 bytes long. The count in the
// header and the records written agree, so the file stays without findings until a test changes
// it.
Bytes twoCrossFile(int adCount = 1)
{
    Bytes b = netbytes::networkHeader(2);
    b.add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(std::uint16_t(adCount)));
    for (int m = 0; m < adCount; ++m)
        b.add(adPoint(m));
    return b;
}

// Takes the bytes by value and returns them, so calls can be nested to change two fields. The
// float is written by its bits, lowest byte first, which keeps a NaN as it is.
Bytes withFloat(Bytes b, std::size_t offset, float v)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.data()[offset + std::size_t(i)] = std::uint8_t(bits >> (8 * i));
    return b;
}

} // namespace

void TestReader::findings_data()
{
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("clean") << twoCrossFile() << QString();
    QTest::newRow("empty") << Bytes() << "0: error: the file is empty";
    // Without the whole header neither count is known, so the message names one missing record and
    // leaves the rest open.
    QTest::newRow("header cut short") << Bytes().u32(2).u8(1)
        << "0: error: the file ends early: expected the network header (only 5 bytes of it are there), 1 record missing"
           " besides the intersections and additional points";
    // The first four bytes are the format, 0x464C457F, which is 1179403647. After a wrong format
    // nothing else is checked, and the note counts 4 + 300 = 304 bytes.
    QTest::newRow("not a network file") << Bytes().u32(0x464C457F).fill(300, 0x41)
        << "0: error: not a network file: the format value is 1179403647, expected 2\n"
           "0: note: not checked from here on (304 bytes up to the end of the file)";
    {
        Bytes b = twoCrossFile();
        // Cuts the file at 324 + 30 = 354. Points 2, 3 and 4 and the additional-points header are
        // missing, which makes 4; the additional points cannot be counted, as their number stands
        // in that missing header.
        b.data().resize(pointAt(1, 2) + 30);
        QTest::newRow("ends inside a point") << b
            << QStringLiteral("%1: error: the file ends early: expected intersection 1, point 2 (only 30 bytes of it are there),"
                              " 4 records missing besides the additional points").arg(pointAt(1, 2));
    }
    {
        Bytes b = netbytes::networkHeader(2);
        // The cross header of intersection 1, its four points and the additional-points header
        // make the 6 missing records.
        b.add(intersection(0));
        QTest::newRow("ends after an intersection") << b
            << QStringLiteral("%1: error: the file ends early: expected intersection 1's cross header, 6 records missing"
                              " besides the additional points").arg(crossAt(1));
    }
    {
        Bytes b = twoCrossFile(3);
        // Here the additional-points header is there and counts 3, so the number missing is exact
        // and nothing is left open. The size used below is the one after the cut.
        b.data().resize(b.size() - 24);
        QTest::newRow("ends before the last additional point") << b
            << QStringLiteral("%1: error: the file ends early: expected additional point 2, 1 record missing").arg(b.size());
    }
    QTest::newRow("runs on") << twoCrossFile().fill(5, 0)
        << QStringLiteral("%1: error: the file runs on 5 bytes after the last expected record").arg(twoCrossFile().size());
    // Two well-formed records of 24 bytes do not count as additional points, because the header
    // counts one: they are 48 bytes too many.
    QTest::newRow("runs on by whole records") << twoCrossFile().add(adPoint(1)).add(adPoint(2))
        << QStringLiteral("%1: error: the file runs on 48 bytes after the last expected record").arg(twoCrossFile().size());
    {
        // "SetCross" pressed twice: the second cross header stands where point 1 should.
        Bytes b = netbytes::networkHeader(2);
        // The lone cross header is followed by a whole intersection, so at byte 36 a second cross
        // header stands in point 1's place. From there it is open what each record belongs to, so
        // one note covers the remaining 512 - 36 = 476 bytes.
        b.add(cross(0)).add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0));
        QTest::newRow("SetCross twice") << b
            << QStringLiteral("%1: error: intersection 0, point 1: found a cross header instead of a point record"
                              " (a point record is missing, or \"SetCross\" was pressed twice)\n"
                              "%1: note: not checked from here on (%2 bytes up to the end of the file)").arg(crossAt(0) + 28).arg(b.size() - crossAt(0) - 28);
    }
    {
        Bytes b = netbytes::networkHeader(2);
        // The fifth point record stands at 244, where the cross header of intersection 1 should
        // begin.
        b.add(intersection(0)).add(point()).add(intersection(1)).add(netbytes::adPointsHeader(0));
        QTest::newRow("point doubled") << b
            << QStringLiteral("%1: error: intersection 0: a point record after its four points (a point record doubled,"
                              " or \"SetIntForOnePoint\" pressed once too often)\n"
                              "%1: note: not checked from here on (%2 bytes up to the end of the file)").arg(crossAt(1)).arg(b.size() - crossAt(1));
    }
    {
        Bytes b = netbytes::networkHeader(2);
        // Byte 8 is the first after the network header and has to begin a cross header, so the
        // point there already ends the checking.
        b.add(point()).add(intersection(0));
        QTest::newRow("point before any cross") << b
            << QStringLiteral("8: error: intersection 0: expected its cross header, found a point record\n"
                              "8: note: not checked from here on (%1 bytes up to the end of the file)").arg(b.size() - 8);
    }
    {
        Bytes b = twoCrossFile();
        // 99 is 0x63 and shows as the seventh of the twelve constant bytes, counted from +8. With
        // one of them wrong the record is not taken for a point at all, so the structure breaks
        // here.
        b.data()[pointAt(1, 2) + 14] = 99; // the constant word 100
        QTest::newRow("point constants wrong") << b
            << QStringLiteral("%1: error: intersection 1, point 2: not a point record: the constant bytes at +8..+19 are"
                              " BB 30 49 40 00 CC 63 00 00 00 CC CC, a point record has BB 30 49 40 00 CC 64 00 00 00 CC CC\n"
                              "%1: note: not checked from here on (%2 bytes up to the end of the file)").arg(pointAt(1, 2)).arg(b.size() - pointAt(1, 2));
    }
    {
        // The finding stands at 4, where the count is stored. The additional-points header at 8 is
        // still read as expected, so nothing else is reported.
        Bytes b = netbytes::networkHeader(0);
        b.add(netbytes::adPointsHeader(0));
        QTest::newRow("count of 0") << b << "4: error: the header counts 0 intersections";
    }
    {
        // The additional-points header at 480 comes one intersection early. It is recognised, so
        // reading goes on and no note about unchecked bytes follows.
        Bytes b = netbytes::networkHeader(3);
        b.add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0));
        QTest::newRow("fewer intersections than counted") << b
            << QStringLiteral("%1: error: the header counts 3 intersections, but the file holds 2 (the additional-points header"
                              " follows intersection 1)").arg(crossAt(2));
    }
    {
        Bytes b = netbytes::networkHeader(1);
        // With no intersection before it, the header follows the network header, and the message
        // has to word that case differently.
        b.add(netbytes::adPointsHeader(0));
        QTest::newRow("no intersection at all") << b
            << QStringLiteral("8: error: the header counts 1 intersections, but the file holds 0 (the additional-points header"
                              " follows the network header directly)");
    }
    {
        Bytes b = netbytes::networkHeader(1);
        // The second intersection is one more than counted, but it is whole and in its place. It
        // gives one error at 244 and is read on like any other.
        b.add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0));
        QTest::newRow("more intersections than counted") << b
            << QStringLiteral("%1: error: intersection 1: the header counts 1 intersections, but another cross header follows").arg(crossAt(1));
    }
    // Y is 4 bytes into the cross header, giving 244 + 4 = 248. X comes first in an additional
    // point, and the first one follows the 4-byte header at 480, giving 484.
    QTest::newRow("NaN and infinite coordinates")
        << withFloat(withFloat(twoCrossFile(), crossAt(1) + 4, std::numeric_limits<float>::quiet_NaN()), adHeaderAt(2) + 4,
                     -std::numeric_limits<float>::infinity())
        << QStringLiteral("%1: error: intersection 1: Y is NaN\n%2: error: additional point 0: X is infinite").arg(crossAt(1) + 4).arg(adHeaderAt(2) + 4);
    {
        Bytes b = netbytes::networkHeader(2);
        b.add(cross(0));
        // Of the links 1, 2, 65535 and 0, just 2 is wrong: the file has intersections 0 and 1, and
        // 65535 marks an empty point. State 4 is the first value beyond the valid 0 to 3.
        b.add(point(1)).add(point(2)).add(point(0xFFFF)).add(point(0, {netbytes::Line{4, 0}, {}, {}, {}}));
        b.add(netbytes::crossHeader(1, 1, 1, false, 13.3f, {netbytes::ad(1), netbytes::ad(2), netbytes::NoPoint, netbytes::NoPoint}));
        b.add(point()).add(point()).add(point()).add(point());
        // Two additional points have the numbers 0 and 1, so a reference to 1 is in range and one
        // to 2 is the first that dangles.
        b.add(netbytes::adPointsHeader(2)).add(adPoint(0, netbytes::ad(1))).add(adPoint(1, netbytes::ad(2)));
        // The offsets name the field, not its record: a point's first line state is at 22, a cross
        // header's second reference also at 22, and an additional point's second real reference at
        // 18. This gives 88, 214, 266 and 526.
        QTest::newRow("warnings") << b
            << QStringLiteral("%1: warning: intersection 0, point 2: linked point 2 is neither 65535 (an empty point) nor an"
                              " intersection of the file (0 to 2 - 1)\n"
                              "%2: warning: intersection 0, point 4, line 1: state byte 4 is none of 0 to 3\n"
                              "%3: warning: intersection 1: additional point 2 refers to additional point 2, not below the"
                              " additional-point count 2\n"
                              "%4: warning: additional point 1: real position's additional point 2 is not below the additional-point count 2")
                   .arg(pointAt(0, 2)).arg(pointAt(0, 4) + 22).arg(crossAt(1) + 22).arg(adHeaderAt(2) + 4 + 24 + 18);
    }
}

void TestReader::findings()
{
    QFETCH(Bytes, file);
    QFETCH(QString, expected);
    const NetworkReader reader = readWhole(file);
    QCOMPARE(findingsText(reader), expected);
    const ReaderSummary& s = reader.summary();
    const bool errors = expected.contains(QLatin1String("error:"));
    QCOMPARE(s.errors > 0, errors);
    if (errors)
        QCOMPARE(s.firstProblemOffset, std::optional<std::uint64_t>(expected.section(QLatin1Char(':'), 0, 0).toULongLong()));
    // The records cover the file without gap or overlap.
    std::uint64_t next = 0;
    // Cut-off records, bytes too many and the stretch left unchecked need entries too, or the
    // sizes would not add up to the file's size.
    for (const RecordEntry& r : reader.records()) {
        QCOMPARE(std::uint64_t(r.offset), next);
        next += r.size;
    }
    QCOMPARE(next, std::uint64_t(file.size()));
}

void TestReader::feedingInPiecesGivesTheSameResult_data()
{
    // The same rows, whose expected texts stay unused here: the file read whole is the measure.
    findings_data();
}

void TestReader::feedingInPiecesGivesTheSameResult()
{
    QFETCH(Bytes, file);
    const NetworkReader whole = readWhole(file);
    // A point record has 52 bytes, so pieces of 51 and 53 drift by one against it and the cuts
    // fall at changing places in the records. Pieces of 1 and 5 split the small fields and
    // headers.
    for (std::size_t piece : {std::size_t(1), std::size_t(5), std::size_t(51), std::size_t(53)}) {
        NetworkReader reader;
        // The last piece is as short as what is left. An empty file is never fed at all here, and
        // the reader still has to call it empty.
        for (std::size_t at = 0; at < file.size(); at += piece)
            reader.feed(file.span().subspan(at, std::min(piece, file.size() - at)));
        QCOMPARE(recordsText(reader), recordsText(whole));
        QCOMPARE(findingsText(reader), findingsText(whole));
        QCOMPARE(reader.summary().complete, whole.summary().complete);
        QCOMPARE(reader.summary().missingRecords, whole.summary().missingRecords);
    }
}

// A file fed whole is read intersection by intersection where nothing is to be said; fed a byte
// at a time, every record is placed and checked on its own. Both must say the same, to the last
// field, for files with every kind of wrong value and wrong press.
void TestReader::recordsReadInBulkSayWhatRecordByRecordSays()
{
    // A fixed seed gives the same 1500 files on each run, so a failing round can be run again.
    std::mt19937 rng(36);
    for (int round = 0; round < 1500; ++round) {
        Bytes file = randomfiles::randomFile(rng);
        // More wrong values where a point's lines, links and distances are.
        for (int k = static_cast<int>(rng() % 3); k > 0 && file.size() > 8; --k)
            file.data()[8 + rng() % (file.size() - 8)] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        const NetworkReader whole = readWhole(file);
        NetworkReader bytewise;
        for (std::size_t at = 0; at < file.size(); ++at)
            bytewise.feed(file.span().subspan(at, 1));
        QCOMPARE(everything(bytewise), everything(whole));
    }
}

void TestReader::growingWorkFile()
{
    // A run seen while it is written: after each record the reader says what is still missing.
    const Bytes file = twoCrossFile(1);
    NetworkReader reader;
    reader.feed(file.span().first(8));
    // Two intersections of 5 records and the additional-points header. The additional points are
    // not in the number, because their count has not been read yet.
    QCOMPARE(reader.summary().missingRecords, 2u * 5 + 1);
    reader.feed(file.span().subspan(8, 28 + 52));
    // Three points of intersection 0, the whole of intersection 1 and the additional-points header
    // are left, 9 records.
    QCOMPARE(reader.summary().missingRecords, 3u + 5 + 1);
    QCOMPARE(reader.records().back().kind, RecordKind::PointInteraction);
    // Feeds the bytes from 88 up to 484, the end of the additional-points header.
    reader.feed(file.span().subspan(8 + 28 + 52, adHeaderAt(2) + 4 - (8 + 28 + 52)));
    QCOMPARE(reader.records().back().kind, RecordKind::AdPointsHeader); // placed although held back
    // The header is read now and counts 1, so for the first time an additional point is among the
    // missing.
    QCOMPARE(reader.summary().missingRecords, 1u);
    QVERIFY(!reader.summary().complete);
    reader.feed(file.span().subspan(adHeaderAt(2) + 4));
    QVERIFY(reader.summary().complete);
    QCOMPARE(findingsText(reader), QString());
}

void TestReader::findingsBeyondTheListAreCounted()
{
    // 600 intersections whose every point has a dangling link and four bad line states: 12000 warnings.
    Bytes b = netbytes::networkHeader(600);
    // State 9 is outside 0 to 3. With four such lines and the link to 60000, a point gives 5
    // warnings, and 600 * 4 * 5 makes 12000.
    const netbytes::Line bad{9, 1};
    for (int n = 0; n < 600; ++n) {
        b.add(cross(n));
        for (int p = 0; p < 4; ++p)
            b.add(netbytes::pointInteraction(60000, 1, {bad, bad, bad, bad}));
    }
    b.add(netbytes::adPointsHeader(0));
    const NetworkReader reader = readWhole(b);
    QCOMPARE(reader.summary().warnings, 12000u);
    QCOMPARE(reader.summary().unlisted, 12000u - MaxListedFindings);
    // The list stops at its limit and gets one note more, while the summary's count of warnings
    // runs on. The two numbers therefore differ on purpose.
    QCOMPARE(reader.findings().size(), MaxListedFindings + 1);
    QCOMPARE(reader.findings().back().severity, Severity::Note);
    QCOMPARE(describeFinding(reader.findings().back()), std::to_string(12000 - MaxListedFindings) + " more findings from here on are counted but not listed");
}

void TestReader::recordsRunningOnAreNoAdditionalPoints()
{
    // "SetPoint" pressed twice too often: the header counts 1, three records follow it.
    const NetworkReader reader = readWhole(twoCrossFile(1).add(adPoint(1)).add(adPoint(2)));
    QCOMPARE(reader.summary().additionalPointCount, std::optional<std::uint16_t>(1));
    // The summary counts what the header allows; the two further records are bytes too many,
    // although they have the form of additional points.
    QCOMPARE(reader.summary().additionalPoints, 1u);
    QCOMPARE(describeFinding(reader.findings().back()), std::string("the file runs on 48 bytes after the last expected record"));
}

void TestReader::findingsCarryWhatARepairNeeds()
{
    Bytes b = netbytes::networkHeader(3);
    b.add(intersection(0)).add(intersection(1)).add(netbytes::adPointsHeader(0));
    const NetworkReader reader = readWhole(b);
    QCOMPARE(reader.findings().size(), std::size_t(1));
    const Finding& f = reader.findings()[0];
    QCOMPARE(f.kind, FindingKind::FewerIntersections);
    // The finding points at the record that came too early, the additional-points header, at index
    // 11 after the network header and two intersections.
    QCOMPARE(f.record, std::size_t(1 + 5 + 5));
    QCOMPARE(reader.records()[f.record].kind, RecordKind::AdPointsHeader);
    // The header's count is the expected value and the intersections in the file the found one; a
    // repair that sets the count needs the latter.
    QCOMPARE(f.expected, 3);
    QCOMPARE(f.found, 2);
    QCOMPARE(repairFor(f.kind), std::optional(RepairKind::SetIntersectionCount));

    Bytes twice = netbytes::networkHeader(1);
    twice.add(cross(0)).add(intersection(0)).add(netbytes::adPointsHeader(0));
    const NetworkReader again = readWhole(twice);
    const Finding& g = again.findings()[0];
    QCOMPARE(g.kind, FindingKind::CrossInsteadOfPoint);
    // Record 1 is the first cross header and record 2 the second one, which stands where point 1
    // was expected. The finding names that expected point, not what was found there.
    QCOMPARE(g.record, std::size_t(2));
    QCOMPARE(g.point, 1);
    QVERIFY(breaksStructure(g.kind));
    QCOMPARE(repairFor(FindingKind::RunsOn), std::optional(RepairKind::RemoveTrailingBytes));
    // No repair is offered for a bad line state, so callers have to be ready for an empty result.
    QCOMPARE(repairFor(FindingKind::LineStateInvalid), std::nullopt);
}

// Changes as an editor makes them (a field's bytes, a float made NaN, records inserted or
// removed), one after another on the same reader, each compared with reading the new file afresh.
void TestReader::aReplacedStretchReadsAsAFreshFile()
{
    std::mt19937 rng(5);
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(rng() % n); };
    for (int round = 0; round < 160; ++round) {
        // Small random files, and now and then one long enough for the reader's checkpoints.
        Bytes file = round % 20 == 0 ? netbytes::network(1700, 400) : randomfiles::randomFile(rng);
        // Fed in two halves, so the changes below also start from a reader that did not get its
        // bytes in one go.
        NetworkReader reader;
        reader.feed(file.span().first(file.size() / 2));
        reader.feed(file.span().subspan(file.size() / 2));
        for (int edit = 0; edit < 30; ++edit) {
            // A copy, because replaced() changes the reader's own records and the old ones are
            // compared with them afterwards.
            const std::vector<RecordEntry> before = reader.records();
            std::vector<std::uint8_t>& d = file.data();
            // May be the end of the file. The lengths below are cut to what is there, so a change
            // can also be empty.
            const std::size_t from = below(d.size() + 1);
            std::size_t oldLength = 0;
            std::size_t newLength = 0;
            switch (below(5)) {
            case 0: // a float field: NaN, infinite or a number
            case 1: {
                oldLength = newLength = std::min<std::size_t>(4, d.size() - from);
                // NaN, minus infinity, 1.0 or random bits. They can land on any byte, also across
                // two fields or records.
                const std::uint32_t bits = std::array<std::uint32_t, 4>{0x7FC00000, 0xFF800000, 0x3F800000, std::uint32_t(rng())}[below(4)];
                for (std::size_t k = 0; k < newLength; ++k)
                    d[from + k] = std::uint8_t(bits >> (8 * k));
                break;
            }
            case 2: // a 16-bit field: a reference, a count, a state and its fill
                oldLength = newLength = std::min<std::size_t>(2, d.size() - from);
                // Makes 0xFF far more likely than chance would, because 0xFFFF is the special
                // value for no reference and for an empty point.
                for (std::size_t k = 0; k < newLength; ++k)
                    d[from + k] = std::uint8_t(rng() % 4 == 0 ? 0xFF : rng());
                break;
            case 3: { // records inserted: a copy of the bytes before
                // The sizes of an additional-points header, an additional point, a cross header
                // and a point record. An insertion of such a size can leave the records behind it
                // in step.
                newLength = std::min<std::size_t>(std::array<std::size_t, 4>{4, 24, 28, 52}[below(4)], from);
                // Copied out first, because a vector must not insert a range of its own elements
                // into itself.
                const std::vector<std::uint8_t> copy(d.begin() + std::ptrdiff_t(from - newLength), d.begin() + std::ptrdiff_t(from));
                d.insert(d.begin() + std::ptrdiff_t(from), copy.begin(), copy.end());
                break;
            }
            default: // removed
                // Removing a single byte puts all that follows out of step; the other sizes can
                // take out a whole record.
                oldLength = std::min<std::size_t>(std::array<std::size_t, 4>{1, 24, 28, 52}[below(4)], d.size() - from);
                d.erase(d.begin() + std::ptrdiff_t(from), d.begin() + std::ptrdiff_t(from + oldLength));
                break;
            }
            // The bytes are already the new ones here. The old stretch was oldLength long, the new
            // one is newLength long, and both start at the same offset.
            const NetworkReader::Reread reread = reader.replaced(file.span(), from, oldLength, newLength);
            const QString fresh = everything(readWhole(file));
            const QString changed = everything(reader);
            if (changed != fresh)
                QFAIL(qPrintable(QStringLiteral("round %1, edit %2 at %3 (%4 -> %5 bytes):\n%6\n--- afresh:\n%7")
                                     .arg(round).arg(edit).arg(from).arg(oldLength).arg(newLength).arg(changed.right(3000), fresh.right(3000))));
            // What it says it kept, it kept: the records before `first`, and with inPlace all of
            // them, none outside [first, end) touching the change.
            const std::vector<RecordEntry>& after = reader.records();
            const auto same = [](const RecordEntry& a, const RecordEntry& b) {
                return a.offset == b.offset && a.size == b.size && a.number == b.number && a.kind == b.kind && a.point == b.point;
            };
            // Checked before the iterators below are moved by these numbers, which would otherwise
            // run past the end of a list.
            QVERIFY(reread.first <= reread.end && reread.end <= after.size() && reread.first <= before.size());
            QVERIFY(std::equal(after.begin(), after.begin() + std::ptrdiff_t(reread.first), before.begin(), same));
            if (reread.inPlace) {
                // In place means that no record moved, appeared or went away, so the whole list
                // has to equal the old one.
                QVERIFY(std::equal(after.begin(), after.end(), before.begin(), before.end(), same));
                // Records outside the range reported as read again have to lie entirely before or
                // behind the new bytes. One that overlaps them would hold findings from the old
                // bytes.
                for (std::size_t i = 0; i < after.size(); ++i)
                    if (i < reread.first || i >= reread.end)
                        QVERIFY2(newLength == 0 || after[i].offset + after[i].size <= from || after[i].offset >= from + newLength,
                                 qPrintable(QStringLiteral("round %1, edit %2: record %3 changed").arg(round).arg(edit).arg(i)));
            } else {
                // Once records can move, all from the first one read again to the last may differ,
                // so the range has to run to the end.
                QCOMPARE(reread.end, after.size());
            }
        }
    }
}

// Placing or deleting an intersection changes the count at the file's start and records far
// from it; read on from a checkpoint before those records (the points linking beyond the lower
// count checked again), the file reads as a fresh one. So does a count changed together with
// records inserted or removed anywhere, as no edit makes them.
void TestReader::aCountChangedWithRecordsReadsAsAFreshFile()
{
    std::mt19937 rng(11);
    for (int round = 0; round < 8; ++round) {
        const int crosses = 1700 + round;
        Bytes file = netbytes::network(crosses, 400);
        // Links beyond the last intersection: one just beyond (in range once one is placed),
        // one far beyond.
        const auto setLinked = [&](int cross, int point, std::uint16_t to) {
            // The same sum as pointAt, for a link stored in the record's first two bytes, lowest
            // byte first.
            const std::size_t at = layout::NetworkHeader::Size + std::size_t(cross) * 236 + 28 + std::size_t(point - 1) * 52;
            file.data()[at] = std::uint8_t(to);
            file.data()[at + 1] = std::uint8_t(to >> 8);
        };
        // With 1700 intersections the highest valid link is 1699. A link to 1700 dangles until one
        // intersection is placed, and a link to 1701 until two are. The points lie near the start
        // of the file, far from where the records change, so their warnings have to be found out
        // of date by the count alone.
        setLinked(5, 1, std::uint16_t(crosses));
        setLinked(9, 2, std::uint16_t(crosses + 1));
        setLinked(30, 3, 65000);
        NetworkReader reader;
        reader.feed(file.span());
        for (int step = 0; step < 10; ++step) {
            std::vector<std::uint8_t>& d = file.data();
            const std::vector<RecordEntry> before = reader.records();
            // The number of intersections found in the file, which can differ from the header's
            // count after a step that typed a new one.
            const std::uint32_t count = reader.summary().intersections;
            std::uint64_t from = 0, oldLength = 0, newLength = 0;
            QString what;
            try {
                Edit edit;
                switch (rng() % 4) {
                case 0:
                    edit = placeIntersection(d, reader, 1, 2, 0, 13.3L);
                    what = QStringLiteral("place");
                    break;
                case 1:
                    // Deletes one of the last three, so the records change near the end of the
                    // intersections while the count changes at the start of the file.
                    edit = deleteIntersection(d, reader, count - 1 - std::uint32_t(rng() % 3));
                    what = QStringLiteral("delete");
                    break;
                case 2:
                    edit = addIntersection(d, reader, count - 2);
                    what = QStringLiteral("add");
                    break;
                default: { // a count typed anew, and a point record's worth of bytes inserted anywhere
                    // Lies at most 2 above or below the number found, so it can also be the number
                    // already there.
                    const std::uint16_t typed = std::uint16_t(std::max<std::uint32_t>(1, count + rng() % 5 - 2));
                    // A splice holds its offset, the old bytes and the new ones. This one swaps
                    // two bytes for two, so it does not shift the offset of the next.
                    edit.splices.push_back({4, {d[4], d[5]}, {std::uint8_t(typed), std::uint8_t(typed >> 8)}});
                    // At most the file's size less 53, so the 52 bytes copied from there stay
                    // inside the file.
                    const std::uint64_t at = 8 + rng() % (d.size() - 60);
                    edit.splices.push_back({at, {}, {d.begin() + std::ptrdiff_t(at), d.begin() + std::ptrdiff_t(at + 52)}});
                    what = QStringLiteral("count %1 and bytes at %2").arg(typed).arg(at);
                    break;
                }
                }
                applyEdit(d, edit);
                // Gathers the changes from byte 8 on into one stretch. The count at 4 lies before
                // that and is left out, as taking it in would stretch the range over nearly the
                // whole file.
                const auto beyond = changedRangeFrom(edit, layout::NetworkHeader::Size);
                QVERIFY(beyond && beyond->from >= layout::NetworkHeader::Size);
                from = beyond->from;
                oldLength = beyond->oldLength;
                newLength = beyond->newLength;
            } catch (const EditError&) {
                // An edit that was refused is skipped. The file is written to after the edit has
                // been built, so a refusal while building it leaves file and reader in step for
                // the next one.
                continue;
            }
            // Unlike replaced(), this call allows for a changed count in the network header,
            // besides the one stretch it is told of.
            const NetworkReader::Reread reread = reader.replacedWithCount(file.span(), from, oldLength, newLength);
            const QString fresh = everything(readWhole(file));
            const QString changed = everything(reader);
            if (changed != fresh)
                QFAIL(qPrintable(QStringLiteral("round %1, step %2 (%3):\n%4\n--- afresh:\n%5").arg(round).arg(step).arg(what, changed.right(3000), fresh.right(3000))));
            const std::vector<RecordEntry>& after = reader.records();
            // Links and references are checked against the counts, and records may have moved, so
            // the range read again reaches to the last record.
            QCOMPARE(reread.end, after.size());
            if (what == QLatin1String("place"))
                QVERIFY2(reread.first > 0, "placing an intersection is read on from a checkpoint, not from the start");
            QVERIFY(std::equal(after.begin(), after.begin() + std::ptrdiff_t(reread.first), before.begin(), [](const RecordEntry& a, const RecordEntry& b) {
                return a.offset == b.offset && a.size == b.size && a.number == b.number && a.kind == b.kind && a.point == b.point;
            }));
        }
    }
}

// A field's change is checked in that record alone, wherever it lies; a change that can move
// records is read again from a checkpoint before it, the records before it kept.
void TestReader::aChangeReadsAgainOnlyWhatItCanHaveChanged_data()
{
    constexpr std::size_t Crosses = 1700, PerCross = 1 + 4, CrossBytes = 28 + 4 * 52;
    const auto crossAt = [](std::size_t n) { return layout::NetworkHeader::Size + n * CrossBytes; };
    // Gives the index of a cross header in the record list: the network header is 0, so
    // intersection 900 is at 1 + 900 * 5 = 4501.
    const auto crossRecord = [](std::size_t n) { return 1 + n * PerCross; };
    // The record after the last intersection, 8501, is the additional-points header, so the first
    // additional point is 8502.
    const std::size_t firstAdPoint = crossRecord(Crosses) + 1;
    const std::uint64_t adPointsAt = crossAt(Crosses) + layout::AdPointsHeader::Size;
    QTest::addColumn<std::uint64_t>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<std::size_t>("first");
    QTest::addColumn<std::size_t>("end"); // in place; else the last record that may be kept
    // The floats 5 and NaN, lowest byte first. The lengths are given because both begin with a
    // zero byte, at which a plain C string would end.
    const QByteArray five("\x00\x00\xa0\x40", 4), nan("\x00\x00\xc0\x7f", 4);
    QTest::newRow("the first intersection's X") << std::uint64_t(crossAt(0) + layout::CrossHeader::X) << five << true
                                                 << crossRecord(0) << crossRecord(0) + 1;
    QTest::newRow("a later intersection's Y made NaN") << std::uint64_t(crossAt(900) + layout::CrossHeader::Y) << nan << true
                                                        << crossRecord(900) << crossRecord(900) + 1;
    // Number 399 is the last of 400, so the range ends where the record list does.
    QTest::newRow("the last additional point's X") << adPointsAt + 399 * layout::AdPointRecord::Size + layout::AdPointRecord::X << five
                                                    << true << firstAdPoint + 399 << firstAdPoint + 400;
    // A lower count bears on links all over the file, so nothing may be kept and the first record
    // read again has to be 0.
    QTest::newRow("the intersection count") << std::uint64_t(layout::NetworkHeader::Count) << QByteArray("\x05\x00", 2) << false
                                             << std::size_t(0) << std::size_t(0);
    // The byte belongs to what marks a point record, so the structure can break there. The first
    // record read again may be any from 1 up to the changed one, 7502, but not 0: reading has to
    // go on from a checkpoint.
    QTest::newRow("a point record's constants") << std::uint64_t(crossAt(1500) + 28 + layout::PointInteraction::ConstantFloat)
                                                 << QByteArray("\x01", 1) << false << std::size_t(1) << crossRecord(1500) + 1;
}

void TestReader::aChangeReadsAgainOnlyWhatItCanHaveChanged()
{
    QFETCH(std::uint64_t, at);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inPlace);
    QFETCH(std::size_t, first);
    QFETCH(std::size_t, end);
    // Has to have the 1700 intersections and 400 additional points that the rows' offsets and
    // record numbers are worked out for.
    Bytes file = netbytes::network(1700, 400);
    NetworkReader reader;
    reader.feed(file.span());
    std::copy(bytes.begin(), bytes.end(), file.data().begin() + std::ptrdiff_t(at));
    const NetworkReader::Reread reread = reader.replaced(file.span(), at, std::uint64_t(bytes.size()), std::uint64_t(bytes.size()));
    // Comes before the range is looked at: reading little again is worth nothing if the result
    // differs from a fresh reading.
    QCOMPARE(everything(reader), everything(readWhole(file)));
    QCOMPARE(reread.inPlace, inPlace);
    if (inPlace) {
        QCOMPARE(reread.first, first);
        QCOMPARE(reread.end, end);
    } else {
        // Where the checkpoints lie is left open, so the row gives bounds for the first record
        // instead of one number.
        QVERIFY2(reread.first >= first && reread.first <= end, qPrintable(QString::number(reread.first)));
        QCOMPARE(reread.end, reader.records().size());
    }
}

// Runs without an application object, which nothing here needs: the tests use neither an event
// loop nor a window.
QTEST_APPLESS_MAIN(TestReader)
#include "tst_reader.moc"
