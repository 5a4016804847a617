// Editing in the real window, offscreen: undo and redo with the modified marker, saving through
// the safe save, the questions before unsaved changes are lost, the work file kept read-only,
// and a file changed on disk under unsaved changes.
#include "EditorTestFiles.h"
#include "MessageBoxes.h"
#include "editor/EditorWindow.h"
#include "editor/RecordInspector.h"

#include <NetBytes.h>

#include "netfile/SystemCalls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <sys/resource.h>

using namespace editortest;

namespace {

// Builds a valid network of one intersection and one additional point. The records come out as 0
// the network header, 1 the cross header, 2 to 5 its four points, 6 the additional points header
// and 7 the additional point; the tests poke them by these numbers. The header takes 8 bytes, so
// byte 0 of record 1 is byte 8 of the file.
netbytes::Bytes smallNetwork()
{
    netbytes::Bytes b = netbytes::networkHeader(1);
    b.add(netbytes::crossHeader(1.5f, -2, 0.1f, true, 13.3f));
    // An intersection has four point records whether they are linked or not, so the unlinked ones
    // are written too, with NoPoint as their link.
    for (int p = 1; p <= 4; ++p)
        b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    b.add(netbytes::adPointsHeader(1));
    b.add(netbytes::adPoint(4, 5, 6.5f, 13.3f, 0, netbytes::NoPoint, 0, 0));
    return b;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so that a missing file
// does not pass for an empty one, which is a real case in openAndSaveGiveTheSameBytes().
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Copies the document's bytes out, so the result can be kept and compared after later edits, undos
// and reloads.
QByteArray shown(const EditorWindow& w)
{
    const auto b = w.document().bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// The edit that writes `value` over one byte of the record (the same size, so any record will do).
netfile::Edit pokeByte(const EditorWindow& w, std::size_t record, std::size_t at, std::uint8_t value)
{
    // The edit is only built here, from a copy of the record; the document changes when the caller
    // hands the edit to push(). A position past the end of the record makes at() throw instead of
    // writing outside it.
    const auto old = w.document().recordBytes(record);
    std::vector<std::uint8_t> bytes(old.begin(), old.end());
    bytes.at(at) = value;
    return w.document().recordReplacement(record, bytes);
}


// Answers each message box that opens, in turn, with the buttons given, and keeps their texts;
// a box beyond them stays open (and the test times out on it).
class BoxAnswerer {
public:
    // A modal box runs its own event loop inside the call that opened it, so the test cannot go on
    // to answer it. The timer fires within that loop and clicks for the test. An answer must be a
    // button the box really has, since button() gives null for another.
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With the answers used up the function returns before the text is kept, so texts
            // holds the answered boxes only. A box that was just clicked may still be the active
            // one at the next tick, and is not given the answer meant for the next box.
            if (!box || box == last_ || answers_.isEmpty())
                return;
            // Noted before the click, because the click can close the box and let the code that
            // opened it go on.
            last_ = box;
            texts << box->text();
            box->button(answers_.takeFirst())->click();
        });
        timer_.start(10);
    }
    QStringList texts;

private:
    QList<QMessageBox::StandardButton> answers_;
    // A QPointer goes null when the box is destroyed, so a later box created at the same address
    // is not taken for the one already answered.
    QPointer<QMessageBox> last_;
    // Declared last and so destroyed first: the timer stops before the members its handler uses
    // are gone.
    QTimer timer_;
};

// Finds an action by its visible text. text() returns a copy, so taking out the mnemonic '&'
// leaves the menu as it is. The rest must match exactly, including the one-character ellipsis of
// "Save As…"; without a match the result is null, and the callers use it unchecked.
QAction* menuAction(const EditorWindow& w, const QString& name)
{
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == name)
            return action;
    return nullptr;
}

} // namespace

