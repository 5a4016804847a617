// Files made by the real wizard windows, pressed in and out of order, then read back: the
// reader must name each mistake a map maker makes, and zarn must carry such files through
// dump --json and pack unchanged.

#include "WizardTestKit.h"
#include "ZarnRun.h"

#include "netfile/NetworkReader.h"

#include <QCheckBox>
#include <QPushButton>

using namespace uitest;

namespace {

constexpr int crossAt(int c) { return 8 + 236 * c; }
constexpr int pointAt(int c, int p) { return crossAt(c) + 28 + 52 * (p - 1); }

// Presses the wizard's buttons as a script says: "start 2", "cross 0" (select and SetCross),
// "points 4" (SetIntForOnePoint for points 1, 2, ... in turn), "link 7" (type the linked point),
// "point 2" (SetIntForOnePoint for that point), "adref 9" (tick the second additional point of an
// intersection and type it), "noadref" (untick it), "next",
// "set 2" (count and Set>), "addp2 5" (type AddP2), "ad 0" (select and SetPoint), "finish".
QByteArray runScript(const QString& script)
{
    WizardRun run(QStringLiteral(","));
    TForm1* f1 = run.form1();
    TForm2* f2 = run.form2();
    TForm3* f3 = run.form3();
    for (QLineEdit* edit : {f2->Edit1, f2->Edit2, f2->Edit3, f2->Edit4, f2->Edit6, f2->Edit7, f2->Edit8, f2->Edit9, f2->Edit10, f2->Edit11,
                            f3->Edit2, f3->Edit3, f3->Edit4, f3->Edit5, f3->Edit6, f3->Edit7, f3->Edit8, f3->Edit9})
        edit->setText(QStringLiteral("1"));
    // Linked point and AddP2 that exist in every file below unless a step types others.
    f2->Edit6->setText(QStringLiteral("0"));
    f3->Edit7->setText(QStringLiteral("0"));
    const QString destination = run.folder().filePath(QStringLiteral("made.bin"));
    for (const QString& step : script.split(QLatin1Char('|'))) {
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        const QString& verb = words[0];
        const int n = words.value(1).toInt();
        if (verb == QLatin1String("start")) {
            typeInto(f1->Edit1, words[1]);
            click(f1->Button3);
        } else if (verb == QLatin1String("cross")) {
            selectEntry(f2->ListBox1, n);
            click(f2->Button1);
        } else if (verb == QLatin1String("points")) {
            for (int p = 0; p < n; ++p) {
                f2->ComboBox5->setCurrentIndex(p % 4);
                click(f2->Button5);
            }
        } else if (verb == QLatin1String("point")) {
            f2->ComboBox5->setCurrentIndex(n - 1);
            click(f2->Button5);
        } else if (verb == QLatin1String("noadref")) {
            if (f2->CheckBox3->isChecked())
                click(f2->CheckBox3);
        } else if (verb == QLatin1String("link")) {
            typeInto(f2->Edit6, words[1]);
        } else if (verb == QLatin1String("adref")) {
            if (!f2->CheckBox3->isChecked())
                click(f2->CheckBox3);
            typeInto(f2->Edit12, words[1]);
        } else if (verb == QLatin1String("next")) {
            click(f2->Button2);
        } else if (verb == QLatin1String("set")) {
            typeInto(f3->Edit1, words[1]);
            click(f3->Button3);
        } else if (verb == QLatin1String("addp2")) {
            typeInto(f3->Edit7, words[1]);
        } else if (verb == QLatin1String("ad")) {
            selectEntry(f3->ListBox1, n);
            click(f3->Button4);
        } else if (verb == QLatin1String("finish")) {
            run.dialogs().saveAnswers << destination;
            click(f3->Button2);
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    if (!run.dialogs().errors.isEmpty())
        qWarning("the wizard said: %s", qPrintable(run.dialogs().errors.join(QLatin1String(" / "))));
    return WizardRun::readFile(destination);
}

QString findingsOf(const QByteArray& bytes)
{
    netfile::NetworkReader reader;
    reader.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    QStringList lines;
    for (const netfile::Finding& f : reader.findings()) {
        if (f.severity == netfile::Severity::Note)
            continue;
        lines << QStringLiteral("%1: %2: %3")
                     .arg(f.offset)
                     .arg(QLatin1String(f.severity == netfile::Severity::Error ? "error" : "warning"), QString::fromStdString(netfile::describeFinding(f)));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestWizardFiles : public QObject {
    Q_OBJECT

private slots:
    void mistakesAreFound_data();
    void mistakesAreFound();
    void repairsGiveTheIntendedFile_data();
    void repairsGiveTheIntendedFile();
};

void TestWizardFiles::mistakesAreFound_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("findings");
    const QString adSection = QStringLiteral("next | set 1 | ad 0 | finish");

    QTest::newRow("in order") << "start 2 | cross 0 | points 4 | cross 1 | points 4 | " + adSection << QString();
    QTest::newRow("SetCross pressed twice") << "start 2 | cross 0 | cross 0 | points 4 | cross 1 | points 4 | " + adSection
        << QStringLiteral("%1: error: intersection 0, point 1: found a cross header instead of a point record"
                          " (a point record is missing, or \"SetCross\" was pressed twice)").arg(crossAt(0) + 28);
    QTest::newRow("point missing") << "start 2 | cross 0 | points 3 | cross 1 | points 4 | " + adSection
        << QStringLiteral("%1: error: intersection 0, point 4: found a cross header instead of a point record"
                          " (a point record is missing, or \"SetCross\" was pressed twice)").arg(pointAt(0, 4));
    QTest::newRow("point doubled") << "start 2 | cross 0 | points 5 | cross 1 | points 4 | " + adSection
        << QStringLiteral("%1: error: intersection 0: a point record after its four points (a point record doubled,"
                          " or \"SetIntForOnePoint\" pressed once too often)").arg(crossAt(1));
    QTest::newRow("intersection skipped") << "start 3 | cross 0 | points 4 | cross 2 | points 4 | " + adSection
        << QStringLiteral("%1: error: the header counts 3 intersections, but the file holds 2 (the additional-points header"
                          " follows intersection 1)").arg(crossAt(2));
    QTest::newRow("one intersection too many") << "start 1 | cross 0 | points 4 | cross 0 | points 4 | " + adSection
        << QStringLiteral("%1: error: intersection 1: the header counts 1 intersections, but another cross header follows").arg(crossAt(1));
    QTest::newRow("Set> never pressed") << "start 1 | cross 0 | points 4 | next | finish"
        << QStringLiteral("%1: error: the file ends early: expected the additional-points header, 1 record missing"
                          " besides the additional points").arg(crossAt(1));
    QTest::newRow("SetPoint once too often") << "start 1 | cross 0 | points 4 | next | set 1 | ad 0 | ad 0 | finish"
        << QStringLiteral("%1: error: the file runs on 24 bytes after the last expected record").arg(crossAt(1) + 4 + 24);
    QTest::newRow("dangling references")
        << "start 2 | adref 7 | cross 0 | link 5 | point 1 | link 0 | point 2 | point 3 | point 4 | noadref | cross 1 | points 4"
           " | next | set 1 | addp2 3 | ad 0 | finish"
        << QStringLiteral("%1: warning: intersection 0: additional point 2 refers to additional point 7, not below the additional-point count 1\n"
                          "%2: warning: intersection 0, point 1: linked point 5 is neither 65535 (an empty point) nor an intersection"
                          " of the file (0 to 2 - 1)\n"
                          "%3: warning: additional point 0: real position's additional point 3 is not below the additional-point count 1")
               .arg(crossAt(0) + 22).arg(pointAt(0, 1)).arg(crossAt(2) + 4 + 18);
}

void TestWizardFiles::mistakesAreFound()
{
    QFETCH(QString, script);
    QFETCH(QString, findings);
    const QByteArray made = runScript(script);
    QVERIFY(!made.isEmpty());
    QString found = findingsOf(made);
    // The dangling references are reported in the order they can be known; sort by offset as zarn check does.
    QStringList sorted = found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char(':'), 0, 0).toInt() < b.section(QLatin1Char(':'), 0, 0).toInt();
    });
    QCOMPARE(sorted.join(QLatin1Char('\n')), findings);

    // Every such file the reader can describe comes back byte for byte from its JSON.
    QTemporaryDir dir;
    zarntest::writeFile(dir.filePath(QStringLiteral("made.bin")), made);
    const auto dumped = zarntest::runZarn({"dump", "--json", dir.filePath(QStringLiteral("made.bin"))});
    if (script.contains(QLatin1String("set ")))
        QCOMPARE(dumped.status, 0);
    if (dumped.status != 0)
        return; // no additional-points header: said so, nothing written
    zarntest::writeFile(dir.filePath(QStringLiteral("made.json")), dumped.out);
    const auto packed = zarntest::runZarn({"pack", dir.filePath(QStringLiteral("made.json")), "-o", dir.filePath(QStringLiteral("again.bin"))});
    QCOMPARE(packed.status, findings.contains(QLatin1String(": error: ")) ? 1 : 0);
    QCOMPARE(zarntest::readFile(dir.filePath(QStringLiteral("again.bin"))).toHex(' '), made.toHex(' '));
}

// zarn fix on the files above: each checks clean afterwards and, where the file meant is known
// (the same buttons pressed in order), equals it byte for byte; "-": not fixed, left as it is.
void TestWizardFiles::repairsGiveTheIntendedFile_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("intended");
    const QString adSection = QStringLiteral("next | set 1 | ad 0 | finish");
    const QString inOrder = "start 2 | cross 0 | points 4 | cross 1 | points 4 | " + adSection;

