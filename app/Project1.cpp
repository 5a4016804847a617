// Start-up: the program title, the four windows in their order, the start window, the loop.
#include "ui/Look.h"
#include "ui/UserDialogs.h"
#include "ui/Wizard.h"

#include "BuiltInIcon.h"
#include "netfile/ShownPath.h"
#include "startup/CommandLine.h"
#include "startup/DisplayFailure.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

const char* const Usage =
    "Usage: zarn-creator [--help] [--version] [Qt options]\n"
    "\n"
    "A wizard that builds a game's zarn.bin traffic-network file: the intersections, how their\n"
    "points link lane by lane, and the additional points between them. Every record is written at\n"
    "once to the work file zarn.tmp in the current folder; the last window saves the network.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "The options every Qt program takes (-platform, -style, -display, ...) are taken as well.\n"
    "zarn-editor opens a network file; zarn checks, dumps, packs, maps and fixes one.\n";

// The command line is read from the terminal, before the GUI application connects to a display
// (there may be none): --help and --version are answered, and anything else but Qt's own options
// is refused, since the wizard has no other options and opens no file. The exit status when the
// program ends here.
std::optional<int> answerCommandLine(int argc, char* argv[])
{
    static constexpr std::string_view Own[] = {"-h", "--help", "-v", "--version"};
    const startup::CommandLine line = startup::readCommandLine(argc, argv, Own);
    if (!line.options.empty()) { // the first one given is answered
        if (line.options.front() == "-h" || line.options.front() == "--help")
            std::fputs(Usage, stdout);
        else
            std::printf("zarn-creator %s\n", ZARN_VERSION);
        return 0;
    }
    const std::string culprit = netfile::shownPath(line.culprit);
    switch (line.problem) {
    case startup::CommandLine::Problem::UnknownOption:
        std::fprintf(stderr, "zarn-creator: unknown option '%s' (see zarn-creator --help)\n", culprit.c_str());
        return 2;
    case startup::CommandLine::Problem::MissingValue:
        std::fprintf(stderr, "zarn-creator: option '%s' needs a value (see zarn-creator --help)\n", culprit.c_str());
        return 2;
    case startup::CommandLine::Problem::None:
        break;
    }
    if (!line.operands.empty()) {
        std::fprintf(stderr, "zarn-creator: unexpected argument '%s': the wizard opens no file (zarn-editor does; see zarn-creator --help)\n",
                     netfile::shownPath(line.operands.front()).c_str());
        return 2;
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
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

    startup::watchForDisplayFailure("zarn-creator");
    QApplication app(argc, argv);
    startup::displayReached();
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
