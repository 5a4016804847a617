#include "ErrorOf.h"
#include "FileKit.h"
#include "netfile/SafeSave.h"
#include "netfile/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace netfile;
using namespace filekit;

namespace {

std::span<const std::uint8_t> span(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// What the save's folder holds at the moment the new content is synced, before any rename.
struct Glimpse {
    QString folder;
    QStringList seen;
    bool noUnnamedFiles = false;
};
Glimpse glimpse;

int lookAtSync(sys::Call call)
{
    if (call == sys::Call::OpenUnnamed && glimpse.noUnnamedFiles)
        return EOPNOTSUPP;
    if (call == sys::Call::Fsync)
        glimpse.seen = filekit::listing(glimpse.folder);
    return 0;
}

// Another program's change to the destination the moment the save has renamed its file there
// (at the save's first look at the name after the rename).
struct Interference {
    enum Kind { None, RenamedOver, WrittenInPlace };
    Kind kind = None;
    std::string destination;
    bool renamed = false;
};
Interference interference;

int interfere(sys::Call call)
{
    if (call == sys::Call::Rename)
        interference.renamed = true;
    if (call != sys::Call::Stat || !interference.renamed || interference.kind == Interference::None)
        return 0;
    const std::string other = interference.destination + ".theirs";
    if (interference.kind == Interference::RenamedOver) {
        writeFile(QFile::decodeName(other.c_str()), "theirs");
        ::rename(other.c_str(), interference.destination.c_str());
    } else {
        const int fd = ::open(interference.destination.c_str(), O_WRONLY | O_CLOEXEC);
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, "X", 1, 0);
        ::close(fd);
        // At a time of its own, whatever the clock's resolution.
        const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, interference.destination.c_str(), hourAgo, 0);
    }
    interference.kind = Interference::None;
    return 0;
}

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// replaceFile without a hand-over, as other programs use it: from memory and from any file.
class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bytesReplaceDestination_data();
    void bytesReplaceDestination();
    void failureLeavesDestination_data();
    void failureLeavesDestination();
    void sourceMayBeItsOwnDestination();
    void nothingBesideWhileWriting_data();
    void nothingBesideWhileWriting();
    void staleFilesOfEndedSavesRemoved();
    void danglingLinkRefused();
    void theSavedFilesStatusIsOnlyEverItsOwn_data();
    void theSavedFilesStatusIsOnlyEverItsOwn();

private:
    QString path(const QString& name) const { return temp_->path() + '/' + name; }
    QStringList listing() const { return filekit::listing(temp_->path()); }

    std::unique_ptr<QTemporaryDir> temp_;
};

void TestSafeSave::init()
{
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
}

void TestSafeSave::cleanup()
{
    temp_.reset();
}

void TestSafeSave::bytesReplaceDestination_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no destination yet
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("new file") << -1 << QByteArray("\x01\x02\x03", 3);
    QTest::newRow("new empty file") << -1 << QByteArray();
    QTest::newRow("over 0640, longer") << 0640 << QByteArray(5000, 'n');
    QTest::newRow("over 0751, shorter") << 0751 << QByteArray("ab");
}

void TestSafeSave::bytesReplaceDestination()
{
    QFETCH(int, oldMode);
    QFETCH(QByteArray, content);
    const QByteArray name = QFile::encodeName(path("out.bin"));
    if (oldMode >= 0) {
        writeFile(path("out.bin"), QByteArray(1000, 'o'));
        QCOMPARE(::chmod(name.constData(), mode_t(oldMode)), 0);
    }
    replaceFile(name.toStdString(), span(content));
    QCOMPARE(contents(path("out.bin")), content);
    QCOMPARE(listing(), QStringList{"out.bin"});
    if (oldMode >= 0) {
        struct stat st {};
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), oldMode);
    }
}

void TestSafeSave::failureLeavesDestination_data()
{
    QTest::addColumn<QString>("destination"); // %1: the folder
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << "%1/missing/out.bin"
                                    << "Cannot create file \"%1/missing/out.bin\". No such file or directory";
    QTest::newRow("folder") << "%1/adir" << "Cannot create file \"%1/adir\". Is a directory";
    QTest::newRow("full device") << "/dev/full" << "Stream write error";
    // The path that failed, not the one ".." would lead to if "missing" existed.
    QTest::newRow("through a missing folder and back")
        << "%1/missing/../out.bin" << "Cannot create file \"%1/missing/../out.bin\". No such file or directory";
    QTest::newRow("dot folded") << "%1/./missing/x.bin" << "Cannot create file \"%1/missing/x.bin\". No such file or directory";
}

void TestSafeSave::failureLeavesDestination()
{
    QFETCH(QString, destination);
    QFETCH(QString, error);
    QVERIFY(QDir(temp_->path()).mkdir("adir"));
    writeFile(path("old.bin"), "old"); // nothing beside the destination may be touched
    const QString folder = QDir(temp_->path()).canonicalPath();
    const QByteArray content(100, 'c');
    const std::string target = QFile::encodeName(destination.replace("%1", folder)).toStdString();
    QCOMPARE(errorOf([&] { replaceFile(target, span(content)); }), error.replace("%1", folder));
    QCOMPARE(listing(), (QStringList{"adir", "old.bin"}));
    QVERIFY(QDir(path("adir")).isEmpty());
}

