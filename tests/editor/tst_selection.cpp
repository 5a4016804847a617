// Many items selected at once, in the real window offscreen: Select All and one lane state set on
// every road of a grid in one step (both directions, or each on its own), mixed fields left as
// they are, the same control on one point record changing that record alone, the map's clicks,
// Shift+clicks, rubber band and Esc, and the selection deleted as one step.
#include "EditorTestFiles.h"
#include "editor/EditorWindow.h"
#include "editor/MapView.h"
#include "editor/RecordInspector.h"

#include <NetBytes.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <set>

using namespace editortest;

namespace {

constexpr int Crosses = 9; // a 3 by 3 grid: 12 roads

QByteArray shown(const EditorWindow& w)
{
    const auto b = w.document().bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// The inspector's shown control of that accessible name.
QWidget* field(const EditorWindow& w, const QString& name)
{
    for (QWidget* child : w.inspector()->findChildren<QWidget*>())
        if (child->accessibleName() == name && child->isVisibleTo(w.inspector()))
            return child;
    return nullptr;
}

QAction* menuAction(const EditorWindow& w, const QString& text)
{
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
    return nullptr;
}

// Byte of a state of line `line` (1..4) of point p (0..3) of intersection n in a grid with no
// additional points before its crosses: header 8, each intersection 28 + 4 * 52.
int lineStateAt(int n, int p, int line) { return 8 + n * (28 + 4 * 52) + 28 + p * 52 + 20 + (line - 1) * 8 + 2; }

void chooseAndReturn(const EditorWindow& w, const QString& name, const QString& item)
{
    auto* combo = qobject_cast<QComboBox*>(field(w, name));
    QVERIFY2(combo, qPrintable(name));
    combo->setCurrentIndex(combo->findText(item));
    QCOMPARE(combo->currentText(), item);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return); // Return applies from a list too
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oneLaneStateOnEveryRoad_data();
    void oneLaneStateOnEveryRoad();
    void mixedFieldsAreLeftAsTheyAre();
    void onePointRecordAlone();
    void mapClicksShiftClicksBandAndEscape();
    void deleteRemovesTheSelectionInOneStep();
    void renumberedItemsLeaveTheSelection();

private:
    QTemporaryDir dir_;
};

void TestSelection::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_selection"));
}

void TestSelection::oneLaneStateOnEveryRoad_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("direction"); // 0 both, 1 from the smaller number, -1 from the larger
    QTest::newRow("both directions") << true << "Line 3 state" << 0;
    QTest::newRow("forward alone") << false << "Line 3 state" << 1;
    QTest::newRow("back alone") << false << "Line 3 state, back" << -1;
}

