// Fields set from values and typed as text: the text rules with their typed refusals, an edit
// that sets fields of one record and keeps every other byte, a point moved, a whole-file change
// as one splice, and each repair offered beside the finding it mends.
#include "netfile/Consistency.h"
#include "netfile/FieldEdits.h"
#include "netfile/FieldText.h"
#include "netfile/LittleEndian.h"
#include "netfile/NetworkReader.h"
#include "netfile/Problems.h"
#include "netfile/Repairs.h"
#include "netfile/Road.h"

#include <NetBytes.h>

#include <QTest>

#include <algorithm>
#include <bit>
#include <tuple>

using netfile::FieldTextError;
using K = netfile::layout::FieldKind;
namespace layout = netfile::layout;

// QVariant has to know both enums before a data table can hold them in its columns and QFETCH can
// read them back.
Q_DECLARE_METATYPE(netfile::layout::FieldKind)
Q_DECLARE_METATYPE(netfile::FieldTextError)

namespace {

// Works on a copy, so a test can still compare the input with the result afterwards.
std::vector<std::uint8_t> applied(std::span<const std::uint8_t> bytes, const netfile::Edit& edit)
{
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    netfile::applyEdit(out, edit);
    return out;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot named like another with
// _data added fills that test's rows first. The class has no fields, so no test leaves state
// behind for the next.
class TestFieldEdits : public QObject {
    Q_OBJECT

private slots:
    void textToValue_data();
    void textToValue();
    void setFieldsKeepsEveryOtherByte();
    void oneLaneOnEveryRoadInOneStep();
    void setFieldsRefusesWhatIsNoSettableField_data();
    void setFieldsRefusesWhatIsNoSettableField();
    void movePoint();
    void editBetweenIsOneSplice();
    void eachRepairBesideItsFinding();
    void shownTexts();
};

void TestFieldEdits::textToValue_data()
{
    QTest::addColumn<K>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    // Wide and signed, so that -1 lies outside the unsigned 32-bit values that fieldValueFromText
    // returns.
    QTest::addColumn<qlonglong>("value"); // -1: refused
    QTest::addColumn<FieldTextError>("error");
    const auto e = FieldTextError::NotANumber; // unused for accepted rows
    // A float's value is its bit pattern, not its number: 1.5 is expected as 0x3FC00000, which is
    // 1069547520.
    QTest::newRow("float, comma") << K::Float32 << "1,5" << "," << qlonglong(std::bit_cast<std::uint32_t>(1.5f)) << e;
    QTest::newRow("float, point where comma is used") << K::Float32 << "1.5" << "," << -1LL << FieldTextError::NotANumber;
    // The largest finite float is about 3.4e38, so 1e39 is a proper number that the field still
    // cannot hold.
    QTest::newRow("float, too large") << K::Float32 << "1e39" << "." << -1LL << FieldTextError::BeyondSinglePrecision;
    QTest::newRow("count 65535") << K::UInt16 << "65535" << "." << 65535LL << e;
    QTest::newRow("count 65536") << K::UInt16 << "65536" << "." << -1LL << FieldTextError::CountOutOfRange;
    QTest::newRow("count -1") << K::UInt16 << "-1" << "." << -1LL << FieldTextError::CountOutOfRange;
    QTest::newRow("count 1.5") << K::UInt16 << "1.5" << "." << -1LL << FieldTextError::NotWhole;
    // An empty text is how no reference is typed. The stored value for it cannot be typed as a
    // number: 65534 is the highest accepted and 65535 is refused two rows below.
    QTest::newRow("reference none") << K::MainRef << "" << "." << qlonglong(layout::NoPoint) << e;
    QTest::newRow("reference 65534") << K::MainRef << "65534" << "." << 65534LL << e;
    QTest::newRow("reference 65535") << K::MainRef << "65535" << "." << -1LL << FieldTextError::ReferenceOutOfRange;
    QTest::newRow("additional point 3") << K::AdRef << "3" << "." << qlonglong(layout::AdditionalPointBase + 3) << e;
    // An additional point is stored as a base plus its number. With the base 0x8000, number 32767
    // would become 0xFFFF, the value that means no reference, so it has a refusal of its own. A
    // main point is stored without the base, which is why the next row accepts the same number.
    QTest::newRow("additional point 32767") << K::AdRef << "32767" << "." << -1LL << FieldTextError::StoredAsNone;
    QTest::newRow("main point 32767") << K::MainRef << "32767" << "." << 32767LL << e;
}

void TestFieldEdits::textToValue()
{
    QFETCH(K, kind);
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(qlonglong, value);
    QFETCH(FieldTextError, error);
    try {
        const std::uint32_t got = netfile::fieldValueFromText(kind, text.toStdString(), separator.toStdString());
        // Reached when the text was taken: a row that expects a refusal has -1 here and fails.
        QVERIFY2(value >= 0, "accepted");
        QCOMPARE(qlonglong(got), value);
    } catch (const netfile::FieldTextRefused& refused) {
        // The opposite case: a refusal in a row that expects a value fails and shows the refusal's
        // own text. Where a refusal is expected, its reason has to match too, not just the fact
        // that it was refused.
        QVERIFY2(value < 0, refused.what());
        QCOMPARE(refused.reason(), error);
    }
}

void TestFieldEdits::setFieldsKeepsEveryOtherByte()
{
    const netbytes::Bytes file = netbytes::network(2, 1);
    netfile::NetworkReader reader;
    reader.feed(file.span());
    // Record 0 is the network header and record 1 the cross header of intersection 0, so its point
    // 1 is record 2.
    const std::size_t point = 2; // intersection 0, point 1
    const std::uint64_t at = reader.records()[point].offset;
    const std::size_t lineDistance = layout::PointInteraction::Lines + 2 * layout::LineEntry::Size + layout::LineEntry::Distance;
    // Two fields of different width that do not touch: a 16-bit link at the record's start and a
    // 32-bit float further on. Writing either with the wrong width would spill into neighbouring
    // bytes, which the loop below finds.
    const netfile::FieldValue values[]{{layout::PointInteraction::LinkedPoint, 1},
                                       {lineDistance, std::bit_cast<std::uint32_t>(7.5f)}};
    const std::vector<std::uint8_t> after = applied(file.span(), netfile::setFields(file.span(), reader, point, values));
    QCOMPARE(after.size(), file.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Unsigned, so it wraps to a huge number for bytes before the record; the test for i >= at
        // keeps those out of the set bytes.
        const std::size_t inRecord = i - at;
        const bool set = i >= at && (inRecord < 2 || (inRecord >= lineDistance && inRecord < lineDistance + 4));
        if (!set)
            QVERIFY2(after[i] == file.span()[i], qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
    // The link 1 is stored lowest byte first, as 01 00.
    QCOMPARE(int(after[at]), 1);
    QCOMPARE(int(after[at + 1]), 0);
    // The values it already holds: nothing to do.
    const netfile::FieldValue same[]{
        {layout::PointInteraction::LinkedPoint, netfile::le::loadAt(file.span(), reader.records()[3].offset + layout::PointInteraction::LinkedPoint, 2)}};
    QVERIFY(netfile::setFields(file.span(), reader, 3, same).empty());
}

// Line 3 made active on every road of a grid, both directions: one edit that changes those
// state bytes and no other, and gives the file back when reverted.
void TestFieldEdits::oneLaneOnEveryRoadInOneStep()
{
    constexpr int Crosses = 9;
    const std::vector<std::uint8_t> file = netbytes::grid(Crosses, 0).data();
    netfile::NetworkReader reader;
    reader.feed(file);
    std::vector<netfile::RecordFieldValues> changes;
    const netfile::NetworkValues values = netfile::collectValues(file, reader);
    // Comes to byte 38 of a point record: the lines start at 20, two entries of 8 bytes follow,
    // and the state is at 2 within the third.
    const std::size_t state3 = layout::PointInteraction::Lines + 2 * layout::LineEntry::Size + layout::LineEntry::State;
    for (const netfile::Road& road : netfile::roadsOf(values)) {
        const netfile::RoadLaneRecords lanes = netfile::laneRecordsOf(values, road);
        // Both are optional and dereferenced on the next line, so a road without a record for one
        // direction has to end the test here.
        QVERIFY(lanes.forward && lanes.back);
        for (const std::size_t record : {*lanes.forward, *lanes.back})
            changes.push_back({record, {{state3, 1}}});
    }
    // Three rows with 2 roads each and three columns with 2 each make 12, and a road has one point
    // record for each direction.
    QCOMPARE(changes.size(), std::size_t(2 * 12)); // a 3 by 3 grid has 12 roads
    changes.push_back(changes.front()); // named twice: set once
    const netfile::Edit edit = netfile::setFieldsOfRecords(file, reader, changes);

    // The state byte of line 3 of every point that links a neighbour, counted from the layout.
    std::vector<std::uint8_t> expected = file;
    // Plain numbers instead of the layout's constants, so a wrong constant shows as a difference.
    // For intersection 1 and p = 2 the byte is 8 + 236 + 28 + 104 + 20 + 16 + 2 = 414. A negative
    // neighbour means the point links nothing, and its byte has to stay as it was.
    for (int n = 0; n < Crosses; ++n)
        for (int p = 0; p < 4; ++p)
            if (netbytes::gridNeighbours(Crosses, n)[static_cast<std::size_t>(p)] >= 0)
                expected[static_cast<std::size_t>(8 + n * (28 + 4 * 52) + 28 + p * 52 + 20 + 2 * 8 + 2)] = 1;
    std::vector<std::uint8_t> after = applied(file, edit);
    QVERIFY(after == expected);
    // The edit carries the old bytes as well as the new ones, so it can be undone without the
    // original file at hand.
    netfile::revertEdit(after, edit);
    QVERIFY(after == file);
    // Already so: nothing to do.
    netfile::NetworkReader again;
    again.feed(expected);
    // The changes still name the right records, because setting a state byte moves nothing in the
    // file.
    QVERIFY(netfile::setFieldsOfRecords(expected, again, changes).empty());
}

void TestFieldEdits::setFieldsRefusesWhatIsNoSettableField_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    // Offsets count from the record's start. Record 0 is the network header, 1 the cross header
    // and 2 the first point record.
    QTest::newRow("a cross header's fill") << 1 << int(layout::CrossHeader::Fill);
    // X is a float of 4 bytes, so one byte further on no field begins.
    QTest::newRow("inside a field") << 1 << int(layout::CrossHeader::X + 1);
    // The reader tells a point record by its constant bytes, so a changed one would make the file
    // unreadable from there on.
    QTest::newRow("a point record's constant") << 2 << int(layout::PointInteraction::ConstantWord);
    QTest::newRow("the header's format") << 0 << int(layout::NetworkHeader::Format);
    // The network header is 8 bytes long, so 8 is the first offset past its end.
    QTest::newRow("beyond the record") << 0 << 8;
    QTest::newRow("no such record") << 1000 << 0;
}

void TestFieldEdits::setFieldsRefusesWhatIsNoSettableField()
{
    QFETCH(int, record);
    QFETCH(int, offset);
    const netbytes::Bytes file = netbytes::network(1, 0);
    netfile::NetworkReader reader;
    reader.feed(file.span());
    const netfile::FieldValue value{static_cast<std::size_t>(offset), 0};
    // The value 0 would fit a field of any width, so the refusal has to come from the record or
    // the offset.
    QVERIFY_THROWS_EXCEPTION(netfile::EditError, netfile::setFields(file.span(), reader, static_cast<std::size_t>(record), std::span(&value, 1)));
}

void TestFieldEdits::movePoint()
{
    const netbytes::Bytes file = netbytes::network(1, 1);
    netfile::NetworkReader reader;
    reader.feed(file.span());
    // Additional points stand at the end of the file, so the one this file has is its last record.
    const std::size_t adPoint = reader.records().size() - 1;
    const std::vector<std::uint8_t> after = applied(file.span(), netfile::movePoint(file.span(), reader, adPoint, 12.25L, -3.5L));
    const std::uint64_t at = reader.records()[adPoint].offset;
    // Both numbers are exact in a float, so they can be compared without a tolerance.
    QCOMPARE(std::bit_cast<float>(netfile::le::loadAt(after, at + layout::AdPointRecord::X, 4)), 12.25f);
    QCOMPARE(std::bit_cast<float>(netfile::le::loadAt(after, at + layout::AdPointRecord::Y, 4)), -3.5f);
    QVERIFY_THROWS_EXCEPTION(netfile::EditError, netfile::movePoint(file.span(), reader, 2, 0, 0)); // a point record
    // A cross header does have a position, but 1e39 fits no float, so the refusal is about the
    // number and not the record.
    QVERIFY_THROWS_EXCEPTION(netfile::EditError, netfile::movePoint(file.span(), reader, 1, 1e39L, 0));
}

void TestFieldEdits::editBetweenIsOneSplice()
{
    const std::vector<std::uint8_t> from{1, 2, 3, 4, 5, 6}, to{1, 2, 9, 9, 9, 5, 6}, same = from;
    // The common start 1, 2 and the common end 5, 6 are left out, so the splice swaps 3, 4 at
    // offset 2 for 9, 9, 9.
    const netfile::Edit edit = netfile::editBetween(from, to);
    QCOMPARE(edit.splices.size(), std::size_t(1));
    QCOMPARE(edit.splices[0].offset, std::uint64_t(2));
    QCOMPARE(applied(from, edit), to);
    std::vector<std::uint8_t> back = to;
    netfile::revertEdit(back, edit);
    QCOMPARE(back, from);
    QVERIFY(netfile::editBetween(from, same).empty());
    // With nothing in common the whole content goes, and the result is an empty file.
    QCOMPARE(applied(from, netfile::editBetween(from, {})), std::vector<std::uint8_t>{});
}

void TestFieldEdits::eachRepairBesideItsFinding()
{
    std::vector<netfile::Finding> findings(4);
    findings[0].record = 5;
    findings[1].record = 5;
    findings[2].record = netfile::Finding::NoRecord;
    findings[2].offset = 100;
    findings[3].record = 9;
    std::vector<netfile::Repair> repairs(4);
    repairs[0].record = 5;
    repairs[1].record = 7;
    repairs[1].offset = 100; // named by offset by the finding of no record
    repairs[2].record = 5;
    repairs[3].record = 8; // named by none
    // Findings keep their order, and a repair is handed out once. Both findings of record 5 meet
    // two repairs of that record and take 0 and then 2. The third has no record and takes repair 1
    // by its offset 100. The fourth finds none, and repair 3, left over, becomes a fifth problem
    // of its own.
    const auto problems = netfile::listProblems(findings, repairs, {});
    QCOMPARE(problems.size(), std::size_t(5));
    std::vector<std::optional<std::size_t>> fixes;
    for (const netfile::Problem& p : problems)
        fixes.push_back(p.repair);
    QCOMPARE(fixes, (std::vector<std::optional<std::size_t>>{0, 2, 1, std::nullopt, 3}));
    QVERIFY(problems[4].source == netfile::Problem::Source::Repair);

    // The checks' warnings after them, as many as are listed, and one note counting the rest
    // (the checks' own note of those they did not list included); Ignore takes a check's name.
    netfile::ConsistencyReport checks;
    for (std::uint64_t offset : {300, 400, 500, 600, 700}) {
        netfile::Finding w;
        w.kind = netfile::FindingKind::OneWay;
        w.severity = netfile::Severity::Warning;
        w.offset = offset;
        checks.findings.push_back(w);
    }
    netfile::Finding more;
    more.kind = netfile::FindingKind::FindingsNotListed;
    more.offset = 800;
    more.count = 10;
    checks.findings.push_back(more);
    // Listed at most, and the note's offset and count.
    const std::tuple<std::size_t, std::uint64_t, std::uint64_t> cases[]{{3, 600, 12}, {5, 800, 10}, {10, 800, 10}};
    for (const auto& [listed, firstUnlisted, unlisted] : cases) {
        const auto withChecks = netfile::listProblems(findings, repairs, checks, listed);
        const std::size_t warnings = std::min<std::size_t>(listed, 5);
        // One note follows the warnings in all three cases: with 3 listed there are 5 + 3 + 1 = 9
        // problems.
        QCOMPARE(withChecks.size(), problems.size() + warnings + 1);
        const netfile::Problem& first = withChecks[problems.size()];
        QVERIFY(first.source == netfile::Problem::Source::Check);
        QCOMPARE(first.ignoreKey(), std::string_view("one-way"));
        const netfile::Problem& note = withChecks.back();
        QCOMPARE(note.finding.kind, netfile::FindingKind::FindingsNotListed);
        QCOMPARE(note.finding.offset, firstUnlisted);
        QCOMPARE(note.finding.count, unlisted);
        // The note stands for many findings and names no single check, so there is nothing to
        // ignore it by.
        QVERIFY(note.ignoreKey().empty());
    }
}

void TestFieldEdits::shownTexts()
{
    QCOMPARE(netfile::floatText(1.5f, ","), std::string("1,5"));
    // The float nearest to 0.1 is about 0.1000000015; the text has to be what a person would type,
    // not the stored digits.
    QCOMPARE(netfile::floatText(0.1f, "."), std::string("0.1"));
    const std::uint8_t bytes[]{0xCC, 0x0A, 0};
    QCOMPARE(netfile::hexBytes(bytes), std::string("CC 0A 00"));
    // A reference shows as it is typed, and reads back as stored.
    using K = netfile::layout::FieldKind;
    for (const K kind : {K::MainRef, K::AdRef}) {
        QCOMPARE(netfile::typedReference(kind, netfile::layout::NoPoint), std::nullopt);
        QCOMPARE(netfile::fieldValueFromText(kind, "", "."), std::uint32_t(netfile::layout::NoPoint));
        // 32767 is left out because it is refused for an additional point. Its neighbours on both
        // sides and the highest number, 65534, have to come back unchanged for both kinds.
        for (const char* typed : {"0", "7", "32766", "32768", "65534"}) {
            const std::uint32_t stored = netfile::fieldValueFromText(kind, typed, ".");
            QCOMPARE(netfile::typedReference(kind, stored), std::optional<std::int32_t>(std::stoi(typed)));
        }
    }
}

// The class is defined in this .cpp file, so moc's output for it has to be included below, or its
// meta-object would be missing at link time.
QTEST_MAIN(TestFieldEdits)
#include "tst_fieldedits.moc"
