// Start-up: the program title, the four windows in their order, the start window, the loop.
#include "ui/Look.h"
#include "ui/UserDialogs.h"
#include "ui/Wizard.h"

#include "BuiltInIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn-creator"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zarn-creator"));
    QApplication::setWindowIcon(builtInWindowIcon(QStringLiteral("zarn-creator")));
    // Only the start window's close box or "Exit" ends the program, never the help window.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installDesignedFont();

    ui::SystemDialogs dialogs;
    ui::Wizard wizard(dialogs);
    QObject::connect(&wizard, &ui::Wizard::finished, &app, [] { QCoreApplication::exit(0); });
    wizard.start();
    return QApplication::exec();
}
