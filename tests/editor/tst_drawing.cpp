// Drawing in the real window, offscreen: New Network, each tool driven by mouse events on the
// map, every step one undo step; what the next step takes over from the last one placed or
// applied; snap to grid with Shift; Esc back to Select; the refusal to save an empty network.
#include "MessageBoxes.h"
#include "editor/DrawingActions.h"
#include "editor/EditorWindow.h"
#include "editor/MapBackground.h"
#include "editor/MapView.h"
#include "editor/RecordInspector.h"

#include "netfile/DrawingEdits.h"
#include "netfile/Decode.h"
#include "netfile/FieldEdits.h"

#include <NetBytes.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <cmath>

using editortest::answerNextBox;

namespace {

netfile::CrossHeaderValues crossOf(const EditorWindow& w, std::uint32_t n)
{
    return netfile::decodeCrossHeader(w.document().recordBytes(1 + 5 * n).first<netfile::layout::CrossHeader::Size>());
}

QPoint screenOf(const MapView* map, double x, double y) { return map->toScreen({x, y}).toPoint(); }

} // namespace

class TestDrawingTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void drawnWithTheToolsAndUndone();
    void firstPlacementStaysUnderThePointer();
    void nextValuesFollowWhatWasApplied();
    void snapAndShift();
    void deletingAnIntersectionAsksAboutItsLinksPoints_data();
    void deletingAnIntersectionAsksAboutItsLinksPoints();
    void emptyNetworkIsNotSaved();
    void backgroundPictureAndViewFile();
    void roadsSplitAndPicked();
};

void TestDrawingTools::drawnWithTheToolsAndUndone()
{
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.newNetwork());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("New network (not saved)")));
    const std::vector<std::uint8_t> empty = netfile::emptyNetwork();
    QVERIFY(std::ranges::equal(w.document().bytes(), empty));
    // A network not begun is no problem yet: no "0 intersections" row before anything is drawn.
    QCOMPARE(w.problems()->model()->rowCount(), 0);
    MapView* map = w.map();
    DrawingActions* tools = w.drawingActions();

    tools->toolAction(DrawingActions::AddIntersection)->trigger();
    QCOMPARE(map->cursor().shape(), Qt::CrossCursor);
    const QPointF places[]{{-100, 50}, {100, 50}, {-100, -50}};
    for (const QPointF& p : places)
        QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, p.x(), p.y()));
    QCOMPARE(w.document().summary().intersections, 3u);
    QCOMPARE(w.undoStack()->count(), 3);
    // The inspector shows the one placed last.
    QCOMPARE(w.document().selected(), std::size_t(1 + 5 * 2));
    QCOMPARE(crossOf(w, 1).x, 100.0f);

    // A drag from 0 to 1 links them; a drag that ends nowhere links nothing.
    tools->toolAction(DrawingActions::Link)->trigger();
    const auto dragFromTo = [&](QPoint a, QPoint b, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(map, Qt::LeftButton, mods, a);
        QTest::mouseMove(map, (a + b) / 2);
        QMouseEvent move(QEvent::MouseMove, b, map->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(map, &move);
        QTest::mouseRelease(map, Qt::LeftButton, mods, b);
    };
    dragFromTo(screenOf(map, -100, 50), screenOf(map, 100, 50));
    dragFromTo(screenOf(map, -100, 50), screenOf(map, 0, -300));
    // Shift: one way, 0 -> 2 only.
    dragFromTo(screenOf(map, -100, 50), screenOf(map, -100, -50), Qt::ShiftModifier);
    QCOMPARE(w.undoStack()->count(), 5);
    QCOMPARE(w.document().links().size(), std::size_t(3));

    // An additional point on 0-1, then the link between 0 and 2 deleted, then intersection 1.
    tools->toolAction(DrawingActions::AddAdditionalPoint)->trigger();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 20, 52));
    QCOMPARE(w.document().summary().additionalPoints, 1u);
    // Where the click is, not on the straight line (y 50).
    QVERIFY(std::abs(w.document().adPoints().front().y - 52.0f) < 0.5f);
    tools->toolAction(DrawingActions::Delete)->trigger();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, -100, 0));
    QCOMPARE(w.document().links().size(), std::size_t(2));
    // Intersection 1 has the additional point on its link: deleted with it, in the same step.
    answerNextBox(QMessageBox::Yes);
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 100, 50));
    QCOMPARE(w.document().summary().intersections, 2u);
    QCOMPARE(w.document().summary().additionalPoints, 0u);
    QCOMPARE(w.undoStack()->count(), 8);
    QCOMPARE(w.document().summary().errors, std::size_t(0));

    // Esc on the map: back to Select/Move.
    map->setFocus();
    QTest::keyClick(map, Qt::Key_Escape);
    QCOMPARE(tools->current(), DrawingActions::Select);
    QCOMPARE(map->tool(), tools->tool(DrawingActions::Select));

    // Undo to the empty network, redo to the same bytes.
    const std::vector<std::uint8_t> drawn(w.document().bytes().begin(), w.document().bytes().end());
    while (w.undoStack()->canUndo())
        w.undoStack()->undo();
    QVERIFY(std::ranges::equal(w.document().bytes(), empty));
    QCOMPARE(w.problems()->model()->rowCount(), 0);
    while (w.undoStack()->canRedo())
        w.undoStack()->redo();
    QVERIFY(std::ranges::equal(w.document().bytes(), drawn));
}

