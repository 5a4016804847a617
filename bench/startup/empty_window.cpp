// Baseline for the start-up benchmark: the least a Qt Widgets program does to show a window.
// Same client size, place and background colour as the start window, so the harness can
// recognise the first paint of both by the same pixel.
// With the argument "label" it also shows one line of text: an empty window never starts the
// font system, which any window with text pays for, so this splits that cost out. With
// "controls" it shows the kinds of controls the start window has, where it has them: a label,
// an edit box and five buttons. With "windows" it also creates, hidden, the three further windows
// the program creates at start-up, each with the kinds and numbers of controls it has (group
// boxes, labels, edit boxes, check boxes, drop-downs, a list, buttons; a read-only text box and a
// picture label), which is what the program is measured against.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

void paint(QWidget& window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(166, 202, 240));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// A hidden window with `groups` group boxes holding the given numbers of controls, a list and
// `buttons` buttons.
std::unique_ptr<QWidget> hiddenWindow(int groups, int labels, int edits, int checks, int combos, int buttons, const QSize& size)
{
    auto window = std::make_unique<QWidget>();
    paint(*window);
    window->resize(size);
    auto* list = new QListView(window.get());
    list->setModel(new QStringListModel(list));
    list->setGeometry(8, 16, 57, 289);
    QList<QWidget*> parents{window.get()};
    for (int i = 0; i < groups; ++i) {
        auto* box = new QGroupBox(QStringLiteral("Group %1").arg(i), window.get());
        box->setGeometry(72 + 20 * i, 8, 249, 297);
        parents << box;
    }
    const auto parent = [&](int i) { return parents[i % parents.size()]; };
    for (int i = 0; i < labels; ++i)
        (new QLabel(QStringLiteral("Label %1").arg(i), parent(i)))->move(8, 16 + 4 * i);
    for (int i = 0; i < edits; ++i)
        (new QLineEdit(QStringLiteral("4"), parent(i)))->setGeometry(16, 40 + 4 * i, 65, 21);
    for (int i = 0; i < checks; ++i)
        (new QCheckBox(QStringLiteral("Point%1:").arg(i), parent(i)))->setGeometry(8, 24 + 4 * i, 57, 17);
    for (int i = 0; i < combos; ++i) {
        auto* combo = new QComboBox(parent(i));
        combo->setEditable(i > 0);
        combo->addItems({QStringLiteral("Not active"), QStringLiteral("Train"), QStringLiteral("Active"), QStringLiteral("Parking")});
        combo->setGeometry(8, 32 + 4 * i, 129, 21);
    }
    for (int i = 0; i < buttons; ++i)
        (new QPushButton(QStringLiteral("Button %1").arg(i), parent(i)))->setGeometry(240, 312 - 4 * i, 97, 25);
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    const bool windows = std::strcmp(mode, "windows") == 0;
    const bool controls = windows || std::strcmp(mode, "controls") == 0;
    QWidget window;
    paint(window);
    window.resize(217, 107);
    window.move(265, 180);
    if (controls || std::strcmp(mode, "label") == 0)
        (new QLabel(QStringLiteral("Quantity of cross"), &window))->move(8, 19);
    if (controls) {
        (new QLineEdit(&window))->setGeometry(88, 16, 41, 21);
        (new QPushButton(QStringLiteral("Next>"), &window))->setGeometry(136, 14, 65, 27);
        (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(16, 48, 185, 25);
        (new QPushButton(QStringLiteral("Help"), &window))->setGeometry(144, 80, 57, 17);
        (new QPushButton(QStringLiteral("English"), &window))->setGeometry(16, 80, 49, 17);
        (new QPushButton(QStringLiteral("Русский"), &window))->setGeometry(80, 80, 49, 17);
    }
    // The intersection window, the additional-points window and the help window, never shown.
    std::unique_ptr<QWidget> second, third, help;
    if (windows) {
        second = hiddenWindow(8, 14, 15, 6, 5, 3, {599, 349});
        third = hiddenWindow(4, 9, 9, 0, 0, 3, {617, 224});
        help = std::make_unique<QWidget>();
        paint(*help);
        help->resize(617, 369);
        auto* text = new QPlainTextEdit(help.get());
        text->setReadOnly(true);
        text->setGeometry(16, 16, 417, 337);
        (new QLabel(help.get()))->setGeometry(448, 16, 161, 233);
        for (int i = 0; i < 3; ++i)
            (new QLabel(QStringLiteral("Credits %1").arg(i), help.get()))->move(448, 248 + 24 * i);
        (new QPushButton(QStringLiteral("Exit"), help.get()))->setGeometry(456, 320, 145, 33);
    }
    window.show();
    return app.exec();
}
