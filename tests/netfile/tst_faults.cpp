// Every system call of the record and save paths made to fail in turn: the k-th call fails
// with a realistic error, for every k along a start-up over a crashed run's records, a run of
// appends and one complete save (the save, the restart for the next run and its first record). After each failure the
// destination holds its old bytes or the complete new file and nothing beside it, the work
// file holds every record appended before and no part of the failed one, the error names the
// step, and the user can go on and save again.
#include "ErrorOf.h"
#include "FileKit.h"
#include "NetBytes.h"
#include "netfile/Error.h"
#include "netfile/SystemCalls.h"
#include "netfile/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace netfile;
using namespace filekit;
using sys::Call;

namespace {

// The k-th call fails (0: none); only the retried calls when the error is EINTR.
struct Injection {
    long failAt = 0;
    int error = 0;
    long calls = 0;
    bool fired = false;
    Call failed = Call::Open;
    int folderSyncs = 0;
};
Injection injection;

bool retried(Call call)
{
    return call == Call::Write || call == Call::Pread || call == Call::CopyFileRange;
}

int inject(Call call)
{
    if (call == Call::FsyncFolder)
        ++injection.folderSyncs;
    if (injection.error == EINTR && !retried(call))
        return 0;
    if (++injection.calls != injection.failAt)
        return 0;
    injection.fired = true;
    injection.failed = call;
    return injection.error;
}

// Counts the calls that can be made to fail while it lives; arm(k) makes the k-th fail.
class Injector {
public:
    explicit Injector(int error)
    {
        injection = Injection{};
        injection.error = error;
        sys::setInjector(inject);
    }
    ~Injector() { sys::setInjector(nullptr); }
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    void arm(long k)
    {
        injection.failAt = k;
        injection.calls = 0;
        injection.fired = false;
        sys::setInjector(inject);
    }
    void disarm() { sys::setInjector(nullptr); }
    long calls() const { return injection.calls; }
};

QString reasonOf(int error)
{
    QString text = QString::fromLocal8Bit(std::strerror(error));
    while (text.endsWith('.'))
        text.chop(1);
    return text;
}

std::vector<netbytes::Bytes> runRecords()
{
    using namespace netbytes;
    std::vector<Bytes> records{networkHeader(2)};
    for (int n = 0; n < 2; ++n) {
        records.push_back(crossHeader(float(n), 2, 3, n == 0, 13.3f));
        for (int p = 1; p <= 4; ++p)
            records.push_back(pointInteraction(std::uint16_t(p), 50, {Line{2, 1}, Line{0, 2}, Line{1, 3}, Line{3, 4}}));
    }
    records.push_back(adPointsHeader(2));
    records.push_back(adPoint(1, 2, 3, 13.3f, 4, ad(5), 6, 7));
    records.push_back(adPoint(8, 9, 10, 13.3f, 0, NoPoint, 1, 0));
    return records;
}

QByteArray joined(const std::vector<netbytes::Bytes>& records, std::size_t count)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += records[i].qt();
    return bytes;
}

const std::uint8_t Record[4] = {1, 2, 3, 4};

// Injection points covered, by call, over all rows.
std::map<QString, long> covered;

// The k-th call kills the process, as a crash would, after writing the call's name to `note`;
// on a file system "without" unnamed files, O_TMPFILE fails the way it does there.
struct Crash {
    long at = 0;
    long calls = 0;
    int note = -1;
    bool noUnnamedFiles = false;
};
Crash crash;

int crashAt(Call call)
{
    if (call == Call::OpenUnnamed && crash.noUnnamedFiles)
        return EOPNOTSUPP;
    if (++crash.calls == crash.at) {
        const char* name = sys::callName(call);
        [[maybe_unused]] const ssize_t written = ::write(crash.note, name, std::strlen(name));
        ::raise(SIGKILL);
    }
    return 0;
}

// Hidden files beside the destination or the work file: what a save leaves when it is killed.
QStringList hiddenIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression("^\\."));
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyFaultAtStartUp_data();
    void everyFaultAtStartUp();
    void everyFaultDuringAppends_data();
    void everyFaultDuringAppends();
    void everyFaultDuringSave_data();
    void everyFaultDuringSave();
    void saveSyncsItsFolders_data();
    void saveSyncsItsFolders();
    void crashAtEveryStepOfSave_data();
    void crashAtEveryStepOfSave();

private:
    // A fresh folder for one injection: start/ holds the work file.
    QString freshFolder(const QString& base, long k);
    // Where destinations go: beside the work files, or on another file system (empty when
    // there is none).
    QString destinationBase(bool otherFileSystem);

    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<QTemporaryDir> other_;
    QString savedCwd_;
};

void TestFaults::init()
{
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    savedCwd_ = QDir::currentPath();
}

