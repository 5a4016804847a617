// The background picture's view file and picture through the real window: a view file that
// cannot be taken, or a picture that cannot be read, is named with its reason in the status bar;
// the network still opens, nothing is drawn under it and the view file keeps its bytes. The
// dialog refuses points that cannot place the picture and says why. Save As writes the picture
// to the new name's view file. The picture is placed by points clicked on the map: the fit of
// the points, the tool through its questions (kept, cancelled, points refused) and through its
// own dialogs.
#include "editor/BackgroundDialog.h"
#include "editor/CalibrateTool.h"
#include "editor/DrawingActions.h"
#include "editor/EditorWindow.h"
#include "editor/MapBackground.h"
#include "editor/MapView.h"

#include <NetBytes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <complex>
#include <numbers>

namespace {

// The tests make bad view files by swapping pieces of this text, so its spelling, spacing and line
// breaks matter. A piece that no longer matched would leave the text unchanged and the picture
// would be shown after all.
const QByteArray goodView = R"({"background": {
  "picture": "map.png",
  "points": [{"pixel": [0, 0], "world": [-10, 10]}, {"pixel": [4, 3], "world": [30, -20]}],
  "opacity": 0.25, "visible": true}}
)";

// Encodes a plain picture in memory, so a test needs no picture files beside it. Only the size
// matters to the tests, since they give reference points in pixels.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name from which it could be told.
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison fails
// and shows the cause.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The checks return from this helper only: after a failure the calling test runs on, though it is
// recorded as failed. The file is closed on return, so the bytes are on disk before a window opens
// it.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Finds the dialog's complaint by its first word, as the label is not looked up by name. An empty
// result means that no label starts with "The ", which the tests take as no complaint, so a
// message worded otherwise would be missed.
QString problemShown(const BackgroundDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("The ")))
            return label->text();
    return {};
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class TestBackground : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so standard locations already point to Qt's test
    // directories when the first window is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void viewFileOrPictureThatCannotBeTaken_data();
    void viewFileOrPictureThatCannotBeTaken();
    void dialogSaysWhyThePointsCannotPlaceThePicture();
    void saveAsCarriesThePicture_data();
    void saveAsCarriesThePicture();
    void pictureFit_data();
    void pictureFit();
    void calibrateOnTheMap_data();
    void calibrateOnTheMap();
    void calibrateTakesOnlyPointsThatPlace();
    void calibrateThroughItsDialogs();
};

