#include "NetBytes.h"
#include "netfile/Edit.h"
#include "netfile/NetworkEdits.h"
#include "netfile/NetworkReader.h"
#include "netfile/RecordValue.h"

#include <QTest>

#include <functional>
#include <random>

using namespace netfile;
using netbytes::ad;
using netbytes::Bytes;


using Builder = std::function<ReportedEdit(std::span<const std::uint8_t>, const NetworkReader&)>;
Q_DECLARE_METATYPE(netbytes::Bytes)
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

namespace {

using Refs = std::array<std::uint16_t, 4>;
constexpr std::uint16_t None = netbytes::NoPoint;

Bytes point(std::uint16_t linked) { return netbytes::pointInteraction(linked, 5, {{{2, 1}, {0, 2}, {1, 3}, {3, 4}}}); }

Bytes intersection(int n, Refs ads, Refs links)
{
    Bytes b = netbytes::crossHeader(float(n), float(n) + 0.5f, 1, n == 1, 13.3f, ads);
    for (std::uint16_t link : links)
        b.add(point(link));
    return b;
}

Bytes adPoint(int m, std::uint16_t realFirst, std::uint16_t realSecond, std::uint16_t g1, std::uint16_t g2)
{
    return netbytes::adPoint(float(m) + 0.25f, 2, 3, 13.3f, realFirst, realSecond, g1, g2);
}

// What a new intersection is made of, written out: start values and four empty points.
Bytes newIntersection()
{
    Bytes b = netbytes::crossHeader(0, 0, 0, false, 13.3f);
    for (int p = 0; p < 4; ++p)
        b.add(netbytes::pointInteraction(None, 0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
    return b;
}
Bytes newAdPoint() { return netbytes::adPoint(0, 0, 0, 13.3f, None, None, None, None); }

// The small grid every renumbering case starts from: three intersections linked to each other
// (intersection 2's third point names 7, which the file does not hold), two additional points.
const Refs I0ads{ad(0), ad(1), None, None}, I1ads{ad(1), ad(0), None, None}, I2ads{None, None, None, None};
Bytes grid(std::uint16_t adCount = 2)
{
    return netbytes::networkHeader(3)
        .add(intersection(0, I0ads, {1, 2, None, 0}))
        .add(intersection(1, I1ads, {0, 2, 2, None}))
        .add(intersection(2, I2ads, {1, 0, 7, None}))
        .add(netbytes::adPointsHeader(adCount))
        .add(adPoint(0, 1, ad(1), 0, 1))
        .add(adPoint(1, 2, ad(0), 1, 2));
}

NetworkReader readOf(std::span<const std::uint8_t> bytes)
{
    NetworkReader reader;
    reader.feed(bytes);
    return reader;
}

// Applies the edit and checks what the editor relies on: the changed range covers every change
// both ways, and reverting (applying the inverse) gives the bytes back.
std::vector<std::uint8_t> applyChecked(const std::vector<std::uint8_t>& before, const Edit& edit)
{
    std::vector<std::uint8_t> after = before;
    applyEdit(after, edit);
    const auto covers = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const ChangedRange& r) {
        return r.from + r.oldLength <= a.size() && r.from + r.newLength <= b.size()
            && a.size() - r.oldLength == b.size() - r.newLength
            && std::equal(a.begin(), a.begin() + std::ptrdiff_t(r.from), b.begin())
            && std::equal(a.begin() + std::ptrdiff_t(r.from + r.oldLength), a.end(), b.begin() + std::ptrdiff_t(r.from + r.newLength));
    };
    if (!covers(before, after, changedRange(edit)) || !covers(after, before, changedRange(edit.inverse())))
        QTest::qFail("the changed range misses a change", __FILE__, __LINE__);
    std::vector<std::uint8_t> back = after;
    revertEdit(back, edit);
    if (back != before)
        QTest::qFail("reverting the edit does not give the bytes back", __FILE__, __LINE__);
    back = after;
    applyEdit(back, edit.inverse());
    if (back != before)
        QTest::qFail("the inverse does not give the bytes back", __FILE__, __LINE__);
    return after;
}

} // namespace

class EditsTest : public QObject {
    Q_OBJECT

private slots:
    void networkEdits_data();
    void networkEdits();
    void recordEdits_data();
    void recordEdits();
    void refused_data();
    void refused();
    void randomSequencesUndoToTheOriginal();
};

void EditsTest::networkEdits_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<Bytes>("expected");
    QTest::addColumn<int>("references");
    QTest::addColumn<std::vector<std::uint32_t>>("review");

