// The English and Russian captions switched from the real start window across all four windows.
#include "WizardTestKit.h"

#include "ui/CaptionSet.h"
#include "ui/Unit4.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The Russian captions as the windows must show them; every other text stays as designed.
struct RussianCaption {
    // Must equal the objectName of one of the four windows: keyOf builds the key from it and
    // russianTextOnItsControl finds the form by it.
    const char* window;
    const char* control; // nullptr: the window's title
    // Stored as UTF-8, unlike the two Latin-1 names above, so it has to be read with
    // QString::fromUtf8.
    const char* text;
};
// The table is checked in both directions: a row whose text equals the designed one fails the
// test, and so does a control that changes without a row here. A new row also needs the count of
// 46 raised in the first test.
constexpr RussianCaption Russian[] = {
    {"Form1", "Button1", "Помощь"},
    {"Form1", "Label1", "Кол-о перекр."},
    {"Form1", "Button4", "Выход"},
    {"Form1", "Button3", "Далее>"},
    {"Form2", nullptr, "Параметры перекрёстка"},
    {"Form2", "Label1", "Перек."},
    {"Form2", "GroupBox7", "Настройки перек."},
    {"Form2", "GroupBox1", "Координаты"},
    {"Form2", "GroupBox2", "Коэфф. скорости"},
    {"Form2", "GroupBox3", "Доп. точки"},
    {"Form2", "CheckBox1", "Светофор"},
    {"Form2", "CheckBox2", "Точка1:"},
    {"Form2", "CheckBox3", "Точка2:"},
    {"Form2", "CheckBox4", "Точка3:"},
    {"Form2", "CheckBox5", "Точка4:"},
    {"Form2", "Button1", "ЗаписатьПерек."},
    {"Form2", "GroupBox4", "Взаимодействие с другими перекрёстками"},
    {"Form2", "GroupBox5", "№Точки"},
    {"Form2", "GroupBox6", "Расстояние"},
    {"Form2", "CheckBox6", "Пустая точка"},
    {"Form2", "GroupBox8", "Взаимодействие для каждой полосы"},
    {"Form2", "Button5", "ЗаписатьТочку"},
    {"Form2", "Button2", "Вперёд>"},
    {"Form2", "Label6", "Линия 1"},
    {"Form2", "Label7", "Расст. до линии(м)"},
    {"Form2", "Label8", "Расст. до линии(м)"},
    {"Form2", "Label9", "Линия 2"},
    {"Form2", "Label10", "Расст. до линии(м)"},
    {"Form2", "Label11", "Линия 3"},
    {"Form2", "Label12", "Расст. до линии(м)"},
    {"Form2", "Label13", "Линия 4"},
    {"Form3", nullptr, "Дополнительные точки"},
    {"Form3", "GroupBox1", "Заголовок доп. точек"},
    {"Form3", "Label1", "Кол-во доп. точек"},
    {"Form3", "Button3", "Записать>"},
    {"Form3", "GroupBox2", "Параметры точки"},
    {"Form3", "Label5", "Коэф. скор."},
    {"Form3", "GroupBox3", "Реальная позиция"},
    {"Form3", "GroupBox4", "Основаня позиция"},
    {"Form3", "Label6", "ОснТ1"},
    {"Form3", "Label7", "ДопТ2"},
    {"Form3", "Label8", "ОснТ1"},
    {"Form3", "Label9", "ОснТ2"},
    {"Form3", "Button4", "ЗаписатьТочку"},
    {"Form3", "Button2", "Закончить"},
    {"Form4", "Button1", "Выход"},
};

// Must build keys in the same form as snapshot does, because the two sets are compared directly.
// {"Form1", "Button4"} gives "Form1/Button4", and a null control in Form3 gives "Form3/title".
QString keyOf(const char* window, const char* control)
{
    return QString::fromLatin1(window) + u'/' + (control ? QString::fromLatin1(control) : QStringLiteral("title"));
}

// What a user can see of one control or window.
struct Shown {
    QString text;
    // Relative to the parent widget for a control, and to the screen without the frame for a
    // window.
    QRect geometry;
    // A control inside a hidden window counts as not visible, whatever its own setting.
    bool visible = false;
    bool isLabel = false; // labels size themselves to their text
    // Lets QCOMPARE match whole snapshots, so a moved control or a changed visibility fails the
    // comparison just as a wrong text does.
    bool operator==(const Shown&) const = default;
};

// Qt has no common text property for widgets, so each kind is tried in turn by its type.
QString shownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    // The base class takes in both the push buttons and the check boxes of the table.
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // The current text goes in front of the items so that a changed selection shows up too:
        // items A and B with B current give "B|A|B".
        QStringList items{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join(u'|');
    }
    if (auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(u'|');
    }
    // Other widgets count as having no text, but snapshot still records their place and
    // visibility.
    return {};
}