// Each bad row spoils one thing, so the message can have one cause only. The expected message is
// matched as a part of the status text, which lets rows leave out the file name in front.
void TestBackground::viewFileOrPictureThatCannotBeTaken_data()
{
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QByteArray>("picture"); // map.png's bytes; empty: no such file
    QTest::addColumn<int>("limitMegabytes"); // the reader's allocation limit; 0: Qt's own
    QTest::addColumn<QString>("message");    // empty: the picture is shown

    const QByteArray map = png(4, 3);
    // Works on a copy of goodView, as replace() changes the array it is called on.
    const auto with = [](const char* from, const char* to) { return QByteArray(goodView).replace(from, to); };
    QTest::newRow("shown") << goodView << map << 0 << QString();
    QTest::newRow("no JSON") << with("\"picture\": \"map.png\"", "\"picture\" \"map.png\"") << map << 0
                             << QStringLiteral("net.bin.view.json was not read: line 2, column 13: missing name separator.");
    QTest::newRow("a list") << QByteArray("[]") << map << 0 << QStringLiteral("it holds no JSON object.");
    QTest::newRow("no points") << with("\"points\"", "\"spots\"") << map << 0
                               << QStringLiteral("the field \"background.points\" is missing.");
    QTest::newRow("one point") << with(", {\"pixel\": [4, 3], \"world\": [30, -20]}", "") << map << 0
                               << QStringLiteral("the field \"background.points\" should be a list of two points.");
    QTest::newRow("picture a number") << with("\"map.png\"", "7") << map << 0
                                      << QStringLiteral("the field \"background.picture\" should be the name of a picture.");
    QTest::newRow("pixel as text") << with("[4, 3]", "[\"4\", 3]") << map << 0
                                   << QStringLiteral("the field \"background.points[1].pixel\" should be a pair of numbers.");
    QTest::newRow("world null") << with("[-10, 10]", "null") << map << 0
                                << QStringLiteral("the field \"background.points[0].world\" should be a pair of numbers.");
    QTest::newRow("opacity text") << with("0.25", "\"half\"") << map << 0
                                  << QStringLiteral("the field \"background.opacity\" should be a number.");
    QTest::newRow("visible a number") << with("true", "1") << map << 0
                                      << QStringLiteral("the field \"background.visible\" should be true or false.");
    // 1e400 is above the largest double, about 1.8e308. Only the start of the message is given
    // here; the test checks separately that the reason is not empty.
    QTest::newRow("number beyond double") << with("[30, -20]", "[1e400, -20]") << map << 0
                                          << QStringLiteral("was not read: ");
    // Here each number fits a double, but the distance between the two X values, 2e308, does not.
    // The file therefore reads well and the refusal has to come from working out the placing.
    QTest::newRow("placing overflows") << with("[-10, 10]", "[-1e308, 10]").replace("[30, -20]", "[1e308, -20]") << map << 0
                                       << QStringLiteral("the numbers of the points are too large to place the picture.");
    // The first point is at 0, 0, so the two are half a pixel apart each way, about 0.71 in all.
    // Points that are merely close are refused too, not just equal ones.
    QTest::newRow("one pixel") << with("[4, 3]", "[0.5, 0.5]") << map << 0
                               << QStringLiteral("points 1 and 2 lie on one pixel of the picture.");
    QTest::newRow("one place") << with("[30, -20]", "[-10, 10]") << map << 0
                               << QStringLiteral("points 1 and 2 name one place in the game.");
    QTest::newRow("picture missing") << goodView << QByteArray() << 0
                                     << QStringLiteral("map.png cannot be read: there is no such file.");
    QTest::newRow("not a picture") << goodView << QByteArray("just text\n") << 0
                                   << QStringLiteral("map.png cannot be read: ");
    // At four bytes a pixel the decoded picture takes 4 MB, over the limit of 1 MB set for this
    // row. The size of the PNG file itself plays no part.
    QTest::newRow("too large") << goodView << png(1024, 1024) << 1 << QStringLiteral("map.png cannot be read: it is too large: 1024 × 1024 pixels.");
}

void TestBackground::viewFileOrPictureThatCannotBeTaken()
{
    QFETCH(QByteArray, view);
    QFETCH(QByteArray, picture);
    QFETCH(int, limitMegabytes);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString network = dir.filePath(QStringLiteral("net.bin"));
    const QString viewFile = network + QStringLiteral(".view.json");
    write(network, netbytes::network(2, 0));
    write(viewFile, view);
    // With no bytes in the row the file is not made at all, which is the case of the missing
    // picture.
    if (!picture.isEmpty())
        write(dir.filePath(QStringLiteral("map.png")), picture);
    // The limit holds for the whole process, so the old value is read before it is changed and put
    // back by the guard below, even when a check returns early. A limit left at 1 MB would reach
    // the later tests.
    const int oldLimit = QImageReader::allocationLimit();
    // Setting 0 would switch Qt's limit off rather than keep its default, so rows with 0 leave it
    // alone.
    if (limitMegabytes)
        QImageReader::setAllocationLimit(limitMegabytes);
    const auto restore = qScopeGuard([oldLimit] { QImageReader::setAllocationLimit(oldLimit); });

    {
        // The window has its own block so that it is gone before the view file is compared below.
        // Anything written while closing would then be seen as well.
        EditorWindow w;
        QVERIFY(w.openFile(network));
        // Reading may finish only after openFile() has returned, so the check runs the event loop
        // until it does.
        QTRY_VERIFY(w.session().isRead());
        if (message.isEmpty()) {
            QTRY_VERIFY(w.map()->showsBackground());
            QVERIFY(w.statusBar()->currentMessage().isEmpty());
            return;
        }
        QTRY_VERIFY2(w.statusBar()->currentMessage().contains(message), qPrintable(w.statusBar()->currentMessage()));
        QVERIFY(!w.statusBar()->currentMessage().contains(QStringLiteral(": ."))); // a reason was given
        QVERIFY(!w.map()->showsBackground());
        QCOMPARE(w.session().isRead(), true); // the network opened all the same
    }
    QCOMPARE(readAll(viewFile), view);
}

