// The program's own boxes and save dialog, answered from inside their modal loop.

#include "WizardTestKit.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

using namespace uitest;

namespace {

// Runs check on the modal window once it is up. check answers it; if check fails before that,
// the window is closed all the same so the test does not hang.
void whenModal(std::function<void(QWidget*)> check)
{
    // A zero timer only queues the check, so whenModal must be called before the call that opens
    // the window. That call blocks in its own event loop, and the loop is what runs the check.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY2(modal, "no modal window came up");
        // A check that succeeds has already answered the window, which may be hidden or deleted by
        // the time the guard runs. The pointer then reads as null, or the window as not visible,
        // and it is not closed twice.
        const QPointer<QWidget> window = modal;
        auto closeAnyway = qScopeGuard([window] {
            if (window && window->isVisible())
                window->close();
        });
        // A QVERIFY or QCOMPARE that fails inside check returns from check alone; the test
        // function goes on after its blocking call. Tests therefore need a flag or a result that
        // they look at afterwards.
        check(modal);
    });
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The save dialog remembers its folders in Qt's settings: a file of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        // No wizard is made in these tests, so the font that WizardRun would install has to be set
        // here.
        ui::installDesignedFont();
    }
    void infoBox_data();
    void infoBox();
    void errorBox();
    void saveDialog_data();
    void saveDialog();
    void saveDialogRefusesDoubleQuote();
};

void TestDialogs::infoBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestDialogs::infoBox()
{
    QFETCH(int, key);

    // The 400 sevens have no blank to wrap at, which is the hard case for the width limit. The
    // label must still return the text unchanged, so line breaks put into the text itself would
    // fail the comparison.
    const QString longText = QStringLiteral("Complete for:") + QString(400, u'7') + QStringLiteral(" a b c d e f");
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    // Set as the last step before the key press, so it stays false both when the check stopped
    // early and when it never ran.
    bool checked = false;
    whenModal([&](QWidget* box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Zarn.bin Creator"));
        QVERIFY(box->windowModality() == Qt::ApplicationModal);
        auto* text = box->findChild<QLabel*>(QStringLiteral("InfoText"));
        QVERIFY(text);
        QCOMPARE(text->text(), longText);
        QVERIFY(text->wordWrap());
        QVERIFY(text->width() <= halfScreen);
        QVERIFY(box->findChildren<QLabel*>().size() == 1); // no icon
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("OkButton"));
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        const QPoint centre = box->screen()->availableGeometry().center();
        // Integer centres may differ by one pixel. In an area 801 wide the centre is 400; a box
        // 100 wide placed at 350 spans 350 to 449 and has its centre at 399.
        QVERIFY(qAbs(box->geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(box->geometry().center().y() - centre.y()) <= 1);
        checked = true;
        QTest::keyClick(box, Qt::Key(key));
    });
    ui::SystemDialogs().showInfo(longText);
    QVERIFY(checked);
}

void TestDialogs::errorBox()
{
    bool checked = false;
    whenModal([&](QWidget* widget) {
        // The cast gives null for a window of another class, and QVERIFY then leaves before the
        // pointer is used.
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Zarn.bin Creator"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("Stream write error."));
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        checked = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    ui::SystemDialogs().showError(QStringLiteral("Stream write error."));
    QVERIFY(checked);
}

void TestDialogs::saveDialog_data()
{
    // An empty "typed" accepts the proposed name, the escape character stands for pressing Esc,
    // and an empty "chosen" means that no name may come back.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("proposed name") << QString() << "zarn.bin";
    QTest::newRow("no extension") << "map" << "map.bin";
    QTest::newRow("own extension") << "map.dat" << "map.dat";
    QTest::newRow("cancel") << "\x1b" << QString();
}

void TestDialogs::saveDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);

    TempWorkDir folder;
    // An existing file is replaced without a question.
    QFile existing(folder.filePath(QStringLiteral("zarn.bin")));
    // Opening for writing creates the empty file. The row "proposed name" ends on this very name,
    // so a question about overwriting would come up there.
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    // The program proposes no folder; the user goes to the test folder first.
    QString shownFolder;
    whenModal([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        dialog->setDirectory(folder.path());
        // The folder is read back as the dialog spells it, because the answer is compared as a
        // string.
        shownFolder = dialog->directory().absolutePath();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Saving Zarn.bin"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("zarn.bin(*.bin)")});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("bin"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // This is the object name of the field inside Qt's own file dialog. A native dialog of the
        // platform would have no such child, and the test would stop here.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("zarn"));
        if (typed == QLatin1String("\x1b")) {
            QTest::keyClick(name, Qt::Key_Escape);
            return;
        }
        if (!typed.isEmpty())
            typeInto(name, typed);
        // The default suffix is added to a name without one: "map" becomes "map.bin", while
        // "map.dat" stays as it is.
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> answer = ui::SystemDialogs().askSaveFileName(nullptr);
    if (chosen.isEmpty()) {
        QVERIFY(!answer);
    } else {
        QVERIFY(answer);
        QCOMPARE(*answer, QDir(shownFolder).filePath(chosen));
    }
}

// The dialog would read a double quote as the start of a list of names and hand back another
// name; it refuses the name instead, says why, and stays open for another one.
void TestDialogs::saveDialogRefusesDoubleQuote()
{
    TempWorkDir folder;
    const QString typed = QStringLiteral("q\"u'o.bin");
    QString refusal;
    bool stayedOpen = false;
    whenModal([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        dialog->setDirectory(folder.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        typeInto(name, typed);
        // Armed before the Return below, since the refusal opens a second modal window inside that
        // key press. The inner check answers it in the nested loop, and only then does the key
        // press return.
        whenModal([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            refusal = message->text();
            QCOMPARE(message->windowTitle(), QStringLiteral("Saving Zarn.bin"));
            QTest::keyClick(message, Qt::Key_Return);
        });
        QTest::keyClick(name, Qt::Key_Return);
        // Read after the refusal has been answered: the save dialog must still be up with the
        // refused name in its field, so that the user can correct it.
        stayedOpen = dialog->isVisible();
        QCOMPARE(name->text(), typed);

        // A name without the quote is then taken as typed.
        typeInto(name, QStringLiteral("quote-free"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> answer = ui::SystemDialogs().askSaveFileName(nullptr);
    QVERIFY(stayedOpen);
    QVERIFY2(refusal.contains(typed) && refusal.contains(QLatin1String("double quote")), qPrintable(refusal));
    QVERIFY(answer);
    QCOMPARE(*answer, QDir(folder.path()).filePath(QStringLiteral("quote-free.bin")));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