void TestFaults::cleanup()
{
    sys::setInjector(nullptr);
    QDir::setCurrent(savedCwd_);
    temp_.reset();
    other_.reset();
}

void TestFaults::cleanupTestCase()
{
    long total = 0;
    QStringList parts;
    for (const auto& [call, count] : covered) {
        total += count;
        parts << QStringLiteral("%1 %2").arg(call).arg(count);
    }
    qInfo().noquote() << "injection points covered:" << total << "(" + parts.join(", ") + ")";
}

QString TestFaults::freshFolder(const QString& base, long k)
{
    const QString folder = QDir(base).canonicalPath() + "/k" + QString::number(k);
    QDir().mkpath(folder + "/start");
    return folder;
}

QString TestFaults::destinationBase(bool otherFileSystem)
{
    if (!otherFileSystem)
        return temp_->path();
    other_ = otherFileSystemFolder(temp_->path());
    return other_ ? other_->path() : QString();
}

void addErrorRows()
{
    QTest::addColumn<int>("error");
    QTest::newRow("ENOSPC") << ENOSPC;
    QTest::newRow("EIO") << EIO;
    QTest::newRow("EDQUOT") << EDQUOT;
    QTest::newRow("EINTR") << EINTR;
}

void TestFaults::everyFaultAtStartUp_data()
{
    addErrorRows();
}

// Start-up over a crashed run's records: whatever step fails, the records are still there,
// under the work file's name or kept aside, and the next start goes on.
void TestFaults::everyFaultAtStartUp()
{
    QFETCH(int, error);
    const QByteArray crashed("records of a crashed run");
    Injector injector(error);
    long points = 0;
    for (long k = 1;; ++k) {
        const QString start = freshFolder(temp_->path(), k) + "/start";
        writeFile(start + "/zarn.tmp", crashed);
        QVERIFY(QDir::setCurrent(start));
        auto keptAside = [&] { return QDir(start).entryList({"zarn-unfinished-*.tmp"}, QDir::Files); };
        injector.arm(k);
        {
            WorkFile work;
            const QString failure = errorOf([&] { work.open(); });
            injector.disarm();
            if (!failure.isEmpty()) {
                QVERIFY2(injection.fired, qPrintable(failure));
                QVERIFY2(failure.startsWith("Cannot create file \"" + start + "/zarn.tmp\". "), qPrintable(failure));
                const QStringList aside = keptAside();
                QVERIFY(aside.size() <= 1);
                QCOMPARE(contents(start + "/" + (aside.isEmpty() ? "zarn.tmp" : aside.first())), crashed);
            }
        }
        WorkFile next; // the next start, or the same one when nothing failed
        next.open();
        QCOMPARE(keptAside().size(), 1);
        QCOMPARE(contents(start + "/" + keptAside().first()), crashed);
        QCOMPARE(contents(start + "/zarn.tmp"), QByteArray());
        if (!injection.fired)
            break;
        ++points;
        covered[sys::callName(injection.failed)]++;
    }
    QVERIFY(error == EINTR || points > 0);
}

void TestFaults::everyFaultDuringAppends_data()
{
    addErrorRows();
}

void TestFaults::everyFaultDuringAppends()
{
    QFETCH(int, error);
    const std::vector<netbytes::Bytes> records = runRecords();
    Injector injector(error);
    long points = 0;
    for (long k = 1;; ++k) {
        const QString start = freshFolder(temp_->path(), k) + "/start";
        QVERIFY(QDir::setCurrent(start));
        WorkFile work;
        injector.disarm();
        work.open();
        injector.arm(k);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QString failure = errorOf([&] { work.append(records[i].span()); });
            if (failure.isEmpty())
                continue;
            injector.disarm();
            QVERIFY2(injection.fired, qPrintable(failure));
            QCOMPARE(failure, QStringLiteral("Stream write error"));
            QCOMPARE(contents(start + "/zarn.tmp"), joined(records, i));
            work.append(records[i].span()); // the user presses the button again
        }
        injector.disarm();
        QCOMPARE(contents(start + "/zarn.tmp"), joined(records, records.size()));
        work.reopenForReading();
        work.copyTo("saved.bin");
        QCOMPARE(contents(start + "/saved.bin"), joined(records, records.size()));
        if (!injection.fired)
            break; // k went past the last call
        ++points;
        covered[sys::callName(injection.failed)]++;
    }
    QVERIFY(points > 0);
}

void TestFaults::everyFaultDuringSave_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<int>("error");
    for (const bool other : {false, true})
        for (const int error : {ENOSPC, EIO, EDQUOT, EINTR})
            QTest::addRow("%s, %s", other ? "copy" : "hand-over", strerrorname_np(error)) << other << error;
}