// The first intersection of a new network is shown where it was clicked: nothing above the map
// comes or goes with it (a banner calling the empty network incorrect used to go, and the map,
// taller, showed the intersection 20 px off the pointer).
void TestDrawingTools::firstPlacementStaysUnderThePointer()
{
    EditorWindow w;
    w.resize(1100, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.newNetwork());
    QTest::qWait(50);
    QVERIFY2(w.status()->message().isEmpty(), qPrintable(w.status()->message()));
    MapView* map = w.map();
    const QSize before = map->size();
    w.drawingActions()->toolAction(DrawingActions::AddIntersection)->trigger();
    const QPoint click(map->width() / 3, map->height() / 2);
    QTest::mouseClick(map, Qt::LeftButton, {}, click);
    QTest::qWait(50); // the layout settles
    QCOMPARE(w.document().summary().intersections, 1u);
    QCOMPARE(map->size(), before);
    const QPoint shown = screenOf(map, crossOf(w, 0).x, crossOf(w, 0).y);
    QVERIFY2((shown - click).manhattanLength() <= 2,
             qPrintable(QStringLiteral("clicked at %1,%2, shown at %3,%4").arg(click.x()).arg(click.y()).arg(shown.x()).arg(shown.y())));
}

void TestDrawingTools::nextValuesFollowWhatWasApplied()
{
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newNetwork();
    DrawingEditor& d = w.drawing();
    QVERIFY(d.placeIntersection({0, 0}));
    // Z and the speed factor typed into the inspector and applied: the next intersection takes the
    // speed factor, not the height (off any road it stands at 0).
    QLineEdit *z = nullptr, *speed = nullptr;
    for (QLineEdit* edit : w.inspector()->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == QStringLiteral("Z"))
            z = edit;
        if (edit->accessibleName().startsWith(QStringLiteral("Speed")))
            speed = edit;
    }
    QVERIFY(z && speed);
    z->setText(QStringLiteral("7.5"));
    speed->setText(QStringLiteral("20"));
    QVERIFY(w.inspector()->apply());
    QVERIFY(d.placeIntersection({30, 40}));
    QCOMPARE(crossOf(w, 1).z, 0.0f);
    QCOMPARE(crossOf(w, 1).speedFactor, 20.0f);
    // The link's distance is the straight line between them, X, Y and Z: 50 m and 7.5 m up.
    QVERIFY(d.link(0, 1, false));
    const auto point = netfile::decodePointInteraction(w.document().recordBytes(2).first<netfile::layout::PointInteraction::Size>());
    QCOMPARE(point.linkedPoint, std::uint16_t(1));
    QCOMPARE(point.distance, float(std::sqrt(50.0 * 50.0 + 7.5 * 7.5)));
    // Linked again: refused with the reason.
    QVERIFY(!d.link(1, 0, false));
    QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("Intersections 1 and 0 are already linked.")));
    // Every point of 0 taken: a link to it is refused with the reason, nothing changes.
    QVERIFY(d.placeIntersection({60, 0}));
    QVERIFY(d.placeIntersection({60, 60}));
    QVERIFY(d.placeIntersection({0, 60}));
    for (std::uint32_t n = 2; n <= 4; ++n)
        QVERIFY(d.link(0, n, true));
    QVERIFY(d.placeIntersection({-60, 0}));
    const int steps = w.undoStack()->count();
    QVERIFY(!d.link(5, 0, false));
    QCOMPARE(w.undoStack()->count(), steps);
    QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("Intersection 0 has no empty point left.")));
}

