// The zarn program run as a user runs it, on real files in a temporary folder.

#include "NetBytes.h"
#include "ScratchFolder.h"
#include "ZarnRun.h"

#include "mapgeom/MapLook.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using netbytes::Bytes;
using zarntest::readFile;
using zarntest::runZarn;
using zarntest::writeFile;

// Starts the zarn program on files built byte by byte and compares exit status, both output
// streams and written files with exact expectations. Binary networks come from netbytes and the
// short helpers here, JSON input from json(); single bytes are then damaged at offsets worked out
// by crossAt() and pointAt(). The statuses follow one scheme: 0 for success, warnings included, 1
// for bad content or wrong usage, 2 when the system fails to open, read or write. init() gives
// each data row its own folder, so no test depends on another's files or on the order they run in.
Q_DECLARE_METATYPE(netbytes::Bytes)

namespace {

// Offset of intersection c, counted from 0: the 8-byte network header, then 236 bytes for each
// intersection, which is a 28-byte cross header and four points of 52. crossAt(1) is 244. With c
// equal to the number of intersections it is where the additional-points header starts. It holds
// only while no record is missing or doubled before c.
constexpr std::size_t crossAt(int c) { return 8 + 236u * unsigned(c); }
// Points are counted from 1 as in zarn's messages, intersections from 0, so pointAt(1, 1) is 244 +
// 28 = 272. Passing p = 0 would wrap in the unsigned conversion.
constexpr std::size_t pointAt(int c, int p) { return crossAt(c) + 28 + 52u * unsigned(p - 1); }

// The default link to intersection 1 suits the tests with two intersections. In a file with a
// single one it points outside the file and draws a warning, not an error.
Bytes point(std::uint16_t linked = 1) { return netbytes::pointInteraction(linked, 10, {}); }

Bytes cross(float x, float y = 0) { return netbytes::crossHeader(x, y, 0, false, 13.3f); }

// Adds exactly 236 bytes, so crossAt() and pointAt() stay right for files put together from these.
Bytes intersection(float x, float y = 0)
{
    return cross(x, y).add(point()).add(point()).add(point()).add(point());
}

// Overwrites four bytes that must already exist; it does not grow the file. bit_cast carries the
// exact pattern over, so NaN, negative zero and subnormals arrive unchanged, and the shifts put
// the low byte first whatever the machine's own order.
void setF32(Bytes& b, std::size_t offset, float v)
{
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.data()[offset + std::size_t(i)] = std::uint8_t(bits >> (8 * i));
}

// A minimal valid JSON document around one cross's and one additional point's members.
QByteArray json(const QByteArray& crossMembers, const QByteArray& pointMembers = R"("linkedPoint": 0, "distance": 1)",
                const QByteArray& lineMembers = R"("state": "Active", "distance": 2)")
{
    // The one line text is repeated four times in a point, and that point four times in the cross.
    // A mistake passed in therefore stands in several places, and the refusals expect the first of
    // them, such as /crosses/0/points/0/lines/0. The members are pasted in unchecked, which lets a
    // test add an unknown or repeated key.
    const QByteArray line = "{ " + lineMembers + " }";
    const QByteArray lines = line + ", " + line + ", " + line + ", " + line;
    const QByteArray pt = "{ " + pointMembers + R"(, "lines": [)" + lines + "] }";
    return R"({ "format": 2, "crosses": [ { )" + crossMembers + R"(, "points": [)" + pt + ", " + pt + ", " + pt + ", " + pt
        + R"(] } ], "additionalPoints": [ { "x": 1, "y": 2, "z": 3, "speedFactor": 13.3, "realPosition": [4, 5], "generalPosition": [6, 7] } ] })";
}

// Has no "points" member, as json() adds that, and no trailing comma, so a row can append a
// further member that begins with one.
const QByteArray ValidCross = R"("x": 1.5, "y": -2, "z": 0.25, "trafficLight": true, "speedFactor": 13.3, "additionalPoints": [0, null, null, null])";

} // namespace

// Each _data function fills the table for the slot of the same name, which runs once for each row.
class TestZarn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void readmeExample();
    void notWrittenAsJson_data();
    void notWrittenAsJson();
    void checkOutputAndStatus();
    void checkNamesTheWrongPress();
    void badInputs_data();
    void badInputs();
    void packRefusals_data();
    void packRefusals();
    void packNumbers_data();
    void packNumbers();
    void packWriteFailure();
    void fileNamesAsBytes();
    void standardOutputFailures_data();
    void standardOutputFailures();
    void fixOverItsInput();
    void fixLeavesWhatItCannotMend();
    void consistencyWarnings();
    void fixDistances();
    void fixWriteFailure();
    void svgMap();
    void svgScaleBar_data();
    void svgScaleBar();
    void pngMap();
    void helpAndVersion();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Names that are not UTF-8 are made here: the folder is removed by their bytes.
    std::unique_ptr<testsupport::ScratchFolder> dir_;
};

void TestZarn::init()
{
    // The new folder is made before the assignment destroys the previous one, so no cleanup slot
    // is needed; the last folder goes with the test object.
    dir_ = std::make_unique<testsupport::ScratchFolder>();
    // A failed check in init() keeps the test function from running, so no test writes to a folder
    // that could not be made.
    QVERIFY(dir_->isValid());
}

// What dump and map say on standard error about a file with errors.
QByteArray errorsNote(const QString& file, int errors)
{
    // A file without errors must leave standard error empty, so callers can compare it with this
    // result in either case.
    if (errors == 0)
        return {};
    return "zarn: " + file.toUtf8() + ": the file has " + QByteArray::number(errors) + (errors == 1 ? " error; zarn check lists it\n" : " errors; zarn check lists them\n");
}

void TestZarn::roundTrip_data()
{
    QTest::addColumn<Bytes>("file");
    // The number decides three expectations in roundTrip(): the note dump prints, pack's exit
    // status and the last line of pack's messages.
    QTest::addColumn<int>("errors");
    QTest::newRow("clean") << netbytes::network(3, 2) << 0;
    {
        // Files the wizard writes out of order, as far as the reader places their records.
        Bytes b = netbytes::networkHeader(2);
        // The first cross header has no points of its own and the header's count of 2 is right for
        // the rest, so the stray header is the single error.
        b.add(cross(0)).add(intersection(1)).add(intersection(2)).add(netbytes::adPointsHeader(0));
        QTest::newRow("SetCross pressed twice") << b << 1;
    }
    {
        Bytes b = netbytes::networkHeader(1);
        b.add(intersection(0)).add(point()).add(netbytes::adPointsHeader(1)).add(netbytes::adPoint(1, 2, 3, 4, 5, 6, 7, 8));
        QTest::newRow("point doubled") << b << 1;
    }
    {
        Bytes b = netbytes::networkHeader(5);
        // Both counts are wrong, 5 against one intersection and 7 against one additional point,
        // which makes two errors. Since the bytes must come back, the JSON has to carry the counts
        // as they are and not derive them from the arrays.
        b.add(intersection(0)).add(netbytes::adPointsHeader(7)).add(netbytes::adPoint(1, 2, 3, 4, 5, 6, 7, 8));
        QTest::newRow("counts that do not match") << b << 2;
    }
    {
        // An empty point from a fresh slot (state and fill 00 00), a state byte beyond the four
        // codes, a point fill that is not 0xCC, signed zero and a subnormal.
        Bytes b = netbytes::network(2, 1);
        // Line records begin at byte 20 of a point and are 8 bytes long with the state at byte 2.
        // This is the first line's state, the next statement its fill, and 20 + 8 + 2 below is the
        // second line's state.
        b.data()[pointAt(0, 1) + 20 + 2] = 0;
        b.data()[pointAt(0, 1) + 20 + 3] = 0;
        b.data()[pointAt(0, 2) + 20 + 8 + 2] = 200;
        b.data()[pointAt(1, 3) + 2] = 0x12;
        setF32(b, crossAt(1) + 8, -0.0f);
        setF32(b, crossAt(1), std::numeric_limits<float>::denorm_min());
        // 1.0000001f is the float right after 1, so the dump has to print enough digits to tell
        // the two apart, or the last bit is lost on the way back.
        setF32(b, pointAt(1, 4) + 4, 1.0000001f);
        QTest::newRow("odd bytes") << b << 0;
    }
    QTest::newRow("ends after the additional-points header") << netbytes::network(1, 0) << 0;
}

