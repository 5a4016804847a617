// zarn-editor: shows and changes a network file, or follows the wizard's work file while it grows.
#include "Translations.h"
#include "EditorWindow.h"
#include "NativePath.h"

#include "BuiltInIcon.h"
#include "netfile/ShownPath.h"
#include "startup/CommandLine.h"
#include "startup/DisplayFailure.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The system language: the editor's own texts, then Qt's (dialog buttons) where installed.
void installTranslations(QTranslator& own, QTranslator& qt)
{
    if (loadEditorTranslation(own, QLocale()))
        QCoreApplication::installTranslator(&own);
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
}

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("main", "Shows and changes a network file, or follows the wizard's work file while it grows.")
                                     + QLatin1Char('\n')
                                     + QCoreApplication::translate("main", "The options every Qt program takes (-platform, -style, -display, ...) are taken as well."));
    // Not addHelpOption(): its --help-all would list Qt's options only from a GUI application,
    // which needs a display (and misses some even then).
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                        QCoreApplication::translate("main", "Shows this help and exits.")));
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("main", "The network file to open."), QStringLiteral("[FILE]"));
}

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("zarn-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARN_VERSION));
}

// The command line is read before the GUI application exists, since there may be no display:
// --help and --version are answered (the first of them given), and otherwise an unknown option or
// a second file is refused, in the user's language. Qt's own options are left for the application
// object. The exit status when the program ends here.
std::optional<int> answerCommandLine(int argc, char* argv[])
{
    static constexpr std::string_view Own[] = {"-h", "--help", "-?", "-v", "--version"};
    const startup::CommandLine line = startup::readCommandLine(argc, argv, Own);
    const bool answered = !line.options.empty();
    if (!answered && line.problem == startup::CommandLine::Problem::None && line.operands.size() <= 1)
        return std::nullopt;

    QCoreApplication app(argc, argv);
    nameApplication();
    QTranslator own;
    QTranslator qt;
    installTranslations(own, qt);

    if (answered) {
        QCommandLineParser parser;
        describeCommandLine(parser);
        const std::string_view first = line.options.front();
        if (first == "-v" || first == "--version")
            parser.showVersion(); // ends the program
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    QString refusal;
    const QString culprit = QString::fromStdString(netfile::shownPath(line.culprit));
    switch (line.problem) {
    case startup::CommandLine::Problem::UnknownOption:
        refusal = QCoreApplication::translate("main", "unknown option '%1' (see zarn-editor --help)").arg(culprit);
        break;
    case startup::CommandLine::Problem::MissingValue:
        refusal = QCoreApplication::translate("main", "option '%1' needs a value (see zarn-editor --help)").arg(culprit);
        break;
    case startup::CommandLine::Problem::None:
        refusal = QCoreApplication::translate("main", "'%1' is a second file; the editor opens one at a time (see zarn-editor --help)")
                      .arg(QString::fromStdString(netfile::shownPath(line.operands[1])));
        break;
    }
    std::fprintf(stderr, "zarn-editor: %s\n", qUtf8Printable(refusal));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

    startup::watchForDisplayFailure("zarn-editor");
    QApplication app(argc, argv);
    startup::displayReached();
    nameApplication();
    QApplication::setApplicationDisplayName(QString()); // the title is the window's own, as is
    QApplication::setWindowIcon(builtInWindowIcon(QStringLiteral("zarn-editor")));
    QGuiApplication::setDesktopFileName(QStringLiteral("zarn-editor"));

    QTranslator own;
    QTranslator qt;
    installTranslations(own, qt);

    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);

    EditorWindow window;
    window.show();
    // The file's name as given: Qt's argument list is decoded text, which a name that is not
    // valid UTF-8 does not survive.
    if (const std::optional<QByteArray> file = nativepath::fileArgument(argc, argv))
        window.openPath(*file);
    else
        QTimer::singleShot(0, &window, &EditorWindow::offerWorkFile);
    return app.exec();
}
