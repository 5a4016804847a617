#include "ErrorOf.h"
#include "FileKit.h"
#include "NetBytes.h"
#include "netfile/Error.h"
#include "netfile/WorkFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace netfile;
using namespace filekit;

namespace {

// A whole run in the prescribed order, record by record: header, n intersections with their
// four points, the additional-points header and m additional points.
void appendRun(WorkFile& work, int n, int m)
{
    using namespace netbytes;
    work.append(networkHeader(std::uint16_t(n)).span());
    for (int c = 0; c < n; ++c) {
        work.append(crossHeader(float(c), 1, 2, c % 2 == 0, 13.3f, {ad(c), NoPoint, NoPoint, NoPoint}).span());
        for (int p = 0; p < 4; ++p)
            work.append(pointInteraction(std::uint16_t(c + 1), 50, {Line{2, 3.5f}, Line{2, 3.5f}, Line{2, 3.5f}, Line{2, 3.5f}})
                            .span());
    }
    work.append(adPointsHeader(std::uint16_t(m)).span());
    for (int a = 0; a < m; ++a)
        work.append(adPoint(float(a), float(a), float(a), 13.3f, 0, ad(a), 0, 1).span());
}

ino_t inodeOf(const QString& path)
{
    return statOf(path).st_ino;
}

qint64 runLength(int n, int m) { return 8 + n * (28 + 4 * 52) + 4 + 24 * m; }

const std::uint8_t Record[4] = {1, 2, 3, 4};

} // namespace

class TestWorkFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runIsSavedAndRestarted();
    void leftoverRecordsKeptAside();
    void linkAsWorkFileRefused_data();
    void linkAsWorkFileRefused();
    void hardLinkAsWorkFileRefused();
    void cancelledSaveKeepsDiscardedRecords_data();
    void cancelledSaveKeepsDiscardedRecords();
    void saveIntoAnotherFolder();
    void emptySaveCreatesEmptyFile_data();
    void emptySaveCreatesEmptyFile();
    void destinationResolvedAsTheSystemDoes_data();
    void destinationResolvedAsTheSystemDoes();
    void replacesExistingDestination_data();
    void replacesExistingDestination();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void refusedSaveKeepsWorkFileMode();
    void fullDiskDuringSave();
    void fileSizeLimit();
    void savedFileStandsApart_data();
    void savedFileStandsApart();
    void secondProgramInSameFolder();
    void closeKeepsRecordsAndDiscardDeletes();
    void lostStartFolderStopsWriting();

private:
    QString path(const QString& name) const { return dir_ + '/' + name; }
    // A folder on another file system than the work file's, where the save has to copy.
    std::unique_ptr<QTemporaryDir> otherFileSystemFolder() const;
    // The temporary folder, or a folder on another file system kept until the test ends
    // (empty when there is none).
    QString saveFolder(bool otherFileSystem);
    static void addStrategyRows(const char* name);
    QStringList listing() const { return filekit::listing(dir_); }

    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<QTemporaryDir> other_;
    QString dir_; // canonical, as the work file reports its paths
    QString savedCwd_;
};

void TestWorkFile::init()
{
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    dir_ = QDir(temp_->path()).canonicalPath();
    savedCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_));
}

void TestWorkFile::cleanup()
{
    QDir::setCurrent(savedCwd_);
    temp_.reset();
    other_.reset();
}

std::unique_ptr<QTemporaryDir> TestWorkFile::otherFileSystemFolder() const
{
    return filekit::otherFileSystemFolder(dir_);
}

QString TestWorkFile::saveFolder(bool otherFileSystem)
{
    if (!otherFileSystem)
        return dir_;
    other_ = otherFileSystemFolder();
    return other_ ? QDir(other_->path()).canonicalPath() : QString();
}

