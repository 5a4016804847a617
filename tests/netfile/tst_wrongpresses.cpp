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
        cases.push_back({QStringLiteral("record %1 pressed twice").arg(i), b, offsetOf(b, i + 1), offsetOf(b, last), true});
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
    for (const Case& c : singleWrongPresses()) {
        const std::vector<std::uint8_t> broken = join(c.broken);
        const RepairRun run = netfile::repairAll(broken);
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
    qInfo("certain single wrong presses: %d; restored exactly: %d; located at their byte: %d", certain, restored, located);
    qInfo("forgotten records: %d; located: %d; repairs that lost a record that is not a repeat: %d", others, othersLocated, lost);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Random faults, one to three at a time: records pressed twice, forgotten, moved, pressed again
// later, the end cut or run on. The invariant holds whatever the repairs do; the result either
// checks clean or says what remains, and a second run has nothing to do.
void WrongPressesTest::randomFaultsLoseNoRecord()
{
    std::mt19937 random(2027);
    const auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    int clean = 0, listed = 0;
    for (int round = 0; round < 2000; ++round) {
        Recs b = intendedRecords();
        std::vector<bool> kept(b.size(), true);
        std::vector<std::uint8_t> junk;
        std::size_t cut = 0;
        for (std::size_t k = 1 + below(3); k > 0; --k) {
            const std::size_t i = below(b.size());
            switch (below(7)) {
            case 0: // pressed twice
                b.insert(b.begin() + std::ptrdiff_t(i + 1), b[i]);
                kept.insert(kept.begin() + std::ptrdiff_t(i + 1), true);
                break;
            case 1: // forgotten
                b.erase(b.begin() + std::ptrdiff_t(i));
                kept.erase(kept.begin() + std::ptrdiff_t(i));
                break;
            case 2: { // pressed later
                const std::size_t to = below(b.size());
                const Rec r = b[i];
                b.erase(b.begin() + std::ptrdiff_t(i));
                b.insert(b.begin() + std::ptrdiff_t(std::min(to, b.size())), r);
                break;
            }
            case 3: // pressed again later, the same values
                b.insert(b.begin() + std::ptrdiff_t(std::min(i + 2 + below(6), b.size())), b[i]);
                kept.insert(kept.begin() + std::ptrdiff_t(std::min(i + 2 + below(6), kept.size())), true);
                kept.resize(b.size(), true);
                break;
            case 4: // the end cut
                cut = 1 + below(30);
                break;
            case 5: // bytes run on
                for (std::size_t n = 1 + below(30); n > 0; --n)
                    junk.push_back(std::uint8_t(random()));
                break;
            default: // two neighbours swapped
                if (i + 1 < b.size())
                    std::swap(b[i], b[i + 1]);
            }
        }
        std::vector<std::uint8_t> bytes = join(b);
        if (cut > 0 && cut < bytes.size()) {
            bytes.resize(bytes.size() - cut);
            // The records the cut reaches are not whole any more.
            std::uint64_t end = 0;
            for (std::size_t i = 0; i < b.size(); ++i) {
                end += b[i].bytes.size();
                if (end > bytes.size())
                    kept[i] = false;
            }
        }
        bytes.insert(bytes.end(), junk.begin(), junk.end());
        const RepairRun run = netfile::repairAll(bytes);
        // Nothing repaired, nothing lost (what the reader makes of such a file is its own matter).
        const QString lost = run.bytes == bytes ? QString() : lostOf(b, kept, run.bytes);
        if (!lost.isEmpty()) {
            QStringList story;
            for (std::size_t i = 0; i < b.size(); ++i)
                story << QStringLiteral("%1%2").arg("HCPAa"[int(b[i].kind)]).arg(kept[i] ? "" : "(cut)");
            story << QStringLiteral("+%1 junk, cut %2;").arg(junk.size()).arg(cut);
            for (const Repair& r : run.applied)
                story << QStringLiteral("\n  %1: %2").arg(r.offset).arg(QString::fromStdString(r.text));
            QFAIL(qPrintable(QStringLiteral("round %1: %2\n%3").arg(round).arg(lost, story.join(QLatin1Char(' ')))));
        }
        const NetworkReader after = readOf(run.bytes);
        if (after.summary().errors == 0) {
            ++clean;
        } else {
            ++listed;
            QVERIFY(!diagnose(run.bytes, after).findings.empty());
        }
        QVERIFY2(netfile::repairAll(run.bytes).applied.empty(), qPrintable(QStringLiteral("round %1: a second run repairs more").arg(round)));
    }
    qInfo("random faults: %d repaired to a clean file, %d with what remains listed", clean, listed);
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

QTEST_GUILESS_MAIN(WrongPressesTest)
#include "tst_wrongpresses.moc"
