// Network and record edits, repairs and map drags in the real window, offscreen: each one step
// that undo takes back to the original bytes, with the references it changed in the status bar.
#include "EditorTestFiles.h"
#include "editor/EditorWindow.h"
#include "editor/MapView.h"
#include "editor/ProblemList.h"

#include "mapgeom/MapGeometry.h"
#include "netfile/FieldEdits.h"
#include "netfile/Layout.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"

#include <NetBytes.h>

#include <QApplication>
#include <QTimer>
#include <QMessageBox>
#include <QFile>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <bit>
#include <cstring>

using namespace editortest;

namespace {

QByteArray shown(const EditorWindow& w)
{
    const auto b = w.document().bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

QAction* menuAction(const EditorWindow& w, const QString& name)
{
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == name)
            return action;
    return nullptr;
}

// What the window shows, re-checked only where the edit changed the file, is what reading the
// bytes afresh finds: the records, the findings, and where the map puts things.
bool agreesWithAFreshRead(const EditorWindow& w)
{
    netfile::NetworkReader fresh;
    fresh.feed(w.document().bytes());
    const auto& a = fresh.records();
    const auto& b = w.document().records();
    if (a.size() != b.size() || fresh.findings().size() != w.document().findings().size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].offset != b[i].offset || a[i].kind != b[i].kind || a[i].number != b[i].number || a[i].point != b[i].point)
            return false;
    for (std::size_t i = 0; i < fresh.findings().size(); ++i) {
        const netfile::Finding &f = fresh.findings()[i], &g = w.document().findings()[i];
        if (f.kind != g.kind || f.offset != g.offset || f.record != g.record || f.found != g.found)
            return false;
    }
    mapgeom::MapGeometry geometry;
    geometry.add(a, 0, w.document().bytes());
    const auto samePlace = [](const auto& p, const auto& q) {
        return std::bit_cast<std::uint32_t>(p.x) == std::bit_cast<std::uint32_t>(q.x) && std::bit_cast<std::uint32_t>(p.y) == std::bit_cast<std::uint32_t>(q.y)
            && p.record == q.record;
    };
    const auto sameLink = [](const auto& p, const auto& q) { return p.from == q.from && p.to == q.to && p.record == q.record; };
    const auto& shownGeometry = w.document().geometry();
    if (!std::ranges::equal(geometry.crosses(), shownGeometry.crosses(), samePlace) || !std::ranges::equal(geometry.links(), shownGeometry.links(), sameLink)
        || !std::ranges::equal(geometry.adPoints(), shownGeometry.adPoints(), samePlace))
        return false;
    return fresh.summary().errors == w.document().summary().errors && w.table()->model()->rowCount() == int(b.size());
}

// The problem list's lines and Fix buttons.
QStringList problemLines(const EditorWindow& w)
{
    QStringList lines;
    const QAbstractItemModel* model = w.problems()->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        w.problems()->scrollTo(model->index(i, 0));
        lines << model->index(i, 0).data().toString() + (w.problems()->fixButton(i) ? QStringLiteral(" [Fix]") : QString());
    }
    return lines;
}

// The map's picture now, and drawn afresh at the same place and zoom.
std::pair<QImage, QImage> mapShownAndAfresh(MapView* map)
{
    const QImage shown = map->grab().toImage();
    QResizeEvent same(map->size(), map->size());
    QApplication::sendEvent(map, &same);
    return {shown, map->grab().toImage()};
}

// Writes `value` into the record's bytes at `at`, as one step.
bool poke(EditorWindow& w, std::size_t record, int at, const QByteArray& value)
{
    const auto old = w.document().recordBytes(record);
    std::vector<std::uint8_t> bytes(old.begin(), old.end());
    std::copy(value.begin(), value.end(), bytes.begin() + at);
    return w.editor().push(QStringLiteral("poke"), w.document().recordReplacement(record, bytes));
}

float floatAt(const QByteArray& bytes, int offset)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, bytes.constData() + offset, 4);
    return std::bit_cast<float>(bits);
}

} // namespace

class TestNetworkEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachEditIsOneStepThatUndoes_data();
    void eachEditIsOneStepThatUndoes();
    void deletingTheLastIntersectionIsToldAtOnce();
    void fixAndFixAll_data();
    void fixAndFixAll();
    void fixAllAppliesWhatZarnFixApplies();
    void thousandsOfProblemsMakeButtonsOnlyForTheRowsInSight();
    void aMapDragMovesThePointAndEscCancels_data();
    void aMapDragMovesThePointAndEscCancels();
    void theWindowShowsAnEditAsAFreshWindowShowsItsBytes_data();
    void theWindowShowsAnEditAsAFreshWindowShowsItsBytes();
    void consistencyWarningsFixAndIgnore();
    void distancesFollowTheRoadTheyMatched();

private:
    QString file(const QString& name, const QByteArray& bytes) { return dir_.file(name, bytes); }
    editortest::TestFolder dir_;
};

void TestNetworkEdits::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_networkedits"));
}

void TestNetworkEdits::eachEditIsOneStepThatUndoes_data()
{
    // network(3, 2): header 0, intersection n's records 1 + 5n .. 5 + 5n, the additional-points
    // header 16, additional points 17 and 18.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("crosses");
    QTest::addColumn<int>("adPoints"); // -1: not a question here
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("answer"); // to the question the edit asks, if any
    QTest::newRow("add intersection after 0") << "Add Intersection" << 1 << 4 << 2 << 24 << int(QMessageBox::NoButton);
    QTest::newRow("add intersection at the end") << "Add Intersection" << -1 << 4 << 2 << 24 << int(QMessageBox::NoButton);
    // Both additional points lie on 0-1: kept, or deleted with it in the same step.
    QTest::newRow("delete intersection 1") << "Delete Intersection" << 8 << 2 << 2 << 14 << int(QMessageBox::No);
    QTest::newRow("delete intersection 1 and its links' points") << "Delete Intersection" << 8 << 2 << 0 << 12 << int(QMessageBox::Yes);
    QTest::newRow("add additional point") << "Add Additional Point" << 17 << 3 << 3 << 20 << int(QMessageBox::NoButton);
    QTest::newRow("delete additional point 0") << "Delete Additional Point" << 17 << 3 << 1 << 18 << int(QMessageBox::NoButton);
    QTest::newRow("delete a point record") << "Delete Record" << 3 << 3 << 2 << 18 << int(QMessageBox::NoButton);
    QTest::newRow("insert a point record") << "Insert Point Record Before" << 3 << 3 << 2 << 20 << int(QMessageBox::NoButton);
    QTest::newRow("insert a cross header") << "Insert Cross Header Before" << 6 << 4 << 2 << 20 << int(QMessageBox::NoButton);
    QTest::newRow("insert an additional-points header") << "Insert Additional-Points Header Before" << 18 << 3 << -1 << 20 << int(QMessageBox::NoButton);
    QTest::newRow("move a record down") << "Move Record Down" << 2 << 3 << 2 << 19 << int(QMessageBox::NoButton);
    QTest::newRow("move a record up") << "Move Record Up" << 3 << 3 << 2 << 19 << int(QMessageBox::NoButton);
}

void TestNetworkEdits::eachEditIsOneStepThatUndoes()
{
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(int, crosses);
    QFETCH(int, adPoints);
    QFETCH(int, records);
    QFETCH(int, answer);
    const QByteArray original = netbytes::network(3, 2);
    EditorWindow w;
    w.openFile(file(QStringLiteral("edits.bin"), original));
    if (row >= 0)
        w.table()->setCurrentIndex(w.table()->model()->index(row, 0));
    QAction* a = menuAction(w, action);
    QVERIFY2(a && a->isEnabled(), qPrintable(action));
    bool asked = false;
    QTimer::singleShot(0, &w, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    a->trigger();
    QCOMPARE(asked, answer != QMessageBox::NoButton);
    QCOMPARE(w.undoStack()->count(), 1);
    QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("reference")), qPrintable(w.statusBar()->currentMessage()));
    QCOMPARE(static_cast<int>(w.document().summary().intersections), crosses);
    if (adPoints >= 0)
        QCOMPARE(static_cast<int>(w.document().summary().additionalPoints), adPoints);
    QCOMPARE(static_cast<int>(w.document().records().size()), records);
    const QByteArray edited = shown(w);
    QVERIFY(edited != original);
    QVERIFY(agreesWithAFreshRead(w));
    w.undoStack()->undo();
    QCOMPARE(shown(w), original);
    QVERIFY(agreesWithAFreshRead(w));
    QVERIFY(!w.isWindowModified());
    w.undoStack()->redo();
    QCOMPARE(shown(w), edited);
}

