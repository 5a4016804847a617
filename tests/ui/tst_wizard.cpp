// The wizard windows driven as a user drives them: typing, ticking, choosing, pressing, and
// answering the boxes and the save dialog.

#include "NetBytes.h"
#include "WizardTestKit.h"

#include "ui/Unit4.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>

#include <cstdint>

using namespace uitest;
using namespace netbytes;

namespace {

// The text is quoted exactly as typed, blanks included, so "3 " must appear in the message with
// its blank.
QString intError(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

QString floatError(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value.").arg(text);
}

// Valid texts in every field of the intersection and additional-points windows.
void fillValidFields(TForm2* f2, TForm3* f3)
{
    // Edit8 to Edit11, the line distances, are not touched: they keep the values the window
    // proposes, which are valid as they stand. The texts set here have no decimal separator, so
    // they can be read under the point and the comma alike.
    for (QLineEdit* edit : {f2->Edit1, f2->Edit2, f2->Edit3, f2->Edit6, f2->Edit7, f2->Edit12})
        edit->setText(QStringLiteral("1"));
    f2->Edit4->setText(QStringLiteral("2"));
    for (QLineEdit* edit : {f3->Edit2, f3->Edit3, f3->Edit4, f3->Edit5, f3->Edit6, f3->Edit7, f3->Edit8, f3->Edit9})
        edit->setText(QStringLiteral("1"));
}

// Nothing is checked here, because some callers expect the count to be refused. An accepted count
// writes the 8-byte header and brings up the second window; a refused one leaves the start window
// in front.
void startRun(WizardRun& run, const QString& count)
{
    typeInto(run.form1()->Edit1, count);
    click(run.form1()->Button3);
}

// From the start window to the additional-points window with a count of 3 on both lists.
void goToForm3(WizardRun& run)
{
    // No intersection or point is stored on the way, so the work file then holds the 8-byte
    // network header and the 4-byte count of additional points, 12 bytes in all.
    startRun(run, QStringLiteral("3"));
    click(run.form2()->Button2);
    typeInto(run.form3()->Edit1, QStringLiteral("3"));
    click(run.form3()->Button3);
}

} // namespace

// Tests that need a wizard make their own WizardRun, with its own folder and dialog log, so
// nothing carries over between them. The offsets they use are sums of the record sizes: 8 for the
// network header, 28 for an intersection, 52 for a point, 4 for the count of additional points and
// 24 for an additional point. Records stand in the file in the order in which the buttons were
// pressed.
class TestWizard : public QObject {
    Q_OBJECT

private slots:
    void startUp();
    void completeRunSavesHandBuiltFile();
    void startCount_data();
    void startCount();
    void adPointCount_data();
    void adPointCount();
    void failedFieldWritesNothing_data();
    void failedFieldWritesNothing();
    void localeChangeRereadsSeparator();
    void speedFactorProposedWithSeparator();
    void noSelectionBuildsInScratchRecord_data();
    void noSelectionBuildsInScratchRecord();
    void typedLineStateKeepsSlotBytes();
    void emptyPointPresetsFields();
    void pointIsWrittenBeforeItIsAnnounced();
    void listsAcrossRunsAndCancel();
    void failedSaveKeepsRun_data();
    void failedSaveKeepsRun();
    void lostStartFolderStillResetsWindows_data();
    void lostStartFolderStillResetsWindows();
    void leaving_data();
    void leaving();
    void withoutWorkFileNothingIsWritten();
    void crashedRunKeptAside();
    void errorBoxText_data();
    void errorBoxText();
    void captionsFit_data();
    void captionsFit();
    void accessibleNames_data();
    void accessibleNames();
};

void TestWizard::startUp()
{
    WizardRun run;
    QVERIFY(run.form1()->isVisible());
    QVERIFY(!run.form2()->isVisible());
    QVERIFY(!run.form3()->isVisible());
    QCOMPARE(run.form1()->windowTitle(), QStringLiteral("Zarn.bin Creator"));
    QVERIFY(QFileInfo::exists(run.folder().filePath(QStringLiteral("zarn.tmp"))));
    // The work file is created at start-up but stays empty: the header comes with the first
    // accepted count.
    QCOMPARE(run.workFileBytes(), QByteArray());
    // No point is chosen at first, which is why pressing Button5 straight away is a case of its
    // own in noSelectionBuildsInScratchRecord.
    QCOMPARE(run.form2()->ComboBox5->currentIndex(), -1);
    QCOMPARE(run.form2()->ComboBox1->currentText(), QStringLiteral("Active"));
    QCOMPARE(run.form2()->ComboBox3->currentText(), QStringLiteral("Not active"));

    // The count box refuses a sixth character.
    typeInto(run.form1()->Edit1, QStringLiteral("123456"));
    QCOMPARE(run.form1()->Edit1->text(), QStringLiteral("12345"));
    QVERIFY(run.dialogs().log.isEmpty());
}

void TestWizard::completeRunSavesHandBuiltFile()
{
    // With the comma as separator, "2,5" typed below has to be stored as 2.5.
    WizardRun run(QStringLiteral(","));
    TForm1* f1 = run.form1();
    TForm2* f2 = run.form2();
    TForm3* f3 = run.form3();

    startRun(run, QStringLiteral("2"));
    QVERIFY(!f1->isVisible());
    QVERIFY(f2->isVisible());
    QCOMPARE(f2->ListBox1->count(), 2);

    // Intersection 0: a traffic light and additional point 5 on its second point.
    selectEntry(f2->ListBox1, 0);
    typeInto(f2->Edit1, QStringLiteral("1"));
    typeInto(f2->Edit2, QStringLiteral("2,5"));
    typeInto(f2->Edit3, QStringLiteral("-3"));
    click(f2->CheckBox1);
    // CheckBox3 belongs to the second of the four points, so the 5 typed into Edit12 lands in the
    // second place of the expected header and the other three places stay NoPoint.
    click(f2->CheckBox3);
    typeInto(f2->Edit12, QStringLiteral("5"));
    click(f2->Button1);

    // Its points: 1 empty, 2 linked to point 1 with one line retyped as "Train", 3 and 4 as preset.
    f2->ComboBox5->setCurrentIndex(0);
    // Ticking the box fills in an empty point: link 65535, distance 0 and four inactive lines at
    // 0. It is unticked after the press so that point 2 starts from the ordinary proposals again.
    click(f2->CheckBox6);
    click(f2->Button5);
    click(f2->CheckBox6);
    f2->ComboBox5->setCurrentIndex(1);
    typeInto(f2->Edit6, QStringLiteral("1"));
    typeInto(f2->Edit7, QStringLiteral("12,5"));
    // The first line keeps "Active", stored as state 2, while "Train" is stored as 1 and the two
    // inactive lines as 0. With the distances this gives the pairs 2 and 4, 1 and 3.5, 0 and 4, 0
    // and 4.
    typeInto(f2->ComboBox2, QStringLiteral("Train"));
    typeInto(f2->Edit9, QStringLiteral("3,5"));
    click(f2->Button5);
    // Nothing is typed for points 3 and 4. The fields keep their contents after a press, so both
    // records repeat that of point 2, link and distance included.
    f2->ComboBox5->setCurrentIndex(2);
    click(f2->Button5);
    f2->ComboBox5->setCurrentIndex(3);
    click(f2->Button5);

    // Intersection 1: no light, no additional points; its four points all empty.
    selectEntry(f2->ListBox1, 1);
    // The other two coordinates are not retyped and stay at 2.5 and -3, as the second expected
    // header shows.
    typeInto(f2->Edit1, QStringLiteral("10"));
    // The boxes are still ticked from intersection 0, so this click and the next one clear them.
    click(f2->CheckBox1);
    click(f2->CheckBox3);
    click(f2->Button1);
    // One tick serves the four points: choosing another point and pressing the button leave the
    // box and its presets as they are.
    click(f2->CheckBox6);
    for (int p = 0; p < 4; ++p) {
        f2->ComboBox5->setCurrentIndex(p);
        click(f2->Button5);
    }

    click(f2->Button2);
    QVERIFY(!f2->isVisible());
    QVERIFY(f3->isVisible());

    typeInto(f3->Edit1, QStringLiteral("2"));
    click(f3->Button3);
    QVERIFY(!f3->Button3->isEnabled());
    QCOMPARE(f3->ListBox1->count(), 2);

    selectEntry(f3->ListBox1, 0);
    typeInto(f3->Edit2, QStringLiteral("1"));
    typeInto(f3->Edit3, QStringLiteral("2"));
    // Edit5, the speed factor, is skipped on purpose. The proposed 13.3 must reach the record
    // without the user touching it.
    typeInto(f3->Edit4, QStringLiteral("3"));
    typeInto(f3->Edit6, QStringLiteral("4"));
    typeInto(f3->Edit7, QStringLiteral("5"));
    typeInto(f3->Edit8, QStringLiteral("6"));
    typeInto(f3->Edit9, QStringLiteral("7"));
    click(f3->Button4);
    selectEntry(f3->ListBox1, 1);
    // Two fields change and the rest is held over, so the second record differs from the first in
    // its first value and in the additional point, now 0.
    typeInto(f3->Edit2, QStringLiteral("0,25"));
    typeInto(f3->Edit7, QStringLiteral("0"));
    click(f3->Button4);

    QDir(run.folder().path()).mkdir(QStringLiteral("out"));
    const QString destination = run.folder().filePath(QStringLiteral("out/zarn.bin"));
    // The answer has to be queued before the press, because a save dialog that finds no answer
    // counts as cancelled.
    run.dialogs().saveAnswers << destination;
    click(f3->Button2);

    const std::array<Line, 4> empty = {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    const std::array<Line, 4> retyped = {{{2, 4}, {1, 3.5f}, {0, 4}, {0, 4}}};
    Bytes expected;
    expected.add(networkHeader(2));
    expected.add(crossHeader(1, 2.5f, -3, true, 13.3f, {NoPoint, ad(5), NoPoint, NoPoint}));
    expected.add(pointInteraction(0xFFFF, 0, empty));
    expected.add(pointInteraction(1, 12.5f, retyped));
    // The second of three equal records, one each for points 2, 3 and 4.
    expected.add(pointInteraction(1, 12.5f, retyped));
    expected.add(pointInteraction(1, 12.5f, retyped));
    expected.add(crossHeader(10, 2.5f, -3, false, 13.3f));
    for (int p = 0; p < 4; ++p)
        expected.add(pointInteraction(0xFFFF, 0, empty));
    expected.add(adPointsHeader(2));
    expected.add(adPoint(1, 2, 3, 13.3f, 4, ad(5), 6, 7));
    expected.add(adPoint(0.25f, 2, 3, 13.3f, 4, ad(0), 6, 7));

    // Compared as spaced hex so that a failure shows the bytes that differ.
    QCOMPARE(WizardRun::readFile(destination).toHex(' '), expected.qt().toHex(' '));
    // Two intersections with four points each give 2 * (28 + 208) = 472 bytes. With 8 for the
    // header, 4 for the count and 48 for two additional points, the file has 532.
    QCOMPARE(expected.qt().size(), 8 + 2 * (28 + 4 * 52) + 4 + 24 * 2);
    QCOMPARE(run.dialogs().errors, QStringList());
    // Intersections and additional points are announced by their list entry, counted from 0, but
    // the points of an intersection from 1. The two neighbouring "1" entries are thus intersection
    // 1 followed by its first point.
    QCOMPARE(run.dialogs().infos,
             QStringList({"Complete for:0", "Complete for:1", "Complete for:2", "Complete for:3", "Complete for:4",
                          "Complete for:1", "Complete for:1", "Complete for:2", "Complete for:3", "Complete for:4",
                          "Complete for:0", "Complete for:1"}));

    // The wizard is back at the start, ready for a new run in the emptied work file.
    QVERIFY(f1->isVisible());
    QVERIFY(!f3->isVisible());
    QCOMPARE(run.workFileBytes(), QByteArray());
    QCOMPARE(f2->ListBox1->count(), 0);
    QCOMPARE(f3->ListBox1->count(), 0);
    QVERIFY(f3->Button3->isEnabled());
    // The count typed for the last run stays in its box, although the lists and the work file have
    // been emptied.
    QCOMPARE(f1->Edit1->text(), QStringLiteral("2"));
}

void TestWizard::startCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rejectedAsZero");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("listCount");

    // An accepted count is followed from the typed text to the header and on to the number of list
    // entries; a refused one has an empty header and no entries.
    QTest::newRow("3") << "3" << false << networkHeader(3).qt() << 3;
    QTest::newRow("zero") << "0" << true << QByteArray() << 0;
    QTest::newRow("minus zero") << "-0" << true << QByteArray() << 0;
    // The low 16 bits of the number are what counts: -1 has them all set, which is 65535.
    QTest::newRow("-1 is 65535") << "-1" << false << networkHeader(0xFFFF).qt() << 65535;
    // A leading dollar sign marks a hexadecimal number.
    QTest::newRow("$FFFF") << "$FFFF" << false << networkHeader(0xFFFF).qt() << 65535;
    // Low 16 bits 0 (the box takes 5 characters, so 65536 is the only such count): the header
    // would say 0, so it is refused as 0 is.
    QTest::newRow("65536 counts as 0") << "65536" << true << QByteArray() << 0;
    // 65537 is 65536 + 1, so 1 is left in the low 16 bits and the list gets a single entry.
    QTest::newRow("65537 keeps its low bits") << "65537" << false << networkHeader(1).qt() << 1;
}

void TestWizard::startCount()
{
    QFETCH(QString, text);
    QFETCH(bool, rejectedAsZero);
    QFETCH(QByteArray, header);
    QFETCH(int, listCount);

    WizardRun run;
    startRun(run, text);
    // A refused count must leave the work file empty, not even a header with 0 in it.
    QCOMPARE(run.workFileBytes().toHex(' '), header.toHex(' '));
    QCOMPARE(run.form2()->ListBox1->count(), listCount);
    QCOMPARE(run.form1()->isVisible(), rejectedAsZero);
    QCOMPARE(run.form2()->isVisible(), !rejectedAsZero);
    // The refusal comes up as an information box, not as an error, and an accepted count brings up
    // no box at all.
    QCOMPARE(run.dialogs().log,
             rejectedAsZero ? QStringList{QStringLiteral("info:0 Недопустимое число")} : QStringList());
    if (listCount > 0)
        QCOMPARE(run.form2()->ListBox1->itemText(listCount - 1), QString::number(listCount - 1));
}

void TestWizard::adPointCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("listCount");

