// What the map shows over the network and how it is moved, in the real window offscreen: roads
// drawn through their additional points, highlighted under the pointer and when selected, arrows
// on one-way roads and a mark per lane in use (read from a screenshot of the map), problem
// markers that pick their row in the problem list, the pointer's position in the status bar,
// panning with the middle and right buttons and with Space in every tool, the Measure tool, the
// grid over a background picture, fitting on every open, and the map's menu without the edits of
// single records.
#include "EditorTestFiles.h"
#include "editor/DrawingActions.h"
#include "editor/EditorWindow.h"
#include "editor/MapOverlay.h"
#include "editor/MapView.h"
#include "editor/MeasureTool.h"
#include "editor/PointerLabel.h"

#include "mapgeom/MapLook.h"

#include <NetBytes.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

using editortest::TestFolder;

namespace {

using netbytes::Line;
using netbytes::NoPoint;

// Intersection 0 at (0, 0) and 1 at (200, 0); 0's point 1 links 1 with the lanes given, and 1's
// point 1 links 0 back when twoWay. Every other point is unused.
QByteArray road(bool twoWay, const std::array<Line, 4>& lanes)
{
    netbytes::Bytes b = netbytes::networkHeader(2);
    b.add(netbytes::crossHeader(0, 0, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(1, 200, lanes));
    for (int p = 2; p <= 4; ++p)
        b.add(netbytes::pointInteraction(NoPoint, 0, {Line{0, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}}));
    b.add(netbytes::crossHeader(200, 0, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(twoWay ? 0 : NoPoint, twoWay ? 200 : 0, {Line{2, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}}));
    for (int p = 2; p <= 4; ++p)
        b.add(netbytes::pointInteraction(NoPoint, 0, {Line{0, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}}));
    b.add(netbytes::adPointsHeader(0));
    return b;
}

// Intersection 0 at (0, 0) and 1 at (200, 0), 0 linking 1 one way with lane 1 in use, on a road
// bent through two additional points: (50, 100) and (150, 100), numbered from 1's end and naming
// the pair 1, 0, so that only their places give the road's order.
QByteArray bentRoad()
{
    const std::array<Line, 4> unused{Line{0, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}};
    netbytes::Bytes b = netbytes::networkHeader(2);
    b.add(netbytes::crossHeader(0, 0, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(1, 323.61f, {Line{2, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}}));
    for (int p = 2; p <= 4; ++p)
        b.add(netbytes::pointInteraction(NoPoint, 0, unused));
    b.add(netbytes::crossHeader(200, 0, 0, false, 13.3f));
    for (int p = 1; p <= 4; ++p)
        b.add(netbytes::pointInteraction(NoPoint, 0, unused));
    b.add(netbytes::adPointsHeader(2));
    b.add(netbytes::adPoint(150, 100, 0, 13.3f, 1, netbytes::ad(1), 1, 0));
    b.add(netbytes::adPoint(50, 100, 0, 13.3f, 0, netbytes::ad(0), 1, 0));
    return b;
}

// Near enough to a colour that antialiasing at a mark's edge still counts.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 && qAbs(a.blue() - b.blue()) < 30;
}

// A press, a move with the button held and a release, as a hand drags.
void drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(widget, button, modifiers, from);
    for (const QPoint& at : {from + (to - from) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, button, modifiers);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, button, modifiers, to);
}

// The texts of the popup menu a call opens, which is then closed.
QStringList menuTexts(const std::function<void()>& open)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&'));
        menu->close();
    });
    open();
    return texts;
}

QAction* menuAction(QMenu* menu, const QString& text, const QList<QAction*>& others = {})
{
    for (QAction* action : menu ? menu->actions() : others)
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
    return nullptr;
}

QMenu* windowMenu(EditorWindow& w, const QString& title)
{
    QAction* action = menuAction(nullptr, title, w.menuBar()->actions());
    return action ? action->menu() : nullptr;
}

} // namespace

class TestMap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void arrowsAndLaneMarks_data();
    void arrowsAndLaneMarks();
    void bentRoadDrawnWithItsSigns();
    void hoverAndSelectionHighlightTheRoad();
    void problemMarkerPicksItsRow();
    void pointerPositionSnapped();
    void panningInEveryTool_data();
    void panningInEveryTool();
    void rightClickMenuWithoutRecordEdits();
    void measureAlongThePath();
    void gridOverThePictureAndFitPicture();
    void everyOpenFitsTheNetwork();

private:
    TestFolder folder_;
};

