// Baseline for the start-up benchmark: the least a Qt Widgets program does to show a window.
// Same client size, place and background colour as the start window, so the harness can
// recognise the first paint of both by the same pixel.
// With the argument "label" it also shows one line of text: an empty window never starts the
// font system, which any window with text pays for, so this splits that cost out. With
// "controls" it shows the kinds of controls the start window has, where it has them: a label,
// an edit box and five buttons, which is what the program is measured against.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(166, 202, 240));
    window.setPalette(palette);
    window.resize(217, 107);
    window.move(265, 180);
    const bool controls = argc > 1 && std::strcmp(argv[1], "controls") == 0;
    if (controls || (argc > 1 && std::strcmp(argv[1], "label") == 0))
        (new QLabel(QStringLiteral("Quantity of cross"), &window))->move(8, 19);
    if (controls) {
        (new QLineEdit(&window))->setGeometry(88, 16, 41, 21);
        (new QPushButton(QStringLiteral("Next>"), &window))->setGeometry(136, 14, 65, 27);
        (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(16, 48, 185, 25);
        (new QPushButton(QStringLiteral("Help"), &window))->setGeometry(144, 80, 57, 17);
        (new QPushButton(QStringLiteral("English"), &window))->setGeometry(16, 80, 49, 17);
        (new QPushButton(QStringLiteral("Русский"), &window))->setGeometry(80, 80, 49, 17);
    }
    window.show();
    return app.exec();
}
