// zarn diff on real files, and git showing network files through the README's settings.

#include "NetworkModel.h"
#include "ScratchFolder.h"
#include "ZarnRun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <functional>

using zarntest::NetworkModel;
using zarntest::runZarn;
using zarntest::writeFile;

using Change = std::function<void(NetworkModel&)>;
// Lets Qt's meta-type system carry the function type, which a column of a test table needs.
Q_DECLARE_METATYPE(Change)

namespace {

// Holds intersections 0 to 15 and additional points 0 to 7. The expected texts below rest on its
// layout: X is 150 at intersection 3 and 50 at intersection 9, and both 11 and 14 link to 15.
NetworkModel grid() { return zarntest::gridModel(16, 8); }

void insertAt5(NetworkModel& m) { m.insertIntersection(5, 999, 999); }

} // namespace

// The tests write network files into a scratch folder, run zarn on them, directly or through git,
// and check what comes out. zarn diff is held to three statuses: 0 for the same, 1 for different,
// 2 for trouble.
class TestZarnDiff : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just each function, so no row
    // sees files left by another.
    void init() { dir_ = std::make_unique<testsupport::ScratchFolder>(); }
    void cleanup() { dir_.reset(); }

    void changes_data();
    void changes();
    void jsonOutput();
    void brokenFile();
    void trouble_data();
    void trouble();
    void git();

private:
    // Works only between init() and cleanup(), as dir_ is null outside them. The _data functions
    // run before init(), so they must not call it.
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<testsupport::ScratchFolder> dir_;
};

void TestZarnDiff::changes_data()
{
    QTest::addColumn<Change>("makeOld");
    QTest::addColumn<Change>("makeNew");
    QTest::addColumn<QByteArray>("expected");

    // A column takes values of exactly its own type, so the lambdas in the table are wrapped in
    // Change.
    const Change none = [](NetworkModel&) {};
    QTest::newRow("same") << none << none << QByteArray();
    QTest::newRow("moved") << none << Change([](NetworkModel& m) { m.crosses[3].x = 104.5f; })
                           << QByteArray("intersection 3: X 150 → 104.5\n");
    QTest::newRow("lane") << none << Change([](NetworkModel& m) { m.crosses[0].lines[0][2].state = 3; })
                          << QByteArray("intersection 0, point 1: line 3 Not active → Parking\n");
    QTest::newRow("link") << none << Change([](NetworkModel& m) { m.crosses[0].links[0] = 5; })
                          << QByteArray("intersection 0, point 1: linked point 1 → 5\n");
    // Every later number and every reference to them moves, and still it is one insertion.
    QTest::newRow("inserted") << none << Change(insertAt5)
                              << QByteArray("intersection 5 added (the numbers after it move up by one)\n");
    QTest::newRow("removed") << Change(insertAt5) << none
                             << QByteArray("intersection 5 removed (the numbers after it move down by one)\n");
    // With the last intersection gone nothing is renumbered, so no note about moving numbers is
    // expected. The links from 11 and 14 are cleared first, or they would name an intersection
    // that no longer exists; each shows as a change of its own, ahead of the removal.
    QTest::newRow("removed last") << none << Change([](NetworkModel& m) {
        m.crosses[11].links[1] = netbytes::NoPoint;
        m.crosses[14].links[0] = netbytes::NoPoint;
        m.crosses[15].links = {netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint};
        m.crosses.pop_back();
    }) << QByteArray("intersection 11, point 2: linked point 15 → none\n"
                     "intersection 14, point 1: linked point 15 → none\n"
                     "intersection 15 removed\n");
    // Moved as well as renumbered: matched by its links, named by both numbers.
    QTest::newRow("inserted and moved") << none << Change([](NetworkModel& m) {
        insertAt5(m);
        // The insertion has already turned intersection 9 into 10, so index 10 reaches the one
        // that had X 50.
        m.crosses[10].x = 55;
    }) << QByteArray("intersection 5 added (the numbers after it move up by one)\n"
                     "intersection 9 (now 10): X 50 → 55\n");
    // The copy of point 7 is shifted by 3, so that the new point 8 is not an exact double of it.
    QTest::newRow("additional point added") << none << Change([](NetworkModel& m) { m.ads.push_back(m.ads.back()); m.ads.back().x += 3; })
                                            << QByteArray("additional point 8 added\n");
    QTest::newRow("additional point moved") << none << Change([](NetworkModel& m) { m.ads[2].z = -1; })
                                            << QByteArray("additional point 2: Z 0 → -1\n");
}

