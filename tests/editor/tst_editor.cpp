// The editor's window, offscreen: records table, map, problems, status bar and title on real
// files, live following that keeps the user's view, and files that are no network file.
#include "EditorTestFiles.h"
#include "editor/MapView.h"
#include "editor/NativePath.h"
#include "mapgeom/MapLook.h"
#include "editor/RecordTableModel.h"
#include "editor/Translations.h"
#include "editor/EditorWindow.h"

#include <NetBytes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QScopeGuard>

#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

using namespace editortest;

namespace {

// Intersection 0 at (1.5, -2) with additional point 7 ticked, its four points, then one
// additional point: distinct values, so every decoded field can be told apart.
netbytes::Bytes smallNetwork(std::uint16_t crosses = 1, std::uint16_t adPoints = 1)
{
    // Both arguments alter just the counts that the two headers claim; the records that follow
    // stay one intersection and one additional point. With the defaults the claims match, and the
    // size is 8 + 28 + 4 * 52 + 28 = 272 bytes.
    netbytes::Bytes b = netbytes::networkHeader(crosses);
    b.add(netbytes::crossHeader(1.5f, -2, 0.1f, true, 13.3f, {netbytes::ad(7), netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint}));
    // Each Line is a state and a distance in metres. State 9 has no name of its own, so the table
    // has to show the number itself.
    b.add(netbytes::pointInteraction(0, 25.5f, {netbytes::Line{2, 4}, netbytes::Line{0, 1}, netbytes::Line{1, 2}, netbytes::Line{9, 3}}));
    // Points 2 to 4 link to nothing, which the table must show as "linked none" and not as a link
    // to intersection 0.
    for (int p = 2; p <= 4; ++p)
        b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    b.add(netbytes::adPointsHeader(adPoints));
    b.add(netbytes::adPoint(4, 5, 6.5f, 13.3f, 8, netbytes::ad(0), 9, 10));
    return b;
}

QString cell(const EditorWindow& w, int row, int column)
{
    // The text is taken from the model's display role, so a test compares what the user reads in
    // the cell, formatting and translation included.
    return w.table()->model()->index(row, column).data().toString();
}

// The title as the window system shows it: Qt puts "*" for "[*]" while there are unsaved changes.
QString shownTitle(const QWidget& w)
{
    // windowTitle() returns the text with its "[*]" placeholder still in it, so a direct
    // comparison would never see the mark the user sees. With no unsaved changes "small.bin[*] —
    // ..." becomes "small.bin — ...".
    QString title = w.windowTitle();
    return title.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

// Written and read by the name's own bytes, which QFile could not keep when they are not UTF-8.
void writeBytes(const QByteArray& path, const QByteArray& bytes)
{
    // O_TRUNC makes the file hold exactly the given bytes even if the name exists already.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // QVERIFY and QCOMPARE return from the function they stand in, which is why this helper
    // returns void. A failure here is recorded but does not stop the calling test by itself.
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);
}

QByteArray readBytes(const QByteArray& path)
{
    // A file that cannot be opened gives an empty array, so a comparison with real contents fails
    // rather than passing unnoticed.
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    // One read may deliver less than the file holds, so pieces of up to 4096 bytes are appended
    // until read() returns 0 at the end of the file, or a negative value on an error.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

long currentRow(const EditorWindow& w)
{
    // -1 stands for "no current row". The type is long, and QCOMPARE wants both sides of one type,
    // hence 3L, 6L and -1L in the tests.
    return w.table()->currentIndex().isValid() ? w.table()->currentIndex().row() : -1;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// initTestCase() first. A slot whose name ends in _data fills the table of rows for the slot of
// the same name, which then runs once for each row.
class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void title_data();
    void title();
    void recordsAreListedWithTheirFields();
    void badFiles_data();
    void badFiles();
    void growthKeepsZoomPanAndSelection();
    void replacementKeepsTheSelection();
    void aProblemSelectsItsRecordAndCentresTheMap();
    void mapAndTableSelectEachOther();
    void linksAppearWhenTheirIntersectionArrives();
    void wheelZoomsAroundTheCursorAndDragPans();
    void fitShowsEverythingWithARoundScaleBar_data();
    void fitShowsEverythingWithARoundScaleBar();
    void aFittedMapStaysFittedWhenItsSizeChanges_data();
    void aFittedMapStaysFittedWhenItsSizeChanges();
    void droppedAndRecentFiles();
    void fileArgument_data();
    void fileArgument();
    void namesThatAreNotUtf8KeepTheirBytes();
    void theWorkFileOfTheFolderIsOffered();
    void russianTextsButAnEnglishTitle();

private:
    // The folder lives as long as the test object, so the tests share its names. Where a name
    // comes back, as "grid.bin" does, each use passes its own bytes.
    QString file(const QString& name, const QByteArray& bytes) { return dir_.file(name, bytes); }
    editortest::TestFolder dir_;
};

void TestEditor::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // recent files go to a settings file of the test's own
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_editor"));
    // Static because installTranslator() keeps a pointer and takes no ownership: a local
    // translator would be gone when this function returns, and its texts with it.
    static QTranslator english; // English plural forms, as the program loads them
    // The source texts carry a count, and it is the loaded forms that tell "1 intersection" from
    // "2 intersections". Without them the title and status checks would fail.
    QVERIFY(english.load(QStringLiteral("zarn-editor_en"), QStringLiteral(":/i18n")));
    QApplication::installTranslator(&english);
}

void TestEditor::title_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("crosses");
    QTest::addColumn<int>("adPoints");
    QTest::addColumn<QString>("title");
    // Three shapes of title are covered: no name at all, a name whose file was not read, and a
    // name with counts. An unread file must not claim "0 intersections", which is what a readable
    // but empty one says.
    QTest::newRow("no file") << "" << false << 0 << 0 << "Zarn.bin Editor";
    QTest::newRow("not read") << "zarn.tmp" << false << 0 << 0 << "zarn.tmp[*] — Zarn.bin Editor";
    QTest::newRow("empty") << "zarn.tmp" << true << 0 << 0 << "zarn.tmp[*] — Zarn.bin Editor (0 intersections, 0 additional points)";
    QTest::newRow("singular") << "a.bin" << true << 1 << 1 << "a.bin[*] — Zarn.bin Editor (1 intersection, 1 additional point)";
    // 65535 is the largest count a 16-bit field can hold.
    QTest::newRow("plural") << "a.bin" << true << 65535 << 2 << "a.bin[*] — Zarn.bin Editor (65535 intersections, 2 additional points)";
}

