// The help window driven as the user meets it, and the picture decoder fed good and bad data.
#include "WizardTestKit.h"

#include "ui/HelpPicture.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Gives an empty array if the resource cannot be opened. initTestCase checks for that once, so the
// tests can cut and patch the bytes without asking again.
QByteArray designedPicture()
{
    QFile file(TForm4::PictureResource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The help window as start-up creates it, with the start window whose "Help" opens it.
struct HelpFixture {
    // Must stay the first member: members are initialised in the order of declaration, and both
    // pointers below are fetched from it.
    uitest::WizardRun run;
    TForm1* form1 = run.form1();
    TForm4* form4 = run.wizard().form4();
};

} // namespace

// Tests that need the window build a HelpFixture of their own, so a hidden, resized or pictureless
// window does not carry over into the next test.
class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void windowAsDesigned();
    void controlGeometry_data();
    void controlGeometry();
    void helpTextFollowsOutline();
    void memoIsReadOnlyButSelectableAndCopyable();
    void pictureDrawnAtTopLeftUnscaled();

    void exitBringsStartWindowBack();
    void closeBoxHidesWithoutStartWindowOrQuitting();
    void resizeKeepsControlsInPlace();

    void designedPictureDecodes();
    void brokenJpegGivesNullImage_data();
    void brokenJpegGivesNullImage();
    void brokenPictureLeavesBoxEmptyAndWindowUsable();
};

void HelpWindowTest::initTestCase()
{
    ui::installDesignedFont();
    // A failure in initTestCase keeps Qt Test from running the other tests, which would otherwise
    // fail less clearly on an empty picture.
    QVERIFY2(!designedPicture().isEmpty(), "the picture is not built into the program");
}

