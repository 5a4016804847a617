// A whole file of 1000 intersections (each with its four points) and 1000 additional points,
// typed and pressed through the real windows, saved, and checked: its length and records sampled
// across the file byte by byte. A second run presses as many records again and checks that the
// process's memory does not grow with the number of records pressed.
#include "NetBytes.h"
#include "WizardTestKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <malloc.h>
#include <cstdint>

using namespace uitest;

namespace {

constexpr int Crosses = 1000;
constexpr int AdPoints = 1000;
constexpr int WarmUp = 50; // intersections pressed before the memory baseline is taken
constexpr long GrowthBoundKiB = 2048;

#if defined(__SANITIZE_ADDRESS__)
#define LOAD_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOAD_UNDER_ASAN 1
#endif
#endif

#ifdef LOAD_UNDER_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Memory the process holds, in KiB: resident memory, once free heap pages went back to the
// system (pages freed by earlier work would otherwise hide new allocations that reuse them).
// AddressSanitizer's allocator keeps freed blocks in quarantine and never gives pages back, so
// under it the measure is the bytes its allocator has live.
long memoryKiB()
{
#ifdef LOAD_UNDER_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    ::malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
#endif
}

QString comma(const QString& number) { return QString(number).replace(QLatin1Char('.'), QLatin1Char(',')); }
QString num(double v) { return comma(QString::number(v, 'f', 2)); }

// The record bytes the file must hold are built by hand from the typed values (NetBytes.h).
// Every typed decimal is exact in float32, so the expected bits come from a plain float.
constexpr float Speed = 13.3f; // the proposed "13,3"

// Values typed for intersection n and its point p, and for additional point m.
float crossX(int n) { return n + 0.25f; }
float crossY(int n) { return -n - 0.5f; }
float crossZ(int n) { return static_cast<float>(n % 7); }
int linkedPoint(int n, int p) { return (n * 4 + p) % 65536; }
float pointDistance(int n, int p) { return (n % 100) + p + 0.5f; }
float adX(int m) { return m + 0.75f; }
float adY(int m) { return static_cast<float>(m); }

QByteArray crossHeader(int n)
{
    using netbytes::NoPoint;
    return netbytes::crossHeader(crossX(n), crossY(n), crossZ(n), n % 2 == 1, Speed,
                                 {NoPoint, netbytes::ad(n), NoPoint, NoPoint});
}

QByteArray pointInteraction(int n, int p)
{
    // The window's proposals: Active, Active, Not active, Not active, each at 4 m.
    return netbytes::pointInteraction(static_cast<std::uint16_t>(linkedPoint(n, p)), pointDistance(n, p),
                                      {{{2, 4}, {2, 4}, {0, 4}, {0, 4}}});
}

QByteArray adPointRecord(int m)
{
    return netbytes::adPoint(adX(m), adY(m), -1, Speed, static_cast<std::uint16_t>(m), netbytes::ad(m + 1),
                             static_cast<std::uint16_t>(m * 2), 7);
}

} // namespace

class LoadTest : public QObject {
    Q_OBJECT
private slots:
    void wholeFileThroughTheWindows();
    void memoryDoesNotGrowWithPresses();
};

