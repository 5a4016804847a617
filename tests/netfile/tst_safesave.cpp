#include "ErrorOf.h"
#include "FileKit.h"
#include "netfile/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace netfile;
using namespace filekit;

namespace {

std::span<const std::uint8_t> span(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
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

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
