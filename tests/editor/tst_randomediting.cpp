// Random sequences of the window's own steps over valid and broken files, in the real window
// offscreen: the Edit menu's edits on a selected record, Fix and Fix all, map moves, fields typed
// into the record inspector and applied, Undo, Redo and Save. After every step the window shows
// what reading its bytes afresh finds, and a step that does nothing leaves the bytes as they
// were. Undo then goes back through every state to the original bytes, redo forward again to the
// last one, and a save writes exactly the bytes shown. A failure names the seed and lists the
// steps; the row alone replays it (tst_randomediting "editsUndoRedoAndSave:grid, seed 1").
#include "EditorTestFiles.h"
#include "editor/EditorWindow.h"
#include "editor/RecordInspector.h"
#include "editor/RecordTableModel.h"

#include "netfile/Finding.h"
#include "netfile/NetworkReader.h"
#include "netfile/RecordKind.h"

#include <NetBytes.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <random>

using namespace editortest;

namespace {

constexpr int Steps = 24;

enum class Start { Grid, CountOff, CutShort, TrailingBytes, RepeatedCross };

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    bool oneIn(int n) { return below(n) == 0; }
    float quarters(int from, int to) { return static_cast<float>(from + below(4 * (to - from) + 1) / 4.0); }

private:
    std::mt19937 engine_;
};

// A network of a few intersections and additional points that refer to each other, now and then
// to a number the file does not hold; then, unless a valid grid is asked for, one mistake.
QByteArray startFile(Start start, Random& r)
{
    const int crosses = 1 + r.below(4), adPoints = r.below(4);
    const auto adRef = [&] { return r.oneIn(2) ? netbytes::NoPoint : netbytes::ad(r.below(adPoints + 1)); };
    const auto crossRef = [&] { return r.oneIn(3) ? netbytes::NoPoint : static_cast<std::uint16_t>(r.below(crosses + 1)); };
    int crossCount = crosses, adCount = adPoints;
    if (start == Start::CountOff) {
        int& count = r.oneIn(2) ? crossCount : adCount;
        count += count == 0 || r.oneIn(2) ? 1 : -1;
    }
    const int repeated = start == Start::RepeatedCross ? r.below(crosses) : -1;

    netbytes::Bytes b = netbytes::networkHeader(static_cast<std::uint16_t>(crossCount));
    for (int n = 0; n < crosses; ++n) {
        const float x = r.quarters(-25, 25), y = r.quarters(-25, 25);
        const bool light = r.oneIn(2);
        const std::array<std::uint16_t, 4> ads{adRef(), adRef(), adRef(), adRef()};
        const netbytes::Bytes cross = netbytes::crossHeader(x, y, 0.5f, light, 13.3f, ads);
        b.add(cross);
        if (n == repeated)
            b.add(cross); // "SetCross" pressed twice
        for (int p = 0; p < 4; ++p) {
            const std::uint16_t linked = crossRef();
            const float distance = r.quarters(0, 50);
            std::array<netbytes::Line, 4> lines;
            for (netbytes::Line& line : lines)
                line = {static_cast<std::uint8_t>(r.below(4)), r.quarters(0, 20)};
            b.add(netbytes::pointInteraction(linked, distance, lines));
        }
    }
    b.add(netbytes::adPointsHeader(static_cast<std::uint16_t>(adCount)));
    for (int m = 0; m < adPoints; ++m) {
        const float y = r.quarters(-25, 25);
        const std::uint16_t realFirst = crossRef(), realSecond = adRef(), generalFirst = crossRef(), generalSecond = crossRef();
        b.add(netbytes::adPoint(static_cast<float>(m) + 0.25f, y, 1, 13.3f, realFirst, realSecond, generalFirst, generalSecond));
    }
    std::vector<std::uint8_t>& d = b.data();
    if (start == Start::CutShort)
        d.resize(d.size() - 1 - static_cast<std::size_t>(r.below(51)));
    if (start == Start::TrailingBytes)
        for (int k = 1 + r.below(40); k > 0; --k)
            d.push_back(static_cast<std::uint8_t>(r.below(256)));
    return b;
}

QByteArray shown(const EditorWindow& w)
{
    const auto b = w.document().bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QAction* menuAction(const EditorWindow& w, const QString& name)
{
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == name)
            return action;
    return nullptr;
}

int problemCount(const EditorWindow& w) { return w.problems()->model()->rowCount(); }

QString problemText(const EditorWindow& w, int row) { return w.problems()->model()->index(row, 0).data().toString(); }