// Opens the dialog on three sets of points: pixels too close, game places equal, and both apart.
// Each bad set breaks one rule only, so the text shown can be tied to that rule.
void TestBackground::dialogSaysWhyThePointsCannotPlaceThePicture()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.png"));
    write(file, png(4, 3));
    BackgroundPicture b;
    b.file = file;
    // These pixels are half a pixel apart each way while the game places are 10 m apart, so only
    // the pixels can be at fault.
    b.pixel = {QPointF(1, 1), QPointF(1.5, 1.5)};
    b.world = {QPointF(0, 0), QPointF(10, 0)};
    {
        BackgroundDialog dialog(b);
        QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY2(problemShown(dialog).contains(QStringLiteral("one pixel of the picture")), qPrintable(problemShown(dialog)));
    }
    // Now the pixels are well apart and the game places equal, which moves the fault to the other
    // pair.
    b.pixel[1] = QPointF(3, 2);
    b.world[1] = b.world[0];
    {
        BackgroundDialog dialog(b);
        QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY2(problemShown(dialog).contains(QStringLiteral("one place in the game")), qPrintable(problemShown(dialog)));
    }
    b.world[1] = QPointF(10, 0);
    BackgroundDialog dialog(b);
    QVERIFY(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(problemShown(dialog).isEmpty());
}

void TestBackground::saveAsCarriesThePicture_data()
{
    QTest::addColumn<QString>("target");   // relative to the test's folder
    QTest::addColumn<QByteArray>("stale"); // a view file already beside the new name; empty: none

    // Differs from goodView in picture and opacity. If Save As left this file in place, the later
    // checks for map.png and 0.25 would both fail.
    const QByteArray other = QByteArray(goodView).replace("map.png", "other.png").replace("0.25", "0.75");
    QTest::newRow("same folder") << QStringLiteral("copy.bin") << QByteArray();
    QTest::newRow("another folder") << QStringLiteral("elsewhere/copy.bin") << QByteArray();
    QTest::newRow("over another picture's view file") << QStringLiteral("copy.bin") << other;
}

void TestBackground::saveAsCarriesThePicture()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, stale);

    QTemporaryDir dir;
    const QString network = dir.filePath(QStringLiteral("net.bin"));
    const QString copy = dir.filePath(target);
    // Makes the folder "elsewhere" for the row that needs it. For the other rows the folder exists
    // already, and mkpath() reports success for that too.
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(copy).path()));
    write(network, netbytes::network(2, 0));
    write(network + QStringLiteral(".view.json"), goodView);
    write(dir.filePath(QStringLiteral("map.png")), png(4, 3));
    // The other picture really exists, so a stale view file left behind would load without a
    // problem and be caught by the comparison of the file names.
    write(dir.filePath(QStringLiteral("other.png")), png(8, 6));
    if (!stale.isEmpty())
        write(copy + QStringLiteral(".view.json"), stale);

    // Declared outside the block because the picture is compared with the loaded one after the
    // first window is gone.
    std::optional<BackgroundPicture> before;
    {
        EditorWindow w;
        QVERIFY(w.openFile(network));
        QTRY_VERIFY(w.map()->showsBackground());
        before = w.background().picture();
        QVERIFY(w.saveAs(copy));
        QCOMPARE(w.session().path(), QFile::encodeName(QFileInfo(copy).absoluteFilePath()));
        QVERIFY(w.map()->showsBackground()); // the picture stays
        QCOMPARE(w.background().picture()->file, before->file);
        QVERIFY2(w.statusBar()->currentMessage().startsWith(QStringLiteral("Saved")), qPrintable(w.statusBar()->currentMessage()));
    }
    QCOMPARE(readAll(network + QStringLiteral(".view.json")), goodView); // the old name's view file is left as it was

    // The new name's view file gives the same picture and placing to the next window.
    const LoadedBackground loaded = BackgroundPicture::load(QFile::encodeName(copy + QStringLiteral(".view.json")));
    QVERIFY2(loaded.problem.isEmpty(), qPrintable(loaded.problem));
    QVERIFY(loaded.picture);
    // For "elsewhere/copy.bin" the bare name map.png would lead to elsewhere/map.png, which does
    // not exist. The new view file therefore has to lead back to the picture in the first folder.
    QCOMPARE(loaded.picture->file, QFileInfo(dir.filePath(QStringLiteral("map.png"))).absoluteFilePath());
    QCOMPARE(loaded.picture->pixel, before->pixel);
    QCOMPARE(loaded.picture->world, before->world);
    QCOMPARE(loaded.picture->opacity, 0.25);
    EditorWindow again;
    QVERIFY(again.openFile(copy));
    QTRY_VERIFY(again.map()->showsBackground());
    QVERIFY(again.statusBar()->currentMessage().isEmpty());
}