void TestEditor::title()
{
    QFETCH(QString, name);
    QFETCH(bool, read);
    QFETCH(int, crosses);
    QFETCH(int, adPoints);
    QFETCH(QString, title);
    // titleFor() is called without a window, so "[*]" is still in the expected texts here, unlike
    // in the tests that go through shownTitle().
    QCOMPARE(FileStatus::titleFor(name, read, crosses, adPoints), title);
}

void TestEditor::recordsAreListedWithTheirFields()
{
    EditorWindow w;
    // The window is never shown and no event loop runs: openFile() has to have filled the table,
    // title and status bar by the time it returns.
    w.openFile(file(QStringLiteral("small.bin"), smallNetwork()));
    QCOMPARE(shownTitle(w), QStringLiteral("small.bin — Zarn.bin Editor (1 intersection, 1 additional point)"));
    QVERIFY(w.status()->message().isEmpty());
    // Network header, intersection, four points, additional-points header and one additional
    // point: 1 + 1 + 4 + 1 + 1 = 8 rows.
    QCOMPARE(w.table()->model()->rowCount(), 8);
    const int O = RecordTableModel::OffsetColumn, R = RecordTableModel::RecordColumn, F = RecordTableModel::FieldsColumn;
    QCOMPARE(cell(w, 0, R), QStringLiteral("Network header"));
    QCOMPARE(cell(w, 0, F), QStringLiteral("format 2, intersections 1"));
    QCOMPARE(cell(w, 1, O), QStringLiteral("8"));
    QCOMPARE(cell(w, 1, R), QStringLiteral("Intersection 0"));
    // Floats in their shortest text that reads back to the same float32 (0.1f, 13.3f).
    QCOMPARE(cell(w, 1, F), QStringLiteral("X 1.5, Y -2, Z 0.1, traffic light yes, speed factor 13.3, "
                                           "additional points additional point 7, none, none, none"));
    // Offsets are running sums of the record sizes: the 8-byte network header and the 28-byte
    // intersection header put point 1 at 36.
    QCOMPARE(cell(w, 2, O), QStringLiteral("36"));
    QCOMPARE(cell(w, 2, R), QStringLiteral("Intersection 0, point 1"));
    // The lines keep the order they have in the file. States 2, 0 and 1 read as Active, Not active
    // and Train, while 9 falls back to its number.
    QCOMPARE(cell(w, 2, F), QStringLiteral("linked point 0, distance 25.5, lines: Active at 4 m; Not active at 1 m; "
                                           "Train at 2 m; state 9 at 3 m"));
    // 31 characters reach just past "lines:", so the check covers the missing link and leaves the
    // line texts after it open.
    QCOMPARE(cell(w, 3, F).left(31), QStringLiteral("linked none, distance 0, lines:"));
    // 36 + 4 * 52 = 244, the first byte after the four point records.
    QCOMPARE(cell(w, 6, O), QStringLiteral("244"));
    QCOMPARE(cell(w, 6, R), QStringLiteral("Additional-points header"));
    QCOMPARE(cell(w, 7, R), QStringLiteral("Additional point 0"));
    // The same kind of field holds either sort of point: 8 was written plainly and reads "point
    // 8", while netbytes::ad(0) reads "additional point 0".
    QCOMPARE(cell(w, 7, F), QStringLiteral("X 4, Y 5, Z 6.5, speed factor 13.3, real position point 8 and additional point 0, "
                                           "general position point 9 and point 10"));
    QCOMPARE(w.status()->statusText(), QStringLiteral("small.bin | 272 bytes | Intersections: 1 of 1 | Additional points: 1 of 1 | complete"));
}

