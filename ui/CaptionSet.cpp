/*
 * Puts a set of captions, English or Russian, on the windows and controls of the interface. Each
 * set is a table of entries that name a window, a control in it and a text in UTF-8; a null
 * control stands for the window's own title. applyCaptionSet walks the table, finds each target by
 * its Qt object name and changes a text only where it differs. Compile-time checks keep both
 * tables on the same targets, so a switch of language leaves no listed caption in the old one.
 */
#include "CaptionSet.h"

#include "Look.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <iterator>
#include <string_view>

namespace {

// Both tables name the same targets in the same order; the English texts are the designed ones.
constexpr CaptionEntry EnglishTable[] = {
    {"Form1", "Button1", "Help"},
    {"Form1", "Label1", "Quantity of cross"},
    {"Form1", "Button4", "Exit"},
    {"Form1", "Button3", "Next>"},
    {"Form2", nullptr, "Cross Properties"},
    {"Form2", "Label1", "Cross"},
    {"Form2", "GroupBox7", "Cross properties"},
    {"Form2", "GroupBox1", "Coordinates"},
    {"Form2", "GroupBox2", "Speed factor"},
    {"Form2", "GroupBox3", "Additional points"},
    {"Form2", "CheckBox1", "Semafor"},
    {"Form2", "CheckBox2", "Point1:"},
    {"Form2", "CheckBox3", "Point2:"},
    {"Form2", "CheckBox4", "Point3:"},
    {"Form2", "CheckBox5", "Point4:"},
    {"Form2", "Button1", "SetCross"},
    {"Form2", "GroupBox4", "Interaction with other crosses"},
    {"Form2", "GroupBox5", "№Point"},
    {"Form2", "GroupBox6", "Distance"},
    {"Form2", "CheckBox6", "Empty point"},
    {"Form2", "GroupBox8", "Description interaction for each line"},
    {"Form2", "Button5", "SetIntForOnePoint"},
    {"Form2", "Button2", "Next>"},
    {"Form2", "Label6", "Line 1"},
    {"Form2", "Label7", "Distance to line(m)"},
    {"Form2", "Label8", "Distance to line(m)"},
    {"Form2", "Label9", "Line 2"},
    {"Form2", "Label10", "Distance to line(m)"},
    {"Form2", "Label11", "Line 3"},
    {"Form2", "Label12", "Distance to line(m)"},
    {"Form2", "Label13", "Line 4"},
    {"Form3", nullptr, "Additional points"},
    {"Form3", "GroupBox1", "Handle of Additional points"},
    {"Form3", "Label1", "Quantity of AdPoints"},
    {"Form3", "Button3", "Set>"},
    {"Form3", "GroupBox2", "Parameters"},
    {"Form3", "Label5", "Speed factor"},
    {"Form3", "GroupBox3", "Real position"},
    {"Form3", "GroupBox4", "General position"},
    {"Form3", "Label6", "GenP1"},
    {"Form3", "Label7", "AddP2"},
    {"Form3", "Label8", "GenP1"},
    {"Form3", "Label9", "GenP2"},
    {"Form3", "Button4", "SetPoint"},
    {"Form3", "Button2", "Finish"},
    {"Form4", "Button1", "Exit"},
};

constexpr CaptionEntry RussianTable[] = {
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

// A new caption goes into both tables and raises both counts here. tablesAligned() relies on equal
// sizes, as it takes its bound from EnglishTable and uses the same index on RussianTable.
static_assert(std::size(EnglishTable) == 46 && std::size(RussianTable) == 46);

constexpr bool sameTargets(const CaptionEntry& a, const CaptionEntry& b)
{
    auto same = [](const char* x, const char* y) {
        // A string_view must not be built from a null pointer, so nulls are settled first: two
        // nulls, as in the title entries of Form2, are equal, and a null never equals a name.
        if (!x || !y)
            return x == y;
        return std::string_view(x) == std::string_view(y);
    };
    return same(a.window, b.window) && same(a.control, b.control);
}

// Compares by position: if entry 4, the title of Form2, changed places with entry 3 in one table
// only, this would return false and the build would stop.
constexpr bool tablesAligned()
{
    for (std::size_t i = 0; i < std::size(EnglishTable); ++i) {
        if (!sameTargets(EnglishTable[i], RussianTable[i]))
            return false;
    }
    return true;
}
static_assert(tablesAligned(), "both languages must set the same targets in the same order");

// The first window with the name wins. Null pointers in the list are skipped, and the result is
// null when no name matches.
QWidget* findWindow(const QList<QWidget*>& windows, const char* name)
{
    const QLatin1StringView wanted(name);
    for (QWidget* window : windows) {
        if (window && window->objectName() == wanted)
            return window;
    }
    return nullptr;
}

// Returns false when the control is of a kind that carries no caption.
bool setCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text() != text)
            ui::setLabelText(label, text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Check boxes come through here too, as QCheckBox derives from QAbstractButton.
        if (button->text() != text)
            button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        if (group->title() != text)
            group->setTitle(text);
    } else {
        return false;
    }
    return true;
}

} // namespace

// constinit stops the build if a set would need code at startup, so other static objects can use
// the sets whatever the order of initialisation.
constinit const CaptionSet EnglishCaptions{EnglishTable};
constinit const CaptionSet RussianCaptions{RussianTable};

// Widgets the set does not name keep their texts. Accessible names are taken from the captions, so
// nameControls() has to run again afterwards.
void applyCaptionSet(CaptionSet set, const QList<QWidget*>& windows)
{
    for (const CaptionEntry& entry : set) {
        QWidget* window = findWindow(windows, entry.window);
        Q_ASSERT_X(window, "applyCaptionSet", entry.window);
        if (!window)
            continue;

        const QString text = QString::fromUtf8(entry.text);
        if (!entry.control) {
            if (window->windowTitle() != text)
                window->setWindowTitle(text);
            continue;
        }

        // Searches the whole tree below this window, not just its direct children. Names such as
        // Button1 occur in several windows, so the search must start at the right one.
        QWidget* control = window->findChild<QWidget*>(QLatin1StringView(entry.control));
        Q_ASSERT_X(control, "applyCaptionSet", entry.control);
        if (!control)
            continue;
        // The call stays outside the assertion, which is not evaluated in a release build; inside
        // it, the captions would go unset there.
        [[maybe_unused]] const bool captioned = setCaption(control, text);
        Q_ASSERT_X(captioned, "applyCaptionSet", entry.control);
    }
}