namespace {

using C = std::complex<double>;

// The game's place of a picture's pixel under a placing of scale, turn (degrees) and shift.
QPointF placedAt(QPointF pixel, double scale, double degrees, QPointF shift)
{
    // Pixels count down and the game's Y counts up, hence the minus. Multiplying by the polar
    // number scales and turns in one step: pixel (0, 10) at scale 1 and 90 degrees is -10i times
    // i, so it lands at (10, 0) before the shift.
    const C w = std::polar(scale, degrees * std::numbers::pi / 180) * C(pixel.x(), -pixel.y()) + C(shift.x(), shift.y());
    return {w.real(), w.imag()};
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

void TestBackground::pictureFit_data()
{
    QTest::addColumn<QList<QPointF>>("pixels");
    QTest::addColumn<QList<QPointF>>("offsets"); // added to each point's true game place
    QTest::addColumn<double>("residual");        // -1: none (two points)
    QTest::addColumn<QString>("problem");

    // The corners go round in order. Offsets of +0.5, -0.5, +0.5, -0.5 along X sum to 0, so no
    // shift takes them up. Multiplied by each corner's X or Y from the centre they also sum to 0,
    // so neither scale nor turn does.
    const QList<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Two points settle scale, turn and shift completely, so nothing is left over to measure. The
    // -1 stands for a residual that is absent, unlike the 0 of three points that agree.
    QTest::newRow("two points, met exactly") << QList<QPointF>{{3, 4}, {250, 90}} << QList<QPointF>{{0, 0}, {0, 0}} << -1.0 << QString();
    QTest::newRow("three points, met exactly") << QList<QPointF>{{3, 4}, {250, 90}, {40, 300}} << QList<QPointF>(3) << 0.0 << QString();
    // Offsets that no scale, turn or shift can take up: the fit is the true placing, each point 0.5 m off.
    QTest::newRow("four points, each half a metre off") << square << QList<QPointF>{{0.5, 0}, {-0.5, 0}, {0.5, 0}, {-0.5, 0}} << 0.5 << QString();
    QTest::newRow("one point") << QList<QPointF>{{3, 4}} << QList<QPointF>(1) << -1.0 << QStringLiteral("at least two points are needed");
    // The farthest two of these are about 0.71 pixel apart. A third point does not help when all
    // of them lie this close.
    QTest::newRow("on one pixel") << QList<QPointF>{{3, 4}, {3.5, 4.5}, {3.2, 4}} << QList<QPointF>(3) << -1.0
                                  << QStringLiteral("the points lie on one pixel of the picture");
    // Points are counted from 1 in the message, so the infinite pixel at index 1 is point 2.
    QTest::newRow("not finite") << QList<QPointF>{{3, 4}, {qInf(), 4}} << QList<QPointF>(2) << -1.0
                                << QStringLiteral("a number of point 2 is not finite");
}

void TestBackground::pictureFit()
{
    QFETCH(QList<QPointF>, pixels);
    QFETCH(QList<QPointF>, offsets);
    QFETCH(double, residual);
    QFETCH(QString, problem);

    // The turn is compared directly, so the fit has to give -121.5 and not the equal turn of
    // 238.5.
    const double scale = 0.37, degrees = -121.5;
    const QPointF shift(-2000.25, 815.5);
    std::vector<ReferencePoint> points;
    // The game place is computed from the known placing and then moved by the row's offset. The
    // fit has to find that placing again from the pairs alone.
    for (qsizetype i = 0; i < pixels.size(); ++i)
        points.push_back({pixels[i], placedAt(pixels[i], scale, degrees, shift) + offsets[i]});
    const PictureFit fit = PictureFit::of(points);
    QCOMPARE(fit.problem, problem);
    if (!problem.isEmpty())
        return;
    QCOMPARE_LT(qAbs(fit.metresPerPixel - scale), 1e-9);
    QCOMPARE_LT(qAbs(fit.rotationDegrees - degrees), 1e-9);
    QCOMPARE(fit.residual.has_value(), residual >= 0);
    if (fit.residual)
        QCOMPARE_LT(qAbs(*fit.residual - residual), 1e-9);
    // The two points kept place the picture as found, everywhere on it.
    const std::optional<QTransform> toWorld = fit.placed(BackgroundPicture{}).toWorld();
    QVERIFY(toWorld);
    // These pixels lie far outside the points, where a small error grows: a scale wrong by 1e-6
    // would be 0.004 m off at pixel 4000.
    for (QPointF pixel : {QPointF(0, 0), QPointF(4000, 0), QPointF(-300, 2500)})
        QCOMPARE_LT(distance(toWorld->map(pixel), placedAt(pixel, scale, degrees, shift)), 1e-6);
}

namespace {

// A network with a 400 × 300 picture at a metre a pixel, its top left corner at 0, 0, in a shown window.
struct CalibrationFixture {
    // The order of the members matters. The paths below are built from the folder, and as members
    // are destroyed in reverse, the folder outlives the window that uses its files.
    QTemporaryDir dir;
    QString network = dir.filePath(QStringLiteral("net.bin"));
    QString view = network + QStringLiteral(".view.json");
    // 400 pixels span 400 m without a turn, so pixel (x, y) lies at (x, -y) in the game. No
    // opacity is given, and the test of a kept placing expects 0.5 for it.
    QByteArray viewBytes = R"({"background": {"picture": "map.png",
  "points": [{"pixel": [0, 0], "world": [0, 0]}, {"pixel": [400, 0], "world": [400, 0]}]}}
)";
    EditorWindow w;
    CalibrateTool* tool = nullptr;