void TestZarn::roundTrip()
{
    QFETCH(Bytes, file);
    QFETCH(int, errors);
    writeFile(path("in.bin"), file);
    const auto dumped = runZarn({"dump", "--json", path("in.bin")});
    QCOMPARE(dumped.err, errorsNote(path("in.bin"), errors));
    // Errors in the file do not fail the dump as long as the records can be placed; they are only
    // mentioned on standard error.
    QCOMPARE(dumped.status, 0);
    writeFile(path("in.json"), dumped.out);
    const auto packed = runZarn({"pack", path("in.json"), "-o", path("out.bin")});
    // A file with errors is written all the same, and the pack fails.
    QCOMPARE(packed.status, errors > 0 ? 1 : 0);
    QCOMPARE(packed.err.endsWith(": written with the errors above\n"), errors > 0);
    // Compared as hex with spaces, so that a failure shows which bytes differ.
    QCOMPARE(readFile(path("out.bin")).toHex(' '), file.qt().toHex(' '));
}

// The JSON example the README gives packs, as it stands there, to a file that checks clean.
void TestZarn::readmeExample()
{
    const QByteArray readme = readFile(QStringLiteral(ZARN_README));
    // The search goes from the heading to the fence after it, so a JSON block in an earlier
    // section is not picked up by mistake.
    const qsizetype section = readme.indexOf("\n### JSON\n");
    QVERIFY2(section >= 0, "README.md has no JSON section");
    const qsizetype start = readme.indexOf("\n```json\n", section);
    QVERIFY2(start >= 0, "the JSON section has no ```json example");
    // The closing fence is a line of three backticks alone. The opening one cannot match, as
    // "json" follows its backticks before the line ends.
    const qsizetype end = readme.indexOf("\n```\n", start + 1);
    QVERIFY(end > start);
    // The opening marker "\n```json\n" is 9 characters long, so start + 9 is the first character
    // of the example. The newline at end belongs to the example's last line, which is why the
    // length counts up to end + 1.
    writeFile(path("example.json"), readme.mid(start + 9, end + 1 - (start + 9)));
    const auto packed = runZarn({"pack", path("example.json"), "-o", path("example.bin")});
    QCOMPARE(packed.err, QByteArray());
    QCOMPARE(packed.status, 0);
    const auto checked = runZarn({"check", path("example.bin")});
    QCOMPARE(checked.status, 0);
    QVERIFY2(checked.out.endsWith(": 2 intersections (header: 2), 2 additional points (header: 2), complete; 0 errors, 0 warnings\n"),
             checked.out);
}

void TestZarn::notWrittenAsJson_data()
{
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("reason");
    {
        Bytes b = netbytes::network(2, 1);
        // Takes 5 of the 24 bytes of the last additional point, so a remainder of 19 bytes is left
        // that forms no record.
        b.data().resize(b.size() - 5);
        QTest::newRow("cut short") << b << "bytes that are no record the reader can place";
    }
    {
        Bytes b = netbytes::network(2, 1);
        // Y of intersection 1 becomes NaN, a value JSON numbers cannot express.
        setF32(b, crossAt(1) + 4, std::numeric_limits<float>::quiet_NaN());
        QTest::newRow("NaN") << b << "NaN or infinite";
    }
    {
        Bytes b = netbytes::networkHeader(1);
        b.add(intersection(0));
        QTest::newRow("no additional-points header") << b << "no additional-points header";
    }
    // The file's first four bytes are its format value. With 7 there, the rest is not read as a
    // network at all.
    QTest::newRow("not a network file") << Bytes().u32(7).fill(40) << "format value is 7";
}

void TestZarn::notWrittenAsJson()
{
    QFETCH(Bytes, file);
    QFETCH(QString, reason);
    writeFile(path("in.bin"), file);
    const auto dumped = runZarn({"dump", "--json", path("in.bin")});
    QCOMPARE(dumped.status, 1);
    // A refused dump must not leave half a document on standard output, where a redirect would
    // take it for a result.
    QCOMPARE(dumped.out, QByteArray());
    QVERIFY2(dumped.err.contains(reason.toUtf8()), dumped.err);
    // The readable listing and the map still show such files, and say that they have errors.
    const auto listed = runZarn({"dump", path("in.bin")});
    QCOMPARE(listed.status, 0);
    QVERIFY2(listed.err.startsWith("zarn: " + path("in.bin").toUtf8() + ": the file has "), listed.err);
    const auto drawn = runZarn({"map", path("in.bin"), "-o", path("map.svg")});
    QCOMPARE(drawn.status, 0);
    // map gives the same note as dump for the same file, word for word.
    QCOMPARE(drawn.err, listed.err);
}