void TestMap::arrowsAndLaneMarks_data()
{
    QTest::addColumn<bool>("twoWay");
    QTest::addColumn<int>("lane1");
    QTest::addColumn<int>("lane2");
    QTest::addColumn<int>("lane3");
    QTest::addColumn<int>("lane4");
    QTest::newRow("one way, every state") << false << 2 << 1 << 0 << 3;
    QTest::newRow("both ways, lane 4 alone") << true << 0 << 0 << 0 << 2;
    // A state byte no lane can have is no mark (the problem list names it).
    QTest::newRow("one way, unknown state") << false << 7 << 2 << 0 << 0;
}

void TestMap::arrowsAndLaneMarks()
{
    QFETCH(bool, twoWay);
    QFETCH(int, lane1);
    QFETCH(int, lane2);
    QFETCH(int, lane3);
    QFETCH(int, lane4);
    const std::array<int, 4> wanted{lane1, lane2, lane3, lane4};
    std::array<Line, 4> lanes{};
    for (std::size_t k = 0; k < 4; ++k)
        lanes[k] = Line{static_cast<std::uint8_t>(wanted[k]), 0};

    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("road.bin"), road(twoWay, lanes))));
    MapView* map = w.map();
    QVERIFY(map->scale() * 200 > 4 * MapOverlay::MinRoadPixels); // long enough on screen for its signs
    const QImage image = map->grab().toImage();

    // The arrow half way, pointing from 0 to 1: its colour just behind the middle, none on a two-way road.
    const QPointF a = map->toScreen({0, 0}), b = map->toScreen({200, 0});
    const QPoint middle = ((a + b) / 2).toPoint() + QPoint(-1, 0);
    QCOMPARE(near(image.pixelColor(middle), MapOverlay::arrowColour()), !twoWay);

    // Lane k's mark on the right of the way from 0 to 1 (below, on screen), lane 1 nearest the road.
    for (std::size_t k = 0; k < 4; ++k) {
        const QPointF centre = a + (b - a) * MapOverlay::LaneAlong + QPointF(0, MapOverlay::LaneSpacing * double(k + 1));
        const QColor pixel = image.pixelColor(centre.toPoint());
        const int state = wanted[k];
        if (state >= 1 && state <= 3)
            QVERIFY2(near(pixel, MapOverlay::laneColour(static_cast<netfile::LineState>(state))), qPrintable(QStringLiteral("lane %1: %2").arg(k + 1).arg(pixel.name())));
        else
            QVERIFY2(near(pixel, Qt::white), qPrintable(QStringLiteral("lane %1: %2").arg(k + 1).arg(pixel.name())));
    }
    // Nothing above the road: lanes of the way back belong to 1's point record, drawn from 1's end.
    const QPointF above = a + (b - a) * MapOverlay::LaneAlong - QPointF(0, MapOverlay::LaneSpacing);
    QVERIFY(near(image.pixelColor(above.toPoint()), Qt::white));
}

// The road is drawn through its additional points, and its arrow and lane marks stand on that line,
// not on the straight line between its ends.
void TestMap::bentRoadDrawnWithItsSigns()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("bent.bin"), bentRoad())));
    MapView* map = w.map();
    const QImage image = map->grab().toImage();
    const QColor link(150, 150, 150);
    const auto at = [&](double x, double y) { return image.pixelColor(map->toScreen({x, y}).toPoint()); };
    QVERIFY2(near(at(125, 100), link), qPrintable(at(125, 100).name()));
    QVERIFY2(near(at(25, 50), link), qPrintable(at(25, 50).name()));
    QVERIFY2(near(at(100, 0), Qt::white), qPrintable(at(100, 0).name())); // the straight line is not drawn

    // Half way along the road is the middle of its bend, where the arrow points from 0 towards 1.
    const QPoint middle = map->toScreen({100, 100}).toPoint() + QPoint(-1, 0);
    QVERIFY2(near(image.pixelColor(middle), MapOverlay::arrowColour()), qPrintable(image.pixelColor(middle).name()));
    // Lane 1's mark on the right of the road's first piece, at LaneAlong of its whole length.
    const QPointF a = map->toScreen({0, 0}), bend = map->toScreen({50, 100});
    const QPointF piece = bend - a;
    const double first = std::hypot(piece.x(), piece.y()), whole = 2 * first + (map->toScreen({150, 100}) - bend).x();
    const QPointF along = piece / first;
    const QPointF lane = a + along * (whole * MapOverlay::LaneAlong) + QPointF(-along.y(), along.x()) * MapOverlay::LaneSpacing;
    QVERIFY2(near(image.pixelColor(lane.toPoint()), MapOverlay::laneColour(netfile::LineState::Active)),
             qPrintable(image.pixelColor(lane.toPoint()).name()));
}