    const Bytes ads2 = netbytes::adPointsHeader(2);
    QTest::newRow("delete intersection 1")
        << Builder([](auto f, auto& r) { return deleteIntersection(f, r, 1); })
        << netbytes::networkHeader(2)
               .add(intersection(0, I0ads, {None, 1, None, 0}))
               .add(intersection(2, I2ads, {None, 0, 7, None}))
               .add(ads2)
               .add(adPoint(0, 1, ad(1), 0, None))
               .add(adPoint(1, 2, ad(0), None, 1))
        << 6 << std::vector<std::uint32_t>{0, 1};
    QTest::newRow("delete the last intersection")
        << Builder([](auto f, auto& r) { return deleteIntersection(f, r, 2); })
        << netbytes::networkHeader(2)
               .add(intersection(0, I0ads, {1, None, None, 0}))
               .add(intersection(1, I1ads, {0, None, None, None}))
               .add(ads2)
               .add(adPoint(0, 1, ad(1), 0, 1))
               .add(adPoint(1, 2, ad(0), 1, None))
        << 4 << std::vector<std::uint32_t>{1};
    QTest::newRow("add an intersection after 0")
        << Builder([](auto f, auto& r) { return addIntersection(f, r, 0); })
        << netbytes::networkHeader(4)
               .add(intersection(0, I0ads, {2, 3, None, 0}))
               .add(newIntersection())
               .add(intersection(1, I1ads, {0, 3, 3, None}))
               .add(intersection(2, I2ads, {2, 0, 7, None}))
               .add(ads2)
               .add(adPoint(0, 1, ad(1), 0, 2))
               .add(adPoint(1, 2, ad(0), 2, 3))
        << 8 << std::vector<std::uint32_t>{0, 1};
    QTest::newRow("add an intersection at the end")
        << Builder([](auto f, auto& r) { return addIntersection(f, r, std::nullopt); })
        << netbytes::networkHeader(4)
               .add(intersection(0, I0ads, {1, 2, None, 0}))
               .add(intersection(1, I1ads, {0, 2, 2, None}))
               .add(intersection(2, I2ads, {1, 0, 7, None}))
               .add(newIntersection())
               .add(ads2)
               .add(adPoint(0, 1, ad(1), 0, 1))
               .add(adPoint(1, 2, ad(0), 1, 2))
        << 0 << std::vector<std::uint32_t>{};
    QTest::newRow("delete additional point 0")
        << Builder([](auto f, auto& r) { return deleteAdditionalPoint(f, r, 0); })
        << netbytes::networkHeader(3)
               .add(intersection(0, {None, ad(0), None, None}, {1, 2, None, 0}))
               .add(intersection(1, {ad(0), None, None, None}, {0, 2, 2, None}))
               .add(intersection(2, I2ads, {1, 0, 7, None}))
               .add(netbytes::adPointsHeader(1))
               .add(adPoint(1, 2, None, 1, 2))
        << 5 << std::vector<std::uint32_t>{};
    QTest::newRow("add an additional point after 0")
        << Builder([](auto f, auto& r) { return addAdditionalPoint(f, r, 0); })
        << netbytes::networkHeader(3)
               .add(intersection(0, {ad(0), ad(2), None, None}, {1, 2, None, 0}))
               .add(intersection(1, {ad(2), ad(0), None, None}, {0, 2, 2, None}))
               .add(intersection(2, I2ads, {1, 0, 7, None}))
               .add(netbytes::adPointsHeader(3))
               .add(adPoint(0, 1, ad(2), 0, 1))
               .add(newAdPoint())
               .add(adPoint(1, 2, ad(0), 1, 2))
        << 3 << std::vector<std::uint32_t>{0};
    QTest::newRow("add an additional point at the end")
        << Builder([](auto f, auto& r) { return addAdditionalPoint(f, r, std::nullopt); })
        << grid(3).add(newAdPoint()) << 0 << std::vector<std::uint32_t>{};
}