// The rows of the problem list that offer a certain mechanical repair's Fix, which Fix all
// applies: not one explanation among others, nor a consistency warning's distance fix.
QList<int> fixableRows(const EditorWindow& w)
{
    const auto* model = static_cast<const ProblemListModel*>(w.problems()->model());
    QList<int> rows;
    for (int row = 0; row < problemCount(w); ++row)
        if (const netfile::Repair* repair = model->repairAt(row); repair && !repair->choice)
            rows << row;
    return rows;
}

// The rows whose Fix is certain: Fix all leaves the candidate explanations of what is not.
QList<int> certainFixableRows(const EditorWindow& w)
{
    QList<int> rows;
    for (int row : fixableRows(w))
        if (!problemText(w, row).contains(QLatin1String("one possible explanation")))
            rows << row;
    return rows;
}

QPushButton* fixAllButton(const EditorWindow& w)
{
    for (QPushButton* button : w.findChildren<QPushButton*>())
        if (button->accessibleName() == QLatin1String("Fix all"))
            return button;
    return nullptr;
}

// Paints what changed and lets go of the widgets the inspector replaced, as the event loop would.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The inspector's field editors that take typing, in the order shown.
QList<QWidget*> fieldEditors(const RecordInspector& inspector, bool editableOnly)
{
    QList<QWidget*> editors;
    for (QWidget* child : inspector.findChildren<QWidget*>()) {
        if (child->accessibleName().isEmpty())
            continue;
        auto* edit = qobject_cast<QLineEdit*>(child);
        auto* combo = qobject_cast<QComboBox*>(child);
        if ((edit && (!editableOnly || !edit->isReadOnly())) || (combo && (!editableOnly || combo->isEnabled())))
            editors << child;
    }
    return editors;
}

QStringList fieldTexts(const RecordInspector& inspector)
{
    QStringList texts;
    for (QWidget* editor : fieldEditors(inspector, false)) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        texts << editor->accessibleName() + QLatin1Char('=') + (combo ? combo->currentText() : static_cast<QLineEdit*>(editor)->text());
    }
    return texts;
}

bool sameRecord(const netfile::RecordEntry& a, const netfile::RecordEntry& b)
{
    return a.offset == b.offset && a.size == b.size && a.number == b.number && a.kind == b.kind && a.point == b.point;
}

bool sameFinding(const netfile::Finding& a, const netfile::Finding& b)
{
    return a.kind == b.kind && a.severity == b.severity && a.offset == b.offset && a.record == b.record && a.number == b.number &&
           a.point == b.point && a.line == b.line && a.field == b.field && a.expected == b.expected && a.found == b.found &&
           a.count == b.count && a.bytes == b.bytes;
}

bool sameSummary(const netfile::ReaderSummary& a, const netfile::ReaderSummary& b)
{
    return a.bytes == b.bytes && a.intersectionCount == b.intersectionCount && a.additionalPointCount == b.additionalPointCount &&
           a.intersections == b.intersections && a.additionalPoints == b.additionalPoints && a.missingRecords == b.missingRecords &&
           a.complete == b.complete && a.structureBroken == b.structureBroken && a.errors == b.errors && a.warnings == b.warnings &&
           a.firstProblemRecord == b.firstProblemRecord && a.firstProblemOffset == b.firstProblemOffset && a.unlisted == b.unlisted &&
           a.firstUnlistedOffset == b.firstUnlistedOffset;
}