// Hovering a road with the Select tool highlights it and rings its additional points; the
// highlight goes with the pointer; a selected additional point's road is highlighted too.
void TestMap::hoverAndSelectionHighlightTheRoad()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("bent.bin"), bentRoad())));
    MapView* map = w.map();
    const auto& hover = mapgeom::look::Hover;
    const auto& selected = mapgeom::look::Selected;
    const QPoint onBend = map->toScreen({125, 100}).toPoint();
    // Above the additional point at (50, 100), on its ring.
    const QPoint ring = map->toScreen({50, 100}).toPoint() + QPoint(0, -int(std::lround(mapgeom::look::RoadPointRingRadius)));
    const auto pixel = [&](QPoint p) { return map->grab().toImage().pixelColor(p); };
    QVERIFY(!near(pixel(onBend), QColor(hover.red, hover.green, hover.blue)));

    QTest::mouseMove(map, onBend + QPoint(0, 3));
    QVERIFY2(near(pixel(onBend), QColor(hover.red, hover.green, hover.blue)), qPrintable(pixel(onBend).name()));
    QVERIFY2(near(pixel(ring), QColor(hover.red, hover.green, hover.blue)), qPrintable(pixel(ring).name()));

    // Beside the straight line between the ends, far from the road: nothing is under the pointer.
    QTest::mouseMove(map, map->toScreen({100, 2}).toPoint());
    QVERIFY2(near(pixel(onBend), QColor(150, 150, 150)), qPrintable(pixel(onBend).name()));

    // A click on the additional point selects it: its road shows as selected, with the pointer off it.
    QTest::mouseClick(map, Qt::LeftButton, {}, map->toScreen({150, 100}).toPoint());
    QTest::mouseMove(map, map->toScreen({100, 2}).toPoint());
    QCOMPARE(w.document().records()[w.document().selected()].kind, netfile::RecordKind::AdPointRecord);
    QVERIFY2(near(pixel(onBend), QColor(selected.red, selected.green, selected.blue)), qPrintable(pixel(onBend).name()));
    QVERIFY2(near(pixel(ring), QColor(selected.red, selected.green, selected.blue)), qPrintable(pixel(ring).name()));
}

void TestMap::problemMarkerPicksItsRow()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A one-way road: warned about at intersection 0's point record.
    QVERIFY(w.openFile(folder_.file(QStringLiteral("oneway.bin"), road(false, {Line{2, 0}, Line{0, 0}, Line{0, 0}, Line{0, 0}}))));
    MapView* map = w.map();
    const std::vector<MapOverlay::Marker>& markers = map->overlay().markers();
    QVERIFY(!markers.empty());
    const MapOverlay::Marker marker = markers.front();
    const QModelIndex row = w.problems()->model()->index(marker.row, 0);
    QCOMPARE(marker.colour, row.data(Qt::ForegroundRole).value<QColor>());

    const QPoint at = (map->toScreen({marker.x, marker.y}) + MapOverlay::MarkerOffset).toPoint();
    QVERIFY(near(map->grab().toImage().pixelColor(at + QPoint(0, 2)), marker.colour));

    // A click on the marker with Select/Move picks its row and its record; with a drawing tool
    // the click is the tool's.
    QSignalSpy clicked(map, &MapView::problemClicked);
    w.problems()->setCurrentIndex({});
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.front().front().toInt(), marker.row);
    QCOMPARE(w.problems()->currentIndex().row(), marker.row);
    QCOMPARE(QVariant::fromValue<qulonglong>(w.document().selected()), row.data(Qt::UserRole));

    w.drawingActions()->choose(DrawingActions::Measure);
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(static_cast<MeasureTool*>(w.drawingActions()->tool(DrawingActions::Measure))->path().size(), std::size_t(1));
}

void TestMap::pointerPositionSnapped()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("pointer.bin"), road(true, {}))));
    MapView* map = w.map();
    auto* label = w.statusBar()->findChild<PointerLabel*>();
    QVERIFY(label);
    QSignalSpy moved(map, &MapView::pointerMoved);

    const QPoint at = map->toScreen({61.3, 12.8}).toPoint();
    QTest::mouseMove(map, at);
    QTRY_VERIFY(!moved.isEmpty());
    const QPointF world = moved.back().front().toPointF();
    QCOMPARE_LT(qAbs(world.x() - 61.3), 2 / map->scale());
    QCOMPARE(label->text(), PointerLabel::textFor(world));

    // Snapping on: where a click would place a point.
    w.snap().setStep(5);
    w.snap().setOn(true);
    QTest::mouseMove(map, map->toScreen({59.2, 14.1}).toPoint());
    QTRY_COMPARE(moved.back().front().toPointF(), QPointF(60, 15));
    QCOMPARE(label->text(), PointerLabel::textFor({60, 15}));
}