// Edit > Select All, one state chosen once, Return: that lane on every road (in the directions
// asked), no other byte changed, one step, and one undo gives the file back.
void TestSelection::oneLaneStateOnEveryRoad()
{
    QFETCH(bool, both);
    QFETCH(QString, control);
    QFETCH(int, direction);
    const QByteArray original = netbytes::grid(Crosses, 2);
    const QString path = dir_.filePath(QStringLiteral("grid.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(path);
    menuAction(w, QStringLiteral("Select All"))->trigger();
    QCOMPARE(w.document().selection().roads.size(), std::size_t(12));
    QCOMPARE(w.document().selection().intersections.size(), std::size_t(Crosses));
    QCOMPARE(w.document().selection().adPoints.size(), std::size_t(2));
    // The table shows the records of every item: all but the two headers.
    QCOMPARE(w.table()->selectionModel()->selectedRows().size(), static_cast<int>(w.document().records().size()) - 2);
    auto* box = qobject_cast<QCheckBox*>(field(w, QStringLiteral("Both directions")));
    QVERIFY(box);
    QVERIFY(box->isChecked());
    box->setChecked(both);
    QCOMPARE(field(w, QStringLiteral("Line 3 state, back")) != nullptr, !both);
    chooseAndReturn(w, control, QStringLiteral("Active"));

    QByteArray expected = original;
    for (int n = 0; n < Crosses; ++n)
        for (int p = 0; p < 4; ++p) {
            const int other = netbytes::gridNeighbours(Crosses, n)[static_cast<std::size_t>(p)];
            if (other >= 0 && (direction == 0 || (direction > 0) == (n < other)))
                expected[lineStateAt(n, p, 3)] = 2;
        }
    QVERIFY(expected != original);
    QCOMPARE(shown(w), expected);
    QCOMPARE(w.undoStack()->count(), 1);
    w.undoStack()->undo();
    QCOMPARE(shown(w), original);
}

// Fields that differ show as mixed and stay as each item holds them; one typed is set on every
// item of its kind alone.
void TestSelection::mixedFieldsAreLeftAsTheyAre()
{
    const QByteArray original = netbytes::grid(Crosses, 2);
    const QString path = dir_.filePath(QStringLiteral("mixed.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.openFile(path);
    menuAction(w, QStringLiteral("Select All"))->trigger();
    auto* x = qobject_cast<QLineEdit*>(field(w, QStringLiteral("X")));
    QVERIFY(x);
    QVERIFY(x->text().isEmpty());
    QCOMPARE(x->placeholderText(), QStringLiteral("Mixed"));
    // Nothing changed: nothing to do.
    QVERIFY(w.inspector()->apply());
    QCOMPARE(w.undoStack()->count(), 0);
    // A value refused: its reason beside it, nothing set.
    x->setText(QStringLiteral("abc"));
    QVERIFY(!w.inspector()->apply());
    QVERIFY2(w.inspector()->reasonFor(QStringLiteral("X")).contains(QStringLiteral("Not a number")),
             qPrintable(w.inspector()->reasonFor(QStringLiteral("X"))));
    QCOMPARE(shown(w), original);
    x->clear();
    // The speed factor typed: every cross header's, nothing else (additional points keep theirs).
    const auto speeds = w.inspector()->findChildren<QLineEdit*>();
    int typed = 0;
    for (QLineEdit* edit : speeds)
        if (edit->accessibleName() == QLatin1String("Speed factor") && edit->isVisibleTo(w.inspector()) && typed++ == 0)
            edit->setText(QStringLiteral("2.5"));
    QVERIFY(typed >= 1);
    QVERIFY(w.inspector()->apply());
    QCOMPARE(w.undoStack()->count(), 1);
    QByteArray expected = original;
    for (int n = 0; n < Crosses; ++n)
        expected.replace(8 + n * (28 + 4 * 52) + 16, 4, QByteArray(netbytes::Bytes().f32(2.5f)));
    QCOMPARE(shown(w), expected);
}

// The same control with one point record selected in the table changes that record alone.
void TestSelection::onePointRecordAlone()
{
    const QByteArray original = netbytes::grid(Crosses, 0);
    const QString path = dir_.filePath(QStringLiteral("one.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(path);
    menuAction(w, QStringLiteral("Select All"))->trigger();
    // Intersection 4's second point: records are the header, then 5 per intersection.
    w.table()->setCurrentIndex(w.table()->model()->index(1 + 4 * 5 + 2, 0));
    QVERIFY(w.document().selection().empty());
    QCOMPARE(w.table()->selectionModel()->selectedRows().size(), 1);
    QVERIFY(!field(w, QStringLiteral("Line 3 state, back")));
    chooseAndReturn(w, QStringLiteral("Line 3 state"), QStringLiteral("Active"));
    QByteArray expected = original;
    expected[lineStateAt(4, 1, 3)] = 2;
    QCOMPARE(shown(w), expected);
    QCOMPARE(w.undoStack()->count(), 1);
}

void TestSelection::mapClicksShiftClicksBandAndEscape()
{
    const QString path = dir_.filePath(QStringLiteral("map.bin"));
    writeFile(path, netbytes::grid(Crosses, 0));
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(path);
    MapView* map = w.map();
    map->fit();
    const auto at = [&](int n) {
        const auto& c = w.document().crosses()[static_cast<std::size_t>(n)];
        return map->toScreen({c.x, c.y}).toPoint();
    };
    const auto& selection = w.document().selection();
    QTest::mouseClick(map, Qt::LeftButton, {}, at(0));
    QCOMPARE(selection.intersections, std::vector<std::uint32_t>{0});
    QTest::mouseClick(map, Qt::LeftButton, Qt::ShiftModifier, at(4));
    QCOMPARE(selection.intersections, (std::vector<std::uint32_t>{0, 4}));
    QTest::mouseClick(map, Qt::LeftButton, Qt::ShiftModifier, at(0));
    QCOMPARE(selection.intersections, std::vector<std::uint32_t>{4});
    // A road: a click halfway along it, on no point.
    const int neighbour = netbytes::gridNeighbours(Crosses, 0)[0] >= 0 ? netbytes::gridNeighbours(Crosses, 0)[0] : 1;
    const QPoint half = (at(0) + at(neighbour)) / 2;
    QTest::mouseClick(map, Qt::LeftButton, {}, half);
    QCOMPARE(selection.roads.size(), std::size_t(1));
    QVERIFY(selection.intersections.empty());
    QVERIFY(field(w, QStringLiteral("Line 1 state")));
    // Shift+drag from empty space encloses intersections 0, 1, 3, 4 and the four roads between them.
    const QPoint from = at(0) + (at(0) - at(4)) / 4;
    const QPoint to = at(4) + (at(4) - at(0)) / 4;
    w.document(); // the selection is added to
    QTest::mousePress(map, Qt::LeftButton, Qt::ShiftModifier, from);
    QMouseEvent move(QEvent::MouseMove, (from + to) / 2, map->mapToGlobal(QPointF((from + to) / 2)), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &move);
    QMouseEvent move2(QEvent::MouseMove, to, map->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &move2);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, to);
    std::set<std::uint32_t> crosses(selection.intersections.begin(), selection.intersections.end());
    QCOMPARE(crosses, (std::set<std::uint32_t>{0, 1, 3, 4}));
    QCOMPARE(selection.roads.size(), std::size_t(4));
    QVERIFY(w.table()->selectionModel()->selectedRows().size() >= 4 * 5);
    map->setFocus();
    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY(selection.empty());
    QCOMPARE(w.document().selected(), NetworkDocument::NoRecord);
}

void TestSelection::deleteRemovesTheSelectionInOneStep()
{
    const QByteArray original = netbytes::grid(Crosses, 2);
    const QString path = dir_.filePath(QStringLiteral("delete.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.openFile(path);
    NetworkDocument::Selection items;
    items.intersections = {8, 2};
    items.adPoints = {1};
    items.roads = {{0, 1}};
    const_cast<NetworkDocument&>(w.document()).setSelection(items);
    menuAction(w, QStringLiteral("Delete Selection"))->trigger();
    QCOMPARE(w.undoStack()->count(), 1);
    QCOMPARE(w.document().crosses().size(), std::size_t(Crosses - 2));
    QCOMPARE(w.document().adPoints().size(), std::size_t(1));
    QVERIFY(!w.document().geometry().linked(0, 1));
    QVERIFY(w.document().selection().empty());
    w.undoStack()->undo();
    QCOMPARE(shown(w), original);
}

// Undoing a deleted intersection renumbers those after it: a selected number kept across it would
// name the intersection before it, and the next Apply would change that one.
void TestSelection::renumberedItemsLeaveTheSelection()
{
    const QString path = dir_.filePath(QStringLiteral("renumbered.bin"));
    writeFile(path, netbytes::grid(Crosses, 2));
    EditorWindow w;
    w.openFile(path);
    auto& document = const_cast<NetworkDocument&>(w.document());
    NetworkDocument::Selection gone;
    gone.intersections = {3};
    document.setSelection(gone);
    menuAction(w, QStringLiteral("Delete Selection"))->trigger();
    QCOMPARE(w.document().crosses().size(), std::size_t(Crosses - 1));
    NetworkDocument::Selection items;
    items.intersections = {1, 6};
    items.roads = {{0, 1}, {4, 5}};
    items.adPoints = {1};
    document.setSelection(items);
    w.undoStack()->undo();
    QCOMPARE(w.document().crosses().size(), std::size_t(Crosses));
    const NetworkDocument::Selection kept = w.document().selection();
    QCOMPARE(kept.intersections, std::vector<std::uint32_t>{1});
    QCOMPARE(kept.roads, (std::vector<NetworkDocument::Road>{{0, 1}}));
    QCOMPARE(kept.adPoints, std::vector<std::uint32_t>{1}); // their count did not change
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
