// Wrong files read as the wrong presses that made them. A network of six intersections (a grid
// of two rows and three columns, so that every intersection is a corner or an edge with empty
// points) and four additional points, built record by record as the wizard appends them; then
// every single wrong press that leaves a trace in the bytes, at every record it can happen to,
// and random double and triple faults. What must never happen: a record of the input that is
// not an identical repeat missing from the repaired file, or out of its order, or read from
// bytes out of step.

#include "KeptRecords.h"
#include "NetBytes.h"
#include "netfile/Alignment.h"
#include "netfile/Diagnosis.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

#include <QFile>
#include <QTest>

#include <random>

using namespace netfile;
using netbytes::Bytes;

namespace {

using keptrecords::Rec;
using keptrecords::Recs;
using keptrecords::join;
using keptrecords::offsetOf;

Rec rec(RecordKind kind, const Bytes& b) { return {kind, b.data()}; }

Bytes emptyPoint() { return netbytes::pointInteraction(netbytes::NoPoint, 0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}); }

// The intended file, record by record. Intersection n = 3 * row + column; its points link east,
// west, north, south where there is a neighbour, linked points first, the empty ones last.
Recs intendedRecords()
{
    Recs r{rec(RecordKind::NetworkHeader, netbytes::networkHeader(6))};
    for (int n = 0; n < 6; ++n) {
        const int row = n / 3, column = n % 3;
        r.push_back(rec(RecordKind::CrossHeader, netbytes::crossHeader(100.0f * float(column), 80.0f * float(row), 1.5f, n == 4, 13.3f,
                                                                       {netbytes::ad(n % 4), netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint})));
        std::vector<int> links;
        if (column < 2)
            links.push_back(n + 1);
        if (column > 0)
            links.push_back(n - 1);
        links.push_back(row == 0 ? n + 3 : n - 3);
        for (std::size_t p = 0; p < 4; ++p)
            r.push_back(rec(RecordKind::PointInteraction,
                            p < links.size() ? netbytes::pointInteraction(std::uint16_t(links[p]), 10.0f + float(p),
                                                                          {{{2, 1.5f}, {1, 2.5f}, {0, 0}, {3, 4}}})
                                             : emptyPoint()));
    }
    r.push_back(rec(RecordKind::AdPointsHeader, netbytes::adPointsHeader(4)));
    for (int m = 0; m < 4; ++m)
        r.push_back(rec(RecordKind::AdPointRecord, netbytes::adPoint(50.0f + float(m), 40.0f, 1.0f, 13.3f, std::uint16_t(m % 6),
                                                                     netbytes::ad((m + 1) % 4), 0, 1)));
    return r;
}

NetworkReader readOf(std::span<const std::uint8_t> bytes)
{
    NetworkReader reader;
    reader.feed(bytes);
    return reader;
}

// The first wrong press named for the file, or -1.
std::int64_t firstPressAt(const std::vector<std::uint8_t>& bytes)
{
    const NetworkReader reader = readOf(bytes);
    for (const Finding& f : diagnose(bytes, reader).findings)
        if (f.kind == FindingKind::WrongPress)
            return std::int64_t(f.offset);
    return -1;
}

QString lostOf(const Recs& input, const std::vector<bool>& kept, const std::vector<std::uint8_t>& output)
{
    return QString::fromStdString(keptrecords::lostRecord(input, kept, output));
}

struct Case {
    QString name;
    Recs broken;
    std::uint64_t at;      // where the wrong press is
    std::uint64_t atUpTo;  // or up to here: a run of identical records, any of which is the repeat
    bool exact;            // its intent is certain: the intended file comes back byte for byte
    // As short an explanation with another result: an additional point pressed twice is the
    // same bytes as a count typed one too low over two equal neighbours. Offered, not applied.
    bool tie = false;
};

