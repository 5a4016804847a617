// The editor's problem texts: every kind of finding in English exactly as zarn check words it,
// and in Russian wholly translated.

#include "editor/FindingText.h"
#include "editor/Translations.h"
#include "netfile/Alignment.h"
#include "netfile/Consistency.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <bit>
#include <limits>

using netfile::Finding;
using netfile::FindingKind;

namespace {

// Every kind, with numbers that exercise its words: a count of one and of many, a NaN and an
// infinity, each float field.
std::vector<Finding> everyKind()
{
    std::vector<Finding> findings;
    for (int k = 0; k <= static_cast<int>(FindingKind::Steep); ++k) {
        if (k == static_cast<int>(FindingKind::WrongPress))
            continue; // every press below
        for (std::uint64_t count : {1, 3})
            for (std::uint16_t field : {0, 4, 8, 12, 16, 20, 24}) {
                Finding f;
                f.kind = static_cast<FindingKind>(k);
                f.number = 7;
                f.point = 2;
                // A line 1 to 4; how an additional point lies off its link, each way.
                f.line = static_cast<std::uint8_t>(field / 4);
                f.field = field;
                f.expected = 12;
                f.found = count == 1 ? std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()) : 0;
                f.count = count;
                f.metres = {10.0f, count == 1 ? 50.0f : 0.0f}; // the second 0: nothing between on the ground
                f.bytes = {0xBB, 0x30, 0x49, 0x40, 0, 0xCC, 100, 0, 0, 0, 0xCC, 0xCC};
                findings.push_back(f);
            }
    }
    // Every wrong press, of every record, certain and offered.
    for (int k = 0; k <= static_cast<int>(netfile::PressKind::Unexplained); ++k)
        for (int r = 0; r <= static_cast<int>(netfile::RecordKind::Unplaced); ++r)
            for (std::uint64_t count : {1, 2, 3})
                for (std::uint32_t ambiguity : {0, 2}) {
                    netfile::Press p;
                    p.kind = static_cast<netfile::PressKind>(k);
                    p.record = static_cast<netfile::RecordKind>(r);
                    p.offset = 100;
                    p.number = 7;
                    p.point = 2;
                    p.count = count;
                    p.from = std::int64_t(count - 1);
                    p.to = 4;
                    p.ambiguity = ambiguity;
                    findings.push_back(netfile::findingOf(p));
                }
    return findings;
}

// The repair of every wrong press, as zarn fix words it.
std::vector<netfile::Repair> everyRepair()
{
    std::vector<netfile::Repair> repairs;
    for (const Finding& f : everyKind()) {
        if (f.kind != FindingKind::WrongPress)
            continue;
        const netfile::Press p = netfile::pressOf(f);
        if (p.kind == netfile::PressKind::Unexplained)
            continue;
        netfile::Repair r;
        r.finding = f;
        r.choice = !p.certain();
        r.text = (r.choice ? "one possible explanation: " : "") + netfile::describePress(p) + "; " + netfile::describePressRepair(p);
        repairs.push_back(r);
    }
    return repairs;
}

} // namespace

class TestFindingText : public QObject {
    Q_OBJECT

private slots:
    void englishAsZarnCheckSaysIt();
    void russianThroughout();
};

void TestFindingText::englishAsZarnCheckSaysIt()
{
    QTranslator english;
    QVERIFY(loadEditorTranslation(english, QLocale(QLocale::English)));
    QCoreApplication::installTranslator(&english);
    for (const Finding& f : everyKind())
        QCOMPARE(FindingText::describe(f), QString::fromStdString(netfile::describeFinding(f)));
    for (const netfile::Repair& r : everyRepair())
        QCOMPARE(FindingText::describeRepair(r), QString::fromStdString(r.text));
    for (const Finding& f : everyKind())
        if (f.kind == FindingKind::ShortDistance || f.kind == FindingKind::LongDistance)
            QCOMPARE(FindingText::describeDistanceFix(f), QString::fromStdString(netfile::describeDistanceFix(f)));
    QCoreApplication::removeTranslator(&english);
}

void TestFindingText::russianThroughout()
{
    QTranslator russian;
    QVERIFY(loadEditorTranslation(russian, QLocale(QLocale::Russian)));
    QCoreApplication::installTranslator(&russian);
    // The wizard's buttons keep their names.
    const QRegularExpression latinWord(
        QStringLiteral("\\b(?!NaN\\b|nan\\b|SetCross\\b|SetIntForOnePoint\\b|SetPoint\\b|Set>|Next>)[A-Za-z]*[a-z][A-Za-z]*"));
    QStringList texts;
    for (const Finding& f : everyKind())
        texts << FindingText::describe(f);
    for (const netfile::Repair& r : everyRepair())
        texts << FindingText::describeRepair(r);
    for (QString& text : texts) {
        // A check's name in brackets stays as typed after --ignore.
        text.remove(QRegularExpression(QStringLiteral(" \\[[a-z-]+\\]$")));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("%\\d"))), qPrintable(text)); // a placeholder left
        QVERIFY2(!latinWord.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[а-яё]"))), qPrintable(text));
    }
    // Metres with the decimal comma every field of the window shows.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian));
    Finding longDistance;
    longDistance.kind = FindingKind::LongDistance;
    longDistance.found = std::bit_cast<std::uint32_t>(183.81f);
    longDistance.expected = std::bit_cast<std::uint32_t>(50.5f);
    const QString text = FindingText::describe(longDistance);
    QVERIFY2(text.contains(QStringLiteral("183,81")) && text.contains(QStringLiteral("50,5")) && !text.contains(QStringLiteral("183.81")),
             qPrintable(text));
    QLocale::setDefault(before);
    QCoreApplication::removeTranslator(&russian);
}

QTEST_GUILESS_MAIN(TestFindingText)
#include "tst_findingtext.moc"