void TestZarnDiff::changes()
{
    QFETCH(Change, makeOld);
    QFETCH(Change, makeNew);
    QFETCH(QByteArray, expected);
    // Both sides start from equal grids, so a difference can come only from the row's two
    // functions.
    NetworkModel older = grid(), newer = grid();
    makeOld(older);
    makeNew(newer);
    writeFile(path("old.bin"), older.bytes());
    writeFile(path("new.bin"), newer.bytes());
    const auto r = runZarn({"diff", path("old.bin"), path("new.bin")});
    QCOMPARE(r.out, expected);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, expected.isEmpty() ? 0 : 1);
}

void TestZarnDiff::jsonOutput()
{
    NetworkModel newer = grid();
    // Number 3 lies below the insertion at 5, so this intersection keeps its number in both files.
    newer.crosses[3].x = 104.5f;
    insertAt5(newer);
    writeFile(path("old.bin"), grid().bytes());
    writeFile(path("new.bin"), newer.bytes());
    const auto r = runZarn({"diff", "--json", path("old.bin"), path("new.bin")});
    QCOMPARE(r.status, 1);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The default is the opposite of the wanted value, so a missing key fails the check.
    QCOMPARE(doc["same"].toBool(true), false);
    const QJsonArray changes = doc["changes"].toArray();
    QCOMPARE(changes.size(), 2);
    const QJsonObject moved = changes[0].toObject(), added = changes[1].toObject();
    QCOMPARE(moved["record"].toString(), QStringLiteral("intersection 3"));
    QCOMPARE(moved["change"].toString(), QStringLiteral("changed"));
    QCOMPARE(moved["field"].toString(), QStringLiteral("X"));
    QCOMPARE(moved["from"].toDouble(), 150.0);
    QCOMPARE(moved["to"].toDouble(), 104.5);
    QCOMPARE(added["change"].toString(), QStringLiteral("added"));
    // isNull() is false for an absent key, so the output must hold an explicit null here.
    QVERIFY(added["old"].isNull());
    QCOMPARE(added["new"].toInt(), 5);

    const auto same = runZarn({"diff", "--json", path("old.bin"), path("old.bin")});
    QCOMPARE(same.status, 0);
    QCOMPARE(QJsonDocument::fromJson(same.out).object()["same"].toBool(), true);
}

void TestZarnDiff::brokenFile()
{
    // Cut inside intersection 10: compared as far as it reads, its first problem named.
    const netbytes::Bytes whole = grid().bytes();
    // Keeps 2468 bytes: the first 8, ten records of 236 for intersections 0 to 9, and 100 bytes of
    // intersection 10.
    const QByteArray cut = whole.qt().left(8 + 236 * 10 + 100);
    writeFile(path("whole.bin"), whole);
    writeFile(path("cut.bin"), cut);
    const auto r = runZarn({"diff", path("whole.bin"), path("cut.bin")});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("cut.bin: compared as far as it reads; its first problem, at offset"), r.err.constData());
    // What is left of intersection 10 is still compared, so its loss is reported by point, while
    // 11 is reported as a whole.
    QVERIFY2(r.out.contains("intersection 10, point 4 removed\n"), r.out.constData());
    QVERIFY2(r.out.contains("intersection 11 removed\n"), r.out.constData());
    QVERIFY(!r.out.contains("intersection 9"));

    // The same broken file twice: the same, and still named.
    const auto same = runZarn({"diff", path("cut.bin"), path("cut.bin")});
    QCOMPARE(same.out, QByteArray());
    QCOMPARE(same.status, 0);
    QVERIFY(same.err.contains("compared as far as it reads"));

    // Bytes past the records are compared too.
    writeFile(path("runs-on.bin"), whole.qt() + QByteArray("\x01\x02", 2));
    // Differs from the other file only in the last byte, so the status of 1 must come from
    // comparing the tail.
    writeFile(path("runs-on-2.bin"), whole.qt() + QByteArray("\x01\x03", 2));
    const auto tail = runZarn({"diff", path("runs-on.bin"), path("runs-on-2.bin")});
    QCOMPARE(tail.status, 1);
    QVERIFY2(tail.out.contains("bytes the reader cannot place"), tail.out.constData());
}

void TestZarnDiff::trouble_data()
{
    // OLD, the dot and missing.bin are placeholders that trouble() turns into paths, since the
    // scratch folder does not exist yet when this table is built.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing file") << QStringList{"diff", "OLD", "missing.bin"};
    QTest::newRow("a folder") << QStringList{"diff", "OLD", "."};
    QTest::newRow("one file") << QStringList{"diff", "OLD"};
    QTest::newRow("unknown option") << QStringList{"diff", "--bogus", "OLD", "OLD"};
    // /dev/zero never ends, so a program that tried to read all of it would not return.
    QTest::newRow("a pipe") << QStringList{"diff", "OLD", "/dev/zero"};
}