// Qt Test runs initTestCase() first, then the other slots, and calls a test once for each row of
// the function with its name and "_data". The tests build their own windows and share just the
// folder dir_, which lives as long as the test object; a file name used again for the next row is
// written anew.
class TestEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void undoAndRedoFollowTheKeysAndTheMarker_data();
    void undoAndRedoFollowTheKeysAndTheMarker();
    void openAndSaveGiveTheSameBytes_data();
    void openAndSaveGiveTheSameBytes();
    void saveWritesTheChangeAndKeepsTheMode();
    void aFailedSaveKeepsTheChanges();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void theWorkFileIsReadOnlyUntilSavedAs();
    void aChangeOnDiskUnderUnsavedChanges();
    void undoneToCleanIsNotTheFileOnDisk_data();
    void undoneToCleanIsNotTheFileOnDisk();
    void aDeletedFileKeepsItsContentUnsaved_data();
    void aDeletedFileKeepsItsContentUnsaved();
    void saveRefusesWhatNoFileWouldHold_data();
    void saveRefusesWhatNoFileWouldHold();
    void aFailedSaveGivesTheSystemsReason_data();
    void aFailedSaveGivesTheSystemsReason();
    void replacingAFileTheUserMayNotMeanIsAskedFirst();

private:
    QString file(const QString& name, const QByteArray& bytes) { return dir_.file(name, bytes); }
    editortest::TestFolder dir_;
};

// Runs before a window exists, so that standard paths and settings looked up under these names
// stay apart from those of the user's own editor.
void TestEditing::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_editing"));
}

void TestEditing::undoAndRedoFollowTheKeysAndTheMarker_data()
{
    QTest::addColumn<QKeySequence>("redoKeys");
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void TestEditing::undoAndRedoFollowTheKeysAndTheMarker()
{
    QFETCH(QKeySequence, redoKeys);
    const QByteArray original = smallNetwork();
    EditorWindow w;
    w.show();
    // Shortcuts are delivered to the active window, so the key sequences below would do nothing if
    // sent before the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(file(QStringLiteral("undo.bin"), original));
    QVERIFY(!w.isWindowModified());

    // Two separate pushes make two undo steps, in different records: the cross header and the
    // additional points header.
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 6, 1, 0x43)));
    QVERIFY(w.isWindowModified());
    QCOMPARE(shown(w).at(8), char(0x42));
    // windowTitle() gives the title as it was set, with the "[*]" placeholder still in it; Qt
    // shows an asterisk there while the window is marked modified.
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("undo.bin[*] \u2014 ")));

    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(shown(w), original);
    QVERIFY(!w.isWindowModified());
    // Two undos have used up both steps, so the action must be disabled and not merely have no
    // effect.
    QVERIFY(!menuAction(w, QStringLiteral("Undo"))->isEnabled());

    QTest::keySequence(&w, redoKeys);
    QVERIFY(w.isWindowModified());
    QCOMPARE(shown(w).at(8), char(0x42));
    // One redo of two steps leaves the stack at index 1: the first poke is back (byte 8 is 0x42
    // again), the second still undone.
    QCOMPARE(w.undoStack()->index(), 1);
}

void TestEditing::openAndSaveGiveTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = smallNetwork();
    QTest::newRow("network") << good;
    QTest::newRow("empty") << QByteArray();
    // Five bytes less cut into the additional point at the end, which takes 24 bytes, so the file
    // ends in the middle of a record.
    QTest::newRow("cut short") << good.left(good.size() - 5);
    QTest::newRow("bytes after the end") << good + QByteArray("\x01\x02\x03", 3);
    // The header claims 7 intersections while the bytes after the first 8 still hold one.
    QTest::newRow("count wrong") << QByteArray(netbytes::networkHeader(7)) + good.mid(8);
    QTest::newRow("no network at all") << QByteArray(300, '\xAB');
    QTest::newRow("larger") << QByteArray(netbytes::network(40, 25));
}

// Lossless: an unchanged file saves as it was read; changes undone all the way save the same.
void TestEditing::openAndSaveGiveTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    const QString path = file(QStringLiteral("lossless.bin"), bytes);
    EditorWindow w;
    w.openFile(path);
    QVERIFY(w.session().isEditable());
    // Saved without an edit first: damaged content must come out as it went in, neither repaired
    // nor refused. The "empty" row passes here too, as the file did exist when it was opened.
    QVERIFY(w.save());
    QCOMPARE(readAll(path), bytes);

    // Without records there is nothing to poke, so for such content just the plain save and the
    // save under another name are checked.
    if (!w.document().records().empty()) {
        const std::size_t last = w.document().records().size() - 1;
        // The inverted byte differs from the old one whatever the row holds, so the edit is a real
        // change. The last record goes first, while its number still comes from the records as
        // they were read. If record 0 is also the last, the second poke turns the same byte back,
        // and there are still two steps to undo.
        QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, last, 0, static_cast<std::uint8_t>(~w.document().recordBytes(last)[0]))));
        QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 0, 0, static_cast<std::uint8_t>(~w.document().recordBytes(0)[0]))));
        w.undoStack()->undo();
        w.undoStack()->undo();
    }
    QVERIFY(w.saveAs(dir_.filePath(QStringLiteral("lossless-copy.bin"))));
    QCOMPARE(readAll(dir_.filePath(QStringLiteral("lossless-copy.bin"))), bytes);
}