// Every named control of the windows, keyed "Form2/GroupBox7"; the window itself is "Form2/title".
QMap<QString, Shown> snapshot(const QList<QWidget*>& windows)
{
    // QMap keeps its keys sorted, so the key lists of two snapshots can be compared directly.
    QMap<QString, Shown> shown;
    for (QWidget* window : windows) {
        const QString name = window->objectName();
        shown.insert(name + QStringLiteral("/title"), {window->windowTitle(), window->geometry(), window->isVisible(), false});
        // The search goes down through group boxes as well, so a control name has to be unique in
        // the whole window and not only within its parent.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Qt gives its own inner parts, such as a scroll area's viewport, names that begin
            // with "qt_". Those and nameless widgets are not controls of the design.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString key = name + u'/' + w->objectName();
            // The check has to come before the insert, which would replace the first control's
            // entry without a word.
            if (shown.contains(key))
                qFatal("two controls named %s", qPrintable(key)); // the caption sets would hit only one
            shown.insert(key, {shownText(w), w->geometry(), w->isVisible(), qobject_cast<QLabel*>(w) != nullptr});
        }
    }
    return shown;
}

} // namespace

using uitest::click;
using uitest::WizardRun;

class CaptionSetTest : public QObject {
    Q_OBJECT
private slots:
    // Label sizes depend on font metrics, so the font is set before the first window is built. Qt
    // Test runs this slot once, ahead of all the others.
    void initTestCase() { ui::installDesignedFont(); }

    void russianChangesExactlyTheTableAndEnglishRestoresTheDesign();
    void russianTextOnItsControl_data();
    void russianTextOnItsControl();
    void labelsKeepTopLeftAndFitTheirText();
    void hiddenWindowsChangeToo();
    void helpFromTheStartWindow();
};

void CaptionSetTest::russianChangesExactlyTheTableAndEnglishRestoresTheDesign()
{
    WizardRun p;
    const QList<QWidget*> windows = p.wizard().windows();
    QCOMPARE(windows.size(), 4);
    // Taken before the first click; every later return to English is measured against it.
    const auto designed = snapshot(windows);

    // The English set on untouched windows changes nothing at all.
    click(p.form1()->Button2);
    QCOMPARE(snapshot(windows), designed);

    click(p.form1()->Button5);
    const auto russian = snapshot(windows);
    // Equal key lists also make the lookup in the loop below sound, since value() would answer a
    // missing key with an empty Shown.
    QCOMPARE(russian.keys(), designed.keys());
    QSet<QString> expected;
    for (const RussianCaption& c : Russian)
        expected.insert(keyOf(c.window, c.control));
    // A set drops repeated keys, so a control entered twice in the table makes this count fall
    // short of 46.
    QCOMPARE(expected.size(), 46);

    QSet<QString> changed;
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        const Shown& before = it.value();
        const Shown& after = russian.value(it.key());
        QVERIFY2(after.visible == before.visible, qPrintable(it.key()));
        if (after.text != before.text)
            changed.insert(it.key());
        // Only labels may change size, and then only to fit their text; nothing moves.
        QVERIFY2(after.geometry.topLeft() == before.geometry.topLeft(), qPrintable(it.key()));
        QVERIFY2(before.isLabel || after.geometry == before.geometry, qPrintable(it.key()));
    }
    // Set equality catches both a caption left untranslated and a control that changed without
    // being in the table.
    QCOMPARE(changed, expected);

    click(p.form1()->Button2);
    // The whole snapshot is compared, so labels resized for Russian must also be back at their
    // designed size.
    QCOMPARE(snapshot(windows), designed);

    // Switching back and forth lands on the same texts each time.
    click(p.form1()->Button5);
    // The second press selects the language already in force and must leave texts and sizes alone.
    click(p.form1()->Button5);
    QCOMPARE(snapshot(windows), russian);
    click(p.form1()->Button2);
    QCOMPARE(snapshot(windows), designed);
}

void CaptionSetTest::russianTextOnItsControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const RussianCaption& c : Russian) {
        // The key serves as row name, so a failure names its control. For a title row
        // fromLatin1(nullptr) yields a null string, which the test recognises as "no control".
        QTest::addRow("%s", qPrintable(keyOf(c.window, c.control)))
            << QString::fromLatin1(c.window) << QString::fromLatin1(c.control) << QString::fromUtf8(c.text);
    }
}

void CaptionSetTest::russianTextOnItsControl()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    WizardRun p;
    click(p.form1()->Button5);

    // Stays null if no window bears the name from the table, which the check after the loop
    // reports.
    QWidget* form = nullptr;
    for (QWidget* w : p.wizard().windows()) {
        if (w->objectName() == window)
            form = w;
    }
    QVERIFY(form);
    // Has to return before the search below, because findChildren with a null name matches every
    // child.
    if (control.isEmpty()) {
        QCOMPARE(form->windowTitle(), text);
        return;
    }
    // Asking for all matches instead of the first lets the size check refuse both a missing and a
    // doubled name before first() is used.
    const auto found = form->findChildren<QWidget*>(control);
    QCOMPARE(found.size(), 1);
    QCOMPARE(shownText(found.first()), text);
}

