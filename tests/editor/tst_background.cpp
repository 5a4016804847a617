// The background picture's view file and picture through the real window: a view file that
// cannot be taken, or a picture that cannot be read, is named with its reason in the status bar;
// the network still opens, nothing is drawn under it and the view file keeps its bytes. The
// dialog refuses points that cannot place the picture and says why.
#include "editor/BackgroundDialog.h"
#include "editor/EditorWindow.h"
#include "editor/MapBackground.h"
#include "editor/MapView.h"

#include <NetBytes.h>

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray goodView = R"({"background": {
  "picture": "map.png",
  "points": [{"pixel": [0, 0], "world": [-10, 10]}, {"pixel": [4, 3], "world": [30, -20]}],
  "opacity": 0.25, "visible": true}}
)";

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QString problemShown(const BackgroundDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("The ")))
            return label->text();
    return {};
}

} // namespace

class TestBackground : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void viewFileOrPictureThatCannotBeTaken_data();
    void viewFileOrPictureThatCannotBeTaken();
    void dialogSaysWhyThePointsCannotPlaceThePicture();
    void saveAsCarriesThePicture_data();
    void saveAsCarriesThePicture();
};

void TestBackground::viewFileOrPictureThatCannotBeTaken_data()
{
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QByteArray>("picture"); // map.png's bytes; empty: no such file
    QTest::addColumn<int>("limitMegabytes"); // the reader's allocation limit; 0: Qt's own
    QTest::addColumn<QString>("message");    // empty: the picture is shown

    const QByteArray map = png(4, 3);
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
    QTest::newRow("number beyond double") << with("[30, -20]", "[1e400, -20]") << map << 0
                                          << QStringLiteral("was not read: ");
    QTest::newRow("placing overflows") << with("[-10, 10]", "[-1e308, 10]").replace("[30, -20]", "[1e308, -20]") << map << 0
                                       << QStringLiteral("the numbers of the points are too large to place the picture.");
    QTest::newRow("one pixel") << with("[4, 3]", "[0.5, 0.5]") << map << 0
                               << QStringLiteral("points 1 and 2 lie on one pixel of the picture.");
    QTest::newRow("one place") << with("[30, -20]", "[-10, 10]") << map << 0
                               << QStringLiteral("points 1 and 2 name one place in the game.");
    QTest::newRow("picture missing") << goodView << QByteArray() << 0
                                     << QStringLiteral("map.png cannot be read: there is no such file.");
    QTest::newRow("not a picture") << goodView << QByteArray("just text\n") << 0
                                   << QStringLiteral("map.png cannot be read: ");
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
    if (!picture.isEmpty())
        write(dir.filePath(QStringLiteral("map.png")), picture);
    const int oldLimit = QImageReader::allocationLimit();
    if (limitMegabytes)
        QImageReader::setAllocationLimit(limitMegabytes);
    const auto restore = qScopeGuard([oldLimit] { QImageReader::setAllocationLimit(oldLimit); });

    {
        EditorWindow w;
        QVERIFY(w.openFile(network));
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

void TestBackground::dialogSaysWhyThePointsCannotPlaceThePicture()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.png"));
    write(file, png(4, 3));
    BackgroundPicture b;
    b.file = file;
    b.pixel = {QPointF(1, 1), QPointF(1.5, 1.5)};
    b.world = {QPointF(0, 0), QPointF(10, 0)};
    {
        BackgroundDialog dialog(b);
        QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY2(problemShown(dialog).contains(QStringLiteral("one pixel of the picture")), qPrintable(problemShown(dialog)));
    }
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
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(copy).path()));
    write(network, netbytes::network(2, 0));
    write(network + QStringLiteral(".view.json"), goodView);
    write(dir.filePath(QStringLiteral("map.png")), png(4, 3));
    write(dir.filePath(QStringLiteral("other.png")), png(8, 6));
    if (!stale.isEmpty())
        write(copy + QStringLiteral(".view.json"), stale);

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
    QCOMPARE(loaded.picture->file, QFileInfo(dir.filePath(QStringLiteral("map.png"))).absoluteFilePath());
    QCOMPARE(loaded.picture->pixel, before->pixel);
    QCOMPARE(loaded.picture->world, before->world);
    QCOMPARE(loaded.picture->opacity, 0.25);
    EditorWindow again;
    QVERIFY(again.openFile(copy));
    QTRY_VERIFY(again.map()->showsBackground());
    QVERIFY(again.statusBar()->currentMessage().isEmpty());
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