void TestEditing::saveWritesTheChangeAndKeepsTheMode()
{
    const QString path = file(QStringLiteral("mode.bin"), smallNetwork());
    // 0640 is unlike the mode a new file usually gets, so a save that wrote a new file without
    // carrying the mode over would show.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QTest::keySequence(&w, QKeySequence::Save);
    QCOMPARE(readAll(path), shown(w));
    QCOMPARE(readAll(path).at(8), char(0x42));
    QVERIFY(!w.isWindowModified());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // The follower sees the saved file replace the old one: the same bytes, nothing to reload,
    // and the step can still be undone.
    QTest::qWait(3 * FileFollower::PollMs);
    QVERIFY(!w.status()->changedBar()->isVisible());
    QCOMPARE(w.undoStack()->count(), 1);
}

// The target's folder is missing and cannot be made under /proc, so the save fails whatever rights
// the test runs with. Afterwards the edit must still be in the window, still marked unsaved, and
// the opened file must hold its old bytes.
void TestEditing::aFailedSaveKeepsTheChanges()
{
    const QString path = file(QStringLiteral("failing.bin"), smallNetwork());
    EditorWindow w;
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QString text;
    answerNextBox(QMessageBox::Ok, &text);
    QVERIFY(!w.saveAs(QStringLiteral("/proc/version-is-no-folder/x.bin")));
    QVERIFY2(text.contains(QStringLiteral("could not be saved")), qPrintable(text));
    QVERIFY(w.isWindowModified());
    QCOMPARE(readAll(path), QByteArray(smallNetwork()));
}

// goesOn says whether the close or open asked for takes place, saved whether the edit reaches the
// disk. Discard goes on without saving; Cancel does neither.
void TestEditing::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void TestEditing::unsavedChangesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const QByteArray original = smallNetwork();
    const QString path = file(QStringLiteral("ask.bin"), original);
    const QString other = file(QStringLiteral("other.bin"), netbytes::network(2, 0));
    // Three ways to lose the edit, with the same question expected for each; "reload" is opening
    // the path that is already open. `how` is the message of the checks, so a failure names the
    // way it happened.
    for (const char* how : {"close", "open", "reload"}) {
        // Put back for each pass, since in the "save" row the pass before has written its edit
        // into the file.
        writeFile(path, original);
        EditorWindow w;
        w.show();
        w.openFile(path);
        QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
        const QByteArray edited = shown(w);
        QString question;
        answerNextBox(QMessageBox::StandardButton(answer), &question);
        bool wentOn = false;
        if (qstrcmp(how, "close") == 0)
            wentOn = w.close();
        else if (qstrcmp(how, "open") == 0)
            wentOn = w.openFile(other);
        else
            wentOn = w.openFile(path);
        QVERIFY2(question.contains(QStringLiteral("ask.bin")), how);
        QVERIFY2(wentOn == goesOn, how);
        QVERIFY2(readAll(path) == (saved ? edited : original), how);
        // After Cancel the edit must have survived in the window, not just have stayed off the
        // disk.
        if (!goesOn)
            QVERIFY2(w.isWindowModified() && shown(w) == edited, how);
    }
}