void TestZarn::checkOutputAndStatus()
{
    writeFile(path("clean.bin"), netbytes::grid(2, 1));
    Bytes warned = netbytes::grid(2, 1);
    // The linked point is 16 bits, low byte first, so this byte and the next together make 9.
    warned.data()[pointAt(1, 1)] = 9; // linked point 9 of 2 intersections
    warned.data()[pointAt(1, 1) + 1] = 0;
    writeFile(path("warned.bin"), warned);
    Bytes broken = netbytes::grid(2, 1);
    // The grid is 8 + 2 * 236 + 4 + 24 = 508 bytes. Cut to 478 it ends 50 bytes into the 52 of
    // intersection 1's point 4, which starts at 428. The two records missing are that point and
    // the additional-points header.
    broken.data().resize(broken.size() - 30);
    writeFile(path("broken.bin"), broken);

    // Two files in one call: warnings do not raise the status, and a clean file gets its summary
    // line and nothing more.
    const auto clean = runZarn({"check", path("clean.bin"), path("warned.bin")});
    QCOMPARE(clean.status, 0);
    QCOMPARE(QString::fromUtf8(clean.out),
             path("clean.bin") + ": 2 intersections (header: 2), 1 additional point (header: 1), complete; 0 errors, 0 warnings\n"
                 + path("warned.bin") + QStringLiteral(":%1: warning: intersection 1, point 1: linked point 9 is neither 65535 (an empty point)"
                                                       " nor an intersection of the file (0 to 2 - 1)\n").arg(pointAt(1, 1))
                 + path("warned.bin") + ": 2 intersections (header: 2), 1 additional point (header: 1), complete; 0 errors, 1 warning\n");

    // The broken file comes first, so its errors must neither stop the check of the next file nor
    // be hidden by that file's clean result.
    const auto bad = runZarn({"check", path("broken.bin"), path("clean.bin")});
    QCOMPARE(bad.status, 1);
    const QStringList lines = QString::fromUtf8(bad.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], path("broken.bin") + QStringLiteral(":%1: error: the file ends early: expected intersection 1, point 4 (only 50 bytes of"
                                                         " it are there), 2 records missing besides the additional points").arg(pointAt(1, 4)));
    QCOMPARE(lines[1], path("broken.bin") + QStringLiteral(": 2 intersections (header: 2), 0 additional points, 2 records missing; 1 error, 0 warnings;"
                                                         " first problem at offset %1").arg(pointAt(1, 4)));
    QVERIFY(lines[2].endsWith(QLatin1String("complete; 0 errors, 0 warnings")));
}

// "SetIntForOnePoint" pressed twice for intersection 0's point 1: named where it happened, in
// the wizard's words, and what follows read as the records were meant to stand.
void TestZarn::checkNamesTheWrongPress()
{
    const Bytes intended = netbytes::network(2, 1);
    // The first 88 bytes are the network header, the first cross header and point 1 (8 + 28 + 52).
    // The 52 bytes from offset 36 are that point again, and the rest follows. All later records
    // move by 52, hence the + 52 in the offsets below.
    Bytes twice = Bytes().add(intended.span().first(88)).add(intended.span().subspan(36, 52)).add(intended.span().subspan(88));
    twice.data()[pointAt(1, 2) + 52] = 9; // intersection 1, point 2: linked point 9 of 2 intersections
    writeFile(path("twice.bin"), twice);
    const auto result = runZarn({"check", path("twice.bin")});
    QCOMPARE(result.status, 1);
    // The warning for intersection 1 shows that the reader found its place again after the repeat;
    // otherwise the records behind it would be misread and bring more lines.
    QCOMPARE(QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{path("twice.bin") + ":88: error: intersection 0, point 1: \"SetIntForOnePoint\" pressed twice (a repeat of the record before it)",
                          path("twice.bin") + QStringLiteral(":%1: warning: intersection 1, point 2: linked point 9 is neither 65535 (an empty point) nor an"
                                                             " intersection of the file (0 to 2 - 1)").arg(pointAt(1, 2) + 52),
                          path("twice.bin") + ": 2 intersections (header: 2), 1 additional point (header: 1); 1 error, 1 warning; first problem at offset 88"}));
}

void TestZarn::badInputs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    for (const QString& command : {QStringLiteral("check"), QStringLiteral("dump"), QStringLiteral("map"), QStringLiteral("fix")}) {
        // "%1" stands for the input path and "%" before another name for a file in the scratch
        // folder. They are filled in by badInputs(), since the folder does not exist yet while the
        // table is built.
        QStringList args{command, QStringLiteral("%1")};
        if (command == QLatin1String("map"))
            args << "-o" << "%out.svg";
        if (command == QLatin1String("fix"))
            args << "-o" << "%out.bin";
        QTest::addRow("%s missing", qPrintable(command)) << "missing" << args << 2 << "cannot open: No such file or directory";
        QTest::addRow("%s directory", qPrintable(command)) << "dir" << args << 2 << "is a directory";
        // A FIFO without a writer blocks a plain open for reading, so a program that opened it as
        // an ordinary file would hang. It has to be recognised and refused, with status 1 since no
        // system call failed.
        QTest::addRow("%s fifo", qPrintable(command)) << "fifo" << args << 1 << "not a regular file";
        // 4294967296 is 2 to the power 32, one more than 32 bits can hold, so a size kept in a
        // 32-bit variable would come out as 0 and pass the limit.
        QTest::addRow("%s sparse 4 GB", qPrintable(command)) << "sparse" << args << 1 << "4294967296 bytes, larger than";
    }
    QTest::addRow("check empty") << "empty" << QStringList{"check", "%1"} << 1 << "";
    QTest::addRow("check random bytes") << "random" << QStringList{"check", "%1"} << 1 << "";
    QTest::addRow("pack fifo") << "fifo" << QStringList{"pack", "%1", "-o", "%out.bin"} << 1 << "not a regular file";
    QTest::addRow("pack 1 GB") << "sparse" << QStringList{"pack", "%1", "-o", "%out.bin"} << 1 << "larger than";
    QTest::addRow("pack directory") << "dir" << QStringList{"pack", "%1", "-o", "%out.bin"} << 2 << "is a directory";
    QTest::addRow("unknown command") << "empty" << QStringList{"frobnicate"} << 1 << "unknown command";
    QTest::addRow("pack without -o") << "empty" << QStringList{"pack", "%1"} << 1 << "give one JSON file and -o";
    QTest::addRow("fix without -o") << "random" << QStringList{"fix", "%1"} << 1 << "give one file and -o OUT.bin, or --dry-run";
    QTest::addRow("fix two files") << "random" << QStringList{"fix", "%1", "%1", "-o", "%out.bin"} << 1 << "give one file";
    QTest::addRow("fix random bytes, dry run") << "random" << QStringList{"fix", "--dry-run", "%1"} << 1 << "0 repairs (dry run, nothing written)";
    QTest::addRow("fix unknown option") << "random" << QStringList{"fix", "--force", "%1"} << 1 << "unknown option '--force'";
}

void TestZarn::badInputs()
{
    QFETCH(QString, name);
    QFETCH(QStringList, command);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("dir")));
    QVERIFY(::mkfifo(path("fifo").toLocal8Bit().constData(), 0600) == 0);
    writeFile(path("empty"), {});
    QByteArray random(5000, Qt::Uninitialized);
    // A fixed formula instead of random numbers, so a failure can be repeated: the bytes start
    // with 13 and 151 and repeat after 251.
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    writeFile(path("random"), random);
    {
        // 4 GB that take no disk space; pack and check must refuse it by its size, unread.
        const int fd = ::open(path("sparse").toLocal8Bit().constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        // Extending an empty file by ftruncate sets its length without writing data.
        QVERIFY(::ftruncate(fd, 4294967296LL) == 0);
        ::close(fd);
    }
    // "%1" is tested first because it also starts with the percent sign that marks the other
    // names: "%out.svg" becomes out.svg in the folder.
    QStringList args;
    for (const QString& a : command)
        args << (a == QLatin1String("%1") ? path(name) : a.startsWith(QLatin1Char('%')) ? path(a.mid(1)) : a);
    const auto result = runZarn(args, 20000);
    QCOMPARE(result.status, status);
    // check reports on standard output and other failures go to standard error, so the message is
    // looked for in both.
    QVERIFY2(QString::fromUtf8(result.err + result.out).contains(message), result.err + result.out);
    // These names are where the commands were told to write. After bad input neither may exist,
    // not even empty.
    QVERIFY(!QFile::exists(path("out.svg")));
    QVERIFY(!QFile::exists(path("out.bin")));
}