// A network of none is what the wizard never writes and the checker calls an error: the user
// hears of it with the step, not only from the next check. Deleting one of several says nothing of it.
void TestNetworkEdits::deletingTheLastIntersectionIsToldAtOnce()
{
    EditorWindow w;
    w.openFile(file(QStringLiteral("last.bin"), netbytes::network(2, 1)));
    // Its additional point lies on 0-1: kept, so that only the intersections go.
    w.editor().setLinkPointsQuestion([](std::uint32_t, const std::vector<std::uint32_t>&) { return NetworkEditor::LinkPoints::KeepThem; });
    const QString warning = QStringLiteral("no intersection");
    w.table()->setCurrentIndex(w.table()->model()->index(1, 0));
    menuAction(w, QStringLiteral("Delete Intersection"))->trigger();
    QCOMPARE(w.undoStack()->count(), 1);
    QVERIFY2(!w.statusBar()->currentMessage().contains(warning), qPrintable(w.statusBar()->currentMessage()));
    w.table()->setCurrentIndex(w.table()->model()->index(1, 0));
    menuAction(w, QStringLiteral("Delete Intersection"))->trigger();
    QCOMPARE(w.undoStack()->count(), 2);
    QCOMPARE(static_cast<int>(w.document().summary().intersections), 0);
    QVERIFY2(w.statusBar()->currentMessage().contains(warning), qPrintable(w.statusBar()->currentMessage()));
    // Undone: the warning is not repeated.
    w.undoStack()->undo();
    QVERIFY2(!w.statusBar()->currentMessage().contains(warning), qPrintable(w.statusBar()->currentMessage()));
}

void TestNetworkEdits::fixAndFixAll_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<QByteArray>("meant");
    const QByteArray good = netbytes::network(2, 1);
    const int crossEnd = 8 + 28; // intersection 0's cross header
    QTest::newRow("count wrong") << QByteArray(netbytes::networkHeader(5)) + good.mid(8) << good;
    QTest::newRow("SetCross pressed twice") << good.left(crossEnd) + good.mid(8, 28) + good.mid(crossEnd) << good;
    QTest::newRow("the fourth point repeated") << good.left(crossEnd + 4 * 52) + good.mid(crossEnd + 3 * 52, 52) + good.mid(crossEnd + 4 * 52) << good;
}

