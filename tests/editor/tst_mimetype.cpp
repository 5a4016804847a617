// The file type the editor installs, as a desktop's MIME database sees it once the package is
// installed and the database rebuilt with update-mime-database: network files named *.bin are
// ours, other *.bin files stay generic binary data.
#include <NetBytes.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestMimeType : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typeOfFile_data();
    void typeOfFile();

private:
    QTemporaryDir data_;
};

void TestMimeType::initTestCase()
{
    // Installed as a package installs it, into a data folder searched before the system's.
    const QString packages = data_.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(ZARN_MIME_XML), packages + QStringLiteral("/zarn-network.xml")));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {data_.filePath(QStringLiteral("mime"))});
    QVERIFY2(update.waitForFinished(60000) && update.exitCode() == 0, update.readAllStandardError().constData());
    // Read once, at the database's first use, which comes after this.
    qputenv("XDG_DATA_DIRS", (data_.path() + QStringLiteral(":/usr/local/share:/usr/share")).toLocal8Bit());
}

void TestMimeType::typeOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    const QByteArray network = netbytes::network(2, 1);
    QByteArray reserved = network;
    reserved[6] = 1; // the header's reserved word is not 0
    QTest::newRow("network file") << "zarn.bin" << network << "application/x-zarn-network";
    QTest::newRow("header only") << "start.bin" << QByteArray(netbytes::networkHeader(3)) << "application/x-zarn-network";
    QTest::newRow("other binary") << "firmware.bin" << QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(200, '\0')
                                  << "application/octet-stream";
    QTest::newRow("format 2, reserved word set") << "odd.bin" << reserved << "application/octet-stream";
    QTest::newRow("format 3") << "three.bin" << QByteArray(netbytes::networkHeader(3, 3)) << "application/octet-stream";
    // Without the name the content alone decides: a renamed network file or a work file is ours.
    QTest::newRow("work file") << "zarn.tmp" << network << "application/x-zarn-network";
}

void TestMimeType::typeOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