// The content is the same smallNetwork() that other tests edit freely, so what makes the session
// read-only here is the file being the work file zarn.tmp. Saving under another name moves the
// session to the copy and makes it editable.
void TestEditing::theWorkFileIsReadOnlyUntilSavedAs()
{
    QTemporaryDir folder;
    const QString work = folder.filePath(QStringLiteral("zarn.tmp"));
    writeFile(work, smallNetwork());
    EditorWindow w;
    w.openFile(work);
    QVERIFY(!w.session().isEditable());
    // push() itself refuses the edit, so a caller that does not look at the disabled actions first
    // is stopped as well.
    QVERIFY(!w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QVERIFY(!menuAction(w, QStringLiteral("Save"))->isEnabled());
    QVERIFY(menuAction(w, QStringLiteral("Save As…"))->isEnabled());
    QVERIFY2(w.status()->statusText().contains(QStringLiteral("Read-only")), qPrintable(w.status()->statusText()));
    // Every view that edits follows the session: the fields, the drawing tools, Fix all, the Edit menu.
    w.table()->setCurrentIndex(w.table()->model()->index(1, 0));
    QLineEdit* x = nullptr;
    for (QLineEdit* edit : w.inspector()->findChildren<QLineEdit*>())
        if (edit->accessibleName() == QLatin1String("X"))
            x = edit;
    // The pointer is kept across saveAs() below, to show that this same field changes state and
    // does not have to be selected again.
    QVERIFY(x && x->isReadOnly());
    QPushButton* fixAll = nullptr;
    for (QPushButton* button : w.problemPane()->findChildren<QPushButton*>())
        if (button->accessibleName() == QLatin1String("Fix all"))
            fixAll = button;
    // isHidden() and not isVisible(): the window is never shown in this test, so isVisible() would
    // be false in both states.
    QVERIFY(fixAll && fixAll->isHidden());
    QVERIFY(!w.drawingActions()->toolAction(DrawingActions::Link)->isEnabled());
    QVERIFY(!menuAction(w, QStringLiteral("Delete Record"))->isEnabled());

    const QString copy = folder.filePath(QStringLiteral("copy.bin"));
    QVERIFY(w.saveAs(copy));
    QCOMPARE(readAll(copy), QByteArray(smallNetwork()));
    QVERIFY(w.session().isEditable());
    QVERIFY(!x->isReadOnly()); // the same field, now taking typing
    QVERIFY(!fixAll->isHidden());
    QVERIFY(w.drawingActions()->toolAction(DrawingActions::Link)->isEnabled());
    QVERIFY(menuAction(w, QStringLiteral("Delete Record"))->isEnabled());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("copy.bin[*]")));
    QVERIFY(!w.status()->statusText().contains(QStringLiteral("Read-only")));
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QVERIFY(w.save());
    QCOMPARE(readAll(copy).at(8), char(0x42));
    // The edit saved after Save As went to the copy; the work file still has its first content.
    QCOMPARE(readAll(work), QByteArray(smallNetwork()));
}

// Goes through both answers to a file replaced under an unsaved edit. Keep mine leaves the edit in
// place and moves the decision to the next save; Reload drops the edit together with its undo
// steps.
void TestEditing::aChangeOnDiskUnderUnsavedChanges()
{
    const QByteArray original = smallNetwork();
    const QByteArray theirs = netbytes::network(3, 1);
    const QString path = file(QStringLiteral("theirs.bin"), original);
    EditorWindow w;
    w.show();
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    const QByteArray mine = shown(w);

    replaceFile(path, theirs);
    // The follower looks at the file from time to time, so the bar is waited for and not expected
    // at once.
    QTRY_VERIFY_WITH_TIMEOUT(w.status()->changedBar()->isVisible(), 2000);
    QCOMPARE(shown(w), mine);

    // Keep mine: the bar goes; a save then asks before it overwrites their file.
    QPushButton* keep = nullptr;
    for (auto* b : w.status()->changedBar()->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Keep mine"))
            keep = b;
    QVERIFY(keep);
    keep->click();
    QVERIFY(!w.status()->changedBar()->isVisible());
    QString question;
    answerNextBox(QMessageBox::Cancel, &question);
    // Keep mine closed the bar but did not count as leave to overwrite: the save asks, and after
    // Cancel their bytes are still on disk.
    QVERIFY(!w.save());
    QVERIFY2(question.contains(QStringLiteral("changed on disk")), qPrintable(question));
    QCOMPARE(readAll(path), theirs);
    answerNextBox(QMessageBox::Save);
    QVERIFY(w.save());
    QCOMPARE(readAll(path), mine);

    // Reload: theirs replaces mine, and the undo history goes with mine.
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x44)));
    replaceFile(path, theirs);
    QTRY_VERIFY_WITH_TIMEOUT(w.status()->changedBar()->isVisible(), 2000);
    for (auto* b : w.status()->changedBar()->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Reload"))
            b->click();
    // The loop clicked Reload. The undo steps were made for the bytes now gone, so none may be
    // left that could be applied to theirs.
    QCOMPARE(shown(w), theirs);
    QVERIFY(!w.isWindowModified());
    QCOMPARE(w.undoStack()->count(), 0);
}