// What the window shows against a fresh read of its bytes: the records, problems and counts, the
// table's rows, the problem list, the title and its modified marker, and the inspector showing
// the selected record as it now is (unless typing that was not applied is still in it). Empty
// when all agree, else what differs.
QString disagreement(const EditorWindow& w, bool typedInInspector)
{
    netfile::NetworkReader fresh;
    fresh.feed(w.document().bytes());
    const auto& records = fresh.records();
    const auto& findings = fresh.findings();
    const netfile::ReaderSummary& summary = fresh.summary();
    const auto& shownRecords = w.document().records();
    if (shownRecords.size() != records.size())
        return QStringLiteral("%1 records shown, %2 read afresh").arg(shownRecords.size()).arg(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!sameRecord(shownRecords[i], records[i]))
            return QStringLiteral("record %1 shown as %2 at %3, read afresh %4 at %5")
                .arg(i)
                .arg(QString::fromStdString(netfile::describeRecord(shownRecords[i])))
                .arg(shownRecords[i].offset)
                .arg(QString::fromStdString(netfile::describeRecord(records[i])))
                .arg(records[i].offset);
    const auto& shownFindings = w.document().findings();
    for (std::size_t i = 0; i < std::max(findings.size(), shownFindings.size()); ++i)
        if (i >= findings.size() || i >= shownFindings.size() || !sameFinding(shownFindings[i], findings[i]))
            return QStringLiteral("finding %1 shown as \"%2\", read afresh \"%3\"")
                .arg(i)
                .arg(i < shownFindings.size() ? ProblemListModel::findingText(shownFindings[i]) : QStringLiteral("none"))
                .arg(i < findings.size() ? ProblemListModel::findingText(findings[i]) : QStringLiteral("none"));
    if (!sameSummary(w.document().summary(), summary))
        return QStringLiteral("the summary differs from a fresh read's");

    const QAbstractItemModel* model = w.table()->model();
    if (model->rowCount() != static_cast<int>(records.size()))
        return QStringLiteral("%1 rows in the table for %2 records").arg(model->rowCount()).arg(records.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto& record = records[static_cast<std::size_t>(row)];
        if (model->index(row, RecordTableModel::OffsetColumn).data().toULongLong() != record.offset ||
            model->index(row, RecordTableModel::RecordColumn).data().toString() != RecordTableModel::recordName(record) ||
            model->index(row, RecordTableModel::FieldsColumn).data().toString().isEmpty())
            return QStringLiteral("table row %1 does not show %2").arg(row).arg(QString::fromStdString(netfile::describeRecord(record)));
        if (model->index(row, 0).data(Qt::BackgroundRole).isValid() != (summary.firstProblemRecord == static_cast<std::size_t>(row)))
            return QStringLiteral("table row %1 is %2 as where the file first goes wrong")
                .arg(row)
                .arg(summary.firstProblemRecord == static_cast<std::size_t>(row) ? QStringLiteral("not marked") : QStringLiteral("marked"));
    }
    if (problemCount(w) < static_cast<int>(findings.size()))
        return QStringLiteral("%1 problems listed for %2 findings").arg(problemCount(w)).arg(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i)
        if (problemText(w, static_cast<int>(i)) != ProblemListModel::findingText(findings[i]))
            return QStringLiteral("problem %1 listed as \"%2\"").arg(i).arg(problemText(w, static_cast<int>(i)));

    const QString title = FileStatus::titleFor(QStringLiteral("start.bin"), true, summary.intersections, summary.additionalPoints);
    if (w.windowTitle() != title)
        return QStringLiteral("the title is \"%1\", not \"%2\"").arg(w.windowTitle(), title);
    if (w.isWindowModified() == w.undoStack()->isClean())
        return QStringLiteral("the modified marker is %1 at undo index %2").arg(w.isWindowModified()).arg(w.undoStack()->index());

    if (menuAction(w, QStringLiteral("Undo"))->isEnabled() != w.undoStack()->canUndo() ||
        menuAction(w, QStringLiteral("Redo"))->isEnabled() != w.undoStack()->canRedo())
        return QStringLiteral("Undo or Redo is offered where the undo stack has none, or not offered where it has one");

    const std::size_t record = w.inspector()->record();
    if (record != w.document().selected())
        return QStringLiteral("the inspector shows record %1 while %2 is selected")
            .arg(static_cast<qlonglong>(record))
            .arg(static_cast<qlonglong>(w.document().selected()));
    if (!typedInInspector) {
        RecordInspector probe(w.document());
        probe.setEditable(true);
        if (fieldTexts(*w.inspector()) != fieldTexts(probe))
            return QStringLiteral("the inspector shows %1 for record %2 holding %3")
                .arg(fieldTexts(*w.inspector()).join(QStringLiteral(", ")))
                .arg(record)
                .arg(fieldTexts(probe).join(QStringLiteral(", ")));
    }
    return {};
}

// Selects a row of the table as a click would: mostly a record of one of the kinds given, when
// the file has one, else any row, or none. The log's words for it.
QString selectFor(EditorWindow& w, Random& r, const std::vector<netfile::RecordKind>& kinds)
{
    QList<int> fitting;
    const auto& records = w.document().records();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (std::find(kinds.begin(), kinds.end(), records[i].kind) != kinds.end())
            fitting << static_cast<int>(i);
    const int rows = w.table()->model()->rowCount();
    const int row = !fitting.isEmpty() && !r.oneIn(3) ? fitting[r.below(static_cast<int>(fitting.size()))] : r.below(rows + 1);
    if (row == rows) {
        w.table()->setCurrentIndex(QModelIndex());
        return QStringLiteral("no selection");
    }
    w.table()->setCurrentIndex(w.table()->model()->index(row, 0));
    return QStringLiteral("select %1").arg(row);
}