// Fix mends one problem per step; Fix all mends the rest in one step, to the file meant.
void TestNetworkEdits::fixAndFixAll()
{
    QFETCH(QByteArray, broken);
    QFETCH(QByteArray, meant);
    EditorWindow w;
    w.show();
    w.openFile(file(QStringLiteral("broken.bin"), broken));
    QList<QPushButton*> fixes;
    for (QPushButton* b : w.problems()->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Fix") && b->isVisible())
            fixes << b;
    QVERIFY(!fixes.isEmpty());
    fixes.first()->click();
    QTRY_COMPARE(w.undoStack()->count(), 1);
    QVERIFY(shown(w) != broken);

    QPushButton* fixAll = nullptr;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Fix all"))
            fixAll = b;
    QVERIFY(fixAll);
    if (w.document().summary().errors > 0) {
        QVERIFY(fixAll->isEnabled());
        fixAll->click();
        QCOMPARE(w.undoStack()->count(), 2);
    }
    QCOMPARE(shown(w), meant);
    QCOMPARE(w.document().summary().errors, std::size_t(0));
    QVERIFY(agreesWithAFreshRead(w));
    QVERIFY(!fixAll->isEnabled());
    while (w.undoStack()->canUndo())
        w.undoStack()->undo();
    QCOMPARE(shown(w), broken);
}

// Fix all applies what `zarn fix` applies (netfile::repairAll): the certain repair before the
// place it cannot be sure of, nothing from there on. The candidate explanations of that place
// stay rows of their own, each with its own Fix, and Fix all applies none of them.
void TestNetworkEdits::fixAllAppliesWhatZarnFixApplies()
{
    // "SetCross" pressed twice; then an additional-points count one too low over two equal
    // neighbours, or "SetPoint" pressed twice: which, the bytes cannot tell.
    const QByteArray crosses = QByteArray(netbytes::network(2, 0)).mid(8, 2 * 236);
    const QByteArray a = netbytes::adPoint(1.25f, 1, 1, 13.3f, 0, netbytes::NoPoint, 0, 1);
    const QByteArray b = netbytes::adPoint(2.25f, 2, 1, 13.3f, 0, netbytes::NoPoint, 0, 1);
    const QByteArray broken = QByteArray(netbytes::networkHeader(2)) + crosses.left(28) + crosses + QByteArray(netbytes::adPointsHeader(2)) + a + a + b;
    const netfile::RepairRun zarnFix = netfile::repairAll({broken.begin(), broken.end()});
    QCOMPARE(zarnFix.applied.size(), std::size_t(1));
    QCOMPARE(zarnFix.offered.size(), std::size_t(2));

    EditorWindow w;
    w.show();
    w.openFile(file(QStringLiteral("tie.bin"), broken));
    const auto* model = static_cast<const ProblemListModel*>(w.problems()->model());
    const auto candidates = [&] {
        int rows = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const netfile::Repair* repair = model->repairAt(row);
            rows += repair && repair->choice && model->index(row, 0).data().toString().contains(QLatin1String("one possible explanation"));
        }
        return rows;
    };
    QCOMPARE(candidates(), 2);
    QPushButton* fixAll = nullptr;
    for (QPushButton* button : w.findChildren<QPushButton*>())
        if (button->accessibleName() == QStringLiteral("Fix all"))
            fixAll = button;
    QVERIFY(fixAll && fixAll->isEnabled());
    fixAll->click();
    QCOMPARE(w.undoStack()->count(), 1);
    QCOMPARE(shown(w), QByteArray(reinterpret_cast<const char*>(zarnFix.bytes.data()), qsizetype(zarnFix.bytes.size())));
    QCOMPARE(candidates(), 2);
    QVERIFY(!fixAll->isEnabled());
}

void TestNetworkEdits::aMapDragMovesThePointAndEscCancels_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("xOffset"); // of X in the file; Y follows it
    QTest::addColumn<bool>("escape");
    // network(3, 1): an intersection takes 236 bytes (five records) after the 8-byte header, so
    // intersection 1 is record 6 at byte 244; additional point 0 is record 17 at byte 720.
    QTest::newRow("intersection") << 6 << 8 + 236 << false;
    QTest::newRow("additional point") << 17 << 8 + 3 * 236 + 4 << false;
    QTest::newRow("Esc cancels") << 6 << 8 + 236 << true;
}

void TestNetworkEdits::aMapDragMovesThePointAndEscCancels()
{
    QFETCH(int, record);
    QFETCH(int, xOffset);
    QFETCH(bool, escape);
    const QByteArray original = netbytes::network(3, 1);
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("drag.bin"), original));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    const QPointF from = map->toScreen(QPointF(floatAt(original, xOffset), floatAt(original, xOffset + 4)));
    QCOMPARE(map->recordAt(from), std::size_t(record));
    const QPoint start = from.toPoint(), end = start + QPoint(30, 20);
    QTest::mousePress(map, Qt::LeftButton, {}, start);
    QTest::mouseMove(map, start + QPoint(15, 10));
    QTest::mouseMove(map, end);
    if (escape)
        QTest::keyClick(map, Qt::Key_Escape);
    QTest::mouseRelease(map, Qt::LeftButton, {}, end);
    if (escape) {
        QCOMPARE(shown(w), original);
        QCOMPARE(w.undoStack()->count(), 0);
        return;
    }
    QCOMPARE(w.undoStack()->count(), 1);
    const QPointF world = map->toWorld(end);
    const QByteArray now = shown(w);
    QCOMPARE(floatAt(now, xOffset), float(world.x()));
    QCOMPARE(floatAt(now, xOffset + 4), float(world.y()));
    // Only X and Y changed.
    QCOMPARE(now.left(xOffset) + now.mid(xOffset + 8), original.left(xOffset) + original.mid(xOffset + 8));
}