void TestFaults::everyFaultDuringSave()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(int, error);
    const QString base = destinationBase(otherFileSystem);
    if (base.isEmpty())
        QSKIP("no second file system here");
    const std::vector<netbytes::Bytes> records = runRecords();
    const QByteArray run = joined(records, records.size());
    const QByteArray old("old destination");
    const bool root = ::geteuid() == 0;
    const mode_t umask = ::umask(022);
    Injector injector(error);
    long points = 0;
    for (long k = 1;; ++k) {
        const QString folder = freshFolder(temp_->path(), k);
        const QString start = folder + "/start";
        const QString maps = freshFolder(base, -k) + "/maps";
        QVERIFY(QDir().mkpath(maps));
        const QString destination = maps + "/zarn.bin";
        writeFile(destination, old);
        const QByteArray destinationName = QFile::encodeName(destination);
        QCOMPARE(::chmod(destinationName.constData(), 0640), 0);
        if (root) // the owner is kept too
            QCOMPARE(::chown(destinationName.constData(), 4321, 4322), 0);
        auto checkDestination = [&](const QByteArray& expected) {
            QCOMPARE(contents(destination), expected);
            QCOMPARE(listing(maps), QStringList{"zarn.bin"});
            const struct stat st = statOf(destination);
            QCOMPARE(st.st_mode & 07777, mode_t(0640));
            QCOMPARE(st.st_uid, root ? uid_t(4321) : ::geteuid());
        };
        auto checkWorkFile = [&](const QByteArray& expected) {
            QCOMPARE(contents(start + "/zarn.tmp"), expected);
            QCOMPARE(listing(start).join(" "), QStringLiteral("zarn.tmp"));
            const struct stat st = statOf(start + "/zarn.tmp");
            QCOMPARE(st.st_mode & 07777, mode_t(0644));
            QCOMPARE(st.st_uid, ::geteuid());
        };

        QVERIFY(QDir::setCurrent(start));
        WorkFile work;
        injector.disarm();
        work.open();
        for (const auto& record : records)
            work.append(record.span());
        work.reopenForReading();
        QVERIFY(QDir::setCurrent(maps)); // as the save dialog may leave it

        injector.arm(k);
        const QString reason = reasonOf(error);
        const QString saveFailure = errorOf([&] { work.copyTo(destination.toStdString()); });
        if (!saveFailure.isEmpty()) {
            injector.disarm();
            QVERIFY2(injection.fired, qPrintable(saveFailure));
            const QString create = "Cannot create file \"" + destination + "\". ";
            const std::map<Call, QStringList> named{
                {Call::Open, {create + reason}},
                {Call::OpenUnnamed, {create + reason}},
                {Call::Link, {create + reason}},
                {Call::Stat, {create + reason}},
                {Call::Rename, {create + reason}},
                {Call::Write, {"Stream write error"}},
                {Call::CopyFileRange, {"Stream write error"}},
                {Call::Fsync, {"Stream write error"}},
                {Call::Close, {"Stream write error"}},
                {Call::Pread, {"Stream read error"}},
                {Call::Fchmod, {create + "Its owner and mode cannot be kept: " + reason}},
                {Call::Fchown, {create + "Its owner and mode cannot be kept: " + reason}},
                {Call::Fstat, {"Stream read error", create + "Its owner and mode cannot be kept: " + reason}},
            };
            const auto expected = named.find(injection.failed);
            QVERIFY2(expected != named.end() && expected->second.contains(saveFailure),
                     qPrintable(QStringLiteral("%1 failed: %2").arg(sys::callName(injection.failed), saveFailure)));
            checkDestination(old);
            checkWorkFile(run);
            // The run goes on, and the next save works.
            work.resumeAppending();
            work.append(Record);
            work.reopenForReading();
            work.copyTo(destination.toStdString());
            checkDestination(run + QByteArray("\x01\x02\x03\x04"));
        } else {
            const QString restartFailure = errorOf([&] {
                try {
                    work.restart();
                } catch (const RestartError&) {
                    throw;
                } catch (const Error& e) {
                    throw Error(std::string("not a RestartError: ") + e.what());
                }
            });
            const QString appendFailure = restartFailure.isEmpty() ? errorOf([&] { work.append(Record); }) : QString();
            injector.disarm();
            checkDestination(run);
            if (!restartFailure.isEmpty() || !appendFailure.isEmpty()) {
                QVERIFY2(injection.fired, qPrintable(restartFailure + appendFailure));
                QVERIFY2(restartFailure.isEmpty() || restartFailure.endsWith(reason),
                         qPrintable(QStringLiteral("%1 failed: %2").arg(sys::callName(injection.failed), restartFailure)));
                QVERIFY2(appendFailure.isEmpty() || appendFailure == "Stream write error", qPrintable(appendFailure));
            }
            if (appendFailure.isEmpty() && restartFailure.isEmpty()) {
                checkWorkFile(QByteArray("\x01\x02\x03\x04"));
            } else {
                work.append(Record); // the next record button
                checkWorkFile(QByteArray("\x01\x02\x03\x04"));
            }
            // The saved file is the user's alone: the next run's records never reach it.
            checkDestination(run);
        }
        if (!injection.fired)
            break;
        ++points;
        covered[sys::callName(injection.failed)]++;
    }
    ::umask(umask);
    QVERIFY(points > 0);
}