void HelpWindowTest::windowAsDesigned()
{
    HelpFixture f;
    TForm4& w = *f.form4;
    QCOMPARE(w.objectName(), QStringLiteral("Form4"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Help"));
    QVERIFY(w.isWindow());
    QVERIFY(w.isHidden());
    QCOMPARE(w.size(), QSize(617, 369));
    // Checked while the window is still hidden, because a window manager may place a shown window
    // elsewhere.
    QCOMPARE(w.pos(), QPoint(263, 180));
    QCOMPARE(w.palette().color(QPalette::Window), ui::WindowColour);

    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // setFixedSize would make the two limits equal.
    QVERIFY(w.minimumSize() != w.maximumSize()); // sizeable border

    QCOMPARE(w.Image1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.Button1->text(), QStringLiteral("Exit"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Отдельное спасибо"));
    // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels,
    // which does not vary with screen resolution.
    QCOMPARE(w.Memo1->font().pixelSize(), 12);
    for (QLabel* label : {w.Label1, w.Label2, w.Label3})
        QCOMPARE(label->font().pixelSize(), 16);
}

void HelpWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // QRect takes x, y, width and height: the memo ends at y = 16 + 337 = 353, which leaves 16
    // pixels below it in the 369 high window.
    QTest::newRow("Memo1") << "Memo1" << QRect(16, 16, 417, 337);
    QTest::newRow("Image1") << "Image1" << QRect(448, 16, 161, 233);
    QTest::newRow("Button1") << "Button1" << QRect(456, 320, 145, 33);
}

void HelpWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    HelpFixture f;
    // Looks the control up by objectName, so the name set on the widget has to match the row as
    // well as the geometry.
    auto* control = f.form4->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void HelpWindowTest::helpTextFollowsOutline()
{
    HelpFixture f;
    const QString text = f.form4->Memo1->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Zarn.bin Creator\n")));

    // The headings in the outline's order, and the controls named exactly as the windows show them.
    qsizetype at = 0;
    for (const char* heading : {"Описание:", "Инструкция:", "Некоторые примечания:"}) {
        // Each search starts at the previous heading, so a heading that is out of order is not
        // found. indexOf then returns -1, which fails the "next > at" test just as a match at the
        // very start would.
        const qsizetype next = text.indexOf(QString::fromUtf8(heading), at);
        QVERIFY2(next > at, heading);
        at = next;
    }
    // The order does not matter here, but case does: the title "Zarn.bin Creator" does not satisfy
    // the entry "zarn.bin".
    for (const char* caption : {"Quantity of cross", "Cross properties", "SetCross", "Interaction with other crosses",
                                "SetIntForOnePoint", "Next>", "Set>", "SetPoint", "Real position", "General position",
                                "GenP1", "AddP2", "GenP2", "Finish", "zarn.bin"})
        QVERIFY2(text.contains(QLatin1String(caption)), caption);
    // Qt's UTF-8 decoding puts U+FFFD in place of bytes it cannot read, so a single one betrays a
    // damaged text.
    QVERIFY2(!text.contains(QChar::ReplacementCharacter), "help text is not valid UTF-8");
}

void HelpWindowTest::memoIsReadOnlyButSelectableAndCopyable()
{
    HelpFixture f;
    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    QPlainTextEdit* memo = f.form4->Memo1;
    const QString before = memo->toPlainText();
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The range is above zero only when the wrapped text is taller than the view, hence the wait
    // for the shown window first.
    QVERIFY2(memo->verticalScrollBar()->maximum() > 0, "the text should need scrolling");

    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), before);

    // Emptied first, so that a match below can only come from this Ctrl+C.
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    // Keyboard selection works too, not only the mouse.
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // setReadOnly(true) alone leaves a QPlainTextEdit with mouse selection only, so keyboard
    // selection has to be enabled separately. Shift+End stops at the end of the visible line; the
    // title must therefore fit the memo's width without wrapping.
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Zarn.bin Creator"));
}

void HelpWindowTest::pictureDrawnAtTopLeftUnscaled()
{
    HelpFixture f;
    QLabel* image = f.form4->Image1;
    // The picture is decoded when the window is first shown.
    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    // The box is 161 x 233, so an unscaled picture leaves 5 pixels free on the right and 7 below.
    QCOMPARE(image->pixmap().size(), QSize(156, 226));
    QVERIFY(!image->hasScaledContents());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

    // Rendered: the picture's own corner pixels sit at the box's corner, the strip beyond it
    // shows the window background.
    const QImage shown = image->grab().toImage();
    // Decoded apart from the window, to give reference pixels for the rendered box.
    const QImage picture = ui::decodeJpeg(designedPicture());
    QCOMPARE(shown.pixelColor(0, 0), picture.pixelColor(0, 0));
    // The last pixel, counting from 0. A centred picture would be shifted by about two pixels, and
    // a stretched one would run on past this point.
    QCOMPARE(shown.pixelColor(155, 225), picture.pixelColor(155, 225));
    // Lies outside the picture, which ends at x = 155 and y = 225, but still inside the box.
    QCOMPARE(shown.pixelColor(158, 230), ui::WindowColour);
}

void HelpWindowTest::exitBringsStartWindowBack()
{
    HelpFixture f;
    f.form1->hide(); // as while the wizard is in its second or third window
    f.form4->show();
    QTest::mouseClick(f.form4->Button1, Qt::LeftButton);
    QVERIFY(f.form1->isVisible());
    QVERIFY(f.form4->isHidden());

    // Keyboard: Exit is the next stop after the memo.
    f.form4->show();
    // Keyboard focus takes effect only in an active window; without the wait focusWidget() could
    // still be null.
    QVERIFY(QTest::qWaitForWindowActive(f.form4));
    f.form4->Memo1->setFocus();
    QTest::keyClick(f.form4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form4->Button1));
    // A button fires when Space is released, and keyClick sends both the press and the release.
    QTest::keyClick(f.form4->Button1, Qt::Key_Space);
    QVERIFY(f.form4->isHidden());
}

void HelpWindowTest::closeBoxHidesWithoutStartWindowOrQuitting()
{
    HelpFixture f;
    f.form1->hide();
    // Qt emits this signal when it takes the last window that counts as closed, the same event
    // that ends a program by default.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    // The help window is the only one on screen: closing it must still not end the program.
    // Qt only decides that while the application's event loop runs, so close from inside it.
    bool closed = false;
    // Queued ahead of quit, so the close happens while the loop is still running. Capturing by
    // reference is fine because exec() returns before the locals go out of scope.
    QTimer::singleShot(0, f.form4, [&] { closed = f.form4->close(); });
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    // Starts out false, so this also fails if the timer never ran. As quit ends the loop in either
    // case, it is the signal count below that shows whether the close would have ended the
    // program.
    QVERIFY(closed);
    QVERIFY(f.form4->isHidden());
    QVERIFY(f.form1->isHidden());
    QCOMPARE(lastClosed.count(), 0);

    // And it opens again, whole.
    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    QVERIFY(!f.form4->Memo1->toPlainText().isEmpty());
}