// QVERIFY and QCOMPARE return from the function they stand in. A failure here marks the test as
// failed but the caller runs on, so the checks after it may fail too.
void appendTo(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    QCOMPARE(f.write(bytes), bytes.size());
}

void TestEditing::undoneToCleanIsNotTheFileOnDisk_data()
{
    QTest::addColumn<bool>("keepMine");
    QTest::newRow("the offer left open") << false;
    QTest::newRow("keep mine") << true;
}

// The file grows on disk under an unsaved edit, the edit is undone, the file grows again: what is
// shown must never become the old content with the newest bytes joined on, and a save must ask
// before it writes over what is on disk.
void TestEditing::undoneToCleanIsNotTheFileOnDisk()
{
    QFETCH(bool, keepMine);
    // The file is cut into three parts with start + second + third equal to full: the last 48
    // bytes are left off at first and then come back as two pieces of 24.
    const QByteArray full = netbytes::network(1, 3);
    const QByteArray start = full.left(full.size() - 2 * 24);
    const QByteArray second = full.mid(full.size() - 2 * 24, 24), third = full.right(24);
    const QString path = file(QStringLiteral("growing.bin"), start);
    EditorWindow w;
    w.show();
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));

    appendTo(path, second);
    // check() makes the follower look now, so the test does not depend on when the next poll
    // falls.
    w.session().follower().check();
    QVERIFY(w.status()->changedBar()->isVisible());
    if (keepMine) {
        for (auto* b : w.status()->changedBar()->findChildren<QPushButton*>())
            if (b->accessibleName() == QStringLiteral("Keep mine"))
                b->click();
        QVERIFY(!w.status()->changedBar()->isVisible());
    }
    w.undoStack()->undo();
    // The undo stack knows just its own steps and calls this state clean, but the disk now holds
    // start + second. The window's marker must therefore not be taken from the stack alone.
    QVERIFY(w.undoStack()->isClean());
    QCOMPARE(shown(w), start);
    QVERIFY2(w.isWindowModified(), "back at the undo stack's clean state, but not at the file on disk");

    appendTo(path, third);
    w.session().follower().check();
    // start + third is as long as start + second, so a size compared alone would not show that the
    // middle piece is missing.
    QVERIFY2(shown(w) != start + third, "the new bytes were joined onto a document that lacks the ones before them");
    QCOMPARE(shown(w), start);
    // The bar must be there in both rows: after Keep mine, the second growth is a new change and
    // is offered again.
    QVERIFY(w.status()->changedBar()->isVisible());

    QString question;
    answerNextBox(QMessageBox::Cancel, &question);
    QVERIFY(!w.save());
    QVERIFY2(question.contains(QStringLiteral("changed on disk")), qPrintable(question));
    QCOMPARE(readAll(path), full);

    QString asked;
    answerNextBox(QMessageBox::Cancel, &asked);
    // Closing asks too, although the undo stack is clean: what is shown is not what the file
    // holds.
    QVERIFY(!w.close());
    QVERIFY2(asked.contains(QStringLiteral("not saved")), qPrintable(asked));

    for (auto* b : w.status()->changedBar()->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Reload"))
            b->click();
    // Reload reads the whole file, so the piece that was never joined on comes in with the last
    // one.
    QCOMPARE(shown(w), full);
    QVERIFY(!w.isWindowModified());
}

void TestEditing::aDeletedFileKeepsItsContentUnsaved_data()
{
    QTest::addColumn<bool>("editAndUndo");
    QTest::newRow("untouched") << false;
    QTest::newRow("edited, deleted, undone") << true;
}

