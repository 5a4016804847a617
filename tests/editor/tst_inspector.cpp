// The record inspector in the real window, offscreen: typed values stored in their fields,
// refusals with their reason next to the field, one step per Apply, read-only constants.
#include "EditorTestFiles.h"
#include "editor/EditorWindow.h"
#include "editor/RecordInspector.h"

#include <NetBytes.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace editortest;

namespace {

// Header 0..7; intersection 0's cross header 8..35 and its points 36..243 (52 bytes each);
// the additional-points header 244..247; additional point 0 248..271.
netbytes::Bytes smallNetwork()
{
    // The record table shows one row per record: row 0 is the network header, 1 the cross header,
    // 2 to 5 the four points, 6 the additional-points header and 7 the additional point. The tests
    // below rely on these row numbers.
    netbytes::Bytes b = netbytes::networkHeader(1);
    // One slot refers to additional point 0 and the other three to none, so tests can check both
    // ways a reference is shown. The counts given to the two headers match the records that follow
    // them.
    b.add(netbytes::crossHeader(1.5f, -2, 0.1f, true, 13.3f, {netbytes::ad(0), netbytes::NoPoint, netbytes::NoPoint, netbytes::NoPoint}));
    for (int p = 1; p <= 4; ++p)
        b.add(netbytes::pointInteraction(netbytes::NoPoint, 0, {}));
    b.add(netbytes::adPointsHeader(1));
    b.add(netbytes::adPoint(4, 5, 6.5f, 13.3f, 0, netbytes::ad(0), 0, 0));
    return b;
}

// Copies the document's bytes out of the window, so a result stays comparable after later edits or
// undos.
QByteArray shown(const EditorWindow& w)
{
    const auto b = w.document().bytes();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Finds a widget by its accessible name, at any depth under the inspector, the Apply button
// included. Returns null when no child has that name, which a following qobject_cast passes on as
// null.
QWidget* field(const EditorWindow& w, const QString& name)
{
    for (QWidget* child : w.inspector()->findChildren<QWidget*>())
        if (child->accessibleName() == name)
            return child;
    return nullptr;
}

// Types text into the field (a line edit, an editable list, or a list's item by its text).
bool type(const EditorWindow& w, const QString& name, const QString& text)
{
    QWidget* editor = field(w, name);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // setText works on a read-only line edit too, so the result tells whether a user could
        // have typed there.
        edit->setText(text);
        return !edit->isReadOnly();
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
        // For a fixed list, findText gives -1 when no item has this text. That clears the
        // selection, the texts then differ and the result is false. An editable list simply holds
        // the typed text, valid or not, until apply judges it.
        return combo->isEnabled() && combo->currentText() == text;
    }
    return false;
}

// Selects through the table's current index, as a user would, and leaves it to the window to bring
// the record into the inspector.
void selectRow(EditorWindow& w, int row)
{
    w.table()->setCurrentIndex(w.table()->model()->index(row, 0));
}

} // namespace

// Qt Test calls a slot once for every row of the slot with the same name plus _data, and runs
// initTestCase before the others.
class TestInspector : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aTypedValueIsStoredInItsField_data();
    void aTypedValueIsStoredInItsField();
    void anInvalidFieldLeavesTheRecordUnchanged();
    void enterAppliesEveryChangedFieldAsOneStep();
    void constantsAreReadOnlyAndReferencesShowTheirNumber();
    void listsAreNamedAsTheirField_data();
    void listsAreNamedAsTheirField();

private:
    // Shared by the tests, which keep apart by file name; a test with data rows writes its file
    // afresh for each row.
    QTemporaryDir dir_;
};

void TestInspector::initTestCase()
{
    // Test mode moves the writable standard locations to test folders, away from the user's own.
    // The names set next become part of application-specific locations and of default settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(QStringLiteral("zarn-test"));
    QApplication::setApplicationName(QStringLiteral("tst_inspector"));
}