void HelpWindowTest::resizeKeepsControlsInPlace()
{
    HelpFixture f;
    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    // Smaller than the memo alone, then larger than the designed 617 x 369: a layout or stretching
    // anchors would show up in one of the two sizes.
    f.form4->resize(300, 200);
    // Lets pending layout work run at this size before the next one is set.
    QCoreApplication::processEvents();
    f.form4->resize(900, 700);
    QCoreApplication::processEvents();
    QCOMPARE(f.form4->Memo1->geometry(), QRect(16, 16, 417, 337));
    QCOMPARE(f.form4->Button1->geometry(), QRect(456, 320, 145, 33));
    // Only the position is compared, since a label's size follows its text and font.
    QCOMPARE(f.form4->Label2->pos(), QPoint(448, 272));
}

void HelpWindowTest::designedPictureDecodes()
{
    const QImage picture = ui::decodeJpeg(designedPicture());
    QCOMPARE(picture.size(), QSize(156, 226));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    // Channels in the right order: grass is green, the name strip at the bottom is red.
    const QColor grass = picture.pixelColor(140, 10);
    // The margin of 40 leaves room for the small colour errors of JPEG.
    QVERIFY2(grass.green() > grass.red() + 40 && grass.green() > grass.blue() + 40, qPrintable(grass.name()));
    const QColor strip = picture.pixelColor(150, 220);
    // Green stays in the middle when red and blue are swapped, so the grass alone would not reveal
    // it; the strip would then turn out blue.
    QVERIFY2(strip.red() > strip.green() + 80 && strip.red() > strip.blue() + 80, qPrintable(strip.name()));
}

void HelpWindowTest::brokenJpegGivesNullImage_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = designedPicture();
    // FF DA is JPEG's start-of-scan marker, so headers lie before it and pixel data after.
    // Searching for it keeps the cuts below in step with the picture file.
    const qsizetype scanStart = good.indexOf(QByteArray("\xFF\xDA", 2));
    QVERIFY(scanStart > 0);

    QByteArray markerInScan = good;
    // FF D9 marks the end of the image. It overwrites two bytes, so the length stays the same
    // while the data seems to stop early.
    markerInScan.replace(scanStart + 200, 2, QByteArray("\xFF\xD9", 2));
    QByteArray noImageSize = good;
    // FF C0 opens a baseline frame header. A progressive picture has FF C2 instead and would stop
    // at the check below.
    const qsizetype frame = good.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(frame > 0);
    // The size sits 5 bytes in: 2 for the marker, 2 for the segment length and 1 for the
    // precision, then 2 each for height and width.
    noImageSize.replace(frame + 5, 4, QByteArray(4, '\0')); // height and width 0
    QByteArray hugeImage = good;
    // FF DC is 255 * 256 + 220 = 65500. At three bytes a pixel such an image would take about 12.9
    // billion bytes.
    hugeImage.replace(frame + 5, 4, QByteArray("\xFF\xDC\xFF\xDC", 4)); // 65500 x 65500

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a not a picture at all");
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2);
    QTest::newRow("cut inside the headers") << good.left(scanStart - 10);
    QTest::newRow("cut inside the scan") << good.left(scanStart + (good.size() - scanStart) / 2);
    // Only the last two bytes go, so the pixel data is nearly or wholly there and the picture must
    // still be refused.
    QTest::newRow("end marker missing") << good.chopped(2);
    QTest::newRow("end marker inside the scan") << markerInScan;
    QTest::newRow("zero size in the frame header") << noImageSize;
    QTest::newRow("absurd size in the frame header") << hugeImage;
}

void HelpWindowTest::brokenJpegGivesNullImage()
{
    QFETCH(QByteArray, data);
    // A partly decoded image does not count either: the result is the whole picture or a null
    // image.
    QVERIFY(ui::decodeJpeg(data).isNull());
}

void HelpWindowTest::brokenPictureLeavesBoxEmptyAndWindowUsable()
{
    HelpFixture f;
    f.form1->hide();
    const QByteArray good = designedPicture();
    // Half the file has to be reported as a failure through the return value and leave no pixmap
    // behind.
    QVERIFY(!f.form4->showPicture(good.left(good.size() / 2)));
    QVERIFY(f.form4->Image1->pixmap().isNull());

    f.form4->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form4));
    QVERIFY(!f.form4->Memo1->toPlainText().isEmpty());
    QTest::mouseClick(f.form4->Button1, Qt::LeftButton);
    QVERIFY(f.form4->isHidden());
    QVERIFY(f.form1->isVisible());

    // A failure must not stick: the same window takes a good picture afterwards.
    QVERIFY(f.form4->showPicture(good)); // and a good one shows again
    QCOMPARE(f.form4->Image1->pixmap().size(), QSize(156, 226));
}

QTEST_MAIN(HelpWindowTest)
#include "help_window.moc"