    // The count takes four bytes with the lowest first, so 3 reads 03 00 00 00.
    QTest::newRow("3") << "3" << false << QByteArray::fromHex("03000000") << 3;
    // No additional points is a valid answer here, whereas the start window refuses 0
    // intersections.
    QTest::newRow("0") << "0" << false << QByteArray::fromHex("00000000") << 0;
    // The upper two bytes stay zero: -1 is stored as the 16-bit 65535 and not as a 32-bit -1.
    QTest::newRow("-1") << "-1" << false << QByteArray::fromHex("ffff0000") << 65535;
    // Low 16 bits 0 while points were asked for: the header would say 0, so it is refused as the
    // intersection count is.
    QTest::newRow("65536 counts as 0") << "65536" << true << QByteArray() << 0;
    QTest::newRow("-65536 counts as 0") << "-65536" << true << QByteArray() << 0;
}

void TestWizard::adPointCount()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QByteArray, header);
    QFETCH(int, listCount);

    WizardRun run;
    startRun(run, QStringLiteral("1"));
    click(run.form2()->Button2);
    typeInto(run.form3()->Edit1, text);
    click(run.form3()->Button3);
    // The network header takes the first 8 bytes. After a refusal nothing follows it, and the rest
    // is empty as the row expects.
    QCOMPARE(run.workFileBytes().mid(8).toHex(' '), header.toHex(' '));
    QCOMPARE(run.form3()->ListBox1->count(), listCount);
    // After a refusal the button must stay usable for another try; an accepted count disables it,
    // so a run gets one such header.
    QCOMPARE(run.form3()->Button3->isEnabled(), refused);
    QCOMPARE(run.dialogs().log, refused ? QStringList{QStringLiteral("info:0 Недопустимое число")} : QStringList());
}

