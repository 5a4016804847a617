// Baseline for the start-up benchmark: the least a Qt Widgets program does to show a window.
// Same client size, place and background colour as the start window, so the harness can
// recognise the first paint of both by the same pixel.
// With the argument "label" it also shows one line of text: an empty window never starts the
// font system, which any window with text pays for, so this splits that cost out.
#include <QApplication>
#include <QLabel>
#include <QPalette>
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
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        (new QLabel(QStringLiteral("Quantity of cross"), &window))->move(8, 19);
    window.show();
    return app.exec();
}