void EditsTest::networkEdits()
{
    QFETCH(Builder, build);
    QFETCH(Bytes, expected);
    QFETCH(int, references);
    QFETCH(std::vector<std::uint32_t>, review);

    const std::vector<std::uint8_t> original = grid().data();
    const NetworkReader reader = readOf(original);
    const ReportedEdit edit = build(original, reader);
    const std::vector<std::uint8_t> after = applyChecked(original, edit);
    QCOMPARE(after, expected.data());
    QCOMPARE(edit.report.referencesChanged, std::size_t(references));
    QCOMPARE(edit.report.reviewAdditionalPoints, review);
    QVERIFY2(readOf(after).summary().errors == 0, "the edited grid checks without errors");
}

void EditsTest::recordEdits_data()
{
    // A file that runs on: an intersection, an additional-points header counting 0, then 5
    // stray bytes the reader cannot place.
    const Bytes cross = netbytes::crossHeader(1, 2, 3, false, 13.3f);
    const Bytes p1 = point(1), p2 = point(2), p3 = point(3), p4 = point(4);
    const Bytes header = netbytes::adPointsHeader(0), stray = Bytes().fill(5, 0xAB);
    const Bytes emptyPoint = netbytes::pointInteraction(None, 0, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    const Bytes startCross = netbytes::crossHeader(0, 0, 0, false, 13.3f);
    const auto file = [&](std::initializer_list<const Bytes*> parts) {
        Bytes b = netbytes::networkHeader(1);
        for (const Bytes* part : parts)
            b.add(*part);
        return b;
    };
    QTest::addColumn<Bytes>("original");
    QTest::addColumn<Builder>("build");
    QTest::addColumn<Bytes>("expected");

    const Bytes runsOn = file({&cross, &p1, &p2, &p3, &p4, &header, &stray});
    QTest::newRow("delete two records") << runsOn << Builder([](auto f, auto& r) { return deleteRecords(f, r, 2, 2); })
                                        << file({&cross, &p3, &p4, &header, &stray});
    QTest::newRow("delete the unplaced bytes") << runsOn << Builder([](auto f, auto& r) { return deleteRecords(f, r, 7, 1); })
                                               << file({&cross, &p1, &p2, &p3, &p4, &header});
    QTest::newRow("insert a point record")
        << runsOn << Builder([](auto f, auto& r) { return insertRecord(f, r, 6, NewRecord::PointInteraction); })
        << file({&cross, &p1, &p2, &p3, &p4, &emptyPoint, &header, &stray});
    QTest::newRow("insert a cross header first")
        << runsOn << Builder([](auto f, auto& r) { return insertRecord(f, r, 1, NewRecord::CrossHeader); })
        << file({&startCross, &cross, &p1, &p2, &p3, &p4, &header, &stray});
    QTest::newRow("insert an additional-points header at the end")
        << runsOn << Builder([](auto f, auto& r) { return insertRecord(f, r, 8, NewRecord::AdPointsHeader); })
        << file({&cross, &p1, &p2, &p3, &p4, &header, &stray, &header});
    QTest::newRow("move a point up") << runsOn << Builder([](auto f, auto& r) { return moveRecord(f, r, 3, -1); })
                                     << file({&cross, &p2, &p1, &p3, &p4, &header, &stray});
    QTest::newRow("move records of different sizes") << runsOn << Builder([](auto f, auto& r) { return moveRecord(f, r, 5, +1); })
                                                     << file({&cross, &p1, &p2, &p3, &header, &p4, &stray});
    const Bytes p9 = point(9), twoBytes = Bytes().u8(1).u8(2);
    QTest::newRow("replace a point's values") << runsOn << Builder([](auto f, auto& r) {
        const RecordEntry& e = r.records()[3];
        auto v = std::get<PointInteractionValues>(decodeRecord(e.kind, f.subspan(e.offset, e.size)));
        v.linkedPoint = 9;
        return replaceRecord(f, r, 3, v);
    }) << file({&cross, &p1, &p9, &p3, &p4, &header, &stray});
    QTest::newRow("replace unplaced bytes by fewer") << runsOn << Builder([](auto f, auto& r) {
        return replaceRecord(f, r, 7, UnplacedBytes{{1, 2}});
    }) << file({&cross, &p1, &p2, &p3, &p4, &header, &twoBytes});
    QTest::newRow("move the last record up") << runsOn << Builder([](auto f, auto& r) { return moveRecord(f, r, 7, -1); })
                                             << file({&cross, &p1, &p2, &p3, &p4, &stray, &header});
}

void EditsTest::recordEdits()
{
    QFETCH(Bytes, original);
    QFETCH(Builder, build);
    QFETCH(Bytes, expected);
    const NetworkReader reader = readOf(original.span());
    const ReportedEdit edit = build(original.span(), reader);
    QCOMPARE(applyChecked(original.data(), edit), expected.data());
    QCOMPARE(edit.report.referencesChanged, std::size_t(0));
}

void EditsTest::refused_data()
{
    QTest::addColumn<Bytes>("original");
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QString>("reason");

    Bytes noAdHeader = netbytes::networkHeader(1).add(intersection(0, I2ads, {0, 0, 0, 0}));
    Bytes unmapped = grid();
    unmapped.data()[8 + 28 + 52 + 8] = 0; // the second point's constants broken
    Bytes maxCount = grid();
    maxCount.data()[4] = 0xFF;
    maxCount.data()[5] = 0xFF;
    // A reference to additional point 32766 cannot move up: 32767 is stored as 0xFFFF, no point.
    Bytes farRef = netbytes::networkHeader(1).add(intersection(0, {ad(32766), None, None, None}, {0, 0, 0, 0}));
    farRef.add(netbytes::adPointsHeader(32767));
    for (int m = 0; m < 32767; ++m)
        farRef.add(adPoint(m, None, None, None, None));

    QTest::newRow("no such intersection") << grid() << Builder([](auto f, auto& r) { return deleteIntersection(f, r, 3); })
                                          << "There is no intersection 3.";
    QTest::newRow("add after a missing intersection") << grid() << Builder([](auto f, auto& r) { return addIntersection(f, r, 3); })
                                                      << "There is no intersection 3.";
    QTest::newRow("no such additional point") << grid() << Builder([](auto f, auto& r) { return deleteAdditionalPoint(f, r, 2); })
                                              << "There is no additional point 2.";
    QTest::newRow("no additional-points header")
        << noAdHeader << Builder([](auto f, auto& r) { return addAdditionalPoint(f, r, std::nullopt); })
        << "The file has no additional-points header yet: insert one first.";
    QTest::newRow("records not a network") << unmapped << Builder([](auto f, auto& r) { return addIntersection(f, r, std::nullopt); })
                                           << "The file's records do not form a network: use the record edits or the repairs first.";
    QTest::newRow("count would wrap") << maxCount << Builder([](auto f, auto& r) { return addIntersection(f, r, std::nullopt); })
                                      << "The header's intersection count is already 65535.";
    QTest::newRow("reference would read as none")
        << farRef << Builder([](auto f, auto& r) { return addAdditionalPoint(f, r, 0); })
        << "Additional point 32766 would become 32767, whose reference is stored as 65535 and reads as no point.";
    QTest::newRow("first record up") << grid() << Builder([](auto f, auto& r) { return moveRecord(f, r, 0, -1); })
                                     << "The first record cannot move up.";
    QTest::newRow("last record down") << grid() << Builder([](auto f, auto& r) { return moveRecord(f, r, 18, +1); })
                                      << "The last record cannot move down.";
    QTest::newRow("delete past the end") << grid() << Builder([](auto f, auto& r) { return deleteRecords(f, r, 18, 2); })
                                         << "There are no such records to delete.";
    QTest::newRow("insert past the end") << grid() << Builder([](auto f, auto& r) { return insertRecord(f, r, 20, NewRecord::CrossHeader); })
                                         << "There is no record 20.";
}

void EditsTest::refused()
{
    QFETCH(Bytes, original);
    QFETCH(Builder, build);
    QFETCH(QString, reason);
    const NetworkReader reader = readOf(original.span());
    try {
        build(original.span(), reader);
        QFAIL("the edit was not refused");
    } catch (const EditError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), reason);
    }
}

