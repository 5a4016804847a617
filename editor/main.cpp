// zarn-editor: shows and changes a network file, or follows the wizard's work file while it grows.
#include "Translations.h"
#include "EditorWindow.h"
#include "NativePath.h"

#include "BuiltInIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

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
    parser.setApplicationDescription(QCoreApplication::translate("main", "Shows and changes a network file, or follows the wizard's work file while it grows."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("main", "The network file to open."), QStringLiteral("[FILE]"));
}

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("zarn-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARN_VERSION));
}

// --help and --version need no display: they are answered, and the program ends, before the GUI
// application is created. Other arguments wait for it, since Qt's own options are only known then.
void answerInformationOptions(int argc, char* argv[])
{
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        asked = asked || argument == "--help" || argument == "-h" || argument == "-?" || argument == "--help-all"
                || argument == "--version" || argument == "-v";
    }
    if (!asked)
        return;
    QCoreApplication app(argc, argv);
    nameApplication();
    QTranslator own;
    QTranslator qt;
    installTranslations(own, qt);
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
}

} // namespace

int main(int argc, char* argv[])
{
    answerInformationOptions(argc, argv);

    QApplication app(argc, argv);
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