// Types a value, valid or not, into one of the inspector's fields; the log's words for it.
QString typeIntoAField(RecordInspector& inspector, Random& r)
{
    const QList<QWidget*> editors = fieldEditors(inspector, true);
    if (editors.isEmpty())
        return QStringLiteral("no field");
    QWidget* editor = editors[r.below(static_cast<int>(editors.size()))];
    const QString name = editor->accessibleName();
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (name.endsWith(QLatin1String("count")))
            text = QString::number(r.below(7));
        else if (r.oneIn(6))
            text = r.oneIn(2) ? QStringLiteral("1e39") : QStringLiteral("x");
        else
            text = QString::number(static_cast<double>(r.quarters(-500, 500)));
        edit->setText(text);
    } else if (auto* combo = static_cast<QComboBox*>(editor); combo->isEditable()) {
        text = r.oneIn(4) ? QStringLiteral("none") : r.oneIn(8) ? QStringLiteral("-1") : QString::number(r.below(7));
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(r.below(combo->count()));
        text = combo->currentText();
    }
    return QStringLiteral("%1 = \"%2\"").arg(name, text);
}

QPushButton* applyButton(const RecordInspector& inspector)
{
    for (QPushButton* button : inspector.findChildren<QPushButton*>())
        if (button->accessibleName() == QLatin1String("Apply"))
            return button;
    return nullptr;
}

enum class StepKind { Edit, Inspector, FixAll, Undo, Redo, Save, RefusedSave };

// A network left without any intersection cannot be saved: the save says why in a box.
bool savable(const EditorWindow& w)
{
    const netfile::ReaderSummary& summary = w.document().summary();
    return summary.intersectionCount.value_or(1) != 0 || summary.intersections != 0;
}

// Saves, closing the box a refused save shows; true when saved.
bool saveAnswering(EditorWindow& w, const QString& path = {})
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    return path.isEmpty() ? w.save() : w.saveAs(path);
}

// One random step through the window as a user takes it: now and then another record selected
// (or none), then an edit, Undo or Redo from the Edit menu, or Save. The log's words for it.
QString randomStep(EditorWindow& w, Random& r, StepKind& kind)
{
    using K = netfile::RecordKind;
    kind = StepKind::Edit;
    const int choice = r.below(24);
    // The record the step is about: the one selected, or another one chosen, mostly one the step
    // applies to (a map drag's: an intersection or an additional point).
    const std::vector<K> fitting = choice < 5    ? std::vector<K>{K::CrossHeader, K::PointInteraction}
                                   : choice < 10 ? std::vector<K>{K::AdPointRecord}
                                   : choice == 16 ? std::vector<K>{K::CrossHeader, K::AdPointRecord}
                                                  : std::vector<K>{};
    QString text;
    if (r.oneIn(2))
        text = selectFor(w, r, fitting);
    else if (w.document().selected() == NetworkDocument::NoRecord)
        text = QStringLiteral("still no selection");
    else
        text = QStringLiteral("still %1").arg(w.document().selected());
    text += QStringLiteral(", ");
    switch (choice) {
    case 0: case 1: case 2: w.editor().addIntersection(); return text + QStringLiteral("Add Intersection");
    case 3: case 4: w.editor().deleteIntersection(); return text + QStringLiteral("Delete Intersection");
    case 5: case 6: case 7: w.editor().addAdditionalPoint(); return text + QStringLiteral("Add Additional Point");
    case 8: case 9: w.editor().deleteAdditionalPoint(); return text + QStringLiteral("Delete Additional Point");
    case 10: w.editor().deleteRecord(); return text + QStringLiteral("Delete Record");
    case 11: {
        const int record = r.below(3); // a netfile::NewRecord
        w.editor().insertRecord(record);
        return text + QStringList{QStringLiteral("Insert Point Record Before"), QStringLiteral("Insert Cross Header Before"),
                                  QStringLiteral("Insert Additional-Points Header Before")}[record];
    }
    case 12: {
        const int direction = r.oneIn(2) ? -1 : +1;
        w.editor().moveRecord(direction);
        return text + (direction < 0 ? QStringLiteral("Move Record Up") : QStringLiteral("Move Record Down"));
    }
    case 13: case 14: {
        // Mostly a problem that offers Fix, now and then any row, or none.
        const QList<int> fixable = fixableRows(w);
        const int row = fixable.isEmpty() || r.oneIn(6) ? r.below(problemCount(w) + 1)
                                                        : fixable[r.below(static_cast<int>(fixable.size()))];
        // Its Fix button as a click gives it (the fix runs from the event loop), or fix() itself.
        if (row < problemCount(w))
            w.problems()->scrollTo(w.problems()->model()->index(row, 0));
        QPushButton* button = w.problems()->fixButton(row);
        if (button && r.oneIn(2)) {
            button->click();
            return text + QStringLiteral("click Fix of problem %1").arg(row);
        }
        w.problemPane()->fix(row);
        return text + QStringLiteral("Fix problem %1").arg(row);
    }
    case 15: kind = StepKind::FixAll; w.editor().fixAll(); return text + QStringLiteral("Fix all");
    case 16: {
        const double x = r.oneIn(8) ? 1e39 : r.quarters(-250, 250), y = r.quarters(-250, 250);
        w.editor().moveTo(w.document().selected(), x, y);
        return text + QStringLiteral("move it to %1, %2").arg(x).arg(y);
    }
    case 17: case 18: case 19: case 20: {
        kind = StepKind::Inspector;
        text += typeIntoAField(*w.inspector(), r);
        if (r.oneIn(3))
            text += QStringLiteral(", ") + typeIntoAField(*w.inspector(), r);
        if (QPushButton* apply = applyButton(*w.inspector()))
            apply->click();
        return text + QStringLiteral(", Apply");
    }
    case 21:
        kind = savable(w) ? StepKind::Save : StepKind::RefusedSave;
        if (saveAnswering(w) != (kind == StepKind::Save))
            return text + QStringLiteral("Save (did not do what was due)");
        return text + (kind == StepKind::Save ? QStringLiteral("Save") : QStringLiteral("Save (refused: no intersection)"));
    default: {
        kind = r.oneIn(3) ? StepKind::Redo : StepKind::Undo;
        const QString name = kind == StepKind::Undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
        QAction* action = menuAction(w, name);
        if (!action->isEnabled())
            return text + name + QStringLiteral(" (disabled)");
        action->trigger();
        return text + name;
    }
    }
}

} // namespace

class TestRandomEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void editsUndoRedoAndSave_data();
    void editsUndoRedoAndSave();

private:
    editortest::TestFolder dir_;
};

void TestRandomEditing::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_randomediting"));
    QLocale::setDefault(QLocale::c());
}

void TestRandomEditing::editsUndoRedoAndSave_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<uint>("seed");
    QTest::newRow("grid, seed 1") << int(Start::Grid) << 1u;
    QTest::newRow("grid, seed 2") << int(Start::Grid) << 2u;
    QTest::newRow("count off, seed 3") << int(Start::CountOff) << 3u;
    QTest::newRow("cut short, seed 4") << int(Start::CutShort) << 4u;
    QTest::newRow("trailing bytes, seed 5") << int(Start::TrailingBytes) << 5u;
    QTest::newRow("repeated cross header, seed 6") << int(Start::RepeatedCross) << 6u;
}

void TestRandomEditing::editsUndoRedoAndSave()
{
    QFETCH(int, start);
    QFETCH(uint, seed);
    Random r(seed);
    const QByteArray original = startFile(static_cast<Start>(start), r);
    EditorWindow w;
    // Deleting an intersection keeps the additional points on its links, as the reference does.
    w.editor().setLinkPointsQuestion([](std::uint32_t, const std::vector<std::uint32_t>&) { return NetworkEditor::LinkPoints::KeepThem; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString path = dir_.file(QStringLiteral("start.bin"), original);
    w.openFile(path);
    QVERIFY(w.session().isEditable());

    QStringList log;
    const auto failed = [&](const QString& what) {
        return QStringLiteral("seed %1, %2 bytes: %3\nsteps:\n  %4").arg(seed).arg(original.size()).arg(what, log.join(QStringLiteral("\n  ")));
    };
    QString wrong = disagreement(w, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(failed(wrong)));

    // states[k]: the bytes at undo index k, as the steps on the stack left them; states[0] the file.
    std::vector<QByteArray> states{original};
    bool typed = false;
    for (int i = 1; i <= Steps; ++i) {
        const int index = w.undoStack()->index();
        const std::size_t inspected = w.inspector()->record();
        StepKind kind = StepKind::Edit;
        log << QStringLiteral("%1. %2").arg(i).arg(randomStep(w, r, kind));
        settle();
        const int now = w.undoStack()->index();
        if (kind == StepKind::Undo || kind == StepKind::Redo) {
            const int expected = std::clamp(index + (kind == StepKind::Undo ? -1 : 1), 0, static_cast<int>(states.size()) - 1);
            QVERIFY2(now == expected, qPrintable(failed(QStringLiteral("step %1 went to undo index %2, not %3").arg(i).arg(now).arg(expected))));
        } else if (now == index + 1) {
            states.resize(static_cast<std::size_t>(now));
            states.push_back(shown(w));
            log.last() += QStringLiteral(" -> undo index %1").arg(now);
        } else if (now == index && kind == StepKind::Inspector && now > 0 && shown(w) != states[static_cast<std::size_t>(now)]) {
            // Applied again to the fields the step on top set: taken into that step.
            states.resize(static_cast<std::size_t>(now));
            states.push_back(shown(w));
            log.last() += QStringLiteral(" -> merged into undo index %1").arg(now);
        } else {
            QVERIFY2(now == index, qPrintable(failed(QStringLiteral("step %1 went to undo index %2 from %3").arg(i).arg(now).arg(index))));
        }
        QVERIFY2(w.undoStack()->count() == static_cast<int>(states.size()) - 1,
                 qPrintable(failed(QStringLiteral("after step %1 the undo stack holds %2 steps").arg(i).arg(w.undoStack()->count()))));
        QVERIFY2(shown(w) == states[static_cast<std::size_t>(now)],
                 qPrintable(failed(QStringLiteral("after step %1 the bytes are not those of undo index %2").arg(i).arg(now))));
        if (kind == StepKind::FixAll)
            QVERIFY2(certainFixableRows(w).isEmpty() && !fixAllButton(w)->isEnabled(),
                     qPrintable(failed(QStringLiteral("after Fix all a repair is still offered: ")
                                       + (certainFixableRows(w).isEmpty() ? QString() : problemText(w, certainFixableRows(w).front())))));
        QVERIFY2(!log.last().contains(QLatin1String("did not do what was due")),
                 qPrintable(failed(QStringLiteral("step %1: a save of a network %2 intersections was %3")
                                       .arg(i)
                                       .arg(kind == StepKind::Save ? QStringLiteral("with") : QStringLiteral("without"))
                                       .arg(kind == StepKind::Save ? QStringLiteral("refused") : QStringLiteral("done")))));
        if (kind == StepKind::Save)
            QVERIFY2(readAll(path) == states[static_cast<std::size_t>(now)], qPrintable(failed(QStringLiteral("step %1 saved other bytes").arg(i))));
        // Typing that was not applied stays in the inspector until it shows a record anew.
        typed = now == index && (kind == StepKind::Inspector || (typed && w.inspector()->record() == inspected));
        wrong = disagreement(w, typed);
        QVERIFY2(wrong.isEmpty(), qPrintable(failed(QStringLiteral("after step %1: %2").arg(i).arg(wrong))));
    }

    // Undo all the way back, then redo all the way forward, each state as it was.
    for (int k = w.undoStack()->index(); k > 0; --k) {
        w.undoStack()->undo();
        settle();
        QVERIFY2(shown(w) == states[static_cast<std::size_t>(k - 1)],
                 qPrintable(failed(QStringLiteral("undoing to index %1 does not give its bytes").arg(k - 1))));
        wrong = disagreement(w, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(failed(QStringLiteral("undone to index %1: %2").arg(k - 1).arg(wrong))));
    }
    for (std::size_t k = 1; k < states.size(); ++k) {
        w.undoStack()->redo();
        settle();
        QVERIFY2(shown(w) == states[k], qPrintable(failed(QStringLiteral("redoing to index %1 does not give its bytes").arg(k))));
        wrong = disagreement(w, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(failed(QStringLiteral("redone to index %1: %2").arg(k).arg(wrong))));
    }

    const QString saved = dir_.filePath(QStringLiteral("saved.bin"));
    if (!savable(w)) {
        QVERIFY2(!saveAnswering(w, saved), qPrintable(failed(QStringLiteral("a network without intersections was saved"))));
        return;
    }
    QVERIFY(saveAnswering(w, saved));
    QVERIFY2(readAll(saved) == states.back(), qPrintable(failed(QStringLiteral("the saved file differs from the bytes shown"))));
    QVERIFY(!w.isWindowModified());
}

QTEST_MAIN(TestRandomEditing)
#include "tst_randomediting.moc"