void TestWizard::failedFieldWritesNothing_data()
{
    // "window" is the number of the form, and "button" and "field" are object names looked up in
    // that form. This lets one test body serve the three windows.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty count") << 1 << "Button3" << "Edit1" << "" << "." << intError("");
    QTest::newRow("count with blank") << 1 << "Button3" << "Edit1" << "3 " << "." << intError("3 ");
    QTest::newRow("12.5 under the comma") << 2 << "Button1" << "Edit1" << "12.5" << "," << floatError("12.5");
    QTest::newRow("13,3 under the point") << 2 << "Button1" << "Edit4" << "13,3" << "." << floatError("13,3");
    QTest::newRow("ticked point left empty") << 2 << "Button1" << "Edit12" << "" << "." << intError("");
    // 1e39 is a readable number but lies beyond the largest float, about 3.4e38, so the message is
    // about overflow and not about a wrong text.
    QTest::newRow("coordinate overflow") << 2 << "Button1" << "Edit3" << "1e39" << "." << "Floating point overflow.";
    QTest::newRow("empty linked point") << 2 << "Button5" << "Edit6" << "" << "." << intError("");
    QTest::newRow("line distance") << 2 << "Button5" << "Edit10" << "4 m" << "." << floatError("4 m");
    QTest::newRow("empty ad-point count") << 3 << "Button3" << "Edit1" << "" << "." << intError("");
    // The separator is right here, yet the field takes whole numbers, so even "7,0" is refused,
    // and with the integer message.
    QTest::newRow("ad-point decimal number") << 3 << "Button4" << "Edit9" << "7,0" << "," << intError("7,0");
    QTest::newRow("ad-point speed overflow") << 3 << "Button4" << "Edit5" << "-4e38" << "." << "Floating point overflow.";
}