    // Reports failure by its result, so that the calling test can stop with QVERIFY. Until it
    // succeeds the tool must not be used, as the pointer may still be null.
    bool start()
    {
        write(network, netbytes::network(2, 0));
        write(view, viewBytes);
        write(dir.filePath(QStringLiteral("map.png")), png(400, 300));
        w.resize(1000, 700);
        w.show();
        // The window is sized and exposed before anything is clicked, because click positions are
        // worked out from the map's view on the screen.
        if (!QTest::qWaitForWindowExposed(&w) || !w.openFile(network))
            return false;
        w.map()->fitPicture();
        QAction* action = w.drawingActions()->toolAction(DrawingActions::Calibrate);
        if (!action->isEnabled())
            return false;
        action->trigger();
        tool = static_cast<CalibrateTool*>(w.drawingActions()->tool(DrawingActions::Calibrate));
        return w.map()->tool() == tool;
    }
    void click(QPointF pixel)
    {
        // Where the picture's present placing (a metre a pixel, Y up) shows the pixel.
        QTest::mouseClick(w.map(), Qt::LeftButton, {}, w.map()->toScreen({pixel.x(), -pixel.y()}).toPoint());
    }
};

} // namespace

void TestBackground::calibrateOnTheMap_data()
{
    QTest::addColumn<QList<int>>("answers"); // CalibrateTool::Answer after each point from the second
    QTest::addColumn<bool>("kept");

    using A = CalibrateTool::Answer;
    // Nothing is asked about keeping after the first point, so a row with one answer needs two
    // points and a row with two answers needs three.
    QTest::newRow("two points kept") << QList<int>{int(A::Keep)} << true;
    QTest::newRow("a third point, then kept") << QList<int>{int(A::AddPoint), int(A::Keep)} << true;
    QTest::newRow("cancelled") << QList<int>{int(A::AddPoint), int(A::Cancel)} << false;
}

