// zarn pack and zarn map killed at random moments, as Ctrl+C, a logout's SIGTERM or the
// out-of-memory killer's SIGKILL would end them: beside the output there is never a piece of
// the unfinished one, and the output holds its old bytes or the complete new ones. The one
// exception is SIGKILL in the instant between naming the complete new file and renaming it over
// the output (the other signals wait for the rename); the next run removes what that left.
#include "NetBytes.h"
#include "ZarnRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using namespace zarntest;

namespace {

constexpr int RunsPerSignal = 25;

QStringList arguments(const QString& command, const QString& folder)
{
    if (command == QLatin1String("pack"))
        return {"pack", folder + "/in.json", "-o", folder + "/out.bin"};
    return {"map", folder + "/in.bin", "-o", folder + "/out.svg"};
}

QString outputName(const QString& command)
{
    return command == QLatin1String("pack") ? QStringLiteral("out.bin") : QStringLiteral("out.svg");
}

} // namespace

class TestInterrupted : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtRandomMoments_data();
    void killedAtRandomMoments();

private:
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir_;
    QMap<QString, QByteArray> complete_; // by command: what a whole run writes
    QMap<QString, qint64> duration_;      // by command: how long a whole run takes, in ms
};

void TestInterrupted::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Large enough that writing the output takes a while: 3000 intersections.
    writeFile(dir_.filePath("in.bin"), netbytes::network(3000, 500));
    const Result dumped = runZarn({"dump", "--json", dir_.filePath("in.bin")});
    QCOMPARE(dumped.status, 0);
    writeFile(dir_.filePath("in.json"), dumped.out);
    for (const QString& command : {QStringLiteral("pack"), QStringLiteral("map")}) {
        QElapsedTimer timer;
        timer.start();
        const Result whole = runZarn(arguments(command, dir_.path()));
        duration_[command] = std::max<qint64>(timer.elapsed(), 5);
        QVERIFY2(whole.status == 0, whole.err.constData());
        complete_[command] = readFile(dir_.filePath(outputName(command)));
        QVERIFY(!complete_[command].isEmpty());
        QVERIFY(QFile::remove(dir_.filePath(outputName(command))));
    }
}

void TestInterrupted::killedAtRandomMoments_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signal");
    for (const char* command : {"pack", "map"})
        for (const int signal : {SIGTERM, SIGINT, SIGKILL})
            QTest::addRow("%s, %s", command, sigabbrev_np(signal)) << QString::fromLatin1(command) << signal;
}

void TestInterrupted::killedAtRandomMoments()
{
    QFETCH(QString, command);
    QFETCH(int, signal);
    const QString output = outputName(command);
    const QByteArray complete = complete_[command];
    const QByteArray old("the old output");
    const QStringList inputs{"in.bin", "in.json"};
    // The same moments every time the test runs; spread over a whole run and a little beyond.
    QRandomGenerator random(std::uint32_t(signal) * 7919u + std::uint32_t(command.size()));
    int killed = 0;
    QStringList instants;
    for (int run = 0; run < RunsPerSignal; ++run) {
        writeFile(dir_.filePath(output), old);
        QProcess process;
        process.start(QStringLiteral(ZARN_PROGRAM), arguments(command, dir_.path()));
        QVERIFY(process.waitForStarted());
        const qint64 pid = process.processId();
        const auto delay = std::chrono::microseconds(random.bounded(qint64(duration_[command] * 1200)));
        std::this_thread::sleep_for(delay);
        if (process.state() == QProcess::Running && ::kill(pid_t(pid), signal) == 0)
            ++killed;
        QVERIFY(process.waitForFinished(60000));

        const QByteArray now = readFile(dir_.filePath(output));
        QVERIFY2(now == old || now == complete, qPrintable(QStringLiteral("run %1: the output is cut").arg(run)));
        // Anything else is the complete file of an instant that only SIGKILL can hit (the other
        // signals wait until the rename is done): this run's, or an earlier run's that no run
        // since has reached its save to remove.
        QStringList others = entries();
        for (const QString& kept : inputs + QStringList{output})
            others.removeOne(kept);
        for (const QString& left : others) {
            const bool earlier = instants.contains(left);
            const bool thisRun = left.startsWith("." + output + "." + QString::number(pid) + "-");
            QVERIFY2(signal == SIGKILL && (earlier || thisRun) && readFile(dir_.filePath(left)) == complete,
                     qPrintable(QStringLiteral("run %1 (process %2) left %3: %4 bytes of %5")
                                    .arg(run)
                                    .arg(pid)
                                    .arg(left)
                                    .arg(readFile(dir_.filePath(left)).size())
                                    .arg(complete.size())));
        }
        instants = others;
    }
    QVERIFY(killed > 0);

    // The next whole run leaves the output and nothing else: what an instant left goes too.
    QCOMPARE(runZarn(arguments(command, dir_.path())).status, 0);
    QCOMPARE(readFile(dir_.filePath(output)), complete);
    QStringList expected = inputs + QStringList{output};
    expected.sort();
    QCOMPARE(entries(), expected);
    QVERIFY(QFile::remove(dir_.filePath(output)));
}

QTEST_GUILESS_MAIN(TestInterrupted)
#include "tst_interrupted.moc"