void TestWorkFile::runIsSavedAndRestarted()
{
    WorkFile work;
    work.open();
    QCOMPARE(QString::fromStdString(work.startDir()), dir_);
    QCOMPARE(QString::fromStdString(work.tempPath()), path("zarn.tmp"));
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);

    appendRun(work, 2, 3);
    // Already on disk, before any save step.
    const QByteArray run = contents(path("zarn.tmp"));
    QCOMPARE(run.size(), runLength(2, 3));
    QCOMPARE(run.left(8).toHex(' '), QByteArray("02 00 00 00 02 00 00 00"));

    work.reopenForReading();
    QCOMPARE(errorOf([&] { work.append(Record); }),
             "Cannot write to file \"" + path("zarn.tmp") + "\". The work file is open for reading only");
    work.copyTo("zarn.bin");
    QCOMPARE(contents(path("zarn.bin")), run);

    work.restart();
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);
    work.append(Record);
    QCOMPARE(contents(path("zarn.tmp")), QByteArray("\x01\x02\x03\x04"));
    QCOMPARE(contents(path("zarn.bin")), run);
    QCOMPARE(listing(), QStringList({"zarn.bin", "zarn.tmp"}));
}

// The records a crashed run left behind are moved aside, named by the time of their last
// write, never over an earlier one; an empty leftover is simply reused.
void TestWorkFile::leftoverRecordsKeptAside()
{
    const QDateTime lastWrite(QDate(2026, 12, 15), QTime(4, 55, 30));
    auto setLastWrite = [&] {
        const timespec times[2] = {{lastWrite.toSecsSinceEpoch(), 0}, {lastWrite.toSecsSinceEpoch(), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, "zarn.tmp", times, 0), 0);
    };
    const QString first = "zarn-unfinished-2026-12-15-0455.tmp";
    writeFile(path(first), "kept at an earlier start");
    writeFile(path("zarn.tmp"), "records of a crashed run");
    setLastWrite();

    {
        WorkFile work;
        work.open();
        QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);
        QCOMPARE(work.recoveredPath(), path("zarn-unfinished-2026-12-15-0455-2.tmp").toStdString());
        work.append(Record);
    } // ends like a crash: the records stay
    setLastWrite();
    {
        WorkFile work;
        work.open();
        QCOMPARE(work.recoveredPath(), path("zarn-unfinished-2026-12-15-0455-3.tmp").toStdString());
        work.discard(); // "Exit"
    }
    QCOMPARE(contents(path(first)), QByteArray("kept at an earlier start"));
    QCOMPARE(contents(path("zarn-unfinished-2026-12-15-0455-2.tmp")), QByteArray("records of a crashed run"));
    QCOMPARE(QFileInfo(path("zarn-unfinished-2026-12-15-0455-3.tmp")).size(), 4);

    writeFile(path("zarn.tmp"), QByteArray());
    WorkFile work;
    work.open();
    QCOMPARE(work.recoveredPath(), std::nullopt);
    QCOMPARE(listing(), QStringList({"zarn-unfinished-2026-12-15-0455-2.tmp", "zarn-unfinished-2026-12-15-0455-3.tmp",
                                     first, "zarn.tmp"}));
}

// A link planted under the work file's name is never followed: not to empty or fill the file
// it points to, not to create its target elsewhere.
void TestWorkFile::linkAsWorkFileRefused_data()
{
    QTest::addColumn<QString>("target"); // %1: the folder
    QTest::newRow("to a file") << "victim.bin";
    QTest::newRow("absolute, to a file") << "%1/victim.bin";
    QTest::newRow("dangling") << "elsewhere/created.bin";
}

void TestWorkFile::linkAsWorkFileRefused()
{
    QFETCH(QString, target);
    QVERIFY(QDir(dir_).mkdir("elsewhere"));
    writeFile(path("victim.bin"), "the user's own file");
    QVERIFY(QFile::link(target.replace("%1", dir_), path("zarn.tmp")));

    WorkFile work;
    const QString refused = "Cannot create file \"" + path("zarn.tmp") + "\". It is a symbolic link";
    QCOMPARE(errorOf([&] { work.open(); }), refused);
    QCOMPARE(errorOf([&] { work.append(Record); }),
             "Cannot write to file \"" + path("zarn.tmp") + "\". It is a symbolic link");
    QCOMPARE(errorOf([&] { work.restart(); }), refused);
    work.discard(); // "Exit" deletes no file the program did not create
    QCOMPARE(contents(path("victim.bin")), QByteArray("the user's own file"));
    QVERIFY(!QFileInfo::exists(path("elsewhere/created.bin")));
    QVERIFY(QFileInfo(path("zarn.tmp")).isSymLink());
}