void TestEditor::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");   // written to a file unless kind is given
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("titleEnd");
    // The contents are undefined until the loop below has written every byte.
    QByteArray random(5000, Qt::Uninitialized);
    // A fixed seed gives the same "random" file on every run, so a failure can be repeated.
    quint32 x = 12345;
    for (char& c : random) {
        // Unsigned 32-bit arithmetic wraps around, which this generator relies on; a signed type
        // would make the overflow undefined.
        x = x * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        c = static_cast<char>(x >> 24);
    }
    random[0] = 7; // not the format value, whatever the generator gave
    const QByteArray whole = smallNetwork();
    QTest::newRow("empty") << QByteArray() << "" << "The file is empty" << "(0 intersections, 0 additional points)";
    // 100 bytes hold the network header (8), the intersection header (28), point 1 (52) and 12
    // bytes of point 2. Missing are points 2, 3 and 4 and the additional-points header, hence 4.
    // Additional points themselves cannot be counted, as the header that gives their number has
    // not arrived.
    QTest::newRow("work file truncated in a record") << whole.left(100) << "work" << "The file ends before its last record (4 records missing); it is followed"
                                                     << "(1 intersection, 0 additional points)";
    // Only the wizard's work file grows while it is read: any other file that ends early is broken.
    QTest::newRow("truncated in a record") << whole.left(100) << "" << "This is not a correct network file" << "(1 intersection, 0 additional points)";
    QByteArray promising = whole.left(8 + 28 + 4 * 52); // the header and intersection 0
    // Bytes 4 and 5 hold the number of intersections. Both set to 0xFF they read 65535 in either
    // byte order, while the file holds a single one. The title must count what was read, not what
    // was promised.
    promising[4] = char(0xFF);
    promising[5] = char(0xFF);
    QTest::newRow("header promises 65535") << promising << "" << "This is not a correct network file" << "(1 intersection, 0 additional points)";
    QTest::newRow("work file promising 65535") << promising << "work" << "it is followed as it grows" << "(1 intersection, 0 additional points)";
    // The whole network still decodes, so the title has its full counts although 3 bytes are left
    // over after the last record.
    QTest::newRow("runs on") << whole + QByteArray(3, 'x') << "" << "runs on 3 bytes" << "(1 intersection, 1 additional point)";
    QTest::newRow("random bytes") << random << "" << "not a network file" << "(0 intersections, 0 additional points)";
    // From here on nothing can be read, so the expected ending is the bare program name without
    // counts. The kind tells makeUnreadable() what to put at the path.
    QTest::newRow("folder") << QByteArray() << "folder" << "is a folder" << "Zarn.bin Editor";
    QTest::newRow("fifo") << QByteArray() << "fifo" << "not a regular file" << "Zarn.bin Editor";
    QTest::newRow("link to itself") << QByteArray() << "loop" << "Cannot open" << "Zarn.bin Editor";
    QTest::newRow("missing") << QByteArray() << "missing" << "does not exist" << "Zarn.bin Editor";
}

void TestEditor::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, titleEnd);
    // A folder for each row, removed at the end of it, so a fifo or a link that leads to itself
    // never meets the files of another test.
    QTemporaryDir dir;
    // Kinds "" and "work" are ordinary files that differ in name alone: "bad.bin" or "zarn.tmp".
    // The name decides whether an early end is an error or a file still being written, as the two
    // rows with the same 100 bytes show.
    const bool written = kind.isEmpty() || kind == QLatin1String("work");
    const QString path = written ? dir.filePath(kind.isEmpty() ? QStringLiteral("bad.bin") : QStringLiteral("zarn.tmp"))
                                 : makeUnreadable(QDir(dir.path()), kind);
    if (written)
        writeFile(path, bytes);
    EditorWindow w;
    w.show();
    w.openFile(path);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(w.status()->message().contains(message), qPrintable(w.status()->message()));
    QVERIFY2(shownTitle(w).endsWith(titleEnd), qPrintable(shownTitle(w)));
    if (written) // an opened file's problems are listed, an empty one's too
        QVERIFY(w.problems()->model()->rowCount() >= 1);
    // With an empty or unreadable file there is no point to fit to, so fit() must cope with having
    // no extent at all.
    w.map()->fit();
    w.repaint(); // painting what there is must not fail either
}