void TestNetworkEdits::theWindowShowsAnEditAsAFreshWindowShowsItsBytes_data()
{
    // network(3, 2), as above; a cross header's X is at 0, its Z at 8, a point record's linked
    // point at 0 and an additional point's X at 0.
    QTest::addColumn<QString>("action"); // a menu's edit on the record, or empty: `value` written at `at`
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("value");
    const QByteArray far("\x00\x00\x7a\x44", 4); // 1000.0
    QTest::newRow("an intersection moved") << QString() << 6 << 0 << far;
    QTest::newRow("the first intersection moved") << QString() << 1 << 0 << far;
    QTest::newRow("an additional point moved") << QString() << 18 << 0 << far;
    QTest::newRow("nothing on the map moved") << QString() << 6 << 8 << far;
    QTest::newRow("a link to another intersection") << QString() << 7 << 0 << QByteArray("\x00\x00", 2);
    QTest::newRow("a link taken away") << QString() << 7 << 0 << QByteArray("\xff\xff", 2);
    QTest::newRow("a link out of range") << QString() << 7 << 0 << QByteArray("\x09\x00", 2);
    QTest::newRow("a point record's constants broken") << QString() << 12 << 8 << QByteArray("\x01", 1);
    QTest::newRow("the intersection count") << QString() << 0 << 4 << QByteArray("\x05\x00", 2);
    QTest::newRow("an intersection added") << "Add Intersection" << 1 << 0 << QByteArray();
    QTest::newRow("an intersection deleted") << "Delete Intersection" << 6 << 0 << QByteArray();
}

// Each edit and its undo shows the table, the problem list and the map as a window that opened
// the resulting bytes shows them, though only what the edit changed was read and drawn again.
void TestNetworkEdits::theWindowShowsAnEditAsAFreshWindowShowsItsBytes()
{
    QFETCH(QString, action);
    QFETCH(int, record);
    QFETCH(int, at);
    QFETCH(QByteArray, value);
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("shown.bin"), netbytes::network(3, 2)));
    w.editor().setLinkPointsQuestion([](std::uint32_t, const std::vector<std::uint32_t>&) { return NetworkEditor::LinkPoints::KeepThem; });
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.map()->grab();
    if (action.isEmpty()) {
        QVERIFY(poke(w, std::size_t(record), at, value));
    } else {
        w.table()->setCurrentIndex(w.table()->model()->index(record, 0));
        menuAction(w, action)->trigger();
        QCOMPARE(w.undoStack()->count(), 1);
    }
    for (const char* step : {"edit", "undo", "redo"}) {
        if (qstrcmp(step, "undo") == 0)
            w.undoStack()->undo();
        else if (qstrcmp(step, "redo") == 0)
            w.undoStack()->redo();
        QVERIFY2(agreesWithAFreshRead(w), step);
        EditorWindow fresh;
        fresh.openFile(file(QStringLiteral("fresh.bin"), shown(w)));
        QCOMPARE(problemLines(w), problemLines(fresh));
        const auto [picture, afresh] = mapShownAndAfresh(w.map());
        QVERIFY2(picture == afresh, step);
    }
}

// A file of one cross header repeated a thousand times: a problem with a repair each. The list
// holds them all, with Fix buttons only for the rows in sight (one widget per repair made the
// list cost the square of their number), and a Fix far down the list still works.
void TestNetworkEdits::thousandsOfProblemsMakeButtonsOnlyForTheRowsInSight()
{
    netbytes::Bytes b = netbytes::networkHeader(1);
    const netbytes::Bytes cross = netbytes::crossHeader(1, 2, 0, false, 13.3f);
    for (int i = 0; i < 1000; ++i)
        b.add(cross);
    for (int p = 1; p <= 4; ++p)
        b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    b.add(netbytes::adPointsHeader(0));
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.openFile(file(QStringLiteral("repeated.bin"), b));
    const QAbstractItemModel* model = w.problems()->model();
    QVERIFY2(model->rowCount() >= 999, qPrintable(QString::number(model->rowCount())));
    int fixable = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        fixable += model->index(row, 0).data(ProblemListModel::RepairRole).isValid() ? 1 : 0;
    QVERIFY2(fixable >= 999, qPrintable(QString::number(fixable)));
    const int rowsInSight = w.problems()->viewport()->height() / std::max(1, w.problems()->sizeHintForRow(0)) + 1;
    const auto buttons = w.problems()->findChildren<QPushButton*>();
    QVERIFY2(buttons.size() <= rowsInSight + 2, qPrintable(QStringLiteral("%1 buttons for %2 rows in sight").arg(buttons.size()).arg(rowsInSight)));

    // Scrolled to the end: the last rows get theirs, and a Fix there is a step.
    w.problems()->scrollToBottom();
    QPushButton* last = w.problems()->fixButton(model->rowCount() - 1);
    QVERIFY(last);
    const int rows = model->rowCount();
    last->click();
    QTRY_COMPARE(w.undoStack()->count(), 1);
    QCOMPARE(model->rowCount(), rows - 1);
}