void TestWizard::failedFieldWritesNothing()
{
    QFETCH(int, window);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, error);

    WizardRun run(separator);
    // With the other fields valid, the one error expected below can only come from the field that
    // the row spoils.
    fillValidFields(run.form2(), run.form3());
    // Edit12 belongs to this box, and the row "ticked point left empty" needs the box ticked for
    // the empty field to matter.
    run.form2()->CheckBox3->setChecked(true);
    QWidget* form = run.form1();
    if (window >= 2) {
        startRun(run, QStringLiteral("3"));
        // An entry and a point are selected so that the press is an ordinary one and not the case
        // without a selection.
        selectEntry(run.form2()->ListBox1, 1);
        run.form2()->ComboBox5->setCurrentIndex(0);
        form = run.form2();
    }
    if (window == 3) {
        click(run.form2()->Button2);
        form = run.form3();
        // For Button3 the count itself is under test and must not be given beforehand, since
        // accepting it would disable the button.
        if (button != QLatin1String("Button3")) {
            typeInto(run.form3()->Edit1, QStringLiteral("3"));
            click(run.form3()->Button3);
            selectEntry(run.form3()->ListBox1, 1);
        }
    }
    // Taken after the set-up, whose headers are meant to be there; from here on the file must not
    // change by a byte.
    const QByteArray before = run.workFileBytes();

    typeInto(form->findChild<QLineEdit*>(field), text);
    click(form->findChild<QPushButton*>(button));

    // Comparing the whole log also proves that no "Complete for" box followed the error.
    QCOMPARE(run.dialogs().log, QStringList{QStringLiteral("error:") + error});
    QCOMPARE(run.workFileBytes().toHex(' '), before.toHex(' '));
    QVERIFY(form->isVisible());
    if (window == 3 && button == QLatin1String("Button3")) {
        QVERIFY(run.form3()->Button3->isEnabled());
        QCOMPARE(run.form3()->ListBox1->count(), 0);
    }
}

void TestWizard::localeChangeRereadsSeparator()
{
    WizardRun run(QStringLiteral("."));
    startRun(run, QStringLiteral("1"));
    selectEntry(run.form2()->ListBox1, 0);
    // Typed while the point is still the separator. The text is not read until Button1 is pressed,
    // by which time the comma applies.
    typeInto(run.form2()->Edit1, QStringLiteral("12,5"));
    typeInto(run.form2()->Edit2, QStringLiteral("0"));
    typeInto(run.form2()->Edit3, QStringLiteral("0"));

    // This changes only what the setting would report; the wizard learns of it through the event
    // sent next.
    run.setSystemSeparator(QStringLiteral(","));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QCOMPARE(run.wizard().decimalSeparator(), std::string(","));

    click(run.form2()->Button1);
    QCOMPARE(run.dialogs().log, QStringList{QStringLiteral("info:Complete for:0")});
    // The first coordinate is the first field of the intersection record, so it fills the four
    // bytes right after the 8-byte header.
    QCOMPARE(run.workFileBytes().mid(8, 4), Bytes().f32(12.5f).qt());

    // A setting that gives no separator leaves the point.
    run.setSystemSeparator(QString());
    // Here the event goes to one window and not to the application object, and the wizard must
    // notice it there as well.
    QCoreApplication::sendEvent(run.form2(), &change);
    QCOMPARE(run.wizard().decimalSeparator(), std::string("."));
}

// The proposed speed factor is taken as it stands under any separator, also once the regional
// setting changes, and is stored as the same 13.3.
void TestWizard::speedFactorProposedWithSeparator()
{
    WizardRun run(QStringLiteral("."));
    TForm2* f2 = run.form2();
    TForm3* f3 = run.form3();
    QCOMPARE(f2->Edit4->text(), QStringLiteral("13.3"));
    QCOMPARE(f3->Edit5->text(), QStringLiteral("13.3"));

    // Filling the fields overwrites both speed factors, so the proposed text is saved first and
    // put back afterwards.
    const QString speed = f2->Edit4->text();
    fillValidFields(f2, f3);
    f2->Edit4->setText(speed);
    f3->Edit5->setText(speed);
    startRun(run, QStringLiteral("1"));
    selectEntry(f2->ListBox1, 0);
    click(f2->Button1);
    click(f2->Button2);
    typeInto(f3->Edit1, QStringLiteral("1"));
    click(f3->Button3);
    selectEntry(f3->ListBox1, 0);
    click(f3->Button4);
    QCOMPARE(run.dialogs().errors, QStringList());
    const QByteArray file = run.workFileBytes();
    const QByteArray stored = Bytes().f32(13.3f).qt();
    // The speed factor starts 16 bytes into the intersection record, at byte 24 of the file.
    QCOMPARE(file.mid(8 + 16, 4).toHex(), stored.toHex());
    // No point was stored, so the additional point's record starts at 8 + 28 + 4 = 40, and its
    // speed factor stands 12 bytes further on, at 52.
    QCOMPARE(file.mid(8 + 28 + 4 + 12, 4).toHex(), stored.toHex());

    // A changed setting replaces the proposal, but never what the user typed over it.
    typeInto(f3->Edit5, QStringLiteral("7.5"));
    run.setSystemSeparator(QStringLiteral(","));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // The first field still shows the proposal and is respelled with the comma. The other one was
    // typed over and keeps its point, even though that is no longer the separator.
    QCOMPARE(f2->Edit4->text(), QStringLiteral("13,3"));
    QCOMPARE(f3->Edit5->text(), QStringLiteral("7.5"));
}

void TestWizard::noSelectionBuildsInScratchRecord_data()
{
    // For "entry", -1 means that nothing is selected in the list, and -2 that Button5 is pressed
    // with no point chosen.
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("info");

    QTest::newRow("SetCross, nothing selected") << 2 << -1 << "Complete for:-1";
    // The entry exists in a list of 2000 but has no numbered slot of its own. It must still be
    // written and announced under its own number.
    QTest::newRow("SetCross, entry 1500") << 2 << 1500 << "Complete for:1500";
    // Points are announced as their index plus 1, so the index -1 of an empty choice reads 0.
    QTest::newRow("SetIntForOnePoint, no point") << 2 << -2 << "Complete for:0";
    QTest::newRow("SetPoint, nothing selected") << 3 << -1 << "Complete for:-1";
    QTest::newRow("SetPoint, entry 1200") << 3 << 1200 << "Complete for:1200";
}