// A second name of another file under the work file's name would pass the records on to that
// file: refused and left, even when empty. An empty file of one name (what the close box leaves)
// makes way for a file of this run's own.
void TestWorkFile::hardLinkAsWorkFileRefused()
{
    writeFile(path("other.bin"), QByteArray());
    QCOMPARE(::link("other.bin", "zarn.tmp"), 0);
    {
        WorkFile work;
        const QString refused = "\"" + path("zarn.tmp") + "\". It has other names (hard links), which would receive "
                                "the records too; it is left as it is";
        QCOMPARE(errorOf([&] { work.open(); }), "Cannot create file " + refused);
        QCOMPARE(errorOf([&] { work.append(Record); }), "Cannot write to file " + refused);
        work.discard();
    }
    QCOMPARE(contents(path("other.bin")), QByteArray());
    QCOMPARE(statOf(path("zarn.tmp")).st_ino, statOf(path("other.bin")).st_ino);

    QVERIFY(QFile::remove(path("other.bin")));
    QFile leftover(path("zarn.tmp")); // held open, so that its inode is not handed out again
    QVERIFY(leftover.open(QIODevice::ReadOnly));
    WorkFile work;
    work.open();
    work.append(Record);
    QCOMPARE(contents(path("zarn.tmp")), QByteArray("\x01\x02\x03\x04"));
    QVERIFY(inodeOf(path("zarn.tmp")) != statOf(QString("/proc/self/fd/%1").arg(leftover.handle())).st_ino);
    QCOMPARE(leftover.size(), 0);
    QVERIFY(!work.recoveredPath());
}

void TestWorkFile::cancelledSaveKeepsDiscardedRecords_data()
{
    QTest::addColumn<QString>("before"); // what is under the kept file's name first
    QTest::newRow("nothing") << "";
    QTest::newRow("an earlier cancel's file") << "file";
    QTest::newRow("a link to the user's file") << "link";
}

// Leaving without saving empties the work file for the next run, but the records stay in one
// file beside it, which the next cancel replaces; nothing is written through a link there.
void TestWorkFile::cancelledSaveKeepsDiscardedRecords()
{
    QFETCH(QString, before);
    writeFile(path("victim.bin"), "the user's own file");
    if (before == "file")
        writeFile(path("zarn-discarded.tmp"), "an earlier run");
    else if (before == "link")
        QVERIFY(QFile::link(path("victim.bin"), path("zarn-discarded.tmp")));
    WorkFile work;
    work.open();
    appendRun(work, 1, 1);
    const QByteArray run = contents(path("zarn.tmp"));
    work.reopenForReading();
    work.keepDiscarded();
    work.restart();
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);
    QCOMPARE(contents(path("zarn-discarded.tmp")), run);
    QVERIFY(!QFileInfo(path("zarn-discarded.tmp")).isSymLink());
    QCOMPARE(contents(path("victim.bin")), QByteArray("the user's own file"));
    QCOMPARE(listing(), QStringList({"victim.bin", "zarn-discarded.tmp", "zarn.tmp"}));

    // The next run, left the same way, replaces it; the work file goes on taking records.
    work.append(Record);
    work.reopenForReading();
    work.keepDiscarded();
    work.restart();
    QCOMPARE(contents(path("zarn-discarded.tmp")), QByteArray("\x01\x02\x03\x04"));
    work.append(Record);
    QCOMPARE(contents(path("zarn.tmp")), QByteArray("\x01\x02\x03\x04"));
    QCOMPARE(listing(), QStringList({"victim.bin", "zarn-discarded.tmp", "zarn.tmp"}));
}

// The save dialog may leave the process in the destination's folder; the next run's
// records still go to the start folder's file.
void TestWorkFile::saveIntoAnotherFolder()
{
    WorkFile work;
    work.open();
    appendRun(work, 1, 0);
    work.reopenForReading();
    QVERIFY(QDir(dir_).mkdir("maps"));
    QVERIFY(QDir::setCurrent(path("maps")));
    work.copyTo("mission.bin");
    QCOMPARE(QFileInfo(path("maps/mission.bin")).size(), runLength(1, 0));

    work.restart();
    QCOMPARE(QDir::currentPath(), dir_);
    work.append(Record);
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 4);
    QVERIFY(!QFileInfo::exists(path("maps/zarn.tmp")));
}