namespace {

int rowContaining(const EditorWindow& w, const QString& text)
{
    const QAbstractItemModel* model = w.problems()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->index(i, 0).data().toString().contains(text))
            return i;
    return -1;
}

// The row's button of that name, scrolled into sight (buttons are made only for the rows shown).
QPushButton* rowButton(const EditorWindow& w, int row, const QString& name)
{
    if (row < 0)
        return nullptr;
    w.problems()->scrollTo(w.problems()->model()->index(row, 0));
    return name == QLatin1String("Fix") ? w.problems()->fixButton(row) : w.problems()->ignoreButton(row);
}

void setF32(QByteArray& b, int at, float v)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    std::memcpy(b.data() + at, &bits, 4);
}

} // namespace

// The consistency warnings in the problem list: a distance's Fix is one step that undo takes
// back; Ignore hides the check's warnings for that file only, also when it is opened by another
// name, until "Show ignored warnings".
void TestNetworkEdits::consistencyWarningsFixAndIgnore()
{
    constexpr int pointAt61 = 8 + 236 * 6 + 28, pointAt01 = 8 + 28;
    QByteArray typos = netbytes::grid(20, 6);
    setF32(typos, pointAt61 + 4, 500);
    typos[pointAt01] = 11;
    const QString path = file(QStringLiteral("typos.bin"), typos);
    QFile::link(path, dir_.filePath(QStringLiteral("link.bin")));
    const QString other = file(QStringLiteral("other.bin"), typos);

    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    w.openFile(path);
    QVERIFY(w.session().ignoredChecks().isEmpty());
    const int longRow = rowContaining(w, QStringLiteral("[long-distance]"));
    QVERIFY2(longRow >= 0, qPrintable(problemLines(w).join(QLatin1Char('\n'))));
    QCOMPARE(w.problems()->model()->index(longRow, 0).data().toString(),
             QStringLiteral("%1: warning: intersection 6, point 1: the distance 500 m to intersection 7 is more than 3 times the straight line of"
                            " 50 m between them (a digit too many?) [long-distance]").arg(pointAt61));
    QVERIFY(!rowButton(w, rowContaining(w, QStringLiteral("[one-way]")), QStringLiteral("Fix")));
    QPushButton* fixButton = rowButton(w, longRow, QStringLiteral("Fix"));
    QVERIFY(fixButton);
    QTest::mouseClick(fixButton, Qt::LeftButton);
    QTRY_COMPARE(w.undoStack()->count(), 1);
    QByteArray fixed = typos;
    setF32(fixed, pointAt61 + 4, 50);
    QCOMPARE(shown(w), fixed);
    QCOMPARE(rowContaining(w, QStringLiteral("[long-distance]")), -1);
    w.undoStack()->undo();
    QCOMPARE(shown(w), typos);
    QVERIFY(rowContaining(w, QStringLiteral("[long-distance]")) >= 0);

    QPushButton* ignoreButton = rowButton(w, rowContaining(w, QStringLiteral("[one-way]")), QStringLiteral("Ignore"));
    QVERIFY(ignoreButton);
    QTest::mouseClick(ignoreButton, Qt::LeftButton);
    QTRY_COMPARE(rowContaining(w, QStringLiteral("[one-way]")), -1);
    QCOMPARE(w.session().ignoredChecks(), QStringList{QStringLiteral("one-way")});
    QVERIFY(rowContaining(w, QStringLiteral("[short-distance]")) >= 0);
    QCOMPARE(shown(w), typos); // ignoring changes no byte

    EditorWindow byLink;
    byLink.openFile(dir_.filePath(QStringLiteral("link.bin")));
    QCOMPARE(rowContaining(byLink, QStringLiteral("[one-way]")), -1);
    EditorWindow copy;
    copy.openFile(other);
    QVERIFY(rowContaining(copy, QStringLiteral("[one-way]")) >= 0);

    w.session().setIgnoredChecks({});
    QVERIFY(w.session().ignoredChecks().isEmpty());
    QVERIFY(rowContaining(w, QStringLiteral("[one-way]")) >= 0);
}