// Without a refusal asked for, saving a file over itself keeps its content: the source is read
// through its own descriptor into the new file.
void TestSafeSave::sourceMayBeItsOwnDestination()
{
    writeFile(path("self.bin"), "records");
    const QByteArray name = QFile::encodeName(path("self.bin"));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    replaceFile(name.toStdString(), fd);
    ::close(fd);
    QCOMPARE(contents(path("self.bin")), QByteArray("records"));
    QCOMPARE(listing(), QStringList{"self.bin"});

    const int again = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    QCOMPARE(errorOf([&] { replaceFile(name.toStdString(), again, ReplaceOptions{"It is the source", nullptr}); }),
             "Cannot create file \"" + QDir(temp_->path()).canonicalPath() + "/self.bin\". It is the source");
    ::close(again);
}

void TestSafeSave::nothingBesideWhileWriting_data()
{
    QTest::addColumn<bool>("unnamedFiles");
    QTest::newRow("unnamed new file") << true;
    QTest::newRow("file system without unnamed files") << false;
}

// The new content has no name while it is written and synced, so a save killed meanwhile leaves
// nothing; where the file system cannot do that, a hidden file stands in until the rename.
void TestSafeSave::nothingBesideWhileWriting()
{
    QFETCH(bool, unnamedFiles);
    writeFile(path("out.bin"), "old");
    glimpse = Glimpse{temp_->path(), {}, !unnamedFiles};
    sys::setInjector(lookAtSync);
    replaceFile(QFile::encodeName(path("out.bin")).toStdString(), span(QByteArray("new")));
    sys::setInjector(nullptr);
    if (unnamedFiles) {
        QCOMPARE(glimpse.seen, QStringList{"out.bin"});
    } else {
        QCOMPARE(glimpse.seen.size(), 2);
        QVERIFY2(glimpse.seen.first().startsWith(".out.bin." + QString::number(::getpid()) + "-"),
                 qPrintable(glimpse.seen.join(' ')));
    }
    QCOMPARE(contents(path("out.bin")), QByteArray("new"));
    QCOMPARE(listing(), QStringList{"out.bin"});
}

// What a killed save of the same name left (its process has ended) goes at the next save;
// files of running processes, of other names or of other naming, and folders stay.
void TestSafeSave::staleFilesOfEndedSavesRemoved()
{
    const QString ended = QString::number(endedProcess());
    const QString running = QString::number(::getppid());
    const QStringList stale{".out.bin." + ended + "-1", ".out.bin." + ended + "-17"};
    const QStringList kept{".out.bin." + running + "-1", ".other.bin." + ended + "-1", ".out.bin." + ended + "-x",
                           ".out.bin." + ended + "-", "out.bin." + ended + "-1"};
    for (const QString& name : stale + kept)
        writeFile(path(name), "partial");
    QVERIFY(QDir(temp_->path()).mkdir(".out.bin." + ended + "-2"));
    replaceFile(QFile::encodeName(path("out.bin")).toStdString(), span(QByteArray("new")));
    QStringList expected = kept;
    expected << ".out.bin." + ended + "-2" << "out.bin";
    expected.sort();
    QCOMPARE(listing(), expected);
}

// A link whose target does not exist is refused, as the link and the target's folder were left;
// once the target exists it is replaced through the link, which stays.
void TestSafeSave::danglingLinkRefused()
{
    const QString folder = QDir(temp_->path()).canonicalPath();
    QVERIFY(QDir(folder).mkdir("maps"));
    QVERIFY(QFile::link(folder + "/maps/zarn.bin", path("link.bin")));
    const std::string link = QFile::encodeName(path("link.bin")).toStdString();
    QCOMPARE(errorOf([&] { replaceFile(link, span(QByteArray("new"))); }),
             "Cannot create file \"" + folder + "/link.bin\". It is a symbolic link to \"" + folder
                 + "/maps/zarn.bin\", which does not exist");
    QVERIFY(QFileInfo(path("link.bin")).isSymLink());
    QVERIFY(QDir(path("maps")).isEmpty());

    writeFile(path("maps/zarn.bin"), "old");
    replaceFile(link, span(QByteArray("new")));
    QVERIFY(QFileInfo(path("link.bin")).isSymLink());
    QCOMPARE(contents(path("maps/zarn.bin")), QByteArray("new"));
    QCOMPARE(filekit::listing(path("maps")), QStringList{"zarn.bin"});
}

QTEST_GUILESS_MAIN(TestSafeSave)
void TestSafeSave::theSavedFilesStatusIsOnlyEverItsOwn_data()
{
    QTest::addColumn<int>("interference");
    QTest::newRow("nothing else") << int(Interference::None);
    QTest::newRow("another file renamed over it at once") << int(Interference::RenamedOver);
    QTest::newRow("written to in place at once") << int(Interference::WrittenInPlace);
}

// The status a save reports is what a later look at the name finds, unless another program
// changed what is there meanwhile: then it is one that this look does not match.
void TestSafeSave::theSavedFilesStatusIsOnlyEverItsOwn()
{
    QFETCH(int, interference);
    const std::string name = QFile::encodeName(path("out.bin")).toStdString();
    writeFile(path("out.bin"), "old");
    ::interference = Interference{Interference::Kind(interference), name, false};
    sys::setInjector(interfere);
    struct stat saved {};
    replaceFile(name, span(QByteArray("new content")), &saved);
    sys::setInjector(nullptr);
    struct stat now {};
    QCOMPARE(::stat(name.c_str(), &now), 0);
    QVERIFY(S_ISREG(saved.st_mode));
    QCOMPARE(saved.st_size, off_t(11));
    const bool same = saved.st_dev == now.st_dev && saved.st_ino == now.st_ino && saved.st_size == now.st_size
        && saved.st_mtim.tv_sec == now.st_mtim.tv_sec && saved.st_mtim.tv_nsec == now.st_mtim.tv_nsec
        && saved.st_ctim.tv_sec == now.st_ctim.tv_sec && saved.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
    QCOMPARE(same, interference == Interference::None);
}

#include "tst_safesave.moc"