// Each save test runs with the destination beside the work file, where the work file itself is
// handed over, and on another file system, where its content is copied.
void TestWorkFile::addStrategyRows(const char* name)
{
    QTest::newRow(QByteArray(name).append(", hand-over").constData()) << false;
    QTest::newRow(QByteArray(name).append(", copy").constData()) << true;
}

void TestWorkFile::emptySaveCreatesEmptyFile_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    addStrategyRows("empty");
}

void TestWorkFile::emptySaveCreatesEmptyFile()
{
    QFETCH(bool, otherFileSystem);
    const QString folder = saveFolder(otherFileSystem);
    if (folder.isEmpty())
        QSKIP("no second file system here");
    WorkFile work;
    work.open();
    const ino_t workInode = inodeOf(path("zarn.tmp"));
    work.reopenForReading();
    work.copyTo((folder + "/empty.bin").toStdString());
    QVERIFY(QFileInfo::exists(folder + "/empty.bin"));
    QCOMPARE(QFileInfo(folder + "/empty.bin").size(), 0);
    QCOMPARE(inodeOf(folder + "/empty.bin") == workInode, !otherFileSystem);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(folder + "/empty.bin").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, 0666 & ~mask);
}

// "link/.." is the link target's parent, not the folder the name seems to say.
void TestWorkFile::destinationResolvedAsTheSystemDoes_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    addStrategyRows("link/..");
}

void TestWorkFile::destinationResolvedAsTheSystemDoes()
{
    QFETCH(bool, otherFileSystem);
    const QString folder = saveFolder(otherFileSystem);
    if (folder.isEmpty())
        QSKIP("no second file system here");
    QVERIFY(QDir(folder).mkpath("maps/sub"));
    QVERIFY(QFile::link(folder + "/maps/sub", path("sublink")));
    WorkFile work;
    work.open();
    work.append(Record);
    work.reopenForReading();
    work.copyTo("sublink/../x.bin");
    QCOMPARE(contents(folder + "/maps/x.bin"), QByteArray("\x01\x02\x03\x04"));
    QVERIFY(!QFileInfo::exists(path("x.bin")));
}

void TestWorkFile::replacesExistingDestination_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("otherOwner");
    for (const bool other : {false, true}) {
        const char* strategy = other ? ", copy" : ", hand-over";
        QTest::addRow("0640%s", strategy) << other << 0640 << false << false;
        QTest::addRow("0755%s", strategy) << other << 0755 << false << false;
        QTest::addRow("0600 through a link%s", strategy) << other << 0600 << true << false;
        QTest::addRow("another owner's 0604%s", strategy) << other << 0604 << false << true;
    }
}

void TestWorkFile::replacesExistingDestination()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only root can give a file to another owner");
    const QString folder = saveFolder(otherFileSystem);
    if (folder.isEmpty())
        QSKIP("no second file system here");
    const QString old = folder + "/old.bin";
    const QByteArray oldName = QFile::encodeName(old);
    writeFile(old, QByteArray(1000, 'x'));
    if (otherOwner)
        QCOMPARE(::chown(oldName.constData(), 4321, 4322), 0);
    QCOMPARE(::chmod(oldName.constData(), mode_t(mode)), 0);
    if (throughLink)
        QVERIFY(QFile::link(old, folder + "/link.bin"));

    WorkFile work;
    work.open();
    appendRun(work, 1, 2);
    const QByteArray run = contents(path("zarn.tmp"));
    const ino_t workInode = inodeOf(path("zarn.tmp"));
    work.reopenForReading();
    work.copyTo((folder + (throughLink ? "/link.bin" : "/old.bin")).toStdString());

    QCOMPARE(contents(old), run);
    QCOMPARE(inodeOf(old) == workInode, !otherFileSystem);
    struct stat st {};
    QCOMPARE(::stat(oldName.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(st.st_uid, otherOwner ? uid_t(4321) : ::geteuid());
    QCOMPARE(st.st_gid, otherOwner ? gid_t(4322) : ::getegid());
    if (throughLink)
        QVERIFY(QFileInfo(folder + "/link.bin").isSymLink());
    const int besideWorkFile = otherFileSystem ? 0 : 1;
    QCOMPARE(filekit::listing(folder).size(), (throughLink ? 2 : 1) + besideWorkFile);
    // The next run's work file is its own again.
    work.restart();
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);
    QCOMPARE(contents(old), run);
}