void TestMap::panningInEveryTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("way"); // 0 middle button, 1 right button, 2 left with Space held
    for (int tool : {int(DrawingActions::Select), int(DrawingActions::AddIntersection), int(DrawingActions::Link), int(DrawingActions::Measure)})
        for (int way = 0; way < 3; ++way)
            QTest::addRow("tool %d, %s", tool, way == 0 ? "middle" : way == 1 ? "right" : "space") << tool << way;
}

void TestMap::panningInEveryTool()
{
    QFETCH(int, tool);
    QFETCH(int, way);
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("pan.bin"), road(true, {}))));
    w.drawingActions()->choose(static_cast<DrawingActions::Tool>(tool));
    MapView* map = w.map();
    map->setFocus();
    QSignalSpy menus(map, &QWidget::customContextMenuRequested);
    const QPointF before = map->centre();
    // From intersection 0, so that a tool given the press would have something to act on.
    const QPoint from = map->toScreen({0, 0}).toPoint();
    const QPoint to = from + QPoint(60, -30);
    if (way == 2) {
        QTest::keyPress(map, Qt::Key_Space);
        QCOMPARE(map->cursor().shape(), Qt::OpenHandCursor);
    }
    drag(map, way == 0 ? Qt::MiddleButton : way == 1 ? Qt::RightButton : Qt::LeftButton, from, to);
    if (way == 2)
        QTest::keyRelease(map, Qt::Key_Space);
    // The world point under the press is under the release.
    const QPointF moved = map->centre() - before;
    QCOMPARE_LT(qAbs(moved.x() + 60 / map->scale()), 1e-6);
    QCOMPARE_LT(qAbs(moved.y() + 30 / map->scale()), 1e-6);
    QCOMPARE(w.undoStack()->count(), 0); // nothing placed, linked or moved
    QCOMPARE(w.document().summary().intersections, 2u);
    QCOMPARE(static_cast<MeasureTool*>(w.drawingActions()->tool(DrawingActions::Measure))->path().size(), std::size_t(0));
    QCOMPARE(menus.count(), 0); // a right drag opens no menu
    QCOMPARE(map->cursor().shape(), w.drawingActions()->tool(static_cast<DrawingActions::Tool>(tool))->cursor());
}

void TestMap::rightClickMenuWithoutRecordEdits()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("menu.bin"), road(true, {}))));
    MapView* map = w.map();
    const QPointF centre = map->centre();
    const QStringList onMap = menuTexts([&] { QTest::mouseClick(map, Qt::RightButton, {}, map->toScreen({200, 0}).toPoint()); });
    QCOMPARE(map->centre(), centre);
    QVERIFY(onMap.contains(QStringLiteral("Delete Intersection")));
    QCOMPARE(w.document().selected(), std::size_t(6)); // the intersection under the pointer
    const QStringList recordEdits{QStringLiteral("Delete Record"), QStringLiteral("Insert Point Record Before"),
                                  QStringLiteral("Insert Cross Header Before"), QStringLiteral("Insert Additional-Points Header Before"),
                                  QStringLiteral("Move Record Up"), QStringLiteral("Move Record Down")};
    for (const QString& text : recordEdits)
        QVERIFY2(!onMap.contains(text), qPrintable(text));

    // The records table's menu keeps them.
    QTableView* table = w.table();
    const QStringList inTable = menuTexts([&] { emit table->customContextMenuRequested(table->visualRect(table->model()->index(2, 0)).center()); });
    for (const QString& text : recordEdits)
        QVERIFY2(inTable.contains(text), qPrintable(text));
}

