// The window's layout between runs, through the real window and real settings kept in the test's
// own folder: a dock closed and brought back by its View menu toggle, the window's size and a
// dock's place taken back by the next window, and damaged settings leaving the window as built.
#include "editor/EditorWindow.h"
#include "editor/WindowLayout.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Matches on the action's text with its mnemonic ampersand, so a View menu titled any other way
// gives null, as does a window without one.
QMenu* viewMenu(EditorWindow& w)
{
    for (QAction* action : w.menuBar()->actions())
        if (action->text() == QStringLiteral("&View"))
            return action->menu();
    return nullptr;
}

// Returns the dock's own toggleViewAction, and only if the View menu lists it directly: an action
// inside a submenu, a missing dock or a missing menu all give null. A separate action that merely
// looked the same would not pass.
QAction* toggleFor(EditorWindow& w, const QString& dockName)
{
    QDockWidget* dock = w.findChild<QDockWidget*>(dockName);
    QMenu* menu = viewMenu(w);
    if (!dock || !menu)
        return nullptr;
    return menu->actions().contains(dock->toggleViewAction()) ? dock->toggleViewAction() : nullptr;
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. A default-constructed QSettings takes its organization,
    // application and format from these calls, so they must come before the first one is made in
    // init().
    void initTestCase()
    {
        QVERIFY(settingsHome_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("zarn-layout-test"));
        QCoreApplication::setApplicationName(QStringLiteral("editor"));
        // Ini files follow setPath() on every platform, whereas native storage on Windows and
        // macOS ignores it and would reach the user's real settings.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome_.path());
    }
    // Runs before each test function and each data row, so a layout left by one window can't shape
    // the next test's window.
    void init() { QSettings().clear(); }
    void everyDockHasAToggleAndCanBeClosed_data();
    void everyDockHasAToggleAndCanBeClosed();
    void layoutIsTakenBackByTheNextWindow();
    void damagedLayoutLeavesTheWindowAsBuilt();

private:
    QTemporaryDir settingsHome_;
};

void TestWindowLayout::everyDockHasAToggleAndCanBeClosed_data()
{
    QTest::addColumn<QString>("dock");
    QTest::newRow("records") << QStringLiteral("recordsDock");
    QTest::newRow("inspector") << QStringLiteral("inspectorDock");
    QTest::newRow("problems") << QStringLiteral("problemsDock");
}

void TestWindowLayout::everyDockHasAToggleAndCanBeClosed()
{
    QFETCH(QString, dock);
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* d = w.findChild<QDockWidget*>(dock);
    QVERIFY(d);
    QVERIFY(d->features().testFlag(QDockWidget::DockWidgetClosable));
    QAction* toggle = toggleFor(w, dock);
    QVERIFY2(toggle, "no View menu toggle for the dock");
    // The toggle's check mark follows the dock's visibility, so it must start checked and drop
    // when the dock is closed by other means than the toggle.
    QVERIFY(toggle->isChecked());
    QVERIFY(d->close()); // the dock's own close button
    QVERIFY(!d->isVisible());
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(d->isVisible());
    QVERIFY(!d->windowTitle().isEmpty()); // the toggle's text, for the menu and screen readers
}

void TestWindowLayout::layoutIsTakenBackByTheNextWindow()
{
    QSize size;
    {
        EditorWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1000, 640);
        // A window system may apply a resize later, so this keeps processing events until the size
        // arrives or the wait times out.
        QTRY_COMPARE(w.size(), QSize(1000, 640));
        size = w.size();
        // Triggering flips the toggle. With the settings cleared the dock starts open, so one
        // trigger closes it.
        toggleFor(w, QStringLiteral("problemsDock"))->trigger(); // closed
        auto* records = w.findChild<QDockWidget*>(QStringLiteral("recordsDock"));
        w.addDockWidget(Qt::LeftDockWidgetArea, records);
        w.findChild<QToolBar*>(QStringLiteral("drawingToolBar"))->toggleViewAction()->trigger();
        // This window is closed and destroyed before the next is built, so the layout can pass
        // between them only through what was stored.
        QVERIFY(w.close());
    }
    EditorWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // 1000 x 640 differs from the 1280 x 760 of a window as built, so a match can't come from the
    // default size.
    QCOMPARE(w.size(), size);
    QVERIFY(!w.findChild<QDockWidget*>(QStringLiteral("problemsDock"))->isVisible());
    // The inspector dock was left alone, which shows that restoring hides what was closed and not
    // every dock.
    QVERIFY(w.findChild<QDockWidget*>(QStringLiteral("inspectorDock"))->isVisible());
    QCOMPARE(w.dockWidgetArea(w.findChild<QDockWidget*>(QStringLiteral("recordsDock"))), Qt::LeftDockWidgetArea);
    QVERIFY(!w.findChild<QToolBar*>(QStringLiteral("drawingToolBar"))->isVisible());
    QVERIFY(!toggleFor(w, QStringLiteral("problemsDock"))->isChecked());
}

void TestWindowLayout::damagedLayoutLeavesTheWindowAsBuilt()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
        // The length is given because the bytes start with a zero, where a plain C string would
        // end and leave the array empty. The 10 is four escaped bytes, five for " junk" and the
        // literal's closing zero.
        settings.setValue(QStringLiteral("window/state"), QByteArray("\x00\x00\x00\xff junk", 10));
    }
    EditorWindow w;
    // Damaged bytes must be reported as a failed restore, and the checks below then make sure that
    // the failed attempt changed nothing visible.
    QVERIFY(!w.layout().restore());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char* name : {"recordsDock", "inspectorDock", "problemsDock"})
        QVERIFY2(w.findChild<QDockWidget*>(QLatin1String(name))->isVisible(), name);
    QCOMPARE(w.size(), QSize(1280, 760));
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