void TestEditor::growthKeepsZoomPanAndSelection()
{
    const QString path = dir_.filePath(QStringLiteral("zarn.tmp"));
    LockedWriter writer(path);
    QVERIFY(writer.ok());
    const netbytes::Bytes all = netbytes::network(3, 0);
    // An intersection takes 28 + 4 * 52 = 236 bytes, so the cut at 8 + 472 = 480 falls exactly
    // between two records.
    const qsizetype twoCrosses = 8 + 2 * 236;
    QVERIFY(writer.append(QByteArray(all).left(twoCrosses)));

    EditorWindow w;
    w.show();
    w.openFile(path);
    QCOMPARE(shownTitle(w), QStringLiteral("zarn.tmp — Zarn.bin Editor (2 intersections, 0 additional points)"));
    // Five records of intersection 2 and the additional-points header: 5 + 1 = 6.
    QVERIFY2(w.status()->statusText().contains(QStringLiteral("6 records missing")), qPrintable(w.status()->statusText()));
    // The zoom is about a point away from the middle, so both scale and centre differ from a
    // fitted view. A refit on growth would then show up in the comparisons below.
    w.map()->zoomBy(3, QPointF(40, 30));
    const double scale = w.map()->scale();
    const QPointF centre = w.map()->centre();
    w.table()->setCurrentIndex(w.table()->model()->index(3, 0));

    // Intersection 2's header and part of its point 1: a row of bytes not yet a record...
    QVERIFY(writer.append(QByteArray(all).mid(twoCrosses, 28 + 20)));
    // Following the file happens in the event loop, so the test has to let it run: this macro
    // handles events and repeats the comparison until it holds or 2 seconds have passed. The
    // checks after it need no waiting.
    QTRY_COMPARE_WITH_TIMEOUT(shownTitle(w), QStringLiteral("zarn.tmp — Zarn.bin Editor (3 intersections, 0 additional points)"), 2000);
    // 11 rows were there before: the network header and 2 * 5 records. Intersection 2's header and
    // the row for the 20 loose bytes make 13.
    QCOMPARE(w.table()->model()->rowCount(), 13);
    QCOMPARE(cell(w, 12, RecordTableModel::RecordColumn), QStringLiteral("Unknown bytes"));
    // ... that becomes the point record when the rest arrives.
    QVERIFY(writer.append(QByteArray(all).mid(twoCrosses + 28 + 20, 32)));
    QTRY_COMPARE_WITH_TIMEOUT(cell(w, 12, RecordTableModel::RecordColumn), QStringLiteral("Intersection 2, point 1"), 2000);
    // Still 13: 20 + 32 = 52 bytes complete the point, so its row takes the place of the unknown
    // bytes and is not added below them.
    QCOMPARE(w.table()->model()->rowCount(), 13);
    QCOMPARE(w.map()->scale(), scale);
    QCOMPARE(w.map()->centre(), centre);
    QCOMPARE(currentRow(w), 3L);

    QVERIFY(writer.append(QByteArray(all).mid(twoCrosses + 28 + 52)));
    QTRY_VERIFY_WITH_TIMEOUT(w.status()->statusText().contains(QStringLiteral("complete")), 2000);
    // Points 2, 3 and 4 of intersection 2 and the additional-points header are the last four rows:
    // 13 + 4 = 17.
    QCOMPARE(w.table()->model()->rowCount(), 17);
    QVERIFY(w.status()->message().isEmpty());
    QCOMPARE(currentRow(w), 3L);
}

void TestEditor::replacementKeepsTheSelection()
{
    const QString path = file(QStringLiteral("saved.bin"), netbytes::network(2, 0));
    EditorWindow w;
    w.show();
    w.openFile(path);
    // Row 6 is intersection 1's header (1 + 1 * 5). It means the same record in the replacement
    // file, so keeping the row number keeps the record.
    w.table()->setCurrentIndex(w.table()->model()->index(6, 0));
    const double scale = w.map()->scale();
    // The file is exchanged as a whole here, not appended to, and the window must notice that too
    // without being told to open it again.
    replaceFile(path, netbytes::network(4, 2));
    QTRY_COMPARE_WITH_TIMEOUT(shownTitle(w), QStringLiteral("saved.bin — Zarn.bin Editor (4 intersections, 2 additional points)"), 2000);
    QCOMPARE(currentRow(w), 6L);
    QCOMPARE(w.map()->scale(), scale);
}