void TestWorkFile::failedSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("error"); // %1: the folder
    const QString create = "Cannot create file \"%1/%2\". %3";
    QTest::newRow("missing folder") << "missing/zarn.bin"
                                    << create.arg("%1", "missing/zarn.bin", "No such file or directory");
    QTest::newRow("folder") << "adir" << create.arg("%1", "adir", "Is a directory");
    QTest::newRow("pipe without reader") << "pipe" << create.arg("%1", "pipe", "No such device or address");
    QTest::newRow("work file") << "zarn.tmp" << create.arg("%1", "zarn.tmp", "It is the work file of this run");
    QTest::newRow("work file, dot") << "./zarn.tmp" << create.arg("%1", "zarn.tmp", "It is the work file of this run");
    QTest::newRow("work file, absolute") << "%1/zarn.tmp"
                                         << create.arg("%1", "zarn.tmp", "It is the work file of this run");
    QTest::newRow("work file, symlink") << "tmplink" << create.arg("%1", "tmplink", "It is the work file of this run");
    QTest::newRow("work file, hard link") << "hardlink"
                                          << create.arg("%1", "hardlink", "It is the work file of this run");
}

void TestWorkFile::failedSaveKeepsEverything()
{
    QFETCH(QString, destination);
    QFETCH(QString, error);
    WorkFile work;
    work.open();
    appendRun(work, 1, 1);
    const QByteArray run = contents(path("zarn.tmp"));
    QVERIFY(QDir(dir_).mkdir("adir"));
    QVERIFY(QFile::link("zarn.tmp", path("tmplink")));
    QCOMPARE(::link("zarn.tmp", "hardlink"), 0);
    QCOMPARE(::mkfifo("pipe", 0644), 0);
    const QStringList before = listing();

    work.reopenForReading();
    QCOMPARE(errorOf([&] { work.copyTo(destination.replace("%1", dir_).toStdString()); }), error.replace("%1", dir_));
    QCOMPARE(listing(), before);
    QCOMPARE(contents(path("zarn.tmp")), run);

    // The run goes on: more records, then a save that works.
    work.resumeAppending();
    work.append(Record);
    work.reopenForReading();
    work.copyTo("good.bin");
    QCOMPARE(contents(path("good.bin")), run + QByteArray("\x01\x02\x03\x04"));
}

