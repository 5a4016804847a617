// The document and the views on it without a window: each view follows the document's signals
// alone through edits, undo, growth and a reload; repeated Applies to one field are one step;
// the records table writes decimals as the inspector does.
#include "editor/EditCommand.h"
#include "editor/MapView.h"
#include "editor/NetworkDocument.h"
#include "editor/ProblemList.h"
#include "editor/RecordInspector.h"
#include "editor/RecordTableModel.h"

#include "netfile/FieldEdits.h"
#include "netfile/Layout.h"

#include <NetBytes.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QUndoStack>

#include <bit>

namespace {

QByteArray bytesOf(const netbytes::Bytes& b) { return QByteArray(b); }

// This is a view and not a copy, good only while the array lives. A temporary passed in lasts
// until the end of the whole statement, which covers the call that receives the span.
std::span<const std::uint8_t> span(const QByteArray& a)
{
    return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

QString fields(const RecordTableModel& table, int row) { return table.index(row, RecordTableModel::FieldsColumn).data().toString(); }

// A missing field gives a text with its name, so a failed comparison tells it apart from a field
// that is empty.
QString field(const RecordInspector& inspector, const QString& name)
{
    for (QLineEdit* edit : inspector.findChildren<QLineEdit*>())
        if (edit->accessibleName() == name)
            return edit->text();
    return QStringLiteral("<no field %1>").arg(name);
}

netfile::Edit setX(const NetworkDocument& document, std::size_t record, float x)
{
    // The field is written as the 32 bits of the float, not as a converted number: 2.5 becomes
    // 0x40200000. The edit is made from the document's present bytes, so it should be pushed
    // before they change.
    const netfile::FieldValue value{netfile::layout::CrossHeader::X, std::bit_cast<std::uint32_t>(x)};
    return netfile::setFields(document.bytes(), document.reader(), record, std::span(&value, 1));
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. The default locale holds for the whole process, so the Russian one
    // set by a test would otherwise stay for the next.
    void init() { QLocale::setDefault(QLocale::c()); }
    void bareViewsFollowTheDocument();
    void repeatedAppliesToOneFieldAreOneStep();
    void theTableWritesDecimalsAsTheInspector();
};

void TestDocument::bareViewsFollowTheDocument()
{
    NetworkDocument document;
    RecordTableModel table(document);
    ProblemListModel problems(document);
    problems.setOffersRepairs(true);
    // The reader's problems only: the test networks' links are no street grid's.
    QStringList everyCheck;
    for (netfile::FindingKind kind : netfile::ConsistencyKinds)
        everyCheck << QString::fromLatin1(netfile::checkName(kind));
    problems.setIgnoredChecks(everyCheck);
    RecordInspector inspector(document);
    MapView map(document);
    QUndoStack undo;

    // The header counts two intersections, the file holds one: a problem with a repair.
    netbytes::Bytes start = netbytes::networkHeader(2);
    const netbytes::Bytes one = netbytes::network(1, 0);
    // Leaves out the first 8 bytes of the short network, its own header, as the header counting
    // two already stands in front.
    start.add(one.span().subspan(8));
    document.setContent(span(bytesOf(start)));
    const int records = table.rowCount();
    QCOMPARE(records, static_cast<int>(document.records().size()));
    // Looks for the first problem that offers a repair, without relying on its row.
    int fixable = 0;
    while (fixable < problems.rowCount() && !problems.repairAt(fixable))
        ++fixable;
    QVERIFY(fixable < problems.rowCount());

    document.select(1);
    QCOMPARE(inspector.record(), std::size_t(1));
    QCOMPARE(field(inspector, QStringLiteral("X")), QStringLiteral("0"));
    QVERIFY2(fields(table, 1).startsWith(QStringLiteral("X 0,")), qPrintable(fields(table, 1)));

    // The stack owns the command and runs it at once on push, so the views can be checked on the
    // next line.
    undo.push(new EditCommand(QStringLiteral("x"), document, setX(document, 1, 2.5f)));
    QVERIFY2(fields(table, 1).startsWith(QStringLiteral("X 2.5,")), qPrintable(fields(table, 1)));
    QCOMPARE(field(inspector, QStringLiteral("X")), QStringLiteral("2.5"));
    undo.undo();
    QVERIFY2(fields(table, 1).startsWith(QStringLiteral("X 0,")), qPrintable(fields(table, 1)));
    QCOMPARE(field(inspector, QStringLiteral("X")), QStringLiteral("0"));

    // The repair pushed: the problem goes from the list; undone, it comes back.
    undo.push(new EditCommand(QStringLiteral("fix"), document, problems.repairAt(fixable)->edit));
    QCOMPARE(problems.rowCount(), 0);
    undo.undo();
    QVERIFY(problems.rowCount() >= 1);

    // Cut short, then grown to the whole file: the rows and the problems follow.
    const QByteArray full = bytesOf(netbytes::network(2, 0));
    // The header, the first intersection with its four records of 52 bytes, and the first record
    // of the second: 272 bytes. The cut falls between records, with four of them still to come.
    const qsizetype cut = 8 + 28 + 4 * 52 + 28;
    document.setContent(span(full.left(cut)));
    QCOMPARE(table.rowCount(), static_cast<int>(document.records().size()));
    QVERIFY(problems.rowCount() >= 1);
    document.append(span(full.mid(cut)));
    // The header, five records for each of two intersections, and one at the end: 12 rows.
    QCOMPARE(table.rowCount(), 1 + 2 * 5 + 1);
    QCOMPARE(problems.rowCount(), 0);
    QCOMPARE(inspector.record(), std::size_t(1));
    document.setContent(span(bytesOf(netbytes::network(3, 0))));
    QCOMPARE(table.rowCount(), 1 + 3 * 5 + 1);
    QCOMPARE(inspector.record(), std::size_t(1));
    document.setContent({});
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(inspector.record(), NetworkDocument::NoRecord);
}

void TestDocument::repeatedAppliesToOneFieldAreOneStep()
{
    NetworkDocument document;
    const QByteArray original = bytesOf(netbytes::network(2, 0));
    document.setContent(span(original));
    QUndoStack undo;
    const auto apply = [&](std::size_t record, float x) {
        // The last argument is the same text for the same record, "1: x" for record 1, which lets
        // the stack join the pushes into one step.
        undo.push(new EditCommand(QStringLiteral("x"), document, setX(document, record, x), QStringLiteral("%1: x").arg(record)));
    };
    apply(1, 1.0f);
    apply(1, 2.0f);
    apply(1, 3.0f);
    QCOMPARE(undo.count(), 1);
    // With five records to an intersection from record 1 on, record 6 is the start of the second.
    apply(6, 4.0f); // another record: another step
    QCOMPARE(undo.count(), 2);
    undo.undo();
    undo.undo();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(document.bytes().data()), static_cast<qsizetype>(document.size())), original);
    undo.redo();
    // The joined step keeps the first state for undo and the last value for redo, so 1 and 2 do
    // not come back.
    QVERIFY2(fields(RecordTableModel(document), 1).startsWith(QStringLiteral("X 3,")), "one redo gives the last value applied");
}

void TestDocument::theTableWritesDecimalsAsTheInspector()
{
    // Set before the views are made, so both write their numbers with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian));
    NetworkDocument document;
    netbytes::Bytes b = netbytes::networkHeader(1);
    // 1.5 and -2.25 are exact as floats, so the expected text has no rounding in it.
    b.add(netbytes::crossHeader(1.5f, -2.25f, 0, false, 13.3f));
    document.setContent(span(bytesOf(b)));
    RecordTableModel table(document);
    RecordInspector inspector(document);
    document.select(1);
    QCOMPARE(field(inspector, QStringLiteral("X")), QStringLiteral("1,5"));
    QVERIFY2(fields(table, 1).startsWith(QStringLiteral("X 1,5, Y -2,25,")), qPrintable(fields(table, 1)));
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