void TestEditor::aProblemSelectsItsRecordAndCentresTheMap()
{
    // Intersection 1's point 2 is not a point record: "SetCross" pressed instead.
    netbytes::Bytes b = netbytes::networkHeader(2);
    b.add(netbytes::crossHeader(0, 0, 0, false, 13.3f));
    for (int p = 1; p <= 4; ++p)
        b.add(netbytes::pointInteraction(1, 1, {}));
    // The bytes of this header and the point after it are in order. The trouble starts with the
    // second header, which stands at 8 + 236 + 28 + 52 = 324, where point 2 was due.
    b.add(netbytes::crossHeader(300, 200, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(0, 1, {}));
    b.add(netbytes::crossHeader(300, 200, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(0, 1, {}));
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("wrong.bin"), b));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(w.status()->message().contains(QStringLiteral("intersection 1, point 2")), qPrintable(w.status()->message()));

    const long bad = 8; // header, 5 records of intersection 0, intersection 1 and its point 1
    QVERIFY(w.problems()->model()->rowCount() >= 1);
    const QModelIndex item = w.problems()->model()->index(0, 0);
    // An item begins with the offset of its record, so the 324 worked out from the record sizes
    // ties the message to row 8.
    QVERIFY2(item.data().toString().startsWith(QStringLiteral("324: error: ")), qPrintable(item.data().toString()));
    QVERIFY(item.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(w.table()->model()->index(static_cast<int>(bad), 0).data(Qt::BackgroundRole).isValid());
    // Row 1 is a sound record, so it must stay without a background; otherwise the check on the
    // bad row would prove nothing.
    QVERIFY(!w.table()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    w.map()->fit();
    // Zooming about the corner moves the view away from the fitted one, so the centre found after
    // the click has to come from the click.
    w.map()->zoomBy(8, QPointF(0, 0));
    // An item view takes its mouse events on the viewport, and visualRect() is in viewport
    // coordinates too, so the click goes there and not to the list widget.
    QTest::mouseClick(w.problems()->viewport(), Qt::LeftButton, {}, w.problems()->visualRect(item).center());
    QCOMPARE(currentRow(w), bad);
    // The bad record is shown as what its bytes are, an intersection header, though its place
    // called for a point. That is also where the map gets the position to centre on.
    QCOMPARE(cell(w, static_cast<int>(bad), RecordTableModel::FieldsColumn).left(12), QStringLiteral("X 300, Y 200"));
    QCOMPARE(w.map()->centre(), QPointF(300, 200));
}

void TestEditor::mapAndTableSelectEachOther()
{
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("grid.bin"), netbytes::network(4, 1)));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    // Intersection 2 is at (2, -2): its record is 1 + 2 * 5.
    QTest::mouseClick(map, Qt::LeftButton, {}, map->toScreen({2, -2}).toPoint());
    QCOMPARE(currentRow(w), 11L);
    // recordAt() must agree with the click, as it answers the same question for a screen position:
    // 1 + 2 * 5 = 11.
    QCOMPARE(map->recordAt(map->toScreen({2, -2})), 11L);

    // A click on empty ground selects nothing new.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(currentRow(w), 11L);

    // A point record of intersection 3 selected in the table highlights intersection 3.
    QSignalSpy clicked(map, &MapView::recordClicked);
    // Intersection 3 has its header in row 16 and its points in rows 17 to 20, so row 18 is its
    // point 2.
    w.table()->setCurrentIndex(w.table()->model()->index(18, 0));
    // grab() paints the widget at once, so there is no paint event to wait for. The pixel is then
    // looked up by widget coordinates.
    const QImage image = map->grab().toImage();
    const QPoint at = map->toScreen({3, -3}).toPoint() + QPoint(9, 0); // on the highlight ring
    // Reading a pixel outside the image would give an invalid colour, so a point off the map must
    // fail here with a clear cause.
    QVERIFY(image.rect().contains(at));
    const QColor ring = image.pixelColor(at);
    QVERIFY2(ring.green() > 120 && ring.red() < 100, qPrintable(ring.name()));
    // Selecting in the table must not come back as a click on the map; otherwise each selection
    // would set off the other.
    QCOMPARE(clicked.count(), 0);
}

void TestEditor::linksAppearWhenTheirIntersectionArrives()
{
    // Intersection 0 at (0, 0) links to intersection 1, which the wizard has not written yet.
    netbytes::Bytes b = netbytes::networkHeader(2);
    b.add(netbytes::crossHeader(0, 0, 0, false, 13.3f));
    b.add(netbytes::pointInteraction(1, 100, {}));
    for (int p = 2; p <= 4; ++p)
        b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    b.add(netbytes::crossHeader(100, 0, 0, false, 13.3f)); // appended later
    const QByteArray all = b;
    // 244 bytes: the network header and the whole of intersection 0. Its link is therefore known
    // before the intersection it leads to.
    const qsizetype firstCross = 8 + 28 + 4 * 52;
    const QString path = dir_.filePath(QStringLiteral("links.tmp"));
    LockedWriter writer(path);
    QVERIFY(writer.ok());
    QVERIFY(writer.append(all.left(firstCross)));

    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(path);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    map->zoomBy(1.0 / 20, map->toScreen({0, 0})); // intersection 1's place is then well inside the view
    // Worked out after the zoom, because it depends on the scale. It is used again after the file
    // has grown, which holds because growth leaves the view alone.
    const QPoint middle = map->toScreen({50, 0}).toPoint();
    // A grey pixel on the line between them (or next to it, as the line falls between two rows).
    auto linkAt = [&](const QImage& image) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(middle + QPoint(0, dy));
            // Grey means dark enough and with red close to blue. The blue of an intersection's
            // mark, red 40 and blue 170, differs by 130 and is not taken for a link.
            if (c.red() < 230 && qAbs(c.red() - c.blue()) < 20)
                return true;
        }
        return false;
    };
    // Without this check a grey background or grid line at the same place would let the later one
    // pass.
    QVERIFY(!linkAt(map->grab().toImage()));

    QVERIFY(writer.append(all.mid(firstCross)));
    QTRY_VERIFY_WITH_TIMEOUT(shownTitle(w).contains(QStringLiteral("(2 intersections")), 2000);
    const QImage after = map->grab().toImage();
    QVERIFY(linkAt(after));
    QCOMPARE(after.pixelColor(map->toScreen({100, 0}).toPoint()), QColor(40, 90, 170)); // intersection 1's mark
}

