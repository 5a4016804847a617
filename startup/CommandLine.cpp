#include "CommandLine.h"

#include <algorithm>
#include <array>

namespace startup {

namespace {

struct QtOption {
    std::string_view name; // with one dash; Qt takes "--name" alike
    bool takesValue;
    bool takesJoinedValue; // also "-name=value"
};

// The options Qt 6's application objects and its X11 platform take out of argv: QCoreApplication
// (QML debugging), QGuiApplication (platform, window defaults, session), QApplication (style,
// style sheet, widget count) and the xcb plugin (display, instance name, visual, grabs). Listed
// by Qt's --help-all or not, each is Qt's to take, so none of them is the program's unknown option.
constexpr std::array QtOptions{
    QtOption{"-platform", true, false},     QtOption{"-platformpluginpath", true, false},
    QtOption{"-platformtheme", true, false}, QtOption{"-plugin", true, false},
    QtOption{"-qwindowgeometry", true, false}, QtOption{"-qwindowicon", true, false},
    QtOption{"-qwindowtitle", true, false}, QtOption{"-geometry", true, false},
    QtOption{"-icon", true, false},         QtOption{"-title", true, false},
    QtOption{"-session", true, false},      QtOption{"-display", true, false},
    QtOption{"-name", true, false},         QtOption{"-visual", true, false},
    QtOption{"-style", true, true},         QtOption{"-stylesheet", true, true},
    QtOption{"-qmljsdebugger", true, true}, QtOption{"-reverse", false, false},
    QtOption{"-testability", false, false}, QtOption{"-widgetcount", false, false},
    QtOption{"-dograb", false, false},      QtOption{"-nograb", false, false},
    QtOption{"-qdevel", false, false},      QtOption{"-qdebug", false, false},
};

} // namespace

int qtOptionLength(int argc, const char* const* argv, int i)
{
    std::string_view argument = argv[i];
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    for (const QtOption& option : QtOptions) {
        if (argument == option.name) {
            if (!option.takesValue)
                return 1;
            return i + 1 < argc ? 2 : -1;
        }
        if (option.takesJoinedValue && argument.starts_with(option.name) && argument.size() > option.name.size()
            && argument[option.name.size()] == '=')
            return 1;
    }
    return 0;
}

CommandLine readCommandLine(int argc, const char* const* argv, std::span<const std::string_view> ownOptions)
{
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options || argument.size() < 2 || argument[0] != '-') { // "-" alone is an operand, as usual
            line.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options = false;
            continue;
        }
        if (std::find(ownOptions.begin(), ownOptions.end(), argument) != ownOptions.end()) {
            line.options.push_back(argument);
            continue;
        }
        const int length = qtOptionLength(argc, argv, i);
        if (length <= 0) {
            line.problem = length == 0 ? CommandLine::Problem::UnknownOption : CommandLine::Problem::MissingValue;
            line.culprit = argument;
            return line;
        }
        i += length - 1;
    }
    return line;
}

} // namespace startup