void TestDrawingTools::snapAndShift()
{
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newNetwork();
    Snap& snap = w.snap();
    QCOMPARE(snap.snapped({12.3, -7.6}, {}), QPointF(12.3, -7.6));
    QCOMPARE(snap.snapped({12.3, -7.6}, Qt::ShiftModifier), QPointF(12, -8)); // off, Shift: snapped to the step (1 m)
    snap.setOn(true);
    snap.setStep(5);
    QCOMPARE(snap.snapped({12.3, -7.6}, {}), QPointF(10, -10));
    QCOMPARE(snap.snapped({12.3, -7.6}, Qt::ShiftModifier), QPointF(12.3, -7.6)); // on, Shift: as clicked
    snap.setStep(0.1);
    const QPointF p = snap.snapped({1.26, 2.04}, {});
    QCOMPARE(p.x(), std::round(1.26 / 0.1) * 0.1);
    QCOMPARE(p.y(), std::round(2.04 / 0.1) * 0.1);

    // The tools snap with the Shift of their own press: a placed intersection and a drag that moves it.
    snap.setStep(5);
    MapView* map = w.map();
    w.drawingActions()->toolAction(DrawingActions::AddIntersection)->trigger();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 12.3, -7.6));
    QCOMPARE(crossOf(w, 0).x, 10.0f);
    QCOMPARE(crossOf(w, 0).y, -10.0f);
    w.drawingActions()->toolAction(DrawingActions::Select)->trigger();
    const QPoint from = screenOf(map, 10, -10), to = screenOf(map, 31, 42);
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, (from + to) / 2);
    QMouseEvent move(QEvent::MouseMove, to, map->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, to);
    const QPointF placed = map->toWorld(to);
    QCOMPARE(crossOf(w, 0).x, float(placed.x()));
    QCOMPARE(crossOf(w, 0).y, float(placed.y()));
    QCOMPARE(w.undoStack()->count(), 2);
}

void TestDrawingTools::deletingAnIntersectionAsksAboutItsLinksPoints_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");      // the intersection
    QTest::addColumn<unsigned>("adPoints"); // left
    QTest::newRow("delete them too") << int(QMessageBox::Yes) << true << 1u;
    QTest::newRow("keep them") << int(QMessageBox::No) << true << 3u;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 3u;
}