// Messages are compared whole, so each row expects a single complaint. The one exception is a
// message that ends in a space, which is only the beginning of the text.
void TestZarn::packRefusals_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("state") << json(ValidCross, R"("linkedPoint": 0, "distance": 1)", R"("state": "Fast", "distance": 2)")
                           << R"(/crosses/0/points/0/lines/0/state: expected one of "Not active", "Train", "Active", "Parking")";
    // A state may also be given as a number, but it is one byte in the file: 256 is the first
    // value that does not fit. The wording then mentions the numbers, unlike for an unknown name.
    QTest::newRow("state number") << json(ValidCross, R"("linkedPoint": 0, "distance": 1)", R"("state": 256, "distance": 2)")
                                  << R"(/crosses/0/points/0/lines/0/state: expected one of "Not active", "Train", "Active", "Parking" or a number 0 to 255)";
    QTest::newRow("extra key") << json(ValidCross + R"(, "colour": 1)") << "/crosses/0/colour: unknown key";
    QTest::newRow("key twice") << json(ValidCross + R"(, "x": 1)") << "/crosses/0/x: key given twice";
    QTest::newRow("missing key") << json(R"("x": 1, "y": 2, "z": 3, "trafficLight": false, "additionalPoints": [null, null, null, null])")
                                 << R"(/crosses/0: missing "speedFactor")";
    // 2147483648 is one above the largest signed 32-bit integer.
    QTest::newRow("integer too large") << json(ValidCross, R"("linkedPoint": 2147483648, "distance": 1)")
                                       << "/crosses/0/points/0/linkedPoint: integer outside -2147483648..2147483647";
    // Far more digits than any integer type holds, so the range must be judged without overflowing
    // on the way. The message leaves the digits out.
    QTest::newRow("10,000 digits") << json(ValidCross, R"("linkedPoint": )" + QByteArray(10000, '9') + R"(, "distance": 1)")
                                   << "/crosses/0/points/0/linkedPoint: integer outside -2147483648..2147483647";
    QTest::newRow("not an integer") << json(ValidCross, R"("linkedPoint": 1.5, "distance": 1)")
                                    << "/crosses/0/points/0/linkedPoint: expected an integer";
    QTest::newRow("float32 overflow") << json(R"("x": 1e39, "y": 0, "z": 0, "trafficLight": false, "speedFactor": 1, "additionalPoints": [null, null, null, null])")
                                      << "/crosses/0/x: 1e39 does not fit float32";
    // One digit, 10,000 zeros and ".5" make 10,003 characters. The message gives that length
    // instead of the number, while the short 1e39 above is quoted.
    QTest::newRow("10,000-digit float") << json(R"("x": 1)" + QByteArray(10000, '0') + R"(.5, "y": 0, "z": 0, "trafficLight": false, "speedFactor": 1, "additionalPoints": [null, null, null, null])")
                                        << "/crosses/0/x: does not fit float32 (a number of 10003 characters)";
    // Written out by hand because json() puts four lines in each point.
    QTest::newRow("three lines") << QByteArray(R"({"format": 2, "crosses": [{)" + ValidCross
                                               + R"(, "points": [{"linkedPoint": 0, "distance": 1, "lines": [{"state": "Train", "distance": 1}, {"state": "Train", "distance": 1}, {"state": "Train", "distance": 1}]}]}]})")
                                 << "/crosses/0/points/0/lines: expected 4 lines";
    QTest::newRow("additional points") << json(R"("x": 1, "y": 2, "z": 3, "trafficLight": false, "speedFactor": 1, "additionalPoints": [1, 2])")
                                       << "/crosses/0/additionalPoints: expected 4 entries";
    QTest::newRow("fill") << json(ValidCross, R"("linkedPoint": 0, "distance": 1, "fill": "zz00")")
                          << "/crosses/0/points/0/fill: expected 4 hexadecimal digits";
    QTest::newRow("format") << QByteArray(R"({"format": 3})") << "/format: expected 2";
    QTest::newRow("no format") << QByteArray(R"({"crosses": []})") << R"(/: missing "format")";
    // The first 200 bytes are read and the fault is placed at byte 201, right behind them. The
    // reason after the colon is left open: the trailing space makes packRefusals() compare only
    // the beginning.
    QTest::newRow("truncated") << json(ValidCross).left(200) << "/crosses/0/points/0/lines: invalid JSON (byte 201): ";
    // The first bracket already stands where cross 0 should be an object. pack must stop there and
    // not follow 100,000 levels down, which could exhaust the stack of a recursive parser.
    QTest::newRow("deeply nested") << QByteArray(R"({"format": 2, "crosses": [)") + QByteArray(100000, '[')
                                   << "/crosses/0: expected an object";
    QTest::newRow("top-level array") << QByteArray("[1]") << "/: expected an object";
    // The header holds 16 bits: 65536 would be stored as a count of 0 before the records.
    const auto withCounts = [&](const QByteArray& counts) { return json(ValidCross).replace(R"({ "format": 2, )", "{ \"format\": 2, " + counts + ", "); };
    // withCounts() puts the count right after "format", ahead of the arrays it counts. 65536 is
    // the first value whose low 16 bits are 0.
    QTest::newRow("intersection count 65536") << withCounts(R"("intersectionCount": 65536)") << "/intersectionCount: expected a count from 0 to 65535";
    QTest::newRow("additional-point count 65536") << withCounts(R"("additionalPointCount": 65536)") << "/additionalPointCount: expected a count from 0 to 65535";
    QTest::newRow("negative count") << withCounts(R"("intersectionCount": -1)") << "/intersectionCount: expected a count from 0 to 65535";
    QTest::newRow("count 0 before crosses") << withCounts(R"("intersectionCount": 0)")
                                            << "/intersectionCount: 0 with 1 cross listed; the wizard refuses that count too";
    QTest::newRow("count 0 before additional points") << withCounts(R"("additionalPointCount": 0)")
                                                      << "/additionalPointCount: 0 with 1 additional point listed; the wizard refuses that count too";
}

void TestZarn::packRefusals()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    writeFile(path("in.json"), input);
    // An earlier output, to be found untouched after the refusal.
    writeFile(path("out.bin"), "old");
    const auto result = runZarn({"pack", path("in.json"), "-o", path("out.bin")});
    QCOMPARE(result.status, 1);
    // Trimming removes the final newline. A second complaint would leave a newline in the middle
    // and fail the comparison.
    const QString said = QString::fromUtf8(result.err).trimmed();
    const QString expected = "zarn: " + path("in.json") + ": " + message;
    QVERIFY2(said == expected || (message.endsWith(QLatin1Char(' ')) && said.startsWith(expected)),
             qPrintable(said));
    // A refused pack leaves the old output as it was and nothing beside it.
    QCOMPARE(readFile(path("out.bin")), QByteArray("old"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 2);
}