void TestEditor::wheelZoomsAroundTheCursorAndDragPans()
{
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("zoom.bin"), netbytes::network(20, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    const QPointF cursor(70, 90);
    // Taken before the wheel event, as toWorld() gives a different answer once the scale has
    // changed.
    const QPointF under = map->toWorld(cursor);
    const double scale = map->scale();
    // An angle of 240 is two notches of a usual wheel at 120 each. The expected factor 1.5625 is
    // 1.25 * 1.25, so a notch zooms by 1.25.
    QWheelEvent wheel(cursor, map->mapToGlobal(cursor), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
    QVERIFY(qAbs(map->scale() - scale * 1.5625) < 1e-9 * scale);
    QVERIFY(QLineF(map->toWorld(cursor), under).length() < 1e-6);

    // Dragging by (50, -30) pixels moves the world with the pointer.
    const QPointF before = map->toWorld(QPointF(200, 200));
    // The drag goes in two moves, so panning must add up over several events: (25, -15) twice
    // makes (50, -30). The world point that was under (200, 200) is then under (250, 170).
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(map, QPoint(225, 185));
    QTest::mouseMove(map, QPoint(250, 170));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(250, 170));
    QVERIFY(QLineF(map->toWorld(QPointF(250, 170)), before).length() < 1e-6);
    QCOMPARE(currentRow(w), -1L); // a drag is not a click
}

void TestEditor::fitShowsEverythingWithARoundScaleBar_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a town") << QByteArray(netbytes::network(50, 30));
    // Any finite network fits, however far out: here across most of a float's range.
    netbytes::Bytes far = netbytes::networkHeader(3);
    // The first element names std::pair, which fixes the list's type; the plain braces after it
    // could not be deduced by themselves.
    for (const auto& [x, y] : {std::pair{1e38f, 1e38f}, {-1e38f, 2e38f}, {3e38f, -3e38f}}) {
        far.add(netbytes::crossHeader(x, y, 0, false, 13.3f));
        for (int p = 1; p <= 4; ++p)
            far.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    }
    far.add(netbytes::adPointsHeader(1));
    // With this point the network spans 6.4e38 in both directions, more than the largest float of
    // about 3.4e38. A width or height computed in float would overflow to infinity and leave
    // nothing to scale by.
    far.add(netbytes::adPoint(-3.4e38f, 3.4e38f, 0, 13.3f, 0, netbytes::NoPoint, 0, 1));
    QTest::newRow("coordinates near 1e38") << QByteArray(far);
}

void TestEditor::fitShowsEverythingWithARoundScaleBar()
{
    QFETCH(QByteArray, bytes);
    EditorWindow w;
    w.resize(900, 600);
    w.show();
    w.openFile(file(QStringLiteral("fit.bin"), bytes));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    // Throws the view far off the fitted one, so that key F has something to put right and the
    // checks cannot pass on the fit made at opening.
    map->zoomBy(40, QPointF(0, 0));
    map->setFocus();
    QTest::keyClick(&w, Qt::Key_F);
    // The inner margin of 10 pixels asks for more than being just visible: a point on the very
    // edge of the map fails.
    const QRectF inside = QRectF(map->rect()).adjusted(10, 10, -10, -10);
    for (const auto& c : w.document().crosses())
        QVERIFY(inside.contains(map->toScreen({c.x, c.y})));
    for (const auto& a : w.document().adPoints())
        QVERIFY(inside.contains(map->toScreen({a.x, a.y})));
    const auto [length, pixels] = map->scaleBar();
    // Dividing by the power of ten at or below the length leaves its leading figure: 200 has a
    // logarithm of about 2.3, floored to 2, and 200 / 100 = 2. A round bar gives 1, 2 or 5,
    // compared with a tolerance because the division is in floating point.
    const double mantissa = length / std::pow(10.0, std::floor(std::log10(length)));
    QVERIFY2(qFuzzyCompare(mantissa, 1.0) || qFuzzyCompare(mantissa, 2.0) || qFuzzyCompare(mantissa, 5.0), qPrintable(QString::number(length)));
    QVERIFY(pixels > 40 && pixels <= 120);
}

void TestEditor::aFittedMapStaysFittedWhenItsSizeChanges_data()
{
    QTest::addColumn<bool>("openedBeforeShown");
    QTest::addColumn<QSize>("resizedTo"); // empty: not resized
    QTest::addColumn<bool>("zoomedFirst");
    // Opened before the window is shown, the file is fitted while the map may not have its final
    // size, so the layout made on showing has to lead to a new fit.
    QTest::newRow("opened before the window was shown") << true << QSize() << false;
    QTest::newRow("made narrower") << false << QSize(700, 600) << false;
    QTest::newRow("zoomed, then made narrower: the zoom stays") << false << QSize(700, 600) << true;
}