void TestInspector::aTypedValueIsStoredInItsField_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored"); // empty: refused
    QTest::addColumn<QString>("reason");
    // These build the expected bytes with the same writer that builds the test network, so byte
    // order is settled in one place.
    const auto f32 = [](float v) { return QByteArray(netbytes::Bytes().f32(v)); };
    const auto u16 = [](std::uint16_t v) { return QByteArray(netbytes::Bytes().u16(v)); };
    QTest::newRow("X") << "C" << 1 << "X" << "-12.25" << 8 << f32(-12.25f) << "";
    QTest::newRow("X, comma locale") << "ru_RU" << 1 << "X" << "2,5" << 8 << f32(2.5f) << "";
    // The same text is a value in one locale and refused in another: with ru_RU only the comma
    // separates decimals, and the reason has to name it.
    QTest::newRow("X, point in a comma locale") << "ru_RU" << 1 << "X" << "2.5" << 8 << QByteArray() << "“,”";
    // The largest finite float is about 3.4e38, so 1e39 is a fine double that the four-byte field
    // cannot hold.
    QTest::newRow("speed beyond single precision") << "C" << 1 << "Speed factor" << "1e39" << 24 << QByteArray() << "single precision";
    QTest::newRow("not a number") << "C" << 1 << "Z" << "abc" << 16 << QByteArray() << "Not a number";
    // One zero byte, not an empty array: size 1 means stored, where size 0 would mean refused.
    QTest::newRow("traffic light off") << "C" << 1 << "Traffic light" << "Off" << 20 << QByteArray(1, 0) << "";
    // References to additional points are stored with the top bit set: 7 becomes 0x8000 + 7 =
    // 0x8007.
    QTest::newRow("additional point by number") << "C" << 1 << "Additional point 2" << "7" << 30 << u16(0x8007) << "";
    QTest::newRow("additional point none") << "C" << 1 << "Additional point 1" << "none" << 28 << u16(0xFFFF) << "";
    QTest::newRow("additional point above 16 bits") << "C" << 1 << "Additional point 1" << "65536" << 28 << QByteArray() << "0 to 65534";
    // With the top bit set, 32767 (0x7FFF) would become 0xFFFF, the value that stands for none, so
    // the number is refused although it fits 16 bits.
    QTest::newRow("additional point stored as none") << "C" << 1 << "Additional point 1" << "32767" << 28 << QByteArray() << "32767";
    QTest::newRow("negative reference") << "C" << 2 << "Linked point" << "-1" << 36 << QByteArray() << "0 to 65534";
    QTest::newRow("linked point") << "C" << 2 << "Linked point" << "3" << 36 << u16(3) << "";
    // 65535 is 0xFFFF, the stored form of none. It has to be chosen by that word, and the reason
    // says so.
    QTest::newRow("linked point 65535") << "C" << 2 << "Linked point" << "65535" << 36 << QByteArray() << "“none”";
    QTest::newRow("hex as the wizard reads it") << "C" << 2 << "Linked point" << "$10" << 36 << u16(16) << "";
    QTest::newRow("line state") << "C" << 3 << "Line 2 state" << "Parking" << 88 + 20 + 8 + 2 << QByteArray(1, 3) << "";
    QTest::newRow("line distance") << "C" << 3 << "Line 4 distance" << "0.1" << 88 + 20 + 24 + 4 << f32(0.1f) << "";
    // A count is stored as typed even when it disagrees with the records present: only these two
    // bytes may change, and the one intersection stays.
    QTest::newRow("intersection count") << "C" << 0 << "Intersection count" << "65535" << 4 << u16(65535) << "";
    QTest::newRow("count above 16 bits") << "C" << 0 << "Intersection count" << "65536" << 4 << QByteArray() << "0 to 65535";
    QTest::newRow("no intersection") << "C" << 0 << "Intersection count" << "0" << 4 << QByteArray() << "at least one intersection";
    QTest::newRow("additional point count") << "C" << 6 << "Additional point count" << "0" << 244 << u16(0) << "";
    QTest::newRow("real position 2") << "C" << 7 << "Real position 2" << "4" << 266 << u16(0x8004) << "";
    QTest::newRow("general position 1") << "C" << 7 << "General position 1" << "none" << 268 << u16(0xFFFF) << "";
}