void TestFaults::saveSyncsItsFolders_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<int>("syncs");
    QTest::newRow("hand-over: the destination's and the work file's") << false << 2;
    QTest::newRow("copy: the destination's") << true << 1;
}

// A power cut right after a save must not bring back the old file: the folder whose entry the
// save renamed is put on disk before the save returns.
void TestFaults::saveSyncsItsFolders()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(int, syncs);
    const QString base = destinationBase(otherFileSystem);
    if (base.isEmpty())
        QSKIP("no second file system here");
    const QString start = freshFolder(temp_->path(), 1) + "/start";
    const QString maps = freshFolder(base, 2);
    QVERIFY(QDir::setCurrent(start));
    WorkFile work;
    work.open();
    work.append(Record);
    work.reopenForReading();
    Injector counting(0);
    work.copyTo((maps + "/zarn.bin").toStdString());
    counting.disarm();
    QCOMPARE(injection.folderSyncs, syncs);
    QCOMPARE(contents(maps + "/zarn.bin"), QByteArray("\x01\x02\x03\x04"));
}

void TestFaults::crashAtEveryStepOfSave_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<bool>("unnamedFiles");
    for (const bool other : {false, true})
        for (const bool unnamed : {true, false})
            QTest::addRow("%s, %s", other ? "copy" : "hand-over", unnamed ? "unnamed files" : "hidden files")
                << other << unnamed;
}

// The program killed before each system call of a save (and of the restart after it) in turn.
// Nothing of the save stays behind except, killed in the instant between naming the complete new
// file and renaming it, that one name; where the file system has no unnamed files, hidden files may stay.
// Either way the next run removes them, and the destination holds its old bytes or the new ones.
void TestFaults::crashAtEveryStepOfSave()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(bool, unnamedFiles);
    const QString base = destinationBase(otherFileSystem);
    if (base.isEmpty())
        QSKIP("no second file system here");
    const std::vector<netbytes::Bytes> records = runRecords();
    const QByteArray run = joined(records, records.size());
    const QByteArray old("old destination");
    long points = 0;
    for (long k = 1;; ++k) {
        const QString start = freshFolder(temp_->path(), k) + "/start";
        const QString maps = freshFolder(base, -k) + "/maps";
        QVERIFY(QDir().mkpath(maps));
        const QString destination = maps + "/zarn.bin";
        writeFile(destination, old);
        const QString notePath = temp_->path() + "/note" + QString::number(k);
        const int note = ::open(QFile::encodeName(notePath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(note >= 0);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            try {
                if (::chdir(QFile::encodeName(start).constData()) != 0)
                    ::_exit(2);
                WorkFile work;
                work.open();
                for (const auto& record : records)
                    work.append(record.span());
                work.reopenForReading();
                crash = Crash{k, 0, note, !unnamedFiles};
                sys::setInjector(crashAt);
                work.copyTo(destination.toStdString());
                work.restart();
                work.append(Record);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(note);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            QCOMPARE(WEXITSTATUS(status), 0);
            break; // k went past the last call
        }
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const QString call = QString::fromLatin1(contents(notePath));
        ++points;
        covered["crash before " + call]++;

        const QByteArray saved = contents(destination);
        QVERIFY2(saved == old || saved == run, qPrintable(call));
        const QStringList left = hiddenIn(maps) + hiddenIn(start);
        // Killed after the complete file got its hidden name, before the rename that follows at
        // once (the steps between: closing it, or checking that the name leads to it): that name.
        const bool beforeRename = call == "rename" || call == "close" || call == "stat";
        const bool allowed = !unnamedFiles || (beforeRename && left.size() == 1);
        QVERIFY2(left.isEmpty() || allowed, qPrintable(QStringLiteral("killed before %1: %2").arg(call, left.join(' '))));

        // The next run: a new start in the same folder, and a save to the same place.
        QVERIFY(QDir::setCurrent(start));
        {
            WorkFile next;
            next.open();
            next.append(Record);
            next.reopenForReading();
            next.copyTo(destination.toStdString());
        }
        QVERIFY(QDir::setCurrent(savedCwd_));
        QCOMPARE(contents(destination), QByteArray("\x01\x02\x03\x04"));
        QCOMPARE(listing(maps), QStringList{"zarn.bin"});
        QCOMPARE(hiddenIn(start), QStringList());
    }
    QVERIFY(points > 0);
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