// Every single wrong press that leaves a trace in the bytes.
std::vector<Case> singleWrongPresses()
{
    const Recs intended = intendedRecords();
    std::vector<Case> cases;
    // A record pressed twice: any record, the headers of both windows included.
    for (std::size_t i = 0; i < intended.size(); ++i) {
        Recs b = intended;
        b.insert(b.begin() + std::ptrdiff_t(i + 1), intended[i]);
        std::size_t last = i + 1;
        while (last + 1 < b.size() && b[last + 1] == b[i])
            ++last;
        const bool tie = intended[i].kind == RecordKind::AdPointRecord;
        cases.push_back({QStringLiteral("record %1 pressed twice").arg(i), b, offsetOf(b, i + 1), offsetOf(b, last), !tie, tie});
    }
    for (std::size_t c = 0; c < 6; ++c) {
        const std::size_t cross = 1 + 5 * c;
        // Its cross header after its four points.
        Recs after = intended;
        std::rotate(after.begin() + std::ptrdiff_t(cross), after.begin() + std::ptrdiff_t(cross + 1), after.begin() + std::ptrdiff_t(cross + 5));
        cases.push_back({QStringLiteral("intersection %1: cross header after its points").arg(c), after, offsetOf(after, cross),
                         offsetOf(after, cross), true});
        // Its cross header forgotten: the structure comes back, its values cannot.
        Recs noCross = intended;
        noCross.erase(noCross.begin() + std::ptrdiff_t(cross));
        cases.push_back({QStringLiteral("intersection %1: cross header forgotten").arg(c), noCross, offsetOf(noCross, cross),
                         offsetOf(noCross, cross), false});
        // A point forgotten: which one, the bytes cannot tell; the intersection can.
        for (std::size_t p = 0; p < 4; ++p) {
            Recs noPoint = intended;
            noPoint.erase(noPoint.begin() + std::ptrdiff_t(cross + 1 + p));
            cases.push_back({QStringLiteral("intersection %1: point %2 forgotten").arg(c).arg(p + 1), noPoint, offsetOf(noPoint, cross),
                             offsetOf(noPoint, cross + 4), false});
        }
    }
    // "Set>" not pressed.
    Recs noAdHeader = intended;
    noAdHeader.erase(noAdHeader.begin() + 31);
    cases.push_back({QStringLiteral("\"Set>\" not pressed"), noAdHeader, offsetOf(noAdHeader, 31), offsetOf(noAdHeader, 31), true});
    return cases;
}

} // namespace

class WrongPressesTest : public QObject {
    Q_OBJECT

private slots:
    void singleWrongPressesRestoredAndLocated();
    void randomFaultsLoseNoRecord();
    void ambiguousStretchesAreOfferedNotApplied();
    void shiftedBytesToldFromBytesChanged_data();
    void shiftedBytesToldFromBytesChanged();
};

// The corpus: every certain single wrong press is restored byte for byte and named at its
// byte; the others are named where they happened and leave a file that checks clean with
// every record of the input in it.
void WrongPressesTest::singleWrongPressesRestoredAndLocated()
{
    const std::vector<std::uint8_t> intended = join(intendedRecords());
    QCOMPARE(netfile::repairAll(intended).applied.size(), std::size_t(0));
    int certain = 0, restored = 0, located = 0, others = 0, othersLocated = 0, lost = 0;
    QStringList failures;
    int ties = 0;
    for (const Case& c : singleWrongPresses()) {
        const std::vector<std::uint8_t> broken = join(c.broken);
        const RepairRun run = netfile::repairAll(broken);
        if (c.tie) {
            ++ties;
            const bool repeatOffered = std::any_of(run.offered.begin(), run.offered.end(), [&](const Repair& r) {
                return r.kind == RepairKind::RemoveRepeatedRecord && r.offset >= c.at && r.offset <= c.atUpTo;
            });
            const bool countOffered = std::any_of(run.offered.begin(), run.offered.end(),
                                                  [](const Repair& r) { return r.kind == RepairKind::SetAdditionalPointCount; });
            if (!run.applied.empty() || run.bytes != broken || !repeatOffered || !countOffered)
                failures << c.name + QStringLiteral(": a tie not offered as such");
            continue;
        }
        const std::int64_t at = firstPressAt(broken);
        const bool isLocated = at >= std::int64_t(c.at) && at <= std::int64_t(c.atUpTo) && !run.applied.empty()
            && run.applied.front().offset >= c.at && run.applied.front().offset <= c.atUpTo;
        const QString lostOne = lostOf(c.broken, std::vector<bool>(c.broken.size(), true), run.bytes);
        lost += !lostOne.isEmpty();
        if (!lostOne.isEmpty())
            failures << c.name + QStringLiteral(": ") + lostOne;
        if (!isLocated)
            failures << QStringLiteral("%1: named at %2, happened at %3").arg(c.name).arg(at).arg(c.at);
        if (readOf(run.bytes).summary().errors != 0)
            failures << c.name + QStringLiteral(": errors remain");
        if (c.exact) {
            ++certain;
            restored += run.bytes == intended;
            located += isLocated;
            if (run.bytes != intended)
                failures << c.name + QStringLiteral(": not restored");
        } else {
            ++others;
            othersLocated += isLocated;
        }
    }
    qInfo("certain single wrong presses: %d; restored exactly: %d; located at their byte: %d; ties offered: %d", certain, restored, located, ties);
    qInfo("forgotten records: %d; located: %d; repairs that lost a record that is not a repeat: %d", others, othersLocated, lost);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// A file's pieces and what befell them, for the property run below.
struct Faulty : keptrecords::Input {
    using Input::Input;
    int faults = 0;
    bool restorable = true; // every fault is a whole-record press whose record a repair restores exactly
};

// A valid network to start from: the corpus's six intersections, or a street grid of the byte
// builder split into its records.
Recs startingNetwork(std::mt19937& random)
{
    if (random() % 3 == 0)
        return intendedRecords();
    const int crosses = 1 + int(random() % 6), adPoints = int(random() % 6);
    const std::vector<std::uint8_t> bytes = netbytes::grid(crosses, adPoints).data();
    Recs r;
    std::size_t at = 0;
    const auto take = [&](RecordKind kind, std::size_t size) {
        r.push_back({kind, {bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size)}});
        at += size;
    };
    take(RecordKind::NetworkHeader, 8);
    for (int n = 0; n < crosses; ++n) {
        take(RecordKind::CrossHeader, 28);
        for (int p = 0; p < 4; ++p)
            take(RecordKind::PointInteraction, 52);
    }
    take(RecordKind::AdPointsHeader, 4);
    for (int m = 0; m < adPoints; ++m)
        take(RecordKind::AdPointRecord, 24);
    return r;
}