void TestWizard::noSelectionBuildsInScratchRecord()
{
    QFETCH(int, window);
    QFETCH(int, entry);
    QFETCH(QString, info);

    WizardRun run;
    fillValidFields(run.form2(), run.form3());
    startRun(run, QStringLiteral("2000"));
    QAbstractButton* button = run.form2()->Button1;
    // The size of the one record that the press must append: 28 for an intersection, replaced
    // below by 52 for a point or 24 for an additional point.
    qsizetype recordSize = 28;
    if (entry == -2) {
        button = run.form2()->Button5;
        recordSize = 52;
    } else if (window == 3) {
        click(run.form2()->Button2);
        typeInto(run.form3()->Edit1, QStringLiteral("2000"));
        click(run.form3()->Button3);
        button = run.form3()->Button4;
        recordSize = 24;
    }
    // Both negative values skip the selection and leave the list as it was filled.
    if (entry >= 0)
        selectEntry(window == 2 ? run.form2()->ListBox1 : run.form3()->ListBox1, entry);
    const qsizetype before = run.workFileBytes().size();

    click(button);

    QCOMPARE(run.dialogs().log, QStringList{QStringLiteral("info:") + info});
    // A missing or high selection does not stop the record from being written; it goes to the file
    // once, at its full size.
    QCOMPARE(run.workFileBytes().size(), before + recordSize);
    // None of the numbered slots was touched.
    netfile::RecordBuffers& buffers = run.wizard().buffers();
    // The fields hold ones and twos, so a record built in a numbered slot would leave bytes other
    // than zero there.
    for (const auto& slot : buffers.crossHeaders)
        QVERIFY(std::all_of(slot.begin(), slot.end(), [](auto b) { return b == 0; }));
    for (const auto& slot : buffers.adPoints)
        QVERIFY(std::all_of(slot.begin(), slot.end(), [](auto b) { return b == 0; }));
    for (int p = 0; p < 4; ++p)
        QVERIFY(std::all_of(buffers.interactions[p].begin(), buffers.interactions[p].end(), [](auto b) { return b == 0; }));
}

void TestWizard::typedLineStateKeepsSlotBytes()
{
    WizardRun run;
    TForm2* f2 = run.form2();
    fillValidFields(f2, run.form3());
    startRun(run, QStringLiteral("1"));

    // Line 2 typed over with a text that is no item: its state bytes stay as the slot held them.
    typeInto(f2->ComboBox2, QStringLiteral("Park"));
    f2->ComboBox5->setCurrentIndex(0);
    click(f2->Button5);
    QCOMPARE(run.workFileBytes().mid(8 + 30, 2).toHex(), QByteArray("0000"));

    f2->ComboBox5->setCurrentIndex(1);
    typeInto(f2->ComboBox2, QStringLiteral("Parking"));
    click(f2->Button5);
    typeInto(f2->ComboBox2, QStringLiteral("parking"));
    click(f2->Button5);
    // Three presses give three records, at 8, 60 and 112. This reads bytes 90 and 91, from the
    // press with "Parking".
    QCOMPARE(run.workFileBytes().mid(8 + 52 + 30, 2).toHex(), QByteArray("03cc"));
    // The second press on the same point, now with "parking", must give the same two bytes, here
    // at 142 and 143.
    QCOMPARE(run.workFileBytes().mid(8 + 104 + 30, 2).toHex(), QByteArray("03cc"));
    QVERIFY(run.dialogs().errors.isEmpty());
}

void TestWizard::emptyPointPresetsFields()
{
    WizardRun run;
    TForm2* f2 = run.form2();
    // Texts that are neither preset are put in first, so that the checks below can tell a field
    // that was set from one that was left alone.
    typeInto(f2->ComboBox1, QStringLiteral("Something"));
    typeInto(f2->Edit6, QStringLiteral("7"));

    click(f2->CheckBox6);
    // 65535 is the 0xFFFF that an empty point has as its link in the file.
    QCOMPARE(f2->Edit6->text(), QStringLiteral("65535"));
    QCOMPARE(f2->Edit7->text(), QStringLiteral("0"));
    for (QComboBox* box : {f2->ComboBox1, f2->ComboBox2, f2->ComboBox3, f2->ComboBox4})
        QCOMPARE(box->currentText(), QStringLiteral("Not active"));
    for (QLineEdit* edit : {f2->Edit8, f2->Edit9, f2->Edit10, f2->Edit11})
        QCOMPARE(edit->text(), QStringLiteral("0"));

    click(f2->CheckBox6);
    // Unticking does not restore what was typed before: the 7 is gone, and the field is empty as
    // for a new point.
    QCOMPARE(f2->Edit6->text(), QString());
    QCOMPARE(f2->Edit7->text(), QString());
    QCOMPARE(f2->ComboBox1->currentText(), QStringLiteral("Active"));
    QCOMPARE(f2->ComboBox2->currentText(), QStringLiteral("Active"));
    QCOMPARE(f2->ComboBox3->currentText(), QStringLiteral("Not active"));
    QCOMPARE(f2->ComboBox4->currentText(), QStringLiteral("Not active"));
    for (QLineEdit* edit : {f2->Edit8, f2->Edit9, f2->Edit10, f2->Edit11})
        QCOMPARE(edit->text(), QStringLiteral("4"));
}

void TestWizard::pointIsWrittenBeforeItIsAnnounced()
{
    WizardRun run;
    fillValidFields(run.form2(), run.form3());
    startRun(run, QStringLiteral("1"));
    run.form2()->ComboBox5->setCurrentIndex(3);
    // No file has this size, so a box that never came up is told apart from one that came up over
    // an empty file.
    qsizetype sizeWhileAnnounced = -1;
    // The hook runs inside showInfo and reads the file by its name, so the record must already
    // have been handed to the file and not wait in a buffer of the program.
    run.dialogs().onInfo = [&] { sizeWhileAnnounced = run.workFileBytes().size(); };
    click(run.form2()->Button5);
    // The header and one point record: 60 bytes.
    QCOMPARE(sizeWhileAnnounced, 8 + 52);
    QCOMPARE(run.dialogs().infos, QStringList{QStringLiteral("Complete for:4")});
}