void CaptionSetTest::labelsKeepTopLeftAndFitTheirText()
{
    WizardRun p;
    const QList<QWidget*> windows = p.wizard().windows();
    // Once shown, as the user meets them (a window's labels are first sized then); from then on
    // a label takes its new size as its caption changes, hidden or not.
    for (QWidget* window : windows) {
        // Read before show(), so that windows which were hidden go back to being hidden and the
        // start window stays open.
        const bool visible = window->isVisible();
        window->show();
        window->setVisible(visible);
    }
    // English comes second, so its texts are measured on labels that have already been sized for
    // Russian.
    for (const CaptionSet set : {RussianCaptions, EnglishCaptions}) {
        applyCaptionSet(set, windows);
        for (QWidget* window : windows) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue; // the picture box
                // Measured in the label's own font. This is a lower bound only: a label may be
                // larger than its text.
                const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
                QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
                         qPrintable(window->objectName() + u'/' + label->objectName()));
            }
        }
    }
}

void CaptionSetTest::hiddenWindowsChangeToo()
{
    WizardRun p;
    TForm1& form1 = *p.form1();
    QVERIFY(form1.isVisible());
    QVERIFY(p.wizard().form2()->isHidden());
    QVERIFY(p.wizard().form3()->isHidden());
    QVERIFY(p.wizard().form4()->isHidden());

    click(form1.Button5);
    QVERIFY2(p.wizard().form2()->isHidden(), "switching the language shows no window");
    QCOMPARE(p.wizard().form3()->windowTitle(), QStringLiteral("Дополнительные точки"));
    QCOMPARE(p.wizard().form4()->Button1->text(), QStringLiteral("Выход"));

    form1.Edit1->setFocus();
    QTest::keyClicks(form1.Edit1, QStringLiteral("3"));
    // Form2 received its captions while hidden; opening it the way a user does shows that they
    // survive being shown.
    click(form1.Button3);
    QVERIFY(p.dialogs().errors.isEmpty());
    TForm2* form2 = p.wizard().form2();
    QVERIFY(form2->isVisible());
    QCOMPARE(form2->windowTitle(), QStringLiteral("Параметры перекрёстка"));
    QCOMPARE(form2->findChild<QAbstractButton*>(QStringLiteral("Button5"))->text(), QStringLiteral("ЗаписатьТочку"));

    // The untouched texts stay as designed in Russian too.
    QCOMPARE(form1.windowTitle(), ui::ProgramTitle);
    QCOMPARE(form1.Button2->text(), QStringLiteral("English"));
    QCOMPARE(form1.Button5->text(), QStringLiteral("Русский"));
    QCOMPARE(p.wizard().form4()->windowTitle(), QStringLiteral("Help"));
}

void CaptionSetTest::helpFromTheStartWindow()
{
    WizardRun p;
    TForm1& form1 = *p.form1();
    TForm4* form4 = p.wizard().form4();

    click(form1.Button1);
    QVERIFY(form4->isVisible());
    QVERIFY(form1.isVisible()); // stays open behind the help
    // A second press while the help is open must reuse the window, which the count below confirms.
    click(form1.Button1);
    QVERIFY(form4->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // topLevelWidgets lists hidden windows too, so an extra TForm4 would be counted even if it
    // never appeared on screen.
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), [](QWidget* w) { return qobject_cast<TForm4*>(w); }), 1);

    // The help stays open while the wizard goes on; its Exit brings the start window back.
    QTest::keyClicks(form1.Edit1, QStringLiteral("2"));
    click(form1.Button3);
    QVERIFY(form1.isHidden());
    QVERIFY(p.wizard().form2()->isVisible());
    QVERIFY(form4->isVisible());
    // Form1 was hidden by the step to Form2. Exit shows it again without touching Form2, so both
    // are on screen afterwards.
    click(form4->Button1);
    QVERIFY(form1.isVisible());
    QVERIFY(form4->isHidden());
    QVERIFY(p.wizard().form2()->isVisible());

    // The close box puts the help away and leaves the start window as it is.
    click(form1.Button1);
    QVERIFY(form4->isVisible());
    // close() returns true only if the window accepted the event. The window must be hidden and
    // not deleted, since form4 is used again right after.
    QVERIFY(form4->close());
    QVERIFY(form4->isHidden());
    QVERIFY(form1.isVisible());
}

// Supplies main() with a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CaptionSetTest)
#include "help_captions.moc"
