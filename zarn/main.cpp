// zarn: check, list, pack and draw network files from the command line.

#include "Commands.h"
#include "FixCommand.h"

#include <QGuiApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const Usage =
    "Usage: zarn COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  check FILE...              check network files; one line per finding, a summary per file\n"
    "  dump [--json] FILE         list every record and field (or write JSON)\n"
    "  pack IN.json -o OUT.bin    build a network file from JSON\n"
    "  map FILE -o OUT.svg|.png   draw a top view of the network\n"
    "  fix FILE -o OUT.bin        apply every mechanical repair (--dry-run: only print them)\n"
    "\n"
    "zarn COMMAND --help describes each command. zarn --version prints the version.\n"
    "Exit status: 0 done (warnings allowed), 1 errors found or input refused, 2 a file cannot be read or written.\n";

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs(Usage, stderr);
        return zarn::Failed;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0 || std::strcmp(command, "help") == 0) {
        std::fputs(Usage, stdout);
        return zarn::Done;
    }
    if (std::strcmp(command, "--version") == 0) {
        std::printf("zarn %s\n", ZARN_VERSION);
        return zarn::Done;
    }

    // Only the map needs an application object: its labels are drawn with Qt's fonts, which need
    // a GUI application, and a command-line tool never wants a display for that, so it draws
    // offscreen. The other commands start faster without one.
    std::unique_ptr<QGuiApplication> app;
    if (std::strcmp(command, "map") == 0) {
        // Qt's own notes about the session (no runtime folder, no display) mean nothing to a
        // user of a command-line tool; only its failures are shown.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "zarn: %s\n", message.toLocal8Bit().constData());
        });
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Qt sets the user's locale for C functions; the tool's numbers stay in the C form.
        std::setlocale(LC_NUMERIC, "C");
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (std::strcmp(command, "check") == 0)
        return zarn::runCheck(arguments);
    if (std::strcmp(command, "dump") == 0)
        return zarn::runDump(arguments);
    if (std::strcmp(command, "pack") == 0)
        return zarn::runPack(arguments);
    if (std::strcmp(command, "map") == 0)
        return zarn::runMap(arguments);
    if (std::strcmp(command, "fix") == 0)
        return zarn::runFix(arguments);
    std::fprintf(stderr, "zarn: unknown command '%s'\n\n%s", command, Usage);
    return zarn::Failed;
}