void TestWizard::listsAcrossRunsAndCancel()
{
    WizardRun run;
    TForm1* f1 = run.form1();
    TForm2* f2 = run.form2();
    TForm3* f3 = run.form3();

    startRun(run, QStringLiteral("3"));
    QCOMPARE(f2->ListBox1->count(), 3);
    // The start window brought back within the run (the help window's "Exit"): a second header,
    // but the list neither grows nor follows the new count.
    f2->hide();
    f1->show();
    startRun(run, QStringLiteral("5"));
    QCOMPARE(f2->ListBox1->count(), 3);
    // Both headers stand in the file one after the other, 16 bytes, since the second press adds to
    // the work file and does not start it again.
    QCOMPARE(run.workFileBytes(), networkHeader(3).add(networkHeader(5)).qt());
    selectEntry(f2->ListBox1, 2);

    click(f2->Button2);
    typeInto(f3->Edit1, QStringLiteral("2"));
    click(f3->Button3);
    QCOMPARE(f3->ListBox1->count(), 2);

    // Cancel: nothing saved, everything reset for a new run; the run's records are kept in one
    // file beside the work file.
    const QByteArray records = run.workFileBytes();
    // No answer has been queued, so FakeDialogs reports a cancel.
    click(f3->Button2);
    QCOMPARE(run.dialogs().log, QStringList{QStringLiteral("save?")});
    QVERIFY(f1->isVisible());
    QVERIFY(!f3->isVisible());
    QCOMPARE(run.workFileBytes(), QByteArray());
    // The exact list, hidden files included, shows that leaving the run left no other file behind.
    QCOMPARE(QDir(run.folder().path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("zarn-discarded.tmp"), QStringLiteral("zarn.tmp")}));
    QCOMPARE(WizardRun::readFile(run.folder().filePath(QStringLiteral("zarn-discarded.tmp"))), records);
    QCOMPARE(f2->ListBox1->count(), 0);
    QCOMPARE(f3->ListBox1->count(), 0);
    QVERIFY(f3->Button3->isEnabled());

    startRun(run, QStringLiteral("4"));
    // The new run's header is the whole content: nothing of the cancelled run may stand before it.
    QCOMPARE(run.workFileBytes(), networkHeader(4).qt());
    QCOMPARE(f2->ListBox1->count(), 4);
    // Entry 2 was selected in the cancelled run; that selection must not come back with the new
    // list.
    QCOMPARE(f2->ListBox1->selectedIndex(), -1);
    click(f2->Button2);
    typeInto(f3->Edit1, QStringLiteral("1"));
    click(f3->Button3);
    QCOMPARE(f3->ListBox1->count(), 1);
}

void TestWizard::failedSaveKeepsRun_data()
{
    // In "error", %1 stands for the temporary folder, whose name is known only once the run
    // exists.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("error");

    // Relative names are resolved in the temporary folder.
    QTest::newRow("missing folder") << "missing/zarn.bin" << "Cannot create file \"%1/missing/zarn.bin\". No such file or directory.";
    QTest::newRow("a folder") << "folder.bin" << "Cannot create file \"%1/folder.bin\". Is a directory.";
    // On Linux this device can be opened, but writing to it fails as on a full disk. The row thus
    // covers a failure after the file was opened, while the others fail on opening.
    QTest::newRow("full disk") << "/dev/full" << "Stream write error.";
}

void TestWizard::failedSaveKeepsRun()
{
    QFETCH(QString, destination);
    QFETCH(QString, error);

    WizardRun run;
    fillValidFields(run.form2(), run.form3());
    QDir(run.folder().path()).mkdir(QStringLiteral("folder.bin"));
    goToForm3(run);
    selectEntry(run.form3()->ListBox1, 0);
    click(run.form3()->Button4);
    const QByteArray records = run.workFileBytes();
    // The box for the stored point is dropped from the log, which then shows nothing but the save
    // dialog and its error.
    run.dialogs().forget();

    run.dialogs().saveAnswers << (destination.startsWith('/') ? destination : run.folder().filePath(destination));
    click(run.form3()->Button2);

    // The row for the full disk has no place marker, and QString::arg would warn about that.
    if (error.contains(QLatin1String("%1")))
        error = error.arg(run.folder().path());
    QCOMPARE(run.dialogs().log, QStringList({QStringLiteral("save?"), QStringLiteral("error:") + error}));
    QVERIFY(run.form3()->isVisible());
    QVERIFY(!run.form1()->isVisible());
    // A failed save must leave the records, the lists and the disabled count button as they were,
    // or the user could not continue the run.
    QCOMPARE(run.workFileBytes(), records);
    QCOMPARE(run.form2()->ListBox1->count(), 3);
    QCOMPARE(run.form3()->ListBox1->count(), 3);
    QVERIFY(!run.form3()->Button3->isEnabled());

    // The run goes on, and saving it elsewhere gives every record.
    selectEntry(run.form3()->ListBox1, 1);
    click(run.form3()->Button4);
    const QByteArray all = run.workFileBytes();
    // One more additional point adds its 24 bytes behind the records kept from before the failure.
    QCOMPARE(all.size(), records.size() + 24);
    const QString retry = run.folder().filePath(QStringLiteral("zarn.bin"));
    run.dialogs().saveAnswers << retry;
    click(run.form3()->Button2);
    QCOMPARE(WizardRun::readFile(retry), all);
    QVERIFY(run.form1()->isVisible());
    QCOMPARE(run.workFileBytes(), QByteArray());
}

void TestWizard::lostStartFolderStillResetsWindows_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("cancelled first") << false;
    QTest::newRow("saved elsewhere") << true;
}

void TestWizard::lostStartFolderStillResetsWindows()
{
    QFETCH(bool, save);

    WizardRun run;
    fillValidFields(run.form2(), run.form3());
    goToForm3(run);
    // Read while the folder still exists; afterwards there is no file left at that path to compare
    // with.
    const QByteArray records = run.workFileBytes();
    // A second folder, so that the destination outlives the removal of the start folder.
    QTemporaryDir elsewhere;
    const QString destination = elsewhere.filePath(QStringLiteral("zarn.bin"));
    if (save)
        run.dialogs().saveAnswers << destination;
    // The start folder disappears while the run is open: the work file cannot be re-created.
    QVERIFY(QDir(run.folder().path()).removeRecursively());
    // In this row no answer is queued yet, so the first press is a cancel. It has to fail without
    // resetting the windows, and the answer queued afterwards lets the second press save.
    if (!save) {
        // Leaving without saving cannot keep the records beside the lost work file: the run
        // stays, as after a failed save, and can still be saved elsewhere.
        click(run.form3()->Button2);
        QCOMPARE(run.dialogs().log,
                 (QStringList{QStringLiteral("save?"), QStringLiteral("error:Cannot create file \"%1/zarn-discarded.tmp\". "
                                                                      "No such file or directory.")
                                                           .arg(run.folder().path())}));
        QVERIFY(run.form3()->isVisible());
        run.dialogs().forget();
        run.dialogs().saveAnswers << destination;
    }
    click(run.form3()->Button2);

    // One save dialog and one box: the good save and the failed start of the next run are reported
    // together, not in two boxes.
    QCOMPARE(run.dialogs().log.size(), 2);
    QCOMPARE(run.dialogs().log.first(), QStringLiteral("save?"));
    const QString cannotStart = QStringLiteral("Cannot change to folder \"%1\". ").arg(run.folder().path());
    // After a good save the box says so first, so that it does not read as a failed save.
    const QString expected = QStringLiteral("error:The file was saved as \"%1\".\nThe next run cannot start: %2")
                                 .arg(destination, cannotStart);
    // Only the start is compared, because the reason given by the system follows and is not fixed
    // here.
    QVERIFY2(run.dialogs().log.last().startsWith(expected), qPrintable(run.dialogs().log.last()));
    // The records must come through complete although the work file was deleted from under the
    // running wizard.
    QCOMPARE(WizardRun::readFile(destination), records);
    // The windows go back to the start even though no new run can begin, so the saved run cannot
    // be continued by mistake.
    QVERIFY(run.form1()->isVisible());
    QVERIFY(!run.form3()->isVisible());
    QCOMPARE(run.form2()->ListBox1->count(), 0);
    QCOMPARE(run.form3()->ListBox1->count(), 0);
    QVERIFY(run.form3()->Button3->isEnabled());

    // Nothing is written anywhere afterwards; the press says so.
    run.dialogs().forget();
    startRun(run, QStringLiteral("1"));
    QCOMPARE(run.dialogs().errors.size(), 1);
    // Without a work file the wizard must not move on, or the user would fill in windows whose
    // records go nowhere.
    QVERIFY(!run.form2()->isVisible());
}