void LoadTest::wholeFileThroughTheWindows()
{
    WizardRun run(QStringLiteral(","));
    FakeDialogs& dialogs = run.dialogs();

    TForm1* f1 = run.form1();
    typeInto(f1->Edit1, QString::number(Crosses));
    click(f1->Button3);
    QVERIFY(dialogs.errors.isEmpty());

    TForm2* f2 = run.form2();
    QVERIFY(f2->isVisible());
    QCOMPARE(f2->ListBox1->count(), Crosses);
    click(f2->CheckBox3); // additional point 2 of every intersection is its own number
    for (int n = 0; n < Crosses; ++n) {
        selectEntry(f2->ListBox1, n);
        typeInto(f2->Edit1, num(crossX(n)));
        typeInto(f2->Edit2, num(crossY(n)));
        typeInto(f2->Edit3, num(crossZ(n)));
        if (f2->CheckBox1->isChecked() != (n % 2 == 1))
            click(f2->CheckBox1);
        typeInto(f2->Edit12, QString::number(n));
        click(f2->Button1);
        QTest::keyClick(f2->ComboBox5, Qt::Key_Home);
        for (int p = 0; p < 4; ++p) {
            if (p > 0)
                QTest::keyClick(f2->ComboBox5, Qt::Key_Down);
            typeInto(f2->Edit6, QString::number(linkedPoint(n, p)));
            typeInto(f2->Edit7, num(pointDistance(n, p)));
            click(f2->Button5);
        }
    }
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.value(0)));
    QCOMPARE(dialogs.infos.size(), Crosses * 5);
    QCOMPARE(dialogs.infos.last(), QStringLiteral("Complete for:4"));
    click(f2->Button2);

    TForm3* f3 = run.form3();
    QVERIFY(f3->isVisible());
    typeInto(f3->Edit1, QString::number(AdPoints));
    click(f3->Button3);
    QCOMPARE(f3->ListBox1->count(), AdPoints);
    typeInto(f3->Edit4, QStringLiteral("-1"));
    typeInto(f3->Edit9, QStringLiteral("7"));
    for (int m = 0; m < AdPoints; ++m) {
        selectEntry(f3->ListBox1, m);
        typeInto(f3->Edit2, num(adX(m)));
        typeInto(f3->Edit3, num(adY(m)));
        typeInto(f3->Edit6, QString::number(m));
        typeInto(f3->Edit7, QString::number(m + 1));
        typeInto(f3->Edit8, QString::number(m * 2));
        click(f3->Button4);
    }
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.value(0)));
    QCOMPARE(dialogs.infos.last(), QStringLiteral("Complete for:%1").arg(AdPoints - 1));

    QVERIFY(QDir(run.folder().path()).mkdir(QStringLiteral("out")));
    const QString saved = run.folder().filePath(QStringLiteral("out/zarn.bin"));
    dialogs.saveAnswers << saved;
    click(f3->Button2);
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.value(0)));
    QVERIFY(f1->isVisible());
    QCOMPARE(run.workFileBytes().size(), 0);

    const QByteArray file = WizardRun::readFile(saved);
    constexpr int CrossBlock = 28 + 4 * 52;
    QCOMPARE(file.size(), 8 + Crosses * CrossBlock + 4 + 24 * AdPoints);
    QCOMPARE(file.left(8), netbytes::networkHeader(Crosses).qt());
    for (int n : {0, 1, 2, 499, 998, 999}) {
        const int at = 8 + n * CrossBlock;
        QCOMPARE(file.mid(at, 28), crossHeader(n));
        for (int p = 0; p < 4; ++p)
            QCOMPARE(file.mid(at + 28 + p * 52, 52), pointInteraction(n, p));
    }
    const int adAt = 8 + Crosses * CrossBlock;
    QCOMPARE(file.mid(adAt, 4), netbytes::adPointsHeader(AdPoints).qt());
    for (int m : {0, 1, 500, 998, 999})
        QCOMPARE(file.mid(adAt + 4 + m * 24, 24), adPointRecord(m));
}

// Every edit box is typed once; then the records are pressed with the values the boxes keep, as
// a user does for fields that stay the same. Typing is left out of the comparison on purpose:
// each keystroke lengthens the edit box's own undo history, which is the toolkit's and grows
// with typing, not with records.
void LoadTest::memoryDoesNotGrowWithPresses()
{
    WizardRun run(QStringLiteral(","));
    FakeDialogs& dialogs = run.dialogs();
    int infos = 0;
    dialogs.onInfo = [&] { ++infos; };

    TForm1* f1 = run.form1();
    typeInto(f1->Edit1, QString::number(Crosses));
    click(f1->Button3);
    TForm2* f2 = run.form2();
    for (QLineEdit* edit : {f2->Edit1, f2->Edit2, f2->Edit3, f2->Edit7})
        typeInto(edit, QStringLiteral("1,5"));
    typeInto(f2->Edit6, QStringLiteral("3"));
    long baseline = 0;
    for (int n = 0; n < Crosses; ++n) {
        if (n == WarmUp)
            baseline = memoryKiB();
        selectEntry(f2->ListBox1, n);
        click(f2->Button1);
        QTest::keyClick(f2->ComboBox5, Qt::Key_Home);
        for (int p = 0; p < 4; ++p) {
            if (p > 0)
                QTest::keyClick(f2->ComboBox5, Qt::Key_Down);
            click(f2->Button5);
        }
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.value(0)));
        dialogs.forget(); // the fake's own log is not the program's memory
    }
    click(f2->Button2);

    TForm3* f3 = run.form3();
    typeInto(f3->Edit1, QString::number(AdPoints));
    click(f3->Button3);
    for (QLineEdit* edit : {f3->Edit2, f3->Edit3, f3->Edit4, f3->Edit6, f3->Edit7, f3->Edit8, f3->Edit9})
        typeInto(edit, QStringLiteral("2"));
    for (int m = 0; m < AdPoints; ++m) {
        selectEntry(f3->ListBox1, m);
        click(f3->Button4);
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.value(0)));
        dialogs.forget();
    }
    const long end = memoryKiB();
    QCOMPARE(infos, Crosses * 5 + AdPoints);
    QCOMPARE(run.workFileBytes().size(), 8 + Crosses * (28 + 4 * 52) + 4 + 24 * AdPoints);

    // 5750 presses after the warm-up: 400 bytes kept per press would already exceed the bound.
    const long growth = end - baseline;
    qInfo("memory after warm-up %ld KiB, at the end %ld KiB (growth %ld KiB)", baseline, end, growth);
    QVERIFY(baseline > 0 && end > 0);
    QVERIFY2(growth < GrowthBoundKiB, qPrintable(QStringLiteral("memory grew by %1 KiB").arg(growth)));
}

QTEST_MAIN(LoadTest)
#include "tst_load.moc"