// Intersection 1 between 0 and 2, and 3 above 0; an additional point on each of 0-1, 1-2 and 0-3.
// Deleting 1 on the map names the two on its links and does as answered, in one step.
void TestDrawingTools::deletingAnIntersectionAsksAboutItsLinksPoints()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QFETCH(unsigned, adPoints);
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newNetwork();
    DrawingEditor& d = w.drawing();
    for (const QPointF& p : {QPointF(-100, 0), QPointF(0, 0), QPointF(100, 0), QPointF(-100, 100)})
        QVERIFY(d.placeIntersection(p));
    QVERIFY(d.link(0, 1, false));
    QVERIFY(d.link(1, 2, false));
    QVERIFY(d.link(0, 3, false));
    QVERIFY(d.addAdditionalPoint(0, 1, {-50, 0}));
    QVERIFY(d.addAdditionalPoint(1, 2, {50, 0}));
    QVERIFY(d.addAdditionalPoint(0, 3, {-100, 50}));
    const std::vector<std::uint8_t> before(w.document().bytes().begin(), w.document().bytes().end());
    const int steps = w.undoStack()->count();

    MapView* map = w.map();
    w.drawingActions()->toolAction(DrawingActions::Delete)->trigger();
    QString asked;
    answerNextBox(QMessageBox::StandardButton(answer), &asked);
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 0, 0));
    QVERIFY2(asked.contains(QStringLiteral("on its links: 0, 1.")), qPrintable(asked));
    QCOMPARE(w.undoStack()->count(), steps + (deleted ? 1 : 0));
    QCOMPARE(w.document().summary().intersections, deleted ? 3u : 4u);
    QCOMPARE(w.document().summary().additionalPoints, adPoints);
    QCOMPARE(w.document().summary().errors, std::size_t(0));
    if (answer == QMessageBox::No)
        QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("0, 1 on its links are kept")),
                 qPrintable(w.statusBar()->currentMessage()));
    // One undo gives the bytes before back.
    if (deleted)
        w.undoStack()->undo();
    QVERIFY(std::ranges::equal(w.document().bytes(), before));
}

void TestDrawingTools::emptyNetworkIsNotSaved()
{
    QTemporaryDir dir;
    EditorWindow w;
    w.newNetwork();
    const QString path = dir.filePath(QStringLiteral("empty.bin"));
    // The box says why; it is closed as a user would.
    QString said;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QVERIFY(!w.saveAs(path));
    QVERIFY(said.contains(QStringLiteral("no intersection")));
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.drawing().placeIntersection({1, 2}));
    QVERIFY(w.saveAs(path));
    QCOMPARE(QFile(path).size(), qint64(8 + 236 + 4));
    QVERIFY(!w.windowTitle().contains(QStringLiteral("New network")));

    // A name typed without an extension in Save As is saved with ".bin".
    QAction* saveAs = nullptr;
    for (QAction* action : w.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Save &As…"))
            saveAs = action;
    QVERIFY(saveAs);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(QStringLiteral("town")));
        static_cast<QDialog*>(dialog)->accept();
    });
    saveAs->trigger();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("town.bin"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("town"))));
}

void TestDrawingTools::backgroundPictureAndViewFile()
{
    // Two points place the picture: its Y down, the network's Y up, turned and scaled as they ask.
    BackgroundPicture b;
    b.pixel = {QPointF(0, 0), QPointF(100, 0)};
    b.world = {QPointF(100, 200), QPointF(100, 400)}; // the picture's X runs along the game's Y, 2 m a pixel
    const std::optional<QTransform> t = b.toWorld();
    QVERIFY(t);
    QCOMPARE(t->map(QPointF(0, 0)), QPointF(100, 200));
    QCOMPARE(t->map(QPointF(100, 0)), QPointF(100, 400));
    QCOMPARE(t->map(QPointF(0, 50)), QPointF(200, 200)); // down the picture: towards +X
    b.pixel[1] = b.pixel[0];
    QVERIFY(!b.toWorld());

    // Remembered beside the network file; the network file keeps its bytes.
    QTemporaryDir dir;
    const QString network = dir.filePath(QStringLiteral("net.bin"));
    const QByteArray bytes = netbytes::network(2, 0);
    {
        QFile f(network);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(dir.filePath(QStringLiteral("map.png"))));
    b = {};
    b.file = dir.filePath(QStringLiteral("map.png"));
    b.pixel = {QPointF(0, 0), QPointF(4, 3)};
    b.world = {QPointF(-10, 10), QPointF(30, -20)};
    b.opacity = 0.25;
    {
        EditorWindow w;
        QVERIFY(w.openFile(network));
        QTRY_VERIFY(w.session().isRead());
        w.background().set(b);
    }
    const QString view = network + QStringLiteral(".view.json");
    QVERIFY(QFile::exists(view));
    {
        QFile f(network);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QFile v(view);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QVERIFY(v.readAll().contains("\"picture\": \"map.png\"")); // kept relative to the folder
    }
    EditorWindow again;
    QVERIFY(again.openFile(network));
    QTRY_VERIFY(again.background().picture().has_value());
    QCOMPARE(again.background().picture()->file, b.file);
    QCOMPARE(again.background().picture()->world[1], b.world[1]);
    QCOMPARE(again.background().picture()->opacity, 0.25);
    again.background().set(std::nullopt);
    QVERIFY(!QFile::exists(view));
}