// A street grid, wider than high, its intersection 0 at the lower left: every square stays
// whole inside the map, however the window's size changed after the view was fitted, unless
// the user zoomed.
void TestEditor::aFittedMapStaysFittedWhenItsSizeChanges()
{
    QFETCH(bool, openedBeforeShown);
    QFETCH(QSize, resizedTo);
    QFETCH(bool, zoomedFirst);
    netbytes::Bytes grid = netbytes::networkHeader(30);
    for (int n = 0; n < 30; ++n) {
        // Ten columns 50 apart and three rows 40 apart, by remainder and integer division: number
        // 17 is at (7 * 50, 1 * 40) = (350, 40). The grid measures 450 by 80, so the width limits
        // the scale and narrowing the window matters.
        grid.add(netbytes::crossHeader(float(n % 10) * 50, float(n / 10) * 40, 0, false, 13.3f));
        for (int p = 1; p <= 4; ++p)
            grid.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    }
    grid.add(netbytes::adPointsHeader(0));
    const QString path = file(QStringLiteral("grid.bin"), grid);
    EditorWindow w;
    w.resize(1100, 600);
    if (openedBeforeShown)
        w.openFile(path);
    w.show();
    if (!openedBeforeShown)
        w.openFile(path);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MapView* map = w.map();
    if (zoomedFirst)
        map->zoomBy(2, QPointF(map->width() / 2.0, map->height() / 2.0));
    // Read after the optional zoom, so it is the user's own scale that must survive the resize.
    const double scale = map->scale();
    // A default QSize is -1 by -1 and so not valid, which marks the row without a resize.
    if (resizedTo.isValid()) {
        w.resize(resizedTo);
        // The window system may apply a resize later, so the test waits for the new size and then
        // handles the events still queued before it measures the map.
        QTRY_COMPARE(w.size(), resizedTo);
        QApplication::processEvents();
    }
    if (zoomedFirst) {
        QCOMPARE(map->scale(), scale);
        return;
    }
    // toScreen() gives the middle of a square. Half its size inside every edge is the nearest the
    // middle may come with the whole square still visible.
    const double half = mapgeom::look::CrossSize / 2;
    const QRectF inside = QRectF(map->rect()).adjusted(half, half, -half, -half);
    for (const auto& c : w.document().crosses())
        QVERIFY2(inside.contains(map->toScreen({c.x, c.y})), qPrintable(QStringLiteral("%1, %2 in a map of %3 x %4")
                                                                         .arg(map->toScreen({c.x, c.y}).x()).arg(map->toScreen({c.x, c.y}).y())
                                                                         .arg(map->width()).arg(map->height())));
}

void TestEditor::droppedAndRecentFiles()
{
    const QString first = file(QStringLiteral("first.bin"), netbytes::network(1, 0));
    const QString second = file(QStringLiteral("second.bin"), netbytes::network(2, 0));
    EditorWindow w;
    w.show();
    w.openFile(first);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(second)});
    // A drop is played by its two events. The enter event must be accepted first, because in a
    // real drag Qt delivers no drop to a widget that refused it.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    QVERIFY(shownTitle(w).startsWith(QStringLiteral("second.bin — ")));

    // Open Recent: newest first, and choosing an entry opens it.
    QMenu* recent = nullptr;
    // The menu is found by its title, "&" for the shortcut letter included, so this depends on the
    // English texts being in use.
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Open &Recent"))
            recent = m;
    QVERIFY(recent);
    // At least two and not exactly two: files opened by earlier tests may be in the list as well,
    // as the settings are shared by the run.
    QVERIFY(recent->actions().size() >= 2);
    QCOMPARE(recent->actions().at(0)->text(), second);
    QCOMPARE(recent->actions().at(1)->text(), first);
    // Index 1 is the first file, the older of the two, so the title must change back from the
    // second one.
    recent->actions().at(1)->trigger();
    QVERIFY(shownTitle(w).startsWith(QStringLiteral("first.bin — ")));
}

void TestEditor::fileArgument_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("file"); // null: none
    // The escape ends at the dot, which is no hexadecimal digit, so the name holds the single byte
    // 0xFF. That byte occurs nowhere in valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArrayList{"zarn-editor", "net\xff.bin"} << QByteArray("net\xff.bin");
    // The unknown option is skipped and the first of the two names is taken.
    QTest::newRow("after an option") << QByteArrayList{"zarn-editor", "--unknown", "a.bin", "b.bin"} << QByteArray("a.bin");
    QTest::newRow("a dash name after --") << QByteArrayList{"zarn-editor", "--", "-n.bin"} << QByteArray("-n.bin");
    QTest::newRow("a lone dash is a name") << QByteArrayList{"zarn-editor", "-"} << QByteArray("-");
    QTest::newRow("none") << QByteArrayList{"zarn-editor", "--"} << QByteArray();
}

void TestEditor::fileArgument()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, file);
    // The pointers lead into the arrays held by "arguments", which must stay unchanged while argv
    // is in use.
    std::vector<const char*> argv;
    for (const QByteArray& a : arguments)
        argv.push_back(a.constData());
    const std::optional<QByteArray> found = nativepath::fileArgument(static_cast<int>(argv.size()), argv.data());
    // The data rows use a null array for "no file", and null differs from empty. An array made
    // from a text is never null.
    QCOMPARE(found.has_value(), !file.isNull());
    if (found)
        QCOMPARE(*found, file);
}

