// Following a file while another program writes it: appends arrive alone, a replacement is
// read whole, and paths that are no file are reported, with the real files and system calls.
#include "EditorTestFiles.h"
#include "editor/FileFollower.h"

#include <NetBytes.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace editortest;

namespace {

// A follower and what it says.
struct Following {
    FileFollower follower;
    QSignalSpy replaced{&follower, &FileFollower::replaced};
    QSignalSpy appended{&follower, &FileFollower::appended};
    QSignalSpy failed{&follower, &FileFollower::failed};

    explicit Following(const QString& path) { follower.follow(path); }
    QByteArray replacedWith(int i) const { return replaced.at(i).at(0).toByteArray(); }
    QByteArray appendedWith(int i) const { return appended.at(i).at(0).toByteArray(); }
};

} // namespace

class TestFollower : public QObject {
    Q_OBJECT

private slots:
    void appendsArriveAloneWhileTheWriterHoldsItsLock();
    void aFileRenamedOverIsReadWhole();
    void aFileEmptiedAndRefilledIsReadWhole();
    void pathsThatAreNoFile_data();
    void pathsThatAreNoFile();
    void aMissingFileIsPickedUpWhenItAppears();
    void aHugeFileIsReadOnlyToTheLimit();

private:
    QTemporaryDir dir_;
};

void TestFollower::appendsArriveAloneWhileTheWriterHoldsItsLock()
{
    const QString path = dir_.filePath(QStringLiteral("zarn.tmp"));
    LockedWriter writer(path);
    QVERIFY(writer.ok());
    const QByteArray header = netbytes::networkHeader(2);
    QVERIFY(writer.append(header));

    Following f(path);
    QCOMPARE(f.replaced.count(), 1);
    QCOMPARE(f.replacedWith(0), header);

    // Noticed by the watcher or the poll alone, within half a second (a margin for slow runs).
    const QByteArray cross = netbytes::crossHeader(1, 2, 3, true, 13.3f);
    QVERIFY(writer.append(cross));
    QTRY_COMPARE_WITH_TIMEOUT(f.appended.count(), 1, 2000);
    QCOMPARE(f.appendedWith(0), cross);

    // A record caught half written arrives in two pieces that join up.
    const QByteArray point = netbytes::pointInteraction(1, 5, {});
    QVERIFY(writer.append(point.left(10)));
    f.follower.check();
    QVERIFY(writer.append(point.mid(10)));
    f.follower.check();
    QCOMPARE(f.appended.count(), 3);
    QCOMPARE(f.appendedWith(1) + f.appendedWith(2), point);
    QCOMPARE(f.replaced.count(), 1);

    // Nothing new: nothing said.
    f.follower.check();
    QCOMPARE(f.appended.count(), 3);
}

void TestFollower::aFileRenamedOverIsReadWhole()
{
    const QString path = dir_.filePath(QStringLiteral("renamed.bin"));
    writeFile(path, netbytes::network(2, 1));
    Following f(path);

    // Larger than before, so only the changed inode tells it from an append.
    const QByteArray next = netbytes::network(3, 1);
    replaceFile(path, next);
    QTRY_COMPARE_WITH_TIMEOUT(f.replaced.count(), 2, 2000);
    QCOMPARE(f.replacedWith(1), next);
    QCOMPARE(f.appended.count(), 0);
}

void TestFollower::aFileEmptiedAndRefilledIsReadWhole()
{
    const QString path = dir_.filePath(QStringLiteral("refilled.bin"));
    writeFile(path, netbytes::network(1, 0));
    Following f(path);

    // Same inode, emptied and written again past the old size between two looks (the wizard's
    // next run): the start differs, so the whole file is read again.
    const QByteArray next = netbytes::network(2, 0);
    writeFile(path, next);
    f.follower.check();
    QCOMPARE(f.appended.count(), 0);
    QCOMPARE(f.replaced.count(), 2);
    QCOMPARE(f.replacedWith(1), next);

    // Shorter than before.
    writeFile(path, netbytes::networkHeader(1));
    f.follower.check();
    QCOMPARE(f.replaced.count(), 3);
    QCOMPARE(f.replacedWith(2), QByteArray(netbytes::networkHeader(1)));
}

void TestFollower::pathsThatAreNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("folder") << "folder" << "is a folder";
    QTest::newRow("fifo") << "fifo" << "not a regular file";
    QTest::newRow("link to itself") << "loop" << "Cannot open";
    QTest::newRow("path through a file") << "under-a-file" << "Cannot open";
}

void TestFollower::pathsThatAreNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString path = makeUnreadable(QDir(dir_.path()), kind);
    Following f(path); // a FIFO with no writer must not block here
    QCOMPARE(f.failed.count(), 1);
    const QString said = f.failed.at(0).at(0).toString();
    QVERIFY2(said.contains(message), qPrintable(said));
    QVERIFY(said.contains(path));
    // Said once, not at every poll.
    f.follower.check();
    f.follower.check();
    QCOMPARE(f.failed.count(), 1);
    QCOMPARE(f.replaced.count(), 0);
}

void TestFollower::aMissingFileIsPickedUpWhenItAppears()
{
    const QString path = dir_.filePath(QStringLiteral("later.bin"));
    Following f(path);
    QCOMPARE(f.failed.count(), 1);
    writeFile(path, netbytes::networkHeader(1));
    QTRY_COMPARE_WITH_TIMEOUT(f.replaced.count(), 1, 2000);
    QCOMPARE(f.replacedWith(0), QByteArray(netbytes::networkHeader(1)));
}

void TestFollower::aHugeFileIsReadOnlyToTheLimit()
{
    const QString path = dir_.filePath(QStringLiteral("huge.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(4) << 30)); // 4 GB, sparse
    file.close();
    Following f(path);
    QCOMPARE(f.replaced.count(), 1);
    QCOMPARE(f.replacedWith(0).size(), FileFollower::ReadLimit);
    f.follower.check();
    QCOMPARE(f.replaced.count(), 1);
    QFile::remove(path);
}

QTEST_GUILESS_MAIN(TestFollower)
#include "tst_follower.moc"