void TestZarn::packNumbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<float>("expected");
    // Floats just above 1 are 2^-23 apart, and 1 + 2^-24 lies halfway. This number is about 1e-19
    // above the middle, too little for a double, which would round it to the exact tie and then
    // down to 1. The right answer needs a direct conversion from text to float.
    QTest::newRow("above the tie: up") << QByteArray("1.00000005960464477550") << 1.0000001192092896f;
    QTest::newRow("exact tie: to even") << QByteArray("1.000000059604644775390625") << 1.0f;
    // 1 + 3 * 2^-24 lies halfway between 1 + 2^-23 and 1 + 2^-22. The upper one has the even last
    // bit, so this tie goes up, where the tie in the row before goes down.
    QTest::newRow("tie to even, upward") << QByteArray("1.000000178813934326171875") << 1.0000002384185791f;
    QTest::newRow("comma default text") << QByteArray("13.3") << 13.3f;
    QTest::newRow("underflow keeps the sign") << QByteArray("-1e-50") << -0.0f;
    QTest::newRow("zero written as an integer") << QByteArray("0") << 0.0f;
    // Read as an integer, "-0" would lose its sign, so the text must reach the float conversion as
    // it is.
    QTest::newRow("minus zero written as an integer") << QByteArray("-0") << -0.0f;
    QTest::newRow("smallest subnormal") << QByteArray("1.4e-45") << std::numeric_limits<float>::denorm_min();
    QTest::newRow("largest float") << QByteArray("3.4028235e38") << std::numeric_limits<float>::max();
    // Too small for float32 and even for a double, with the only nonzero digit after 5000 zeros;
    // it must become 0 and not be refused.
    QTest::newRow("long digits") << QByteArray("0." + QByteArray(5000, '0') + "1") << 0.0f;
}

void TestZarn::packNumbers()
{
    QFETCH(QByteArray, number);
    QFETCH(float, expected);
    writeFile(path("in.json"),
              json(R"("x": )" + number + R"(, "y": 0, "z": 0, "trafficLight": false, "speedFactor": 1, "additionalPoints": [-1, 32768, 65535, null])",
                   R"("linkedPoint": -1, "distance": 1)"));
    const auto result = runZarn({"pack", path("in.json"), "-o", path("out.bin")});
    QCOMPARE(result.status, 0);
    const QByteArray bytes = readFile(path("out.bin"));
    // X of intersection 0 follows the 8-byte header directly. The bytes are compared because 0.0f
    // == -0.0f holds, and a lost sign would go unnoticed in a comparison of floats.
    QCOMPARE(bytes.mid(8, 4).toHex(), Bytes().f32(expected).qt().toHex());
    // Integers wrap to the low 16 bits where the format keeps them, as the wizard stores them:
    // -1 + 0x8000, 32768 + 0x8000, 65535 + 0x8000, no point; linked point -1 is 65535.
    QCOMPARE(bytes.mid(8 + 20, 8).toHex(' '), QByteArray("ff 7f 00 00 ff 7f ff ff"));
    QCOMPARE(bytes.mid(int(crossAt(0) + 28), 2).toHex(), QByteArray("ffff"));
    // Counts left out are the array lengths.
    QCOMPARE(bytes.mid(4, 2).toHex(), QByteArray("0100"));
    // crossAt(1) is past the only intersection, where the additional-points header keeps its own
    // count.
    QCOMPARE(bytes.mid(int(crossAt(1)), 2).toHex(), QByteArray("0100"));
    QCOMPARE(bytes.size(), qsizetype(8 + 236 + 4 + 24));
}

void TestZarn::packWriteFailure()
{
    writeFile(path("in.json"), json(ValidCross));
    // The folder is missing, so this fails before any byte is written. Only the start of the
    // message is fixed; the reason behind it is left open.
    const auto missingFolder = runZarn({"pack", path("in.json"), "-o", path("nowhere/out.bin")});
    QCOMPARE(missingFolder.status, 2);
    QVERIFY(missingFolder.err.startsWith("zarn: " + path("nowhere/out.bin").toUtf8() + ": "));
    // A full device and a full disk: the file and the system's reason.
    const auto device = runZarn({"pack", path("in.json"), "-o", "/dev/full"});
    // Opening /dev/full succeeds and writing to it fails with "No space left on device", so this
    // reaches the error path of the write itself.
    QCOMPARE(device.status, 2);
    QCOMPARE(device.err, QByteArray("zarn: /dev/full: cannot write: No space left on device\n"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("small")));
    writeFile(path("in.bin"), netbytes::network(200, 100));
    const auto full = zarntest::runOnTinyDisk(path("small"), {"map", path("in.bin"), "-o", path("small/map.svg")}, 20000);
    // Where no small disk can be set up, out holds the reason and the rest is skipped; the missing
    // folder and the full device have been tested by then.
    if (full.status == zarntest::NoTinyDisk)
        QSKIP(full.out.constData());
    QCOMPARE(full.status, 2);
    QCOMPARE(full.err, "zarn: " + path("small/map.svg").toUtf8() + ": cannot write: No space left on device\n");
}

void TestZarn::fileNamesAsBytes()
{
    // Linux file names are bytes: one that is not UTF-8 reaches the system as it is, and is shown
    // with its odd bytes escaped.
    writeFile(path("in.json"), json(ValidCross));
    // In the script "$1" is the zarn program and "$2" the first path of the list. printf builds
    // the name in the shell from octal, \351 being the byte E9, so the odd byte does not pass
    // through a QString.
    const auto packed = zarntest::runShell(QStringLiteral("cd \"$2\" && \"$1\" pack in.json -o \"$(printf 'caf\\351.bin')\" && ls"), {dir_->path()});
    QCOMPARE(packed.status, 0);
    QCOMPARE(packed.out, QByteArray("caf\xe9.bin\nin.json\n"));
    // \377 is the byte FF, which occurs nowhere in valid UTF-8. The file is renamed and then
    // checked under that name.
    const auto checked = zarntest::runShell(QStringLiteral("cd \"$2\" && mv caf* \"$(printf 'net\\377.bin')\" && \"$1\" check \"$(printf 'net\\377.bin')\""), {dir_->path()});
    QCOMPARE(checked.err, QByteArray());
    QCOMPARE(checked.status, 0);
    const QList<QByteArray> lines = checked.out.trimmed().split('\n');
    QVERIFY2(lines.last().startsWith("net\\xFF.bin: 1 intersection (header: 1)"), checked.out);
    // The warnings must show the escaped name as well, not only the summary line at the end.
    for (const QByteArray& line : lines)
        QVERIFY2(line.startsWith("net\\xFF.bin:"), line);
    // \033 is the escape character, 1B. It is valid UTF-8, yet it is shown as \x1B too, since
    // printed raw it would act on the terminal.
    const auto missing = zarntest::runShell(QStringLiteral("cd \"$2\" && \"$1\" dump \"$(printf 'caf\\351\\033.bin')\""), {dir_->path()});
    QCOMPARE(missing.status, 2);
    QCOMPARE(missing.err, QByteArray("zarn: caf\\xE9\\x1B.bin: cannot open: No such file or directory\n"));
}