void TestMap::measureAlongThePath()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("measure.bin"), road(true, {}))));
    MapView* map = w.map();
    map->setFocus();
    QTest::keyClick(map, Qt::Key_M);
    QCOMPARE(w.drawingActions()->current(), DrawingActions::Measure);
    auto* tool = static_cast<MeasureTool*>(w.drawingActions()->tool(DrawingActions::Measure));
    QSignalSpy measured(tool, &MeasureTool::measured);

    // Snapped to 10 m: each click lands on the grid.
    w.snap().setStep(10);
    w.snap().setOn(true);
    for (const QPointF& p : {QPointF(1, -2), QPointF(31, 38), QPointF(29, 101)})
        QTest::mouseClick(map, Qt::LeftButton, {}, map->toScreen(p).toPoint());
    QCOMPARE(measured.count(), 3);
    QCOMPARE(measured.back().at(0).toDouble(), 50.0 + 60.0);
    QCOMPARE(measured.back().at(1).toInt(), 3);
    QVERIFY2(w.statusBar()->currentMessage().contains(MeasureTool::lengthText(110)), qPrintable(w.statusBar()->currentMessage()));
    QCOMPARE(w.undoStack()->count(), 0);

    // Esc clears the path and stays in the tool; Esc again leaves it.
    QTest::keyClick(map, Qt::Key_Escape);
    QCOMPARE(measured.back().at(1).toInt(), 0);
    QVERIFY(tool->path().empty());
    QCOMPARE(w.drawingActions()->current(), DrawingActions::Measure);
    QTest::keyClick(map, Qt::Key_Escape);
    QCOMPARE(w.drawingActions()->current(), DrawingActions::Select);
}

void TestMap::gridOverThePictureAndFitPicture()
{
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(folder_.file(QStringLiteral("picture.bin"), road(true, {}))));
    MapView* map = w.map();
    QAction* fitPicture = menuAction(windowMenu(w, QStringLiteral("View")), QStringLiteral("Fit Picture"));
    QVERIFY(fitPicture);
    QVERIFY(!fitPicture->isEnabled());

    // A black picture of 100 × 50 pixels, a metre each, from (-1000, 1000) on: far from the network.
    QImage black(100, 50, QImage::Format_RGB32);
    black.fill(Qt::black);
    map->setBackground(black, QTransform(1, 0, 0, -1, -1000, 1000), 1);
    QVERIFY(fitPicture->isEnabled());
    fitPicture->trigger();
    const QRectF shown = QRectF(map->toScreen({-1000, 1000}), map->toScreen({-900, 950})).normalized();
    QVERIFY(QRectF(map->rect()).adjusted(-1, -1, 1, 1).contains(shown));
    QVERIFY2(shown.width() > map->width() * 0.7 || shown.height() > map->height() * 0.7, qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(shown.width()).arg(shown.height()).arg(map->width()).arg(map->height())));

    // Snapping's grid, every 10 m, shows over the picture.
    w.snap().setStep(10);
    w.snap().setOn(true);
    const QImage image = map->grab().toImage();
    const int onLine = qRound(map->toScreen({-950, 0}).x());
    const int y = qRound(map->toScreen({0, 975}).y()) + 2;
    QVERIFY2(image.pixelColor(onLine, y).lightness() > 30, qPrintable(image.pixelColor(onLine, y).name()));
    QCOMPARE(image.pixelColor(qRound(map->toScreen({-945, 0}).x()), y), QColor(Qt::black));
}

void TestMap::everyOpenFitsTheNetwork()
{
    const QString first = folder_.file(QStringLiteral("first.bin"), road(true, {}));
    const QString second = folder_.file(QStringLiteral("second.bin"), netbytes::grid(9, 0));
    EditorWindow w;
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFile(first));
    MapView* map = w.map();
    const auto showsWhole = [&](const QList<QPointF>& places) {
        for (const QPointF& p : places)
            if (!QRectF(map->rect()).contains(map->toScreen(p)))
                return false;
        return true;
    };
    QVERIFY(showsWhole({{0, 0}, {200, 0}}));

    // Zoomed in on a corner, then the other file, then the first again from Open Recent.
    map->zoomBy(40, map->toScreen({0, 0}));
    map->panBy({300, 0});
    QVERIFY(w.openFile(second));
    QVERIFY(showsWhole({{0, 0}, {100, 80}}));
    map->zoomBy(40, map->toScreen({0, 0}));
    QVERIFY(!showsWhole({{0, 0}, {100, 80}}));
    QAction* recent = menuAction(windowMenu(w, QStringLiteral("File")), QStringLiteral("Open Recent"));
    QVERIFY(recent && recent->menu());
    QAction* again = menuAction(recent->menu(), first);
    QVERIFY(again);
    again->trigger();
    QCOMPARE(w.session().path(), QFile::encodeName(first));
    QVERIFY(showsWhole({{0, 0}, {200, 0}}));
    QVERIFY(map->scale() * 200 > map->width() / 2.0);
}

QTEST_MAIN(TestMap)
#include "tst_map.moc"