// A save the system refuses at the last step (a sticky folder whose file belongs to another
// user) must not leave the destination's read-only mode on the work file, which the next save
// and the next start would inherit. Run as an ordinary user in a child, set up as root.
void TestWorkFile::refusedSaveKeepsWorkFileMode()
{
    if (::geteuid() != 0)
        QSKIP("needs root to set up another user's file in a sticky folder");
    // The ordinary user must reach the test's folder: a temporary folder made private (as
    // mktemp -d makes one) shuts it out.
    for (QString above = QFileInfo(dir_).absolutePath();; above = QFileInfo(above).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(above).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) {
            const QByteArray reason = "needs a temporary folder other users can enter; " + QFile::encodeName(above) + " is closed to them";
            QSKIP(reason.constData());
        }
        if (above == QLatin1String("/"))
            break;
    }
    const uid_t nobody = 65534;
    QCOMPARE(::chmod(QFile::encodeName(dir_).constData(), 0755), 0);
    QVERIFY(QDir(dir_).mkdir("shared"));
    QVERIFY(QDir(dir_).mkdir("start"));
    QCOMPARE(::chmod(QFile::encodeName(path("shared")).constData(), 01777), 0);
    QCOMPARE(::chown(QFile::encodeName(path("start")).constData(), nobody, nobody), 0);
    writeFile(path("shared/old.bin"), "old");
    QCOMPARE(::chmod(QFile::encodeName(path("shared/old.bin")).constData(), 0444), 0);

    expectInChild([&](int& step) {
        ::umask(022);
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0 || !QDir::setCurrent(path("start")))
            return step;
        auto modeOf = [](const char* name) {
            struct stat st {};
            return ::stat(name, &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        WorkFile work;
        work.open();
        work.append(Record);
        work.reopenForReading();
        ++step; // 2: the rename is refused
        if (errorOf([&] { work.copyTo(path("shared/old.bin").toStdString()); })
            != "Cannot create file \"" + path("shared/old.bin") + "\". Operation not permitted")
            return step;
        ++step; // 3
        if (modeOf("zarn.tmp") != 0644 || contents(path("shared/old.bin")) != "old")
            return step;
        ++step; // 4: the next save gets the work file's own mode
        work.resumeAppending();
        work.reopenForReading();
        work.copyTo("good.bin");
        if (modeOf("good.bin") != 0644 || contents("good.bin") != "\x01\x02\x03\x04")
            return step;
        return 0;
    });
    QCOMPARE(QDir(path("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"old.bin"});
}

void TestWorkFile::fullDiskDuringSave()
{
    struct stat st {};
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        QSKIP("no /dev/full here");
    WorkFile work;
    work.open();
    appendRun(work, 1, 1);
    const QByteArray run = contents(path("zarn.tmp"));
    work.reopenForReading();
    QCOMPARE(errorOf([&] { work.copyTo("/dev/full"); }), QStringLiteral("Stream write error"));
    struct stat after {};
    QCOMPARE(::lstat("/dev/full", &after), 0);
    QVERIFY(S_ISCHR(after.st_mode));
    QCOMPARE(after.st_rdev, st.st_rdev);
    QCOMPARE(contents(path("zarn.tmp")), run);
    QCOMPARE(listing(), QStringList({"zarn.tmp"}));
    work.resumeAppending();
    work.append(Record);
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), run.size() + 4);
}

// Writes beyond a file-size limit fail; it is set in a child so the test runner keeps its own.
void TestWorkFile::fileSizeLimit()
{
    // On the work file's own file system a save writes nothing (the work file becomes the
    // destination), so the limit is met by a copy to another file system.
    const auto other = otherFileSystemFolder();
    const QString old = other ? other->path() + "/old.bin" : QString();
    if (other)
        writeFile(old, QByteArray(100, 'x'));
    expectInChild([&](int& step) {
        std::signal(SIGXFSZ, SIG_IGN);
        WorkFile work;
        work.open();
        const std::array<std::uint8_t, 36> first{};
        const std::array<std::uint8_t, 52> second{};
        work.append(first);
        ++step; // 2
        const rlimit limit{40, 40};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return step;
        ++step; // 3
        if (errorOf([&] { work.append(second); }) != "Stream write error")
            return step;
        ++step; // 4: no part of the failed record stays
        if (QFileInfo("zarn.tmp").size() != 36)
            return step;
        ++step; // 5: a save that hits the limit leaves the old destination as it was
        if (old.isEmpty())
            return 0;
        const rlimit lower{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &lower);
        work.reopenForReading();
        if (errorOf([&] { work.copyTo(old.toStdString()); }) != "Stream write error")
            return step;
        ++step; // 6
        if (contents(old) != QByteArray(100, 'x') || QFileInfo("zarn.tmp").size() != 36
            || QDir(QFileInfo(old).path()).entryList(QDir::Files | QDir::Hidden).size() != 1)
            return step;
        return 0;
    });
    if (!other)
        QSKIP("no second file system for the copy that hits the limit");
}

void TestWorkFile::savedFileStandsApart_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::newRow("same file system") << false;
    QTest::newRow("other file system") << true;
}