// One to three faults: wrong presses (a record pressed twice, pressed again later, forgotten, a
// cross header after its points, a count typed wrong) and byte-level ones (bytes added, lost in
// the middle, the end cut off, a byte changed, junk appended).
Faulty withFaults(Recs intended, std::mt19937& random)
{
    const auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    const auto randomBytes = [&](std::size_t n, bool zeros) {
        std::vector<std::uint8_t> b(n);
        for (std::uint8_t& byte : b)
            byte = zeros && below(2) ? 0 : std::uint8_t(random());
        return b;
    };
    Faulty f(std::move(intended));
    for (std::size_t k = 1 + below(3); k > 0; --k) {
        ++f.faults;
        const std::size_t i = below(f.pieces.size());
        const std::uint64_t size = f.size();
        const bool record = i < f.pieces.size() && f.pieces[i].kind != RecordKind::Unplaced && f.kept[i];
        switch (below(10)) {
        case 0: // pressed twice
            if (record)
                f.insertRecord(i + 1, f.pieces[i]);
            break;
        case 1: // pressed again later, the same values
            if (record)
                f.insertRecord(std::min(i + 2 + below(6), f.pieces.size()), f.pieces[i]);
            f.restorable = false;
            break;
        case 2: // forgotten
            if (i < f.pieces.size())
                f.eraseRecord(i);
            f.restorable = false;
            break;
        case 3: // its cross header after its points
            if (record && f.pieces[i].kind == RecordKind::CrossHeader && i + 4 < f.pieces.size()) {
                std::rotate(f.pieces.begin() + std::ptrdiff_t(i), f.pieces.begin() + std::ptrdiff_t(i + 1), f.pieces.begin() + std::ptrdiff_t(i + 5));
                std::rotate(f.kept.begin() + std::ptrdiff_t(i), f.kept.begin() + std::ptrdiff_t(i + 1), f.kept.begin() + std::ptrdiff_t(i + 5));
            }
            break;
        case 4: { // a count typed wrong: near the right one, or anything
            const auto isAdHeader = [](const Rec& r) { return r.kind == RecordKind::AdPointsHeader; };
            const std::size_t h = below(2) == 0 ? 0 : std::size_t(std::find_if(f.pieces.begin(), f.pieces.end(), isAdHeader) - f.pieces.begin());
            if (h >= f.pieces.size() || !f.kept[h])
                break;
            const std::size_t at = f.pieces[h].kind == RecordKind::NetworkHeader ? 4 : 0;
            std::vector<std::uint8_t>& b = f.pieces[h].bytes;
            const auto count = std::uint16_t(b[at] | b[at + 1] << 8);
            const auto typed = below(3) == 0 ? std::uint16_t(random()) : std::uint16_t(count + 1 + below(3) - (below(2) ? 4 : 0));
            b[at] = std::uint8_t(typed);
            b[at + 1] = std::uint8_t(typed >> 8);
            break;
        }
        case 5: // bytes added
            f.insertBytes(below(size + 1), randomBytes(1 + below(30), true));
            f.restorable = false;
            break;
        case 6: { // bytes lost in the middle
            const std::uint64_t from = below(size);
            f.eraseBytes(from, std::min<std::uint64_t>(size, from + 1 + below(60)));
            f.restorable = false;
            break;
        }
        case 7: // the end cut off
            f.eraseBytes(size - std::min<std::uint64_t>(size, 1 + below(400)), size);
            f.restorable = false;
            break;
        case 8: // a byte changed
            if (size > 0)
                f.changeByte(below(size), std::uint8_t(random()));
            f.restorable = false;
            break;
        default: // junk appended: a record's worth, or any length
            f.insertBytes(size, randomBytes(below(3) == 0 ? 24 : 1 + below(40), false));
            f.restorable = false;
        }
    }
    return f;
}