    QTest::newRow("SetCross pressed twice") << "start 2 | cross 0 | cross 0 | points 4 | cross 1 | points 4 | " + adSection << inOrder;
    QTest::newRow("point doubled") << "start 2 | cross 0 | points 5 | cross 1 | points 4 | " + adSection << inOrder;
    QTest::newRow("point missing") << "start 2 | cross 0 | points 3 | cross 1 | points 4 | " + adSection << QString();
    QTest::newRow("intersection skipped") << "start 3 | cross 0 | points 4 | cross 2 | points 4 | " + adSection << inOrder;
    QTest::newRow("one intersection too many") << "start 1 | cross 0 | points 4 | cross 0 | points 4 | " + adSection << inOrder;
    // As likely another way, so left as they are (exit status 1): "Set>" not pressed, or the file
    // cut where the additional points began; "SetPoint" pressed twice, or the count typed one too
    // low over two equal additional points.
    QTest::newRow("Set> never pressed") << "start 1 | cross 0 | points 4 | next | finish" << QStringLiteral("-");
    QTest::newRow("SetPoint once too often") << "start 1 | cross 0 | points 4 | next | set 1 | ad 0 | ad 0 | finish" << QStringLiteral("-");
    QTest::newRow("SetCross twice and a point missing")
        << "start 1 | cross 0 | cross 0 | points 3 | next | set 1 | ad 0 | finish" << QString();
}

void TestWizardFiles::repairsGiveTheIntendedFile()
{
    QFETCH(QString, script);
    QFETCH(QString, intended);
    const QByteArray made = runScript(script);
    QVERIFY(!made.isEmpty());
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("made.bin")), out = dir.filePath(QStringLiteral("fixed.bin"));
    zarntest::writeFile(in, made);
    const auto fixed = zarntest::runZarn({"fix", in, "-o", out});
    const QByteArray result = zarntest::readFile(out);
    if (intended == QLatin1String("-")) {
        QVERIFY2(fixed.status == 1 && fixed.out.contains(": not fixed: one possible explanation: "), fixed.out + fixed.err);
        QCOMPARE(result.toHex(' '), made.toHex(' '));
        return;
    }
    QVERIFY2(fixed.status == 0, fixed.out + fixed.err);
    QCOMPARE(findingsOf(result), QString());
    if (!intended.isEmpty())
        QCOMPARE(result.toHex(' '), runScript(intended).toHex(' '));
}

QTEST_MAIN(TestWizardFiles)
#include "tst_wizardfiles.moc"