void TestBackground::calibrateOnTheMap()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, kept);

    CalibrationFixture f;
    QVERIFY(f.start());
    // Far from the first placing of a metre a pixel without a turn, so leaving the old one in
    // force cannot pass.
    const double scale = 2.5, degrees = 30;
    const QPointF shift(100, 200);
    QList<QPointF> asked;     // the pixels the game X/Y was asked for
    QList<PictureFit> shown;  // what was shown before keeping
    // The callbacks take the place of the tool's dialogs: the first gives the game place of a
    // clicked pixel, the second decides on the fit. They hold this test's locals by reference, so
    // they are good only while it runs.
    f.tool->setQuestions(
        [&](int number, QPointF pixel, QPointF suggested) -> std::optional<QPointF> {
            asked << pixel;
            // QCOMPARE contains a plain return, which a function returning an optional cannot
            // have, so the checks sit in an inner lambda without a result. The pixel is added
            // first, so the first call compares number 1 with size 1.
            [&] { QCOMPARE(number, int(asked.size())); QCOMPARE_LT(distance(suggested, {pixel.x(), -pixel.y()}), 1e-6); }();
            return placedAt(pixel, scale, degrees, shift);
        },
        [&](const PictureFit& fit) {
            shown << fit;
            // The fit is added before the lookup, so the first one takes answer 0. Were the tool
            // to ask more often than the row expects, it would get Cancel.
            return CalibrateTool::Answer(answers.value(shown.size() - 1, int(CalibrateTool::Answer::Cancel)));
        });

    const QList<QPointF> targets{{20, 30}, {380, 250}, {350, 40}};
    for (qsizetype i = 0; i <= answers.size(); ++i) {
        f.click(targets[i]);
        if (i == 0) {
            // Panning between the points keeps them, and asks nothing.
            QTest::mousePress(f.w.map(), Qt::MiddleButton, {}, QPoint(500, 300));
            // The view moves by 40 and 20 screen pixels here. The next click still finds its
            // target because click() asks the map for the position anew.
            QTest::mouseMove(f.w.map(), QPoint(540, 320));
            QTest::mouseRelease(f.w.map(), Qt::MiddleButton, {}, QPoint(540, 320));
            QCOMPARE(f.tool->points().size(), std::size_t(1));
        }
    }
    QCOMPARE(asked.size(), answers.size() + 1);
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE_LT(distance(asked[i], targets[i]), 1 / f.w.map()->scale()); // within the rounding of the click to a screen pixel
    QCOMPARE(shown.size(), answers.size());
    for (const PictureFit& fit : shown) {
        // The game places were computed from the pixels the tool reported, not from the targets.
        // The rounding of the clicks therefore does not enter the fit, and the tolerance can be
        // tight.
        QCOMPARE_LT(qAbs(fit.metresPerPixel - scale), 1e-6);
        QCOMPARE_LT(qAbs(fit.rotationDegrees - degrees), 1e-6);
        QCOMPARE(fit.residual.has_value(), fit.points > 2);
    }
    QVERIFY(f.tool->points().empty());
    QCOMPARE(f.w.drawingActions()->current(), DrawingActions::Select);

    const std::optional<QTransform> toWorld = f.w.background().picture()->toWorld();
    QVERIFY(toWorld);
    if (!kept) {
        QCOMPARE(readAll(f.view), f.viewBytes);
        QCOMPARE(toWorld->map(QPointF(400, 300)), QPointF(400, -300));
        QVERIFY(f.w.statusBar()->currentMessage().contains(QStringLiteral("keeps its placing")));
        return;
    }
    // The placing found is shown and written to the view file, the picture's other fields kept.
    QVERIFY2(f.w.statusBar()->currentMessage().contains(QStringLiteral("m per pixel")), qPrintable(f.w.statusBar()->currentMessage()));
    const LoadedBackground loaded = BackgroundPicture::load(QFile::encodeName(f.view));
    QVERIFY2(loaded.picture, qPrintable(loaded.problem));
    QCOMPARE(loaded.picture->file, f.w.background().picture()->file);
    QCOMPARE(loaded.picture->opacity, 0.5);
    // The placing is checked both as the window holds it and as read back from the file, so a
    // change that reached only one of them is caught.
    for (const std::optional<QTransform>& placing : {toWorld, loaded.picture->toWorld()})
        for (QPointF pixel : {QPointF(0, 0), QPointF(400, 300)})
            QCOMPARE_LT(distance(placing->map(pixel), placedAt(pixel, scale, degrees, shift)), 1e-6);
    QVERIFY(f.w.map()->showsBackground());
}