// Faults at random, whole-record and byte-level, one to three at a time, over valid networks of
// several sizes: the invariant holds for every result, a result called clean (what makes `zarn
// fix` exit 0: nothing offered, no error left) holds no record made of shifted or junk bytes, and
// where every fault is a press a repair restores exactly, a clean result that is not the file
// intended although the faults were no more than the repairs applied is an explanation applied
// while one as short (the truth) has another result. ZARN_PROPERTY_CASES and ZARN_PROPERTY_SEED
// set how many cases and which.
void WrongPressesTest::randomFaultsLoseNoRecord()
{
    const int cases = qEnvironmentVariableIsSet("ZARN_PROPERTY_CASES") ? qEnvironmentVariableIntValue("ZARN_PROPERTY_CASES") : 3000;
    std::mt19937 random(qEnvironmentVariableIsSet("ZARN_PROPERTY_SEED") ? std::uint32_t(qEnvironmentVariableIntValue("ZARN_PROPERTY_SEED")) : 2027);
    int lost = 0, madeUp = 0, tied = 0, clean = 0, offered = 0, errorsUnnamed = 0;
    QStringList failures;
    for (int round = 0; round < cases; ++round) {
        const Recs intended = startingNetwork(random);
        const Faulty f = withFaults(intended, random);
        const RepairRun run = netfile::repairAll(f.bytes());
        const bool exitsClean = run.offered.empty() && readOf(run.bytes).summary().errors == 0;
        clean += exitsClean;
        offered += !run.offered.empty();
        errorsUnnamed += run.offered.empty() && !exitsClean;
        const auto story = [&](const QString& what) {
            QStringList s;
            for (std::size_t i = 0; i < f.pieces.size(); ++i)
                s << QStringLiteral("%1%2").arg("HCPAa?"[std::min(int(f.pieces[i].kind), 5)]).arg(f.kept[i] ? "" : "~");
            for (const Repair& r : run.applied)
                s << QStringLiteral("\n  fixed %1: %2").arg(r.offset).arg(QString::fromStdString(r.text));
            for (const Repair& r : run.offered)
                s << QStringLiteral("\n  offered %1: %2").arg(r.offset).arg(QString::fromStdString(r.text));
            // To look at a failing case with zarn: ZARN_PROPERTY_DUMP=FOLDER writes it there.
            if (const QString dump = qEnvironmentVariable("ZARN_PROPERTY_DUMP"); !dump.isEmpty()) {
                QFile out(QStringLiteral("%1/case-%2.bin").arg(dump).arg(round));
                if (out.open(QIODevice::WriteOnly))
                    out.write(reinterpret_cast<const char*>(f.bytes().data()), qint64(f.size()));
            }
            return QStringLiteral("case %1: %2: %3").arg(round).arg(what, s.join(QLatin1Char(' ')));
        };
        if (const std::string l = keptrecords::lostRecord(f.pieces, f.kept, run.bytes); !l.empty()) {
            ++lost;
            failures << story(QString::fromStdString(l));
        }
        // A file that checks clean as given (junk that happens to read as records, bytes lost
        // and added in step) is no repair's doing: only what a repair changed is held to it.
        if (exitsClean && run.bytes != f.bytes()) {
            if (const std::string m = keptrecords::madeUpRecord(f.pieces, run.bytes, [&](std::uint64_t o) { return run.inputOffset(o); }); !m.empty()) {
                ++madeUp;
                failures << story(QString::fromStdString(m));
            }
            if (f.restorable && run.bytes != join(intended) && f.faults <= int(run.applied.size())) {
                ++tied;
                failures << story(QStringLiteral("an explanation applied where one as short has another result"));
            }
        }
        if (!netfile::repairAll(run.bytes).applied.empty())
            failures << story(QStringLiteral("a second run repairs more"));
        if (failures.size() > 20)
            break;
    }
    qInfo("cases: %d; called clean: %d; with places not fixed: %d; nothing offered but errors left: %d", cases, clean, offered, errorsUnnamed);
    qInfo("records lost: %d; made-up (shifted or junk) records in a clean result: %d; tied explanations applied: %d", lost, madeUp, tied);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Where two explanations cost the same, both are named, as choices, and neither is applied.
void WrongPressesTest::ambiguousStretchesAreOfferedNotApplied()
{
    Recs b = intendedRecords();
    // Intersection 1 with five points: point 1 twice, then point 2 twice, then its empty point.
    // Either repeat can be the one pressed twice.
    const Rec p1 = b[7], p2 = b[8];
    b[8] = p1;
    b[9] = p2;
    b.insert(b.begin() + 10, p2);
    const std::vector<std::uint8_t> bytes = join(b);
    const RepairRun run = netfile::repairAll(bytes);
    QVERIFY(!run.offered.empty());
    for (const Repair& r : run.offered)
        QVERIFY2(QString::fromStdString(r.text).startsWith(QStringLiteral("one possible explanation: ")), r.text.c_str());
    QCOMPARE(lostOf(b, std::vector<bool>(b.size(), true), run.bytes), QString());
    const std::vector<Repair> repairs = availableRepairs(bytes, readOf(bytes));
    QVERIFY(std::any_of(repairs.begin(), repairs.end(), [](const Repair& r) { return r.choice; }));
}

// The property's own verdict on records left as they were: bytes lost at a record's start and as
// many added there are a byte changed, in step; a record read from bytes added is junk, however
// like a record they look. Intersection 4's point 1 of the corpus, whose first byte is 05.
void WrongPressesTest::shiftedBytesToldFromBytesChanged_data()
{
    QTest::addColumn<int>("lostFrom"); // from the point's start; -1: none
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("addedAt");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<bool>("inStep");

    QTest::newRow("a byte lost at its start, another added there") << 0 << 1 << 0 << QByteArray("\xB4", 1) << true;
    QTest::newRow("two bytes lost at its start, two added there") << 0 << 2 << 0 << QByteArray("\xB4\x00", 2) << true;
    QTest::newRow("a byte lost inside it, another added there") << 5 << 1 << 5 << QByteArray("\x01", 1) << true;
    const std::vector<std::uint8_t> point = intendedRecords()[1 + 5 * 4 + 1].bytes;
    QByteArray copy(reinterpret_cast<const char*>(point.data()), qsizetype(point.size()));
    copy[0] = char(0xB4);
    QTest::newRow("a point's worth of bytes added before it, the intersection's last point lost") << 3 * 52 << 52 << 0 << copy << false;
}

void WrongPressesTest::shiftedBytesToldFromBytesChanged()
{
    QFETCH(int, lostFrom);
    QFETCH(int, lost);
    QFETCH(int, addedAt);
    QFETCH(QByteArray, added);
    QFETCH(bool, inStep);
    const Recs intended = intendedRecords();
    const std::uint64_t point = offsetOf(intended, 1 + 5 * 4 + 1);
    QCOMPARE(intended[1 + 5 * 4 + 1].bytes[0], std::uint8_t(5));
    keptrecords::Input input(intended);
    input.eraseBytes(point + std::uint64_t(lostFrom), point + std::uint64_t(lostFrom + lost));
    input.insertBytes(point + std::uint64_t(addedAt), std::vector<std::uint8_t>(added.begin(), added.end()));
    const std::vector<std::uint8_t> bytes = input.bytes();
    QCOMPARE(bytes.size(), join(intended).size());
    const std::string madeUp = keptrecords::madeUpRecord(input.pieces, bytes, [](std::uint64_t o) { return o; });
    if (inStep)
        QCOMPARE(QString::fromStdString(madeUp), QString());
    else
        QCOMPARE(QString::fromStdString(madeUp),
                 QStringLiteral("the record at %1 of the output is no record of the input: shifted or junk bytes").arg(point));
}

QTEST_GUILESS_MAIN(WrongPressesTest)
#include "tst_wrongpresses.moc"
