// zarn: check, list, pack and draw network files from the command line.

#include "CommandRun.h"
#include "Commands.h"
#include "netfile/ShownPath.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// Only the commands that draw need an application object: labels are drawn with Qt's fonts,
// which need a GUI application, and a command-line tool never wants a display for that, so it
// draws offscreen.
std::unique_ptr<QGuiApplication> drawingApplication(int& argc, char** argv)
{
    // Qt's own notes about the session (no runtime folder, no display) mean nothing to a
    // user of a command-line tool; only its failures are shown.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "zarn: %s\n", message.toLocal8Bit().constData());
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // Qt sets the user's locale for C functions; the tool's numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs(zarn::usageText().c_str(), stderr);
        return zarn::Failed;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(zarn::usageText().c_str(), stdout);
        return zarn::Done;
    }
    if (name == "--version") {
        std::printf("zarn %s\n", ZARN_VERSION);
        return zarn::Done;
    }
    const zarn::Command* command = zarn::findCommand(name);
    if (!command) {
        std::fprintf(stderr, "zarn: unknown command '%s'\n\n%s", netfile::shownPath(name).c_str(), zarn::usageText().c_str());
        return zarn::Failed;
    }
    // The command's arguments as bytes, straight from argv: file names reach the system as given.
    const std::span<char*> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    return zarn::guarded([&] {
        bool help = false;
        zarn::Arguments parsed;
        try {
            parsed = zarn::parseArguments(command->name, command->options, arguments, help);
        } catch (const zarn::CommandError& e) {
            if (command->statusOneMeansDiffer)
                throw zarn::CommandError(zarn::CannotReadOrWrite, e.what());
            throw;
        }
        if (help) {
            std::fputs(zarn::helpText(*command).c_str(), stdout);
            return int(zarn::Done);
        }
        std::unique_ptr<QGuiApplication> app;
        if (command->drawsWithQt)
            app = drawingApplication(argc, argv);
        return command->run(parsed);
    });
}