void TestZarn::standardOutputFailures_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("message");
    // The same message for three commands: they share the status and wording for a standard output
    // that cannot be written.
    const QByteArray stdoutFull = "zarn: cannot write to standard output: No space left on device\n";
    QTest::newRow("check") << "check" << stdoutFull;
    QTest::newRow("dump") << "dump" << stdoutFull;
    QTest::newRow("dump --json") << "dump --json" << stdoutFull;
    // A picture goes to a file, here one that is a link to the full device.
    QTest::newRow("map to a full device") << "map -o \"$3/full.svg\"" << QByteArray("zarn: %DIR/full.svg: cannot write: No space left on device\n");
}

void TestZarn::standardOutputFailures()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, message);
    // Large enough that the output does not fit any buffer on the way.
    writeFile(path("big.bin"), netbytes::network(300, 300));
    // Only the map row writes through this link; for the other rows it lies unused in the folder.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path("full.svg")));
    // %1 is filled in by arg() before the shell sees the script, so the "$3" inside the map
    // command is expanded by the shell to the folder. "$2" is the input file.
    const auto result = zarntest::runShell(QStringLiteral("\"$1\" %1 \"$2\" > /dev/full").arg(command), {path("big.bin"), dir_->path()});
    // The folder's name is known only now, which is why the table carries %DIR in its place.
    QCOMPARE(result.err, QByteArray(message).replace("%DIR", dir_->path().toUtf8()));
    QCOMPARE(result.status, 2);
}

// SetCross pressed twice and the header's count raised with it: fixed in place, FILE -o FILE.
void TestZarn::fixOverItsInput()
{
    const Bytes expected = netbytes::grid(2, 1);
    Bytes broken = netbytes::networkHeader(3);
    // Bytes 8 to 35 of the expected file are its first cross header. Written once alone and again
    // with all that follows, they put the repeat at offset 36, the offset named in the report. The
    // header's count of 3 is the second thing to repair.
    broken.add(expected.span().subspan(8, 28)).add(expected.span().subspan(8));
    writeFile(path("net.bin"), broken);
    ::chmod(path("net.bin").toLocal8Bit().constData(), 0640);

    const auto dry = runZarn({"fix", "--dry-run", path("net.bin")});
    QCOMPARE(dry.status, 0);
    // The dry run must come first: the next command replaces the file, and both have to start from
    // the same damage.
    QCOMPARE(readFile(path("net.bin")), broken.qt());

    const auto result = runZarn({"fix", path("net.bin"), "-o", path("net.bin")});
    QCOMPARE(result.status, 0);
    QCOMPARE(QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{path("net.bin") + ":4: fixed: the header counts 3 intersections, the file holds 2; set the count to 2",
                          path("net.bin") + ":36: fixed: intersection 0: \"SetCross\" pressed twice (a repeat of the cross header before it); removed the repeat",
                          path("net.bin") + ": 2 repairs, written to " + path("net.bin") + "; 0 errors, 0 warnings remain"}));
    // Both runs must report the same repairs. The dry run's text is the real one with only the
    // remark about writing exchanged.
    QCOMPARE(dry.out, QByteArray(result.out).replace(", written to " + path("net.bin").toUtf8(), " (dry run, nothing written)"));
    QCOMPARE(readFile(path("net.bin")), expected.qt());
    struct stat st {};
    QVERIFY(::stat(path("net.bin").toLocal8Bit().constData(), &st) == 0);
    // The mode set above must survive although the file is replaced by its own repair. The mask
    // drops the file type, which st_mode also holds.
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
}

