// zarn-editor: shows and changes a network file, or follows the wizard's work file while it grows.
#include "Translations.h"
#include "EditorWindow.h"

#include "BuiltInIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zarn"));
    QApplication::setApplicationName(QStringLiteral("zarn-editor"));
    QApplication::setApplicationDisplayName(QString()); // the title is the window's own, as is
    QApplication::setWindowIcon(builtInWindowIcon(QStringLiteral("zarn-editor")));
    QGuiApplication::setDesktopFileName(QStringLiteral("zarn-editor"));

    // The system language: the editor's own texts, then Qt's (dialog buttons) where installed.
    QTranslator own;
    if (loadEditorTranslation(own, QLocale()))
        QApplication::installTranslator(&own);
    QTranslator qt;
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);

    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main", "Shows and changes a network file, or follows the wizard's work file while it grows."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QApplication::translate("main", "The network file to open."), QStringLiteral("[FILE]"));
    parser.process(app);

    EditorWindow window;
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        window.openFile(files.first());
    else
        QTimer::singleShot(0, &window, &EditorWindow::offerWorkFile);
    return app.exec();
}
