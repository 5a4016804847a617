/*
 * Queues Qt's log messages while the application object is being made, then either logs them again
 * or turns a fatal one into an exit with status 2. watchForDisplayFailure() installs
 * holdMessage(), which fills held; a fatal message goes to endStart(), which picks its wording
 * from what was queued before it. displayReached() has to come second, because it puts back the
 * handler that the first call saved.
 */
#include "DisplayFailure.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace startup {

namespace {

// Owns copies, since the pointers in Qt's log context need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

const char* programName = "";
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

// A null category was stored as an empty array, so empty turns back into null here; the pointer is
// good only as long as message.
const char* categoryOf(const HeldMessage& message)
{
    return message.category.isEmpty() ? nullptr : message.category.constData();
}

// What the X11 and Wayland platforms say when the display's server cannot be reached.
bool noServerAnswered()
{
    for (const HeldMessage& message : held) {
        if (message.text.contains(QLatin1String("could not connect to display"))
            || message.text.contains(QLatin1String("Failed to create wl_display")))
            return true;
    }
    return false;
}

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void endStart(const QString& fatal)
{
    if (noServerAnswered()) {
        const std::string x11 = environmentValue("DISPLAY");
        const std::string wayland = environmentValue("WAYLAND_DISPLAY");
        if (x11.empty() && wayland.empty()) {
            std::fprintf(stderr, "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session\n",
                         programName);
        } else {
            // With DISPLAY ":1" and WAYLAND_DISPLAY "wayland-0" this becomes "DISPLAY=:1,
            // WAYLAND_DISPLAY=wayland-0"; with one of them set there is no comma.
            std::string where;
            if (!x11.empty())
                where = "DISPLAY=" + x11;
            if (!wayland.empty())
                where += (where.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
            std::fprintf(stderr, "%s: cannot open the display (%s): no display server answers there, or it refuses this user\n",
                         programName, where.c_str());
        }
    } else {
        // Another reason (a platform plugin missing or refused): Qt's own words, as it says them.
        for (const HeldMessage& message : held) {
            const QMessageLogContext context(nullptr, 0, nullptr, categoryOf(message));
            std::fprintf(stderr, "%s\n", qFormatLogMessage(message.type, context, message.text).toLocal8Bit().constData());
        }
        std::fprintf(stderr, "%s\n", fatal.toLocal8Bit().constData());
    }
    // _Exit runs no destructors or atexit handlers, which would meet a half-made application
    // object; it need not flush streams either, hence the flush first.
    std::fflush(stderr);
    std::_Exit(2);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts the program once a handler returns from a fatal message, so endStart() must not
    // return.
    if (type == QtFatalMsg)
        endStart(text);
    held.push_back({type, QByteArray(context.category), text});
}

} // namespace

void watchForDisplayFailure(const char* program)
{
    programName = program;
    previousHandler = qInstallMessageHandler(holdMessage);
}

void displayReached()
{
    // Restored before the loop: with holdMessage() still installed, each message logged below
    // would be appended to held while held is being iterated.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogger logger(nullptr, 0, nullptr, categoryOf(message));
        const QByteArray text = message.text.toUtf8();
        // Passing the text through "%s" keeps a percent sign in it from being read as a format.
        switch (message.type) {
        case QtDebugMsg: logger.debug("%s", text.constData()); break;
        case QtInfoMsg: logger.info("%s", text.constData()); break;
        case QtWarningMsg: logger.warning("%s", text.constData()); break;
        case QtCriticalMsg:
        case QtFatalMsg: logger.critical("%s", text.constData()); break;
        }
    }
    held.clear();
}

} // namespace startup