void TestWizard::leaving_data()
{
    QTest::addColumn<bool>("exitButton");
    QTest::newRow("close box") << false;
    QTest::newRow("Exit") << true;
}

void TestWizard::leaving()
{
    QFETCH(bool, exitButton);

    WizardRun run;
    startRun(run, QStringLiteral("1"));
    // Puts the start window in front while a run is open, so that it can be left with a record in
    // the work file.
    run.form2()->hide();
    run.form1()->show();
    // The help window open in front does not keep the program alive.
    click(run.form1()->Button1);
    QVERIFY(run.wizard().form4()->isVisible());
    // The spy must exist before the window is left, as it counts only the signals sent after it
    // was made.
    QSignalSpy finished(&run.wizard(), &ui::Wizard::finished);
    if (exitButton)
        click(run.form1()->Button4);
    else
        run.form1()->close();

    QCOMPARE(finished.count(), 1);
    QVERIFY(!run.form1()->isVisible());
    const QString workFile = run.folder().filePath(QStringLiteral("zarn.tmp"));
    // The Exit button deletes the work file, while the close box leaves it with the records
    // written so far.
    QCOMPARE(QFileInfo::exists(workFile), !exitButton);
    if (!exitButton)
        QCOMPARE(run.workFileBytes(), networkHeader(1).qt());
}

void TestWizard::withoutWorkFileNothingIsWritten()
{
    // Something else holds the work file's name: it cannot be created.
    WizardRun run(QStringLiteral("."), [](const TempWorkDir& folder) { QDir(folder.path()).mkdir(QStringLiteral("zarn.tmp")); });
    // The folder is made by the setup, before the wizard starts, so this error comes from the
    // start itself and has been logged by the time the constructor returns.
    QCOMPARE(run.dialogs().errors.size(), 1);
    QVERIFY(run.dialogs().errors.first().startsWith(QStringLiteral("Cannot create file \"")));
    QVERIFY(run.form1()->isVisible());
    run.dialogs().forget();

    startRun(run, QStringLiteral("1"));
    // The first error was cleared, so this one is new: the press must report the missing work file
    // again and not fail silently.
    QCOMPARE(run.dialogs().errors.size(), 1);
    QVERIFY(run.dialogs().infos.isEmpty());
    QVERIFY(run.form1()->isVisible());
    QVERIFY(!run.form2()->isVisible());
    // The folder that holds the name must be left in place, neither removed nor replaced by a
    // file.
    QVERIFY(QFileInfo(run.folder().filePath(QStringLiteral("zarn.tmp"))).isDir());
}

void TestWizard::crashedRunKeptAside()
{
    // A header alone is enough to stand for an earlier run that ended without cleaning up its work
    // file.
    const QByteArray crashed = networkHeader(7);
    WizardRun run(QStringLiteral("."), [&](const TempWorkDir& folder) {
        QFile file(folder.filePath(QStringLiteral("zarn.tmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when the lambda ends, which is before the wizard looks
        // into the folder.
        file.write(crashed);
    });
    // The middle part of the name is chosen by the program, so the file is found by pattern and
    // must be the only match.
    const QStringList kept = QDir(run.folder().path()).entryList({QStringLiteral("zarn-unfinished-*.tmp")});
    QCOMPARE(kept.size(), 1);
    // The message gives the folder with symbolic links resolved, so the expected path has to be
    // built in the same way.
    const QString keptPath = QDir(run.folder().path()).canonicalPath() + '/' + kept.first();
    QCOMPARE(run.dialogs().log, QStringList{"info:The records of an unfinished run were kept in \"" + keptPath
                                             + "\". The file can be opened with Zarn.bin Editor (zarn-editor) or with "
                                               "zarn check."});
    QCOMPARE(WizardRun::readFile(keptPath), crashed);
    QCOMPARE(run.workFileBytes(), QByteArray());
    QVERIFY(run.form1()->isVisible());
}

void TestWizard::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // An empty message stays empty and does not turn into a lone point.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("letter") << "Stream write error" << "Stream write error.";
    QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
    QTest::newRow("digit") << "code 5" << "code 5.";
    // In these rows a point follows a last character that comes after the point in the character
    // table: digits, colon, question mark and letters. Blank, exclamation mark, quote,
    // parenthesis, comma, minus and the point itself come no later and get none.
    QTest::newRow("question mark") << "why?" << "why?.";
    QTest::newRow("colon") << "reason:" << "reason:.";
    QTest::newRow("point") << "done." << "done.";
    QTest::newRow("exclamation") << "stop!" << "stop!";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("minus") << "a-" << "a-";
    QTest::newRow("parenthesis") << "(a)" << "(a)";
    QTest::newRow("quote") << "'a'" << "'a'";
    QTest::newRow("blank") << "a " << "a ";
}

void TestWizard::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::errorBoxText(message), shown);
}

void TestWizard::captionsFit_data()
{
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("russian");
    // The hidden windows' labels are sized and their captions fitted when each is first shown,
    // with the captions they have then: the switches happen while they have never been shown.
    QTest::newRow("as started, each window shown") << false << false;
    QTest::newRow("English") << true << false;
    QTest::newRow("Russian") << true << true;
}

