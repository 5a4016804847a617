// Start-up: the program title, the four windows in their order, the start window, the loop.
#include "ui/Look.h"
#include "ui/UserDialogs.h"
#include "ui/Wizard.h"

#include "BuiltInIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char* const Usage =
    "Usage: zarn-creator [--help] [--version]\n"
    "\n"
    "A wizard that builds a game's zarn.bin traffic-network file: the intersections, how their\n"
    "points link lane by lane, and the additional points between them. Every record is written at\n"
    "once to the work file zarn.tmp in the current folder; the last window saves the network.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "zarn-editor opens a network file; zarn checks, dumps, packs, maps and fixes one.\n";

// --help and --version are answered from the terminal, before the GUI application connects to a
// display (there may be none). The exit status when one was asked for.
std::optional<int> answerInformationOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            std::printf("zarn-creator %s\n", ZARN_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

// The window icon is decoded and handed to the desktop once the start window has been painted:
// the first paint does not wait for the four pictures, and the icon follows a moment later.
class IconOnFirstPaint final : public QObject {
public:
    explicit IconOnFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(builtInWindowIcon(QStringLiteral("zarn-creator")));
                deleteLater();
            });
        }
        return false;
    }
};

void setIconOnceShown(QWidget* startWindow)
{
    new IconOnFirstPaint(startWindow);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerInformationOptions(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn-creator"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zarn-creator"));
    // Only the start window's close box or "Exit" ends the program, never the help window.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installDesignedFont();

    ui::SystemDialogs dialogs;
    ui::Wizard wizard(dialogs);
    QObject::connect(&wizard, &ui::Wizard::finished, &app, [] { QCoreApplication::exit(0); });
    // Before the start window shows, which may be under a message box run at once.
    setIconOnceShown(wizard.windows().constFirst());
    wizard.start();
    return QApplication::exec();
}