// Whether the save handed the work file over or copied it, the saved file is the user's alone:
// the next run neither empties nor writes it, and the work file stays locked against others.
void TestWorkFile::savedFileStandsApart()
{
    QFETCH(bool, otherFileSystem);
    const auto other = otherFileSystem ? otherFileSystemFolder() : nullptr;
    if (otherFileSystem && !other)
        QSKIP("no second file system here");
    const QString saved = other ? other->path() + "/zarn.bin" : path("zarn.bin");

    WorkFile work;
    work.open();
    appendRun(work, 2, 1);
    const QByteArray run = contents(path("zarn.tmp"));
    work.reopenForReading();
    work.copyTo(saved.toStdString());
    work.restart();
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 0);
    work.append(Record);

    QCOMPARE(contents(saved), run);
    QCOMPARE(contents(path("zarn.tmp")), QByteArray("\x01\x02\x03\x04"));
    WorkFile second;
    QVERIFY(!errorOf([&] { second.open(); }).isEmpty());
    QCOMPARE(contents(path("zarn.tmp")), QByteArray("\x01\x02\x03\x04"));
    QCOMPARE(listing(), other ? QStringList({"zarn.tmp"}) : QStringList({"zarn.bin", "zarn.tmp"}));
}

void TestWorkFile::secondProgramInSameFolder()
{
    WorkFile first;
    first.open();
    appendRun(first, 1, 0);
    const QByteArray run = contents(path("zarn.tmp"));

    WorkFile second;
    const QString busy = "\"" + path("zarn.tmp") + "\". The file is in use by another program";
    QCOMPARE(errorOf([&] { second.open(); }), "Cannot create file " + busy);
    QVERIFY(!second.isOpen());
    QCOMPARE(errorOf([&] { second.append(Record); }), "Cannot write to file " + busy);
    QCOMPARE(errorOf([&] { second.reopenForReading(); }), "Cannot open file " + busy);
    QCOMPARE(errorOf([&] { second.copyTo("out.bin"); }), "Cannot open file " + busy);
    second.discard();
    QCOMPARE(contents(path("zarn.tmp")), run);
    QCOMPARE(listing(), QStringList({"zarn.tmp"}));

    // Once the first is gone, the second gets a fresh work file at its next restart.
    first.discard();
    second.restart();
    second.append(Record);
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), 4);
}

void TestWorkFile::closeKeepsRecordsAndDiscardDeletes()
{
    {
        WorkFile work;
        work.open();
        appendRun(work, 0, 2);
    }
    QCOMPARE(QFileInfo(path("zarn.tmp")).size(), runLength(0, 2));

    WorkFile work;
    work.open();
    QVERIFY(work.recoveredPath());
    work.discard();
    QVERIFY(!work.isOpen());
    QCOMPARE(listing(), QStringList({QFileInfo(QString::fromStdString(*work.recoveredPath())).fileName()}));
}

// The save stands when the start folder is gone; nothing is written until it is back, and then
// the next record starts the next run there.
void TestWorkFile::lostStartFolderStopsWriting()
{
    QVERIFY(QDir(dir_).mkdir("start"));
    QVERIFY(QDir::setCurrent(path("start")));
    WorkFile work;
    work.open();
    work.append(Record);
    work.reopenForReading();
    work.copyTo(path("saved.bin").toStdString());
    QVERIFY(QDir::setCurrent(dir_));
    QVERIFY(QFile::remove(path("start/zarn.tmp")));
    QVERIFY(QDir(dir_).rmdir("start"));

    const QString lost = "Cannot change to folder \"" + path("start") + "\". No such file or directory";
    bool distinct = false;
    try {
        work.restart();
    } catch (const RestartError& e) {
        distinct = QString::fromUtf8(e.what()) == lost;
    }
    QVERIFY(distinct);
    const QString unavailable = "Cannot write to file \"" + path("start/zarn.tmp") + "\". The start folder is unavailable";
    QCOMPARE(errorOf([&] { work.append(Record); }), unavailable);
    QCOMPARE(errorOf([&] { work.append(Record); }), unavailable);
    QCOMPARE(listing(), QStringList{"saved.bin"});
    QCOMPARE(contents(path("saved.bin")), QByteArray("\x01\x02\x03\x04"));

    QVERIFY(QDir(dir_).mkdir("start"));
    const std::uint8_t next[] = {9, 8};
    work.append(next);
    QCOMPARE(QDir::currentPath(), path("start"));
    QCOMPARE(contents(path("start/zarn.tmp")), QByteArray("\x09\x08"));
    work.reopenForReading();
    work.copyTo("next.bin");
    QCOMPARE(contents(path("start/next.bin")), QByteArray("\x09\x08"));
}

QTEST_GUILESS_MAIN(TestWorkFile)
#include "tst_workfile.moc"