// A fifth point that repeats none of the four is no certain repair: the rest is fixed and
// written, the fifth point listed with what it may be, the status 1.
void TestZarn::fixLeavesWhatItCannotMend()
{
    // The links 0, 1, 2, 3 and 7 all differ, so the fifth point repeats none of the others and
    // cannot be dropped as a double press. It starts at 8 + 236 = 244, the offset in the message
    // expected below.
    Bytes broken = netbytes::networkHeader(1).add(cross(0)).add(point(0)).add(point(1)).add(point(2)).add(point(3)).add(point(7));
    broken.add(netbytes::adPointsHeader(0));
    writeFile(path("in.bin"), broken);
    const auto result = runZarn({"fix", path("in.bin"), "-o", path("out.bin")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.out.contains(": error: intersection 0: a point record after its four points"), result.out);
    // The candidate explanations are named, not applied.
    QVERIFY2(result.out.contains("in.bin:244: not fixed: one possible explanation: intersection 1: its cross header is missing"), result.out);
    QVERIFY2(result.out.endsWith("0 repairs, written to " + path("out.bin").toUtf8() + "; 1 error, 5 warnings remain\n"), result.out);
    // With no repair made, the output is still written, as an exact copy of the input.
    QCOMPARE(readFile(path("out.bin")), broken.qt());
}

// Mistyped numbers in a clean street grid: warnings named by their check (the exit status stays
// 0), each switched off by --ignore, and an unknown name refused with the names there are.
void TestZarn::consistencyWarnings()
{
    // The grid has five intersections in a row, 50 m apart, and rows 40 m apart. Intersection 11
    // is one column and two rows from 0, and the root of 50² + 80² is the 94.34 m in the first
    // warning.
    Bytes b = netbytes::grid(20, 6);
    setF32(b, pointAt(6, 1) + 4, 500); // a digit too many
    // One mistyped link gives three of the four warnings: the old 50 m is now too short, 11 does
    // not link back, and intersection 1 still links 0 without an answer.
    b.data()[pointAt(0, 1)] = 11;      // linked point 11 typed for 1
    writeFile(path("typos.bin"), b);
    const QString name = path("typos.bin");
    const auto all = runZarn({"check", name});
    QCOMPARE(all.status, 0);
    QCOMPARE(QString::fromUtf8(all.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{name + QStringLiteral(":%1: warning: intersection 0, point 1: the distance 50 m to intersection 11 is shorter than the straight"
                                                " line of 94.34 m between them [short-distance]").arg(pointAt(0, 1)),
                          name + QStringLiteral(":%1: warning: intersection 0, point 1 links intersection 11, but no point of intersection 11 links"
                                                " intersection 0 [one-way]").arg(pointAt(0, 1)),
                          name + QStringLiteral(":%1: warning: intersection 1, point 3 links intersection 0, but no point of intersection 0 links"
                                                " intersection 1 [one-way]").arg(pointAt(1, 3)),
                          name + QStringLiteral(":%1: warning: intersection 6, point 1: the distance 500 m to intersection 7 is more than 3 times the"
                                                " straight line of 50 m between them (a digit too many?) [long-distance]").arg(pointAt(6, 1)),
                          name + ": 20 intersections (header: 20), 6 additional points (header: 6), complete; 0 errors, 4 warnings"}));
    // Covers both spellings of the option, with a separate value and with "=", and an option after
    // the file name.
    const auto noOneWay = runZarn({"check", "--ignore", "one-way", name, "--ignore=long-distance"});
    QCOMPARE(noOneWay.status, 0);
    QVERIFY2(noOneWay.out.contains("[short-distance]") && !noOneWay.out.contains("[one-way]") && !noOneWay.out.contains("[long-distance]"),
             noOneWay.out);
    QVERIFY2(noOneWay.out.endsWith("0 errors, 1 warning\n"), noOneWay.out);
    // The same file cut short, as a work file still being written: it has errors, and no check
    // warns of links to records not written yet (nor of the typos before the cut).
    Bytes cut = b;
    // Ends 10 bytes into the first point of intersection 12, so links of earlier intersections
    // lead to ones the file does not hold yet.
    cut.data().resize(pointAt(12, 1) + 10);
    writeFile(path("cut.bin"), cut);
    const auto early = runZarn({"check", path("cut.bin")});
    QCOMPARE(early.status, 1);
    // The checks add their name in square brackets to each warning, so " [" in the output would
    // mean that one of them had run.
    QVERIFY2(early.out.contains(": error: ") && !early.out.contains(" ["), early.out);
    // Packed from JSON with the same typos, the file's warnings go to standard error as check's
    // lines, and the pack succeeds: a warning does not fail it.
    const auto dumped = runZarn({"dump", "--json", name});
    QCOMPARE(dumped.status, 0);
    writeFile(path("typos.json"), dumped.out);
    const auto packed = runZarn({"pack", path("typos.json"), "-o", path("packed.bin")});
    QCOMPARE(packed.status, 0);
    QCOMPARE(readFile(path("packed.bin")), b.qt());
    // Everything before the summary line, that is the warnings alone: pack prints those but no
    // summary. The file name is then exchanged, as pack names its output.
    const QByteArray checkLines = all.out.left(all.out.lastIndexOf(name.toUtf8() + ": 20 intersections"));
    QCOMPARE(packed.err, QByteArray(checkLines).replace(name.toUtf8(), path("packed.bin").toUtf8()));
    QVERIFY2(packed.err.contains("(a digit too many?) [long-distance]\n"), packed.err);
    const auto unknown = runZarn({"check", "--ignore", "oneway", name});
    QCOMPARE(unknown.status, 1);
    // The name is refused before anything is checked, so a misspelling cannot pass for a check
    // switched off.
    QCOMPARE(unknown.out, QByteArray());
    QCOMPARE(unknown.err, QByteArray("zarn: --ignore: no check is named 'oneway'; the checks are short-distance, long-distance, one-way, self-link,"
                                     " double-link, same-place, off-link, isolated, steep\n"));
}

// fix --distances sets the distances the two distance checks name and changes no other byte: not
// the other warnings' values, not what the structural repairs would mend.
void TestZarn::fixDistances()
{
    Bytes b = netbytes::grid(20, 6);
    // One distance too long and the next one too short, so that both distance checks have
    // something to mend: 500 where 50 is right, and 4 where 40 is.
    setF32(b, pointAt(6, 1) + 4, 500);
    setF32(b, pointAt(6, 2) + 4, 4);
    b.data()[pointAt(3, 1)] = 3; // self-link: left
    b.data()[6] = 1;             // the header's reserved word: a structural repair, not made here
    writeFile(path("in.bin"), b);
    const auto result = runZarn({"fix", "--distances", path("in.bin"), "-o", path("out.bin")});
    QCOMPARE(result.status, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The repairs are listed ahead of the warnings that remain.
    QCOMPARE(lines.mid(0, 2), (QStringList{path("in.bin") + QStringLiteral(":%1: fixed: intersection 6, point 1: the distance 500 m to intersection 7"
                                                                           " set to the straight line of 50 m between them").arg(pointAt(6, 1)),
                                           path("in.bin") + QStringLiteral(":%1: fixed: intersection 6, point 2: the distance 4 m to intersection 11"
                                                                           " set to the straight line of 40 m between them").arg(pointAt(6, 2))}));
    QVERIFY2(result.out.contains("[self-link]") && result.out.contains("the network header's reserved field is 1"), result.out);
    QVERIFY2(result.out.endsWith("2 repairs, written to " + path("out.bin").toUtf8() + "; 0 errors, 3 warnings remain\n"), result.out);
    // Built from the damaged file, not from the clean grid, so the self-link and the reserved word
    // must still be there in the output.
    Bytes expected = b;
    setF32(expected, pointAt(6, 1) + 4, 50);
    setF32(expected, pointAt(6, 2) + 4, 40);
    QCOMPARE(readFile(path("out.bin")).toHex(' '), expected.qt().toHex(' '));
    // Nothing left to fix: the same bytes again.
    const auto again = runZarn({"fix", "--distances", path("out.bin"), "-o", path("again.bin")});
    QCOMPARE(again.status, 0);
    QCOMPARE(readFile(path("again.bin")), expected.qt());
}

void TestZarn::fixWriteFailure()
{
    // The count of 5 against one intersection is a certain repair, so there is something fix could
    // announce before the write fails.
    const Bytes broken = netbytes::networkHeader(5).add(intersection(0)).add(netbytes::adPointsHeader(0));
    writeFile(path("in.bin"), broken);
    const auto missingFolder = runZarn({"fix", path("in.bin"), "-o", path("nowhere/out.bin")});
    QCOMPARE(missingFolder.status, 2);
    QVERIFY(missingFolder.err.startsWith("zarn: " + path("nowhere/out.bin").toUtf8() + ": "));
    QVERIFY2(missingFolder.out.isEmpty(), missingFolder.out); // nothing said to be fixed
    if (QFile::exists(QStringLiteral("/dev/full")))
        QCOMPARE(runZarn({"fix", path("in.bin"), "-o", "/dev/full"}).status, 2);
    // A failed write elsewhere must leave the input alone.
    QCOMPARE(readFile(path("in.bin")), broken.qt());
}

void TestZarn::svgMap()
{
    // Intersection 1 lies above intersection 0 (Y up); intersection 0's points link to 1.
    Bytes b = netbytes::networkHeader(2);
    // All four points of intersection 0 link 1 by default. Of intersection 1's points only the
    // first links back; 0xFFFF marks an empty one.
    b.add(intersection(0, 0)).add(cross(0, 100)).add(point(0)).add(point(0xFFFF)).add(point(0xFFFF)).add(point(0xFFFF));
    // The two points lie at (50, 50) and (-50, 50), on either side of the road along x = 0. Both
    // are halfway along it, so distance cannot order them and their numbers must.
    b.add(netbytes::adPointsHeader(2)).add(netbytes::adPoint(50, 50, 0, 13.3f, 0, 0x8001, 0, 1)).add(netbytes::adPoint(-50, 50, 0, 13.3f, 0, 0x8000, 0, 1));
    writeFile(path("in.bin"), b);
    const auto result = runZarn({"map", path("in.bin"), "-o", path("map.svg")});
    QCOMPARE(result.status, 0);
    const QString svg = QString::fromUtf8(readFile(path("map.svg")));
    // An intersection's square (its y) or an additional point's circle (its cy).
    const auto cy = [&](const QString& id) {
        const QRegularExpression re(QStringLiteral("id=\"%1\"[^>]*>?<rect[^>]* y=\"([-0-9.e]+)\"|id=\"%1\"[^>]* cy=\"([-0-9.e]+)\"").arg(id));
        const auto m = re.match(svg);
        // An id that is not found gives NaN. Comparisons with NaN are false and isfinite() rejects
        // it, so a missing mark fails the checks below without a test of its own.
        return m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toDouble() : qQNaN();
    };
    // SVG counts y downwards, so the intersection further up on the map must have the smaller y.
    QVERIFY(cy("cross-1") < cy("cross-0"));
    QVERIFY(std::isfinite(cy("ad-0")) && std::isfinite(cy("ad-1")));
    QVERIFY(!svg.contains(QLatin1String("cross-2")));
    // Four links from intersection 0 to 1 and one back, all five drawn along their road: through
    // both additional points (at one spot along it: in number order), from the link's own end.
    QCOMPARE(svg.count(QLatin1String("<line x1=")), 3); // the scale bar with its two ticks
    const auto spot = [&](const QString& id) {
        const auto m = QRegularExpression(QStringLiteral("id=\"%1\" cx=\"([^\"]+)\" cy=\"([^\"]+)\"").arg(id)).match(svg);
        return m.captured(1) + ',' + m.captured(2);
    };
    QStringList roads;
    for (auto it = QRegularExpression(QStringLiteral("<polyline fill=\"none\" points=\"([^\"]*)\"")).globalMatch(svg); it.hasNext();)
        roads << it.next().captured(1);
    QCOMPARE(roads.size(), 5);
    for (const QString& road : roads) {
        const QStringList spots = road.split(' ');
        // A start, the two additional points and an end.
        QCOMPARE(spots.size(), 4);
        QStringList between{spot("ad-0"), spot("ad-1")};
        if (road != roads.front()) // the link back, from intersection 1
            std::reverse(between.begin(), between.end());
        QCOMPARE(spots.mid(1, 2), between);
    }
    // The four links from intersection 0 run through the same spots and give the same text. The
    // fifth runs backwards and differs, which is also how the loop above tells it apart, relying
    // on intersection 0's links being drawn first.
    QCOMPARE(roads.count(roads.front()), 4);
    QVERIFY(svg.contains(QLatin1String(">1</text>")));
}

void TestZarn::svgScaleBar_data()
{
    QTest::addColumn<float>("spread");
    QTest::addColumn<QString>("label");
    // The bar is a tenth of the spread in this row and the next two: 100 m, 5 km and 0.05 m.
    QTest::newRow("metres") << 1000.0f << "100 m";
    QTest::newRow("kilometres") << 50000.0f << "5 km";
    QTest::newRow("a fraction of a metre") << 0.5f << "0.05 m";
    // A tenth would be 3e37 m. The round length chosen is the smaller 2e37 m, which is 2 × 10³⁴
    // km. The coordinates of ±1.5e38 fit float32, but the diagonal between them, about 4.2e38,
    // does not.
    QTest::newRow("the float32 range") << 3e38f << "2 × 10³⁴ km";
}

void TestZarn::svgScaleBar()
{
    // Two intersections `spread` apart (and as far up): the bar's length in a round number
    // with its unit, never in a program's exponent form.
    QFETCH(float, spread);
    QFETCH(QString, label);
    Bytes b = netbytes::networkHeader(2);
    // Half the spread on each side of the origin, so the picture is centred on zero.
    b.add(intersection(-spread / 2, -spread / 2)).add(intersection(spread / 2, spread / 2)).add(netbytes::adPointsHeader(0));
    writeFile(path("in.bin"), b);
    QCOMPARE(runZarn({"map", path("in.bin"), "-o", path("map.svg")}).status, 0);
    const QString svg = QString::fromUtf8(readFile(path("map.svg")));
    const auto m = QRegularExpression(QStringLiteral("<text id=\"scale\"[^>]*>([^<]*)</text>")).match(svg);
    // On failure the end of the SVG is shown, as the whole text would flood the log.
    QVERIFY2(m.hasMatch(), qPrintable(svg.right(400)));
    QCOMPARE(m.captured(1), label);
}

void TestZarn::pngMap()
{
    writeFile(path("in.bin"), netbytes::network(20, 5));
    const auto result = runZarn({"map", path("in.bin"), "-o", path("map.png")});
    QCOMPARE(result.status, 0);
    QImage image;
    // The format is named so that the file's content must really be PNG, whatever its suffix says.
    QVERIFY(image.load(path("map.png"), "PNG"));
    QCOMPARE(image.size(), QSize(1200, 1200));
    // Intersections drawn in the look the viewer has.
    namespace look = mapgeom::look;
    // Every second pixel in both directions is looked at, a quarter of the picture. Only the exact
    // colour counts, so blended edge pixels are left out and the threshold of 20 is kept low.
    int marks = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            marks += image.pixelColor(x, y) == QColor(look::Cross.red, look::Cross.green, look::Cross.blue);
    QVERIFY2(marks > 20, qPrintable(QString::number(marks)));
}

void TestZarn::helpAndVersion()
{
    const auto version = runZarn({"--version"});
    QCOMPARE(version.status, 0);
    // Only the beginning is fixed, the name and two numbers, so the test does not change with each
    // release.
    QVERIFY(QRegularExpression(QStringLiteral("^zarn \\d+\\.\\d+")).match(QString::fromUtf8(version.out)).hasMatch());
    for (const char* command : {"check", "dump", "pack", "map", "fix", "diff"}) {
        const auto help = runZarn({QString::fromLatin1(command), "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("Usage:") && help.out.contains("--help"), help.out);
    }
    // The usage lists every command; each command's help names it as typed, never the
    // program's path.
    const auto bare = runZarn({});
    // Without a command the usage is an error: status 1 and standard error. Asked for by --help it
    // is a result: status 0 and standard output.
    QCOMPARE(bare.status, 1);
    QVERIFY(bare.err.contains("check [--ignore NAME]... FILE..."));
    for (const char* command : {"check", "dump", "pack", "map", "diff"}) {
        // The newline and two spaces tie the name to the start of a usage line, so its mention
        // inside another command's text does not count.
        QVERIFY2(bare.err.contains("\n  " + QByteArray(command) + ' '), bare.err);
        const auto help = runZarn({QString::fromLatin1(command), "--help"});
        QVERIFY2(help.out.startsWith("Usage: zarn " + QByteArray(command) + ' '), help.out);
        QVERIFY2(!help.out.contains(ZARN_PROGRAM), help.out);
    }
    const auto unknownOption = runZarn({"dump", "--frobnicate", "x.bin"});
    QCOMPARE(unknownOption.status, 1);
    // The message points to the help of the command that was typed, and the input file, which does
    // not exist, is not mentioned: options are judged first.
    QCOMPARE(unknownOption.err, QByteArray("zarn: unknown option '--frobnicate' (see zarn dump --help)\n"));
}

// Runs without a GUI application object, so no display is needed. The QImage in pngMap() works
// without one.
QTEST_GUILESS_MAIN(TestZarn)
#include "tst_zarn.moc"
