// Start-up: the program title, the four windows in their order, the start window, the loop.
#include "ui/Look.h"
#include "ui/UserDialogs.h"
#include "ui/Wizard.h"

#include <QApplication>
#include <QIcon>

namespace {

// The icon built into the program. Each size is decoded only when a window asks for it;
// looking the name up in the desktop's icon theme instead took a sixth of start-up.
QIcon windowIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/zarn-creator.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn-creator"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zarn-creator"));
    QApplication::setWindowIcon(windowIcon());
    // Only the start window's close box or "Exit" ends the program, never the help window.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installDesignedFont();

    ui::SystemDialogs dialogs;
    ui::Wizard wizard(dialogs);
    QObject::connect(&wizard, &ui::Wizard::finished, &app, [] { QCoreApplication::exit(0); });
    wizard.start();
    return QApplication::exec();
}