// Linux names are bytes: one that is not UTF-8 is opened, saved, saved as and dropped by its own
// bytes, and shown escaped.
void TestEditor::namesThatAreNotUtf8KeepTheirBytes()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Qt can neither list nor remove names it cannot decode: the folder's contents go by bytes.
    const std::filesystem::path folderPath(folder.toStdString());
    // Runs on early returns from failed checks too. Locals are destroyed in reverse order, so the
    // window goes first, then the contents by bytes, and at last QTemporaryDir.
    const auto cleanUp = qScopeGuard([&] { std::filesystem::remove_all(folderPath); });
    const QByteArray net = folder + "/net\xff.bin";
    const QByteArray cafe = folder + "/caf\xe9.bin";
    writeBytes(net, smallNetwork());
    EditorWindow w;
    w.show();
    QVERIFY(w.openPath(net));
    QCOMPARE(w.session().path(), net);
    QCOMPARE(w.document().summary().intersections, 1u);
    // The byte is shown as a backslash, "x" and two capital hexadecimal digits. That is for
    // display alone: session().path() above still has the real byte.
    QVERIFY2(shownTitle(w).startsWith(QStringLiteral("net\\xFF.bin \u2014 ")), qPrintable(shownTitle(w)));

    QVERIFY(w.saveAsPath(cafe));
    // After saving under a new name the session belongs to that name, so the plain save() further
    // down must write there and not to the first file.
    QCOMPARE(w.session().path(), cafe);
    QCOMPARE(readBytes(cafe), QByteArray(smallNetwork()));
    QVERIFY(shownTitle(w).startsWith(QStringLiteral("caf\\xE9.bin \u2014 ")));
    w.editor().addIntersection();
    QVERIFY(w.isWindowModified());
    QVERIFY(w.save());
    // The file is compared with the document's bytes after the edit, so the check does not need to
    // know what a new intersection looks like.
    const std::span<const std::uint8_t> shown = w.document().bytes();
    QCOMPARE(readBytes(cafe), QByteArray(reinterpret_cast<const char*>(shown.data()), static_cast<qsizetype>(shown.size())));
    const auto names = std::distance(std::filesystem::directory_iterator(folderPath), std::filesystem::directory_iterator());
    QCOMPARE(names, 2); // no third file under a decoded name

    QMimeData mime;
    // Percent encoding is how a URL carries the byte: 0xFF becomes %FF. The slashes are exempt, so
    // they still divide the folders.
    mime.setUrls({QUrl::fromEncoded("file://" + net.toPercentEncoding("/"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    QCOMPARE(w.session().path(), net);
}

void TestEditor::theWorkFileOfTheFolderIsOffered()
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("zarn.tmp")), netbytes::networkHeader(3));
    // The current folder belongs to the whole process, so it is remembered here and put back as
    // soon as the offer has been made, before a check can leave the function.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    EditorWindow w;
    w.show();
    QString question;
    // offerWorkFile() does not return while its question is open, so the answer must be arranged
    // beforehand. The timer fires in the event loop that the message box runs and presses Yes from
    // there.
    QTimer::singleShot(0, this, [&question] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open the question stays empty, and the check on its text below reports the
        // failure.
        if (!box)
            return;
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    w.offerWorkFile();
    QDir::setCurrent(before);
    QVERIFY(question.contains(QStringLiteral("zarn.tmp")));
    // The file is a bare header that promises 3 intersections. The title counts those that were
    // read, 0, and the status bar sets them against the promise: 0 of 3.
    QCOMPARE(shownTitle(w), QStringLiteral("zarn.tmp — Zarn.bin Editor (0 intersections, 0 additional points)"));
    QVERIFY(w.status()->statusText().contains(QStringLiteral("Intersections: 0 of 3")));
}

void TestEditor::russianTextsButAnEnglishTitle()
{
    QTranslator russian;
    QVERIFY(loadEditorTranslation(russian, QLocale(QLocale::Russian, QLocale::Russia)));
    // Qt asks the translator installed last first, so Russian goes before the English one from
    // initTestCase(), which stays installed beneath it.
    QApplication::installTranslator(&russian);
    EditorWindow w;
    w.openFile(file(QStringLiteral("ru.bin"), QByteArray(smallNetwork()).left(100)));
    // The counts in the title are worded in English while the status bar below is Russian: the
    // title must not go through the translator in use.
    QCOMPARE(shownTitle(w), QStringLiteral("ru.bin — Zarn.bin Editor (1 intersection, 0 additional points)"));
    QVERIFY2(w.status()->statusText().contains(QStringLiteral("Перекрёстки: 1 из 1")), qPrintable(w.status()->statusText()));
    // The same cut at 100 bytes as in badFiles_data(): points 2 to 4 and the additional-points
    // header are missing, 4 records.
    QVERIFY2(w.status()->statusText().endsWith(QStringLiteral("не хватает 4 записей")), qPrintable(w.status()->statusText()));
    QCOMPARE(cell(w, 1, RecordTableModel::RecordColumn), QStringLiteral("Перекрёсток 0")); // rows are formatted when shown
    // The translator is a local object, and tests that run later expect English texts.
    QApplication::removeTranslator(&russian);
}

// Creates the QApplication that widgets need before a test runs. The moc output is included after
// it because a class with Q_OBJECT declared in a .cpp file has its meta-object code compiled in
// the same file.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
