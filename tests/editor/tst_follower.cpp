// Following a file while another program writes it: appends arrive alone, a replacement is
// read whole, and paths that are no file are reported, with the real files and system calls.
#include "EditorTestFiles.h"
#include "editor/FileFollower.h"

#include "netfile/SafeSave.h"

#include <NetBytes.h>

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace editortest;

namespace {

// A follower and what it says.
struct Following {
    FileFollower follower;
    QSignalSpy replaced{&follower, &FileFollower::replaced};
    QSignalSpy appended{&follower, &FileFollower::appended};
    QSignalSpy failed{&follower, &FileFollower::failed};

    explicit Following(const QString& path) { follower.follow(QFile::encodeName(path)); }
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
    void anEditInPlaceIsReadAgain();
    void aLongerFileCopiedOverInPlaceIsReadWhole();
    void aHugeFileIsReportedBySize();
    void aFileItsCallerWroteIsTakenInWithoutReading();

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

// Two bytes written in place (dd conv=notrunc): same inode, same size, a new modification time.
// The times are set back first so that the edit's time differs at any clock resolution.
void TestFollower::anEditInPlaceIsReadAgain()
{
    const QString path = dir_.filePath(QStringLiteral("edited.bin"));
    const QByteArray before = netbytes::network(2, 1);
    writeFile(path, before);
    const QByteArray name = QFile::encodeName(path);
    const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), hourAgo, 0), 0);
    Following f(path);
    QCOMPARE(f.replaced.count(), 1);

    QByteArray after = before;
    after[40] = char(0x7F);
    after[41] = char(0x7F);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, after.constData() + 40, 2, 40), ssize_t(2));
    ::close(fd);
    QTRY_COMPARE_WITH_TIMEOUT(f.replaced.count(), 2, 2000);
    QCOMPARE(f.replacedWith(1), after);
    QCOMPARE(f.appended.count(), 0);
    // Unchanged since: nothing said.
    f.follower.check();
    QCOMPARE(f.replaced.count(), 2);
}

// `cp v2.bin x.bin` over the open x.bin: the same inode, a longer file, the same first bytes.
// Only an append may be handed on alone; a file whose earlier bytes changed is read whole, or
// the document would keep its old records with the new file's tail glued on.
void TestFollower::aLongerFileCopiedOverInPlaceIsReadWhole()
{
    const QString path = dir_.filePath(QStringLiteral("copied.bin"));
    const netbytes::Bytes v1 = netbytes::network(9, 2);
    // v2: intersection 5 moved, three more additional points (the count in their header too).
    netbytes::Bytes v2 = netbytes::network(9, 5);
    const std::size_t cross5 = netbytes::networkHeader(9).size() + 5 * (28 + 4 * 52);
    const netbytes::Bytes moved = netbytes::Bytes().f32(500).f32(-500);
    std::copy(moved.data().begin(), moved.data().end(), v2.data().begin() + static_cast<std::ptrdiff_t>(cross5));
    writeFile(path, v1);
    Following f(path);
    QCOMPARE(f.replaced.count(), 1);

    writeFile(path, v2);
    f.follower.check();
    QCOMPARE(f.appended.count(), 0);
    QCOMPARE(f.replaced.count(), 2);
    QCOMPARE(f.replacedWith(1), v2.qt());

    // Appended to in place: handed on alone, and the bytes appended count as held from then on.
    const QByteArray more = netbytes::adPoint(7, 8, 9, 13.3f, 0, netbytes::NoPoint, 0, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(more), more.size());
    file.close();
    f.follower.check();
    QCOMPARE(f.appended.count(), 1);
    QCOMPARE(f.appendedWith(0), more);

    // Copied over again, longer, with only the record appended last changed.
    QByteArray changed = v2.qt() + more;
    changed[changed.size() - 1] = char(0x7F);
    writeFile(path, changed + more);
    f.follower.check();
    QCOMPARE(f.appended.count(), 1);
    QCOMPARE(f.replaced.count(), 3);
    QCOMPARE(f.replacedWith(2), changed + more);
}

// Larger than any network file can be: said plainly with its size, and not read at all. Once
// it is a network file again, it is read.
void TestFollower::aHugeFileIsReportedBySize()
{
    const QString path = dir_.filePath(QStringLiteral("huge.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const qint64 size = qint64(4) << 30;
    QVERIFY(file.resize(size)); // 4 GiB, sparse
    file.close();
    Following f(path);
    QCOMPARE(f.replaced.count(), 0);
    QCOMPARE(f.failed.count(), 1);
    QCOMPARE(f.failed.at(0).at(0).toString(),
             QStringLiteral("\"%1\" is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not "
                            "read.")
                 .arg(path, QLocale().toString(size), QLocale().toString(FileFollower::SizeLimit)));
    f.follower.check();
    QCOMPARE(f.failed.count(), 1);

    const QByteArray network = netbytes::network(1, 0);
    writeFile(path, network);
    f.follower.check();
    QCOMPARE(f.replaced.count(), 1);
    QCOMPARE(f.replacedWith(0), network);
    QFile::remove(path);
}

// A file its caller has just saved is taken in as read: nothing is read back or said. What
// another program puts under the name afterwards is read as always, and so is a file whose
// status no longer matches the one the save gave.
void TestFollower::aFileItsCallerWroteIsTakenInWithoutReading()
{
    const QString path = dir_.filePath(QStringLiteral("saved.bin"));
    const std::string name = QFile::encodeName(path).toStdString();
    writeFile(path, netbytes::network(1, 0));
    Following f(path);
    const netbytes::Bytes mine = netbytes::network(2, 1);
    struct stat saved {};
    netfile::replaceFile(name, mine.span(), &saved);
    f.follower.tookIn(saved, mine.span());
    f.follower.check();
    QCOMPARE(f.replaced.count(), 1);
    QCOMPARE(f.appended.count(), 0);

    const QByteArray theirs = netbytes::network(3, 1);
    replaceFile(path, theirs);
    f.follower.check();
    QCOMPARE(f.replaced.count(), 2);
    QCOMPARE(f.replacedWith(1), theirs);

    // Saved, then replaced before the follower was told: the status it is given is not the
    // file's, which is read.
    netfile::replaceFile(name, mine.span(), &saved);
    replaceFile(path, theirs);
    f.follower.tookIn(saved, mine.span());
    f.follower.check();
    QCOMPARE(f.replaced.count(), 3);
    QCOMPARE(f.replacedWith(2), theirs);

    // Started on a file just saved: nothing read or said; a later append arrives alone.
    netfile::replaceFile(name, mine.span(), &saved);
    Following copy(dir_.filePath(QStringLiteral("elsewhere.bin")));
    copy.follower.follow(QFile::encodeName(path), saved, mine.span());
    const int failedBefore = int(copy.failed.count());
    copy.follower.check();
    QCOMPARE(copy.replaced.count(), 0);
    QCOMPARE(int(copy.failed.count()), failedBefore);
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(netbytes::adPoint(1, 2, 3, 4, 0, netbytes::NoPoint, 0, 0)));
    file.close();
    copy.follower.check();
    QCOMPARE(copy.replaced.count(), 0);
    QCOMPARE(copy.appended.count(), 1);
}

QTEST_GUILESS_MAIN(TestFollower)
#include "tst_follower.moc"