// Typing a new X for an intersection and a new Y for an additional point: the distances that
// matched their road follow it in the same step, a distance typed on purpose stays, and two undos
// give the original bytes back.
void TestNetworkEdits::distancesFollowTheRoadTheyMatched()
{
    // 0 at (0, 0) and 1 at (100, 0), both ways through additional point 0 at (50, 10): a road of
    // 101.98 m, each distance at it. 0 and 2 at (0, 100) link both ways at a typed 250 m.
    using nb = netbytes::Bytes;
    const std::array<netbytes::Line, 4> lines{netbytes::Line{2, 4}, netbytes::Line{2, 4}, netbytes::Line{0, 4}, netbytes::Line{0, 4}};
    const auto empty = [&] { return netbytes::pointInteraction(netbytes::NoPoint, 0, lines); };
    nb b = netbytes::networkHeader(3);
    b.add(netbytes::crossHeader(0, 0, 0, false, 13.3f, {netbytes::ad(0), netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint}))
        .add(netbytes::pointInteraction(1, 101.98f, lines)).add(netbytes::pointInteraction(2, 250, lines)).add(empty()).add(empty());
    b.add(netbytes::crossHeader(100, 0, 0, false, 13.3f, {netbytes::ad(0), netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint}))
        .add(netbytes::pointInteraction(0, 101.98f, lines)).add(empty()).add(empty()).add(empty());
    b.add(netbytes::crossHeader(0, 100, 0, false, 13.3f)).add(netbytes::pointInteraction(0, 250, lines)).add(empty()).add(empty()).add(empty());
    b.add(netbytes::adPointsHeader(1)).add(netbytes::adPoint(50, 10, 0, 13.3f, 0, netbytes::NoPoint, 0, 1));
    const QByteArray original = b;
    constexpr int point01 = 8 + 28, point02 = 8 + 28 + 52, point10 = 8 + 236 + 28, point20 = 8 + 2 * 236 + 28;
    constexpr std::size_t cross0 = 1, ad0 = 17;

    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("road.bin"), original));
    QCOMPARE(w.document().records()[ad0].kind, netfile::RecordKind::AdPointRecord);
    const auto typed = [&](std::size_t record, std::size_t field, float value) {
        return w.editor().setFields(record, {netfile::FieldValue{field, std::bit_cast<std::uint32_t>(value)}});
    };

    // 0 to (-20, 0): the road through (50, 10) is 70.71 + 50.99 = 121.70 m.
    QVERIFY(typed(cross0, netfile::layout::CrossHeader::X, -20));
    QCOMPARE(w.undoStack()->count(), 1);
    QByteArray now = shown(w);
    QCOMPARE(floatAt(now, point01 + 4), 121.7f);
    QCOMPARE(floatAt(now, point10 + 4), 121.7f);
    QCOMPARE(floatAt(now, point02 + 4), 250.0f);
    QCOMPARE(floatAt(now, point20 + 4), 250.0f);
    QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("2 distance(s) followed the road.")),
             qPrintable(w.statusBar()->currentMessage()));

    // The additional point to Y 0: the road is straight, 120 m.
    QVERIFY(typed(ad0, netfile::layout::AdPointRecord::Y, 0));
    QCOMPARE(w.undoStack()->count(), 2);
    now = shown(w);
    QCOMPARE(floatAt(now, point01 + 4), 120.0f);
    QCOMPARE(floatAt(now, point10 + 4), 120.0f);
    QVERIFY(agreesWithAFreshRead(w));

    w.undoStack()->undo();
    w.undoStack()->undo();
    QCOMPARE(shown(w), original);
}

QTEST_MAIN(TestNetworkEdits)
#include "tst_networkedits.moc"