// Two roads crossing at (0, 0) without meeting (a bridge): 0 (-100, 0) to 1 (100, 0, Z 10), and
// 2 (0, -100) to 3 (0, 100). Place Intersections on a road splits it at the road's height there;
// of the two roads under the pointer the selected one is taken, else the menu's choice.
void TestDrawingTools::roadsSplitAndPicked()
{
    EditorWindow w;
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.newNetwork();
    DrawingEditor& d = w.drawing();
    for (const QPointF& p : {QPointF(-100, 0), QPointF(100, 0), QPointF(0, -100), QPointF(0, 100)})
        QVERIFY(d.placeIntersection(p));
    QVERIFY(w.editor().setFields(1 + 5 * 1, {netfile::FieldValue{8, std::bit_cast<std::uint32_t>(10.0f)}}));
    QVERIFY(d.link(0, 1, false));
    QVERIFY(d.link(2, 3, false));
    MapView* map = w.map();
    DrawingActions* tools = w.drawingActions();

    // On road 0-1 three quarters of the way: split there, Z 7.5.
    tools->toolAction(DrawingActions::AddIntersection)->trigger();
    int steps = w.undoStack()->count();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 50, 0));
    QCOMPARE(w.undoStack()->count(), steps + 1);
    QCOMPARE(w.document().summary().intersections, 5u);
    QCOMPARE(crossOf(w, 4).z, 7.5f);
    const auto linked = [&](std::uint32_t n, int point) {
        return netfile::decodePointInteraction(w.document().recordBytes(1 + 5 * n + std::size_t(point)).first<netfile::layout::PointInteraction::Size>());
    };
    QCOMPARE(linked(0, 1).linkedPoint, std::uint16_t(4));
    QCOMPARE(linked(1, 1).linkedPoint, std::uint16_t(4));
    QCOMPARE(linked(0, 1).distance, float(std::round(std::sqrt(150.0 * 150.0 + 7.5 * 7.5) * 100) / 100));

    // At the crossing, road 0-4 selected (its point record): the additional point goes on it.
    map->clickRecord(2);
    tools->toolAction(DrawingActions::AddAdditionalPoint)->trigger();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 0, 0));
    QCOMPARE(w.document().summary().additionalPoints, 1u);
    const auto ad = netfile::decodeAdPointRecord(w.document().recordBytes(w.document().records().size() - 1).first<netfile::layout::AdPointRecord::Size>());
    QCOMPARE(std::pair(ad.generalFirst, ad.generalSecond), std::pair(std::uint16_t(0), std::uint16_t(4)));

    // Nothing of a road selected: the menu names both; road 2-3 chosen is split there, at Z 0.
    map->clickRecord(1);
    tools->toolAction(DrawingActions::AddIntersection)->trigger();
    QStringList named;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* road23 = nullptr;
        for (QAction* a : menu->actions()) {
            named << a->text();
            if (a->text().contains(QStringLiteral("2 and 3")))
                road23 = a;
        }
        if (!road23) {
            menu->close();
            return;
        }
        menu->setActiveAction(road23);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    steps = w.undoStack()->count();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 0, 0));
    QCOMPARE(named.size(), 2);
    QCOMPARE(w.undoStack()->count(), steps + 1);
    QCOMPARE(w.document().summary().intersections, 6u);
    QCOMPARE(crossOf(w, 5).z, 0.0f);
    QCOMPARE(linked(2, 1).linkedPoint, std::uint16_t(5));
    QCOMPARE(linked(3, 1).linkedPoint, std::uint16_t(5));
    QCOMPARE(linked(0, 1).linkedPoint, std::uint16_t(4)); // the road over it untouched
}

QTEST_MAIN(TestDrawingTools)
#include "tst_drawing.moc"