void TestZarnDiff::trouble()
{
    // Status 1 says "different": any trouble is 2, as for diff.
    QFETCH(QStringList, arguments);
    writeFile(path("old.bin"), grid().bytes());
    for (QString& a : arguments)
        a = a == "OLD" ? path("old.bin") : a == "." ? dir_->path() : a == "missing.bin" ? path(a) : a;
    const auto r = runZarn(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(r.err.startsWith("zarn: "));
}

void TestZarnDiff::git()
{
    const QString git = QStandardPaths::findExecutable("git");
    if (git.isEmpty())
        QSKIP("git is not installed");
    // The settings exactly as the README gives them.
    QFile readme(QStringLiteral(ZARN_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Matches a fenced block with this single line in it, so a mention in running text is passed
    // over.
    const QRegularExpression attribute(QStringLiteral("\\n```\\n(\\S+ diff=zarn)\\n```\\n"));
    const QRegularExpression textconv(QStringLiteral("\\n(git config diff\\.zarn\\.textconv [^\\n]+)\\n"));
    const QRegularExpression command(QStringLiteral("\\n(git config diff\\.zarn\\.command [^\\n]+)\\n"));
    const auto attributeLine = attribute.match(text), textconvLine = textconv.match(text), commandLine = command.match(text);
    QVERIFY(attributeLine.hasMatch() && textconvLine.hasMatch() && commandLine.hasMatch());
    // The first word of the attribute line is used as a real file name below, so it must not be a
    // wildcard pattern.
    const QString fileName = attributeLine.captured(1).section(' ', 0, 0);
    QVERIFY(!fileName.contains('*'));

    // A repository of its own, blind to the user's and the system's settings.
    writeFile(path(".gitattributes"), attributeLine.captured(1).toUtf8() + '\n');
    writeFile(path(fileName), grid().bytes());
    const QString zarnFolder = QFileInfo(QStringLiteral(ZARN_PROGRAM)).absolutePath();
    // Runs a script in the scratch folder and returns its exit code with standard output followed
    // by standard error. The folder of the zarn under test comes first in PATH, so that git finds
    // it before an installed one.
    const auto sh = [&](const QString& script) {
        QProcess p;
        p.setWorkingDirectory(dir_->path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", zarnFolder + ':' + env.value("PATH"));
        env.insert("HOME", dir_->path());
        env.insert("GIT_CONFIG_NOSYSTEM", "1");
        env.insert("GIT_PAGER", "cat");
        p.setProcessEnvironment(env);
        p.start("/bin/sh", {"-c", script});
        p.waitForFinished(60000);
        return std::pair{p.exitCode(), p.readAllStandardOutput() + p.readAllStandardError()};
    };
    // The unchanged grid is committed as the side to compare with. The identity is passed on the
    // command line because the moved HOME holds no git settings to take it from.
    const auto [initStatus, initOut] = sh("git init -q . && git add -A && git -c user.name=T -c user.email=t@example.org commit -qm one && "
                                          + textconvLine.captured(1));
    QVERIFY2(initStatus == 0, initOut.constData());
    NetworkModel changed = grid();
    changed.crosses[3].x = 104.5f;
    writeFile(path(fileName), changed.bytes());

    const auto [status, out] = sh("git diff");
    // Without --exit-code, git diff returns 0 even when files differ, so another status means that
    // the run failed.
    QVERIFY2(status == 0, out.constData());
    QVERIFY2(out.contains("\n-intersection 3: X 150, Y 0,"), out.constData());
    QVERIFY2(out.contains("\n+intersection 3: X 104.5, Y 0,"), out.constData());
    QCOMPARE(out.count("\n+"), 1 + 1); // the +++ line and the one changed record

    // zarn diff as the external diff: its own line, and git goes on past status 1.
    const auto [extStatus, extOut] = sh(commandLine.captured(1) + " && git diff");
    // By default git takes a nonzero status from an external diff as a failure, yet zarn diff
    // returns 1 for these files; the README's command has to cope with both.
    QVERIFY2(extStatus == 0, extOut.constData());
    QVERIFY2(extOut.contains("intersection 3: X 150 → 104.5\n"), extOut.constData());
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestZarnDiff)
#include "tst_zarndiff.moc"