// Every caption of the three wizard windows is readable in full: labels stay inside their box
// and clear of their neighbours, and texts fit their buttons, check boxes (up to the control on
// their right) and box titles.
void TestWizard::captionsFit()
{
    QFETCH(bool, switched);
    QFETCH(bool, russian);

    WizardRun run;
    if (switched)
        click(russian ? run.form1()->Button5 : run.form1()->Button2);
    // Faults are collected and compared at the end, so that one run names the cut captions of the
    // three windows together.
    QStringList faults;
    for (QWidget* window : {static_cast<QWidget*>(run.form1()), static_cast<QWidget*>(run.form2()),
                            static_cast<QWidget*>(run.form3())}) {
        // The first showing is what sizes the labels and fits the captions. The geometry stays
        // valid after hiding, so the windows are measured one by one without covering each other.
        window->show();
        window->hide();
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const QString name = window->objectName() + u'.' + control->objectName();
            const QRect box = control->geometry();
            // Gives the x at which the free room to the right ends: the parent's width, or the
            // nearest sibling that starts further right and shares some height. With the control
            // at x 10 and y 20 to 35, a sibling at x 80 and y 30 to 45 gives 80. Only siblings
            // count, since positions are relative to the parent.
            auto rightNeighbour = [&] {
                int edge = control->parentWidget()->width();
                for (QWidget* other : controls) {
                    const QRect rect = other->geometry();
                    if (other != control && other->parentWidget() == control->parentWidget() && rect.x() > box.x()
                        && rect.top() <= box.bottom() && box.top() <= rect.bottom())
                        edge = std::min(edge, rect.x());
                }
                return edge;
            };
            // Group boxes keep their caption in "title", the other captioned controls in "text". A
            // control with neither gives an empty text of width 0.
            const int textWidth = control->fontMetrics().horizontalAdvance(
                control->property(qobject_cast<QGroupBox*>(control) ? "title" : "text").toString());
            if (auto* label = qobject_cast<QLabel*>(control)) {
                // A label may touch its neighbour but not overlap it. At x 10 with a width of 70
                // its last pixel is 79, which passes when the neighbour starts at 80; one pixel
                // more is a fault.
                if (box.right() >= rightNeighbour() || label->sizeHint().width() > box.width())
                    faults << name + QStringLiteral(" is cut");
            } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
                // The caption starts behind the tick mark and its gap. With 13 and 6 pixels for
                // these, a box at x 10 and a text of 50 end at 79, which must not pass the box's
                // own edge or the neighbour's.
                const int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
                                      + check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
                if (box.x() + indicator + textWidth > std::min(box.x() + box.width(), rightNeighbour()))
                    faults << name + QStringLiteral(" is cut");
            } else if (qobject_cast<QPushButton*>(control) || qobject_cast<QGroupBox*>(control)) {
                // Asks for six pixels more than the text: a button 75 wide may carry a caption of
                // up to 69.
                if (textWidth + 6 > box.width())
                    faults << name + QStringLiteral(" is cut");
            }
        }
    }
    QCOMPARE(faults.join(QStringLiteral("; ")), QString());
}

void TestWizard::accessibleNames_data()
{
    QTest::addColumn<bool>("russian");
    // A sample that is looked for among the names, not a complete list; that no widget goes
    // without a name is checked separately.
    QTest::addColumn<QStringList>("expected");
    // Window.control=name: a caption's own control, and fields named after the captions beside them.
    QTest::newRow("English") << false
                             << QStringList{QStringLiteral("Form1.Button3=Next>"),
                                            QStringLiteral("Form1.Edit1=Quantity of cross"),
                                            QStringLiteral("Form2.CheckBox2=Point1"),
                                            QStringLiteral("Form2.Edit5=Point1"),
                                            QStringLiteral("Form2.Edit4=Speed factor"),
                                            QStringLiteral("Form2.ComboBox2=Line 2"),
                                            QStringLiteral("Form2.Edit9=Line 2, Distance to line(m)"),
                                            QStringLiteral("Form3.Edit8=General position, GenP1"),
                                            QStringLiteral("Form3.ListBox1=Additional points"),
                                            QStringLiteral("Form4.Button1=Exit")};
    QTest::newRow("Russian") << true
                             << QStringList{QStringLiteral("Form1.Button3=Далее>"),
                                            QStringLiteral("Form1.Edit1=Кол-о перекр."),
                                            QStringLiteral("Form2.CheckBox2=Точка1"),
                                            QStringLiteral("Form2.Edit5=Точка1"),
                                            QStringLiteral("Form2.Edit4=Коэфф. скорости"),
                                            QStringLiteral("Form2.ComboBox2=Линия 2"),
                                            QStringLiteral("Form2.Edit9=Линия 2, Расст. до линии(м)"),
                                            QStringLiteral("Form3.Edit8=Основаня позиция, ОснТ1"),
                                            QStringLiteral("Form3.ListBox1=Дополнительные точки"),
                                            QStringLiteral("Form4.Button1=Выход")};
}

// Every widget of every window has an accessible name, what a screen reader says for it, and the
// names follow the captions when the language is switched (there and back).
void TestWizard::accessibleNames()
{
    QFETCH(bool, russian);
    QFETCH(QStringList, expected);

    WizardRun run;
    // Switched away from the language first, so that the names must follow a second switch.
    click(russian ? run.form1()->Button2 : run.form1()->Button5);
    click(russian ? run.form1()->Button5 : run.form1()->Button2);

    QStringList unnamed;
    QStringList names;
    // The help window is among these windows, though it has not been opened, so its names must be
    // set without it ever being shown.
    for (QWidget* window : run.wizard().windows()) {
        // The search goes down through all levels and also finds the widgets that Qt creates
        // inside a control, such as the edit field of a combo box. These need a name too.
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren does not return the window itself, so it is added to be checked like the
        // rest.
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            const QString path = window->objectName() + u'.' + widget->objectName();
            if (widget->accessibleName().isEmpty())
                unnamed << path + u'(' + QString::fromLatin1(widget->metaObject()->className()) + u')';
            names << path + u'=' + widget->accessibleName();
        }
    }
    QCOMPARE(unnamed.join(QStringLiteral(", ")), QString());
    for (const QString& name : expected)
        QVERIFY2(names.contains(name), qPrintable(name));
}

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