void TestInspector::aTypedValueIsStoredInItsField()
{
    QFETCH(QString, locale);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(QString, reason);
    // Set before the window is made, because widgets without a locale of their own take the
    // default one.
    QLocale::setDefault(QLocale(locale));
    const QByteArray original = smallNetwork();
    const QString path = dir_.filePath(QStringLiteral("inspect.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.openFile(path);
    selectRow(w, row);
    QVERIFY2(type(w, name, text), qPrintable(name));
    const bool applied = w.inspector()->apply();
    // Put back before the checks below, since a failing check returns from the function at once
    // and would leave the locale to later rows.
    QLocale::setDefault(QLocale::c());
    if (stored.isEmpty()) {
        QVERIFY(!applied);
        QCOMPARE(shown(w), original);
        QVERIFY2(w.inspector()->reasonFor(name).contains(reason), qPrintable(w.inspector()->reasonFor(name)));
        return;
    }
    QVERIFY(applied);
    QByteArray expected = original;
    // Old and new lengths are equal, so nothing shifts, and comparing the whole file also shows
    // that no byte outside the field changed.
    expected.replace(offset, stored.size(), stored);
    QCOMPARE(shown(w), expected);
    QCOMPARE(w.undoStack()->count(), 1);
    // The inspector shows the record as it now is, and undo gives the original back.
    QCOMPARE(static_cast<int>(w.inspector()->record()), row);
    w.undoStack()->undo();
    QCOMPARE(shown(w), original);
}

void TestInspector::anInvalidFieldLeavesTheRecordUnchanged()
{
    const QByteArray original = smallNetwork();
    const QString path = dir_.filePath(QStringLiteral("invalid.bin"));
    writeFile(path, original);
    EditorWindow w;
    w.openFile(path);
    selectRow(w, 1);
    QVERIFY(type(w, QStringLiteral("X"), QStringLiteral("3")));
    // X is valid and Y is beyond single precision. Apply is all or nothing, so the good X must not
    // be stored either, and only Y gets a reason.
    QVERIFY(type(w, QStringLiteral("Y"), QStringLiteral("1e40")));
    QVERIFY(!w.inspector()->apply());
    QCOMPARE(shown(w), original);
    QCOMPARE(w.undoStack()->count(), 0);
    QVERIFY(w.inspector()->reasonFor(QStringLiteral("X")).isEmpty());
    QVERIFY(!w.inspector()->reasonFor(QStringLiteral("Y")).isEmpty());
    // Corrected, both go in.
    QVERIFY(type(w, QStringLiteral("Y"), QStringLiteral("4")));
    // X still holds the 3 typed before the refusal, so this one step stores both values.
    QVERIFY(w.inspector()->apply());
    QCOMPARE(w.undoStack()->count(), 1);
    QCOMPARE(shown(w).mid(8, 8), QByteArray(netbytes::Bytes().f32(3).f32(4)));
}

void TestInspector::enterAppliesEveryChangedFieldAsOneStep()
{
    const QString path = dir_.filePath(QStringLiteral("enter.bin"));
    writeFile(path, smallNetwork());
    EditorWindow w;
    w.show();
    // Only a widget in the active window can have the focus, which the hasFocus check below
    // depends on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openFile(path);
    selectRow(w, 7);
    QVERIFY(type(w, QStringLiteral("X"), QStringLiteral("10")));
    QVERIFY(type(w, QStringLiteral("Y"), QStringLiteral("20")));
    auto* y = qobject_cast<QLineEdit*>(field(w, QStringLiteral("Y")));
    y->setFocus();
    QTest::keyClick(y, Qt::Key_Return);
    QCOMPARE(w.undoStack()->count(), 1);
    QCOMPARE(shown(w).mid(248, 8), QByteArray(netbytes::Bytes().f32(10).f32(20)));
    QVERIFY(w.isWindowModified());
    // The field lives on through the edit it caused: it shows what is stored and keeps the focus,
    // and an undo shows the old value in it.
    QCOMPARE(field(w, QStringLiteral("Y")), y);
    QCOMPARE(y->text(), QStringLiteral("20"));
    QVERIFY(y->hasFocus());
    w.undoStack()->undo();
    QCOMPARE(y->text(), QStringLiteral("5"));
    // Needed for the next check: a step pushed after an undo replaces the undone one, so the count
    // would stay 1 and hide an unwanted step.
    w.undoStack()->redo();
    // Apply with nothing changed is no step.
    qobject_cast<QPushButton*>(field(w, QStringLiteral("Apply")))->click();
    QCOMPARE(w.undoStack()->count(), 1);
}

void TestInspector::constantsAreReadOnlyAndReferencesShowTheirNumber()
{
    const QString path = dir_.filePath(QStringLiteral("constants.bin"));
    writeFile(path, smallNetwork());
    EditorWindow w;
    w.openFile(path);
    selectRow(w, 2);
    for (const char* name : {"Constant (float bits)", "Constant word", "Fill", "Line 1 constant", "Line 1 fill"}) {
        auto* edit = qobject_cast<QLineEdit*>(field(w, QString::fromLatin1(name)));
        QVERIFY2(edit && edit->isReadOnly(), name);
    }
    QCOMPARE(qobject_cast<QComboBox*>(field(w, QStringLiteral("Linked point")))->currentText(), QStringLiteral("none"));
    selectRow(w, 7);
    QCOMPARE(qobject_cast<QLineEdit*>(field(w, QStringLiteral("X")))->text(), QStringLiteral("4"));
    selectRow(w, 1);
    QCOMPARE(qobject_cast<QComboBox*>(field(w, QStringLiteral("Additional point 1")))->currentText(), QStringLiteral("0"));
    // Only the shown record's fields are the inspector's: one X, the cross header's.
    int xs = 0;
    for (QWidget* child : w.inspector()->findChildren<QWidget*>())
        xs += child->accessibleName() == QLatin1String("X") ? 1 : 0;
    QCOMPARE(xs, 1);
    QCOMPARE(qobject_cast<QLineEdit*>(field(w, QStringLiteral("X")))->text(), QStringLiteral("1.5"));
    // The nearest float to 13.3 is about 13.3000002; the field shows the short form, not those
    // extra digits.
    QCOMPARE(qobject_cast<QLineEdit*>(field(w, QStringLiteral("Speed factor")))->text(), QStringLiteral("13.3"));
    // The cross header's three fill bytes, byte for byte (a Debug build once stopped here).
    QCOMPARE(qobject_cast<QLineEdit*>(field(w, QStringLiteral("Fill")))->text(), QStringLiteral("CC CC CC"));

    // The work file: shown, not editable.
    QTemporaryDir folder;
    // The same bytes as above, so the difference comes from where the file is and what it is
    // called.
    writeFile(folder.filePath(QStringLiteral("zarn.tmp")), smallNetwork());
    EditorWindow follower;
    follower.openFile(folder.filePath(QStringLiteral("zarn.tmp")));
    selectRow(follower, 1);
    QVERIFY(qobject_cast<QLineEdit*>(field(follower, QStringLiteral("X")))->isReadOnly());
    QVERIFY(!field(follower, QStringLiteral("Apply"))->isEnabled());
}

void TestInspector::listsAreNamedAsTheirField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("traffic light") << 1 << "Traffic light" << "On";
    QTest::newRow("additional point") << 1 << "Additional point 1" << "0";
    QTest::newRow("no additional point") << 1 << "Additional point 2" << "none";
    QTest::newRow("linked point") << 2 << "Linked point" << "none";
    QTest::newRow("line state") << 2 << "Line 1 state" << "Active";
    // The stored reference carries the top bit, but the value read out is the plain number 0.
    QTest::newRow("real position") << 7 << "Real position 2" << "0";
}

// What a screen reader is given: the field's name as the list's name, whatever it shows, and
// what it shows as its value, as for the other fields.
void TestInspector::listsAreNamedAsTheirField()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QString path = dir_.filePath(QStringLiteral("names.bin"));
    writeFile(path, smallNetwork());
    EditorWindow w;
    w.show();
    w.openFile(path);
    selectRow(w, row);
    auto* list = qobject_cast<QComboBox*>(field(w, name));
    QVERIFY2(list, qPrintable(name));
    // Qt keeps and owns this interface, so the test does not delete it.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(list);
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::ComboBox);
    QCOMPARE(shown->text(QAccessible::Name), name);
    QCOMPARE(shown->text(QAccessible::Value), value);
    QVERIFY(shown->childCount() >= 1);
    // Parent and child must agree: asking for the index of child 0 has to give 0 again, or a
    // screen reader could lose its place.
    QCOMPARE(shown->indexOfChild(shown->child(0)), 0);
    // Still a list to open.
    QVERIFY(shown->actionInterface());
    QVERIFY(shown->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

// Windows and widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestInspector)
#include "tst_inspector.moc"
