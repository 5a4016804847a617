// Drawing in the real window, offscreen: New Network, each tool driven by mouse events on the
// map, every step one undo step; what the next step takes over from the last one placed or
// applied; snap to grid with Shift; Esc back to Select; the refusal to save an empty network.
#include "editor/DrawingActions.h"
#include "editor/EditorWindow.h"
#include "editor/MapView.h"
#include "editor/RecordInspector.h"

#include "netfile/DrawingEdits.h"
#include "netfile/Decode.h"

#include <NetBytes.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <cmath>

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
    void emptyNetworkIsNotSaved();
    void backgroundPictureAndViewFile();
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
    QCOMPARE(w.selectedRecord(), std::size_t(1 + 5 * 2));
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
    QCOMPARE(w.document().adPoints().front().y, 50.0f);
    tools->toolAction(DrawingActions::Delete)->trigger();
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, -100, 0));
    QCOMPARE(w.document().links().size(), std::size_t(2));
    QTest::mouseClick(map, Qt::LeftButton, {}, screenOf(map, 100, 50));
    QCOMPARE(w.document().summary().intersections, 2u);
    QCOMPARE(w.undoStack()->count(), 8);
    QCOMPARE(w.document().summary().errors, std::size_t(0));

    // Esc on the map: back to Select/Move.
    map->setFocus();
    QTest::keyClick(map, Qt::Key_Escape);
    QCOMPARE(tools->current(), DrawingActions::Select);
    QCOMPARE(map->tool(), nullptr);

    // Undo to the empty network, redo to the same bytes.
    const std::vector<std::uint8_t> drawn(w.document().bytes().begin(), w.document().bytes().end());
    while (w.undoStack()->canUndo())
        w.undoStack()->undo();
    QVERIFY(std::ranges::equal(w.document().bytes(), empty));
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
    QVERIFY2(w.message().isEmpty(), qPrintable(w.message()));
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
    // Z typed into the inspector and applied: the next intersection takes it.
    QLineEdit* z = nullptr;
    for (QLineEdit* edit : w.inspector()->findChildren<QLineEdit*>())
        if (edit->accessibleName() == QStringLiteral("Z"))
            z = edit;
    QVERIFY(z);
    z->setText(QStringLiteral("7.5"));
    QVERIFY(w.inspector()->apply());
    QCOMPARE(d.nextZ(), netfile::Extended(7.5));
    QVERIFY(d.placeIntersection({30, 40}));
    QCOMPARE(crossOf(w, 1).z, 7.5f);
    QCOMPARE(crossOf(w, 1).speedFactor, 13.3f);
    // The link's distance is the straight line between them, X, Y and Z: 50 m at one height.
    QVERIFY(d.link(0, 1, false));
    const auto point = netfile::decodePointInteraction(w.document().recordBytes(2).first<netfile::layout::PointInteraction::Size>());
    QCOMPARE(point.linkedPoint, std::uint16_t(1));
    QCOMPARE(point.distance, 50.0f);
    // Every point of 0 taken: a link to it is refused with the reason, nothing changes.
    QVERIFY(d.placeIntersection({60, 0}));
    QVERIFY(d.placeIntersection({60, 60}));
    QVERIFY(d.placeIntersection({0, 60}));
    for (std::uint32_t n = 2; n <= 4; ++n)
        QVERIFY(d.link(0, n, true));
    const int steps = w.undoStack()->count();
    QVERIFY(!d.link(1, 0, false));
    QCOMPARE(w.undoStack()->count(), steps);
    QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("Intersection 0 has no empty point left.")));
}

void TestDrawingTools::snapAndShift()
{
    EditorWindow w;
    w.newNetwork();
    DrawingEditor& d = w.drawing();
    QCOMPARE(d.snapped({12.3, -7.6}, false), QPointF(12.3, -7.6));
    QCOMPARE(d.snapped({12.3, -7.6}, true), QPointF(12, -8)); // off, Shift: snapped to the step (1 m)
    d.setSnap(true, 5);
    QCOMPARE(d.snapped({12.3, -7.6}, false), QPointF(10, -10));
    QCOMPARE(d.snapped({12.3, -7.6}, true), QPointF(12.3, -7.6)); // on, Shift: as clicked
    d.setSnap(true, 0.1);
    const QPointF p = d.snapped({1.26, 2.04}, false);
    QCOMPARE(p.x(), std::round(1.26 / 0.1) * 0.1);
    QCOMPARE(p.y(), std::round(2.04 / 0.1) * 0.1);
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
        w.setBackground(b);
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
    QTRY_VERIFY(again.background().has_value());
    QCOMPARE(again.background()->file, b.file);
    QCOMPARE(again.background()->world[1], b.world[1]);
    QCOMPARE(again.background()->opacity, 0.25);
    again.setBackground(std::nullopt);
    QVERIFY(!QFile::exists(view));
}

QTEST_MAIN(TestDrawingTools)
#include "tst_drawing.moc"