void TestBackground::calibrateTakesOnlyPointsThatPlace()
{
    CalibrationFixture f;
    QVERIFY(f.start());
    // The counters tell at which question a point was stopped: before the game place was asked, or
    // between that and the question to keep.
    int askedWorld = 0, askedKeep = 0;
    bool cancelNext = false;
    f.tool->setQuestions(
        [&](int, QPointF, QPointF) -> std::optional<QPointF> {
            ++askedWorld;
            if (cancelNext)
                return std::nullopt;
            // Gives 10, then 20, so two points never share a game place and a refusal can only
            // come from their pixels.
            return QPointF(askedWorld * 10.0, 0);
        },
        [&](const PictureFit&) {
            ++askedKeep;
            return CalibrateTool::Answer::Keep;
        });

    f.click({-30, 100}); // left of the picture
    QCOMPARE(askedWorld, 0);
    QVERIFY(f.w.statusBar()->currentMessage().contains(QStringLiteral("off the picture")));
    f.click({100, 100});
    QCOMPARE(f.tool->points().size(), std::size_t(1));
    f.click({100, 100}); // the same pixel again cannot place the picture
    // The game place was asked a second time, but the fit failed, so keeping was not asked and the
    // first point stayed.
    QCOMPARE(askedWorld, 2);
    QCOMPARE(askedKeep, 0);
    QCOMPARE(f.tool->points().size(), std::size_t(1));
    QVERIFY2(f.w.statusBar()->currentMessage().contains(QStringLiteral("Point 2 was not taken: the points lie on one pixel")),
             qPrintable(f.w.statusBar()->currentMessage()));
    cancelNext = true;
    f.click({300, 200}); // the game X/Y not given
    QCOMPARE(f.tool->points().size(), std::size_t(1));
    // Esc drops the points, a second one leaves the tool; the picture is where it was.
    QTest::keyClick(f.w.map(), Qt::Key_Escape);
    QVERIFY(f.tool->points().empty());
    QCOMPARE(f.w.drawingActions()->current(), DrawingActions::Calibrate);
    QTest::keyClick(f.w.map(), Qt::Key_Escape);
    QCOMPARE(f.w.drawingActions()->current(), DrawingActions::Select);
    QCOMPARE(askedKeep, 0);
    QCOMPARE(readAll(f.view), f.viewBytes);
    // Without a picture the tool is not offered.
    f.w.background().set(std::nullopt);
    QVERIFY(!f.w.drawingActions()->toolAction(DrawingActions::Calibrate)->isEnabled());
}

void TestBackground::calibrateThroughItsDialogs()
{
    CalibrationFixture f;
    QVERIFY(f.start());
    // The user's answers, as each window opens: the game X/Y of two places, then Keep.
    QList<QPointF> places{{1000, 2000}, {1200, 2000}};
    QString shown;
    QStringList unnamed;
    QTimer user;
    // The tool's windows block inside click() while they are open, so the answers have to come
    // from a timer that their event loop runs. A tick with no window open finds a null widget and
    // does nothing.
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A message box is a QDialog too, so it has to be recognised before the general case
        // below.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Keep"))
                    button->click();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || places.isEmpty())
            return;
        QDoubleSpinBox* boxes[2]{};
        for (QDoubleSpinBox* box : dialog->findChildren<QDoubleSpinBox*>()) {
            if (box->accessibleName() == QStringLiteral("Game X"))
                boxes[0] = box;
            else if (box->accessibleName() == QStringLiteral("Game Y"))
                boxes[1] = box;
            else
                unnamed << box->accessibleName();
        }
        if (!boxes[0] || !boxes[1])
            return;
        // A place is taken only once both boxes are found, so a tick that finds them missing does
        // not use one up.
        const QPointF place = places.takeFirst();
        boxes[0]->setValue(place.x());
        boxes[1]->setValue(place.y());
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    user.start(20);
    f.click({100, 100});
    // The scale stays at 1 and there is no turn, so only the shift is new: pixel (100, 100) was at
    // (100, -100) and goes to (1000, 2000), a move of 900 and 2100.
    f.click({300, 100}); // 200 pixels for 200 m, along the game's X
    user.stop();
    QVERIFY(places.isEmpty());
    QVERIFY(unnamed.isEmpty());
    QVERIFY2(shown.contains(QStringLiteral("m per pixel")), qPrintable(shown));
    const std::optional<QTransform> toWorld = f.w.background().picture()->toWorld();
    QVERIFY(toWorld);
    // Within the rounding of the clicks to screen pixels.
    const double slack = 2 / f.w.map()->scale();
    QCOMPARE_LT(distance(toWorld->map(QPointF(100, 100)), {1000, 2000}), slack);
    QCOMPARE_LT(distance(toWorld->map(QPointF(300, 100)), {1200, 2000}), slack);
}

// The class is declared in a .cpp file with Q_OBJECT, so the code moc makes for it has to be
// included below.
QTEST_MAIN(TestBackground)
#include "tst_background.moc"