// The window may hold the last copy of a deleted file, so its content has to stay and count as
// unsaved, even without an edit. In the second row the undo comes after the deletion was noticed,
// and going back to the clean step must not clear the marker.
void TestEditing::aDeletedFileKeepsItsContentUnsaved()
{
    QFETCH(bool, editAndUndo);
    const QByteArray original = smallNetwork();
    const QString path = file(QStringLiteral("deleted.bin"), original);
    EditorWindow w;
    w.show();
    w.openFile(path);
    const int rows = w.table()->model()->rowCount();
    if (editAndUndo)
        QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    QVERIFY(QFile::remove(path));
    w.session().follower().check();
    if (editAndUndo)
        w.undoStack()->undo();

    QCOMPARE(shown(w), original);
    QCOMPARE(w.table()->model()->rowCount(), rows);
    QVERIFY(w.isWindowModified());
    QVERIFY2(w.status()->statusText().contains(QStringLiteral("deleted on disk")), qPrintable(w.status()->statusText()));
    QVERIFY2(w.status()->message().contains(QStringLiteral("does not exist")), qPrintable(w.status()->message()));
    // Save must be offered even though there is no edit to write, as it is the way to get the file
    // back.
    QVERIFY(menuAction(w, QStringLiteral("Save"))->isEnabled());
    QVERIFY(menuAction(w, QStringLiteral("Save As…"))->isEnabled());
    QString asked;
    answerNextBox(QMessageBox::Cancel, &asked);
    QVERIFY(!w.close());
    QVERIFY2(asked.contains(QStringLiteral("not saved")), qPrintable(asked));

    // Save writes it again, without a question: nothing on disk is replaced.
    QVERIFY(w.save());
    QCOMPARE(readAll(path), original);
    QVERIFY(!w.isWindowModified());
    QVERIFY(!w.status()->statusText().contains(QStringLiteral("deleted on disk")));
    QVERIFY(w.status()->message().isEmpty());
}

// A pipe (with a reader, so that writing into it would succeed) and a running wizard's work
// file: no file would hold the save, and the wizard would go on writing into a file without a
// name. Both are refused with the reason, and nothing is written into either.
void TestEditing::saveRefusesWhatNoFileWouldHold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe with a reader") << "pipe" << "not a regular file";
    QTest::newRow("running wizard's work file") << "work" << "running wizard";
}

void TestEditing::saveRefusesWhatNoFileWouldHold()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // Optional, because the writer is made for the "work" row alone; it then stays alive until the
    // end of the test, past the refused save.
    std::optional<LockedWriter> wizard;
    int reader = -1;
    const QByteArray started = netbytes::networkHeader(2);
    QString target;
    if (kind == QLatin1String("pipe")) {
        target = folder.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        // With O_NONBLOCK the open returns at once although no one has the pipe open for writing,
        // and the read at the end cannot hang when there is nothing to read.
        reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
    } else {
        target = folder.filePath(QStringLiteral("zarn.tmp"));
        wizard.emplace(target);
        QVERIFY(wizard->ok());
        QVERIFY(wizard->append(started));
    }
    const QString path = file(QStringLiteral("refused-%1.bin").arg(kind), smallNetwork());
    EditorWindow w;
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    BoxAnswerer answers({QMessageBox::Ok});
    QVERIFY(!w.saveAs(target));
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY2(answers.texts[0].contains(QStringLiteral("could not be saved")) && answers.texts[0].contains(reason),
             qPrintable(answers.texts[0]));
    QVERIFY(w.isWindowModified());
    // The refused Save As must not have moved the session to the target: it stays on its own file,
    // editable and with its edit.
    QVERIFY(w.session().isEditable());
    if (reader >= 0) {
        char byte = 0;
        // read() gives 0 when no writer has the pipe open and -1 when one has but wrote nothing; a
        // result of 1 would mean that the save put bytes into it.
        QVERIFY(::read(reader, &byte, 1) <= 0); // nothing was written into the pipe
        ::close(reader);
    } else {
        // The wizard's file is its own still: what it writes next lands in it.
        const QByteArray cross = netbytes::crossHeader(1, 2, 3, false, 13.3f);
        QVERIFY(wizard->append(cross));
        // Had the save put a new file under this name, the wizard would still be writing into the
        // old one, and the cross header would be missing here.
        QCOMPARE(readAll(target), started + cross);
    }
}

// The system's reason, not the bare "Stream write error": a full disk (made to fail so) and the
// process's file size limit (a real one).
void TestEditing::aFailedSaveGivesTheSystemsReason_data()
{
    // The number does double duty: it picks how the failure is made, and strerror() turns it into
    // the text the box must contain.
    QTest::addColumn<int>("error");
    QTest::newRow("full disk") << ENOSPC;
    QTest::newRow("file size limit") << EFBIG;
}