// Any sequence of edits over any file, valid or broken, undone step by step in reverse, gives
// the original bytes back; so does each edit's changed range describe it.
void EditsTest::randomSequencesUndoToTheOriginal()
{
    std::mt19937 random(20261215);
    const auto below = [&](std::size_t n) { return n == 0 ? std::size_t(0) : std::size_t(random() % n); };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = netbytes::network(int(below(4)), int(below(4))).data();
        // Broken files: bytes changed, cut short, a record's worth doubled, or noise.
        switch (below(5)) {
        case 0: break;
        case 1:
            for (std::size_t k = below(4) + 1; k > 0 && !bytes.empty(); --k)
                bytes[below(bytes.size())] = std::uint8_t(random());
            break;
        case 2: bytes.resize(below(bytes.size() + 1)); break;
        case 3: {
            const std::size_t at = below(bytes.size());
            const std::size_t length = std::min<std::size_t>(52, bytes.size() - at);
            const std::vector<std::uint8_t> copy(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + length));
            bytes.insert(bytes.begin() + std::ptrdiff_t(at), copy.begin(), copy.end());
            break;
        }
        default:
            bytes.resize(below(300));
            for (auto& b : bytes)
                b = std::uint8_t(random());
        }
        const std::vector<std::uint8_t> original = bytes;
        std::vector<Edit> done;
        for (int step = 0; step < 12; ++step) {
            const NetworkReader reader = readOf(bytes);
            const std::size_t records = reader.records().size();
            const std::uint32_t n = std::uint32_t(below(4));
            Edit edit;
            try {
                switch (below(10)) {
                case 0: edit = addIntersection(bytes, reader, below(3) == 0 ? std::nullopt : std::optional(n)); break;
                case 1: edit = deleteIntersection(bytes, reader, n); break;
                case 2: edit = addAdditionalPoint(bytes, reader, below(3) == 0 ? std::nullopt : std::optional(n)); break;
                case 3: edit = deleteAdditionalPoint(bytes, reader, n); break;
                case 4: edit = deleteRecords(bytes, reader, below(records + 1), below(3) + 1); break;
                case 5: edit = insertRecord(bytes, reader, below(records + 2), NewRecord(below(3))); break;
                case 6: edit = moveRecord(bytes, reader, below(records + 1), below(2) == 0 ? -1 : 1); break;
                case 7: {
                    if (records == 0)
                        continue;
                    const std::size_t i = below(records);
                    const RecordEntry& e = reader.records()[i];
                    RecordValue value = decodeRecord(e.kind, std::span(bytes).subspan(e.offset, e.size));
                    if (auto* p = std::get_if<PointInteractionValues>(&value))
                        p->linkedPoint = std::uint16_t(random());
                    else if (auto* c = std::get_if<CrossHeaderValues>(&value))
                        c->x = float(random() % 100);
                    else if (auto* u = std::get_if<UnplacedBytes>(&value))
                        u->bytes.resize(below(30));
                    edit = replaceRecord(bytes, reader, i, value);
                    break;
                }
                default: edit = deleteIntersection(bytes, reader, 0); break;
                }
            } catch (const EditError&) {
                continue;
            }
            bytes = applyChecked(bytes, edit);
            done.push_back(std::move(edit));
        }
        for (auto edit = done.rbegin(); edit != done.rend(); ++edit)
            revertEdit(bytes, *edit);
        QCOMPARE(bytes, original);
    }
}

QTEST_GUILESS_MAIN(EditsTest)
#include "tst_edits.moc"