void TestEditing::aFailedSaveGivesTheSystemsReason()
{
    QFETCH(int, error);
    const QByteArray original = smallNetwork();
    const QString path = file(QStringLiteral("reason.bin"), original);
    EditorWindow w;
    w.openFile(path);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    BoxAnswerer answers({QMessageBox::Ok});
    struct rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    if (error == ENOSPC) {
        // Makes write calls that go through netfile::sys fail with ENOSPC; 0 lets the other calls
        // through.
        netfile::sys::setInjector([](netfile::sys::Call call) { return call == netfile::sys::Call::Write ? ENOSPC : 0; });
    } else {
        // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, it leaves
        // the write to fail with EFBIG, which the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes is less than the one intersection takes (236), so the save cannot fit. The
        // hard limit stays as it was, because a process without privileges could not raise it
        // again afterwards.
        const struct rlimit small {100, before.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // The result is kept and checked after the clean-up. A failing QVERIFY here would return at
    // once and leave the injector, the limit and the ignored signal in force for the tests that
    // follow.
    const bool saved = w.save();
    netfile::sys::setInjector(nullptr);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(!saved);
    QCOMPARE(answers.texts.size(), 1);
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    QVERIFY2(answers.texts[0].contains(reason), qPrintable(answers.texts[0]));
    QVERIFY(w.isWindowModified());
    // The write failed partway, yet the old file must be whole: neither cut short nor partly
    // overwritten.
    QCOMPARE(readAll(path), original);
}

// A file the user may not mean to replace is named in a question first: one marked read-only,
// and the file a symbolic link planted since the document was opened leads to. A link the file
// was opened through is saved through without one.
void TestEditing::replacingAFileTheUserMayNotMeanIsAskedFirst()
{
    const QByteArray original = smallNetwork();
    const QString readOnly = file(QStringLiteral("read-only.bin"), original);
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    EditorWindow w;
    w.openFile(readOnly);
    QVERIFY(w.editor().push(QStringLiteral("poke"), pokeByte(w, 1, 0, 0x42)));
    {
        // The answerers stand in blocks of their own so that one is gone before the next starts;
        // two alive together would both try to answer the same box.
        BoxAnswerer no({QMessageBox::Cancel});
        QVERIFY(!w.save());
        QCOMPARE(no.texts.size(), 1);
        QVERIFY2(no.texts[0].contains(QStringLiteral("read-only")) && no.texts[0].contains(readOnly), qPrintable(no.texts[0]));
        QCOMPARE(readAll(readOnly), original);
        QVERIFY(w.isWindowModified());
    }
    {
        BoxAnswerer yes({QMessageBox::Save});
        QVERIFY(w.save());
        QCOMPARE(yes.texts.size(), 1);
        QCOMPARE(readAll(readOnly), shown(w));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(readOnly).constData(), &st), 0);
        // The answer allows this one replacement and does not make the file writable: the new
        // content is there and the mode is still 0444.
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
    }

    const QByteArray words = "not a network\n";
    const QString notes = file(QStringLiteral("notes.txt"), words);
    const QString planted = file(QStringLiteral("planted.bin"), original);
    EditorWindow v;
    v.openFile(planted);
    QVERIFY(v.editor().push(QStringLiteral("poke"), pokeByte(v, 1, 0, 0x42)));
    QVERIFY(QFile::remove(planted));
    // The path the document was opened from now leads to notes.txt, a file the user never opened.
    // A save that followed the link without a word would overwrite it.
    QVERIFY(QFile::link(notes, planted));
    {
        // Changed on disk: go on; then the link's file is named: no.
        BoxAnswerer answers({QMessageBox::Save, QMessageBox::Cancel});
        QVERIFY(!v.save());
        QCOMPARE(answers.texts.size(), 2);
        // The second question gives the path of the file behind the link, not that of the link, so
        // the user sees what would be replaced.
        QVERIFY2(answers.texts[1].contains(notes), qPrintable(answers.texts[1]));
        QCOMPARE(readAll(notes), words);
    }

    const QString real = file(QStringLiteral("real.bin"), original);
    const QString through = dir_.filePath(QStringLiteral("through.bin"));
    // Here the link is there before the file is opened, so saving through it goes where the user
    // already was.
    QVERIFY(QFile::link(real, through));
    EditorWindow u;
    u.openFile(through);
    QVERIFY(u.editor().push(QStringLiteral("poke"), pokeByte(u, 1, 0, 0x42)));
    // With no answers to give, a box would stay open and hold up save(); that save() returns at
    // all shows that nothing was asked.
    BoxAnswerer none({});
    QVERIFY(u.save());
    QVERIFY(none.texts.isEmpty());
    // The new bytes are looked for in the linked file itself. Had the save put a regular file in
    // the link's place, real.bin would still hold the original.
    QCOMPARE(readAll(real), shown(u));
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
