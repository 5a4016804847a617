// How the desktop programs split their command line before any display exists: their own
// options, Qt's options with their values (left for the application object), operands, and the
// first argument that neither takes.
#include "startup/CommandLine.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Problem = startup::CommandLine::Problem;

// Whole arguments are compared with these, so the short and the long spelling each need an entry.
constexpr std::string_view Own[] = {"-h", "--help", "--version"};

// The size is passed along because a string_view need not end in a null character.
QStringList texts(const std::vector<std::string_view>& views)
{
    QStringList list;
    for (const std::string_view view : views)
        list.append(QString::fromUtf8(view.data(), qsizetype(view.size())));
    return list;
}

} // namespace

// Each row of read_data() is one command line without the program name, followed by the four
// results expected of it; read() runs once per row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("culprit");
        // The enum travels as int, a type QTest can already store in a column, compare and print.
        const int none = int(Problem::None);
        const int unknown = int(Problem::UnknownOption);
        const int missing = int(Problem::MissingValue);

        QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{} << none << QString();
        QTest::newRow("own options and a file")
            << QStringList{"--help", "net.bin", "-h"} << QStringList{"--help", "-h"} << QStringList{"net.bin"} << none << QString();
        // Qt's options with their values, in every spelling Qt takes, are nobody's here.
        QTest::newRow("Qt's options")
            << QStringList{"-platform", "xcb", "--style", "Fusion", "-style=Fusion", "--stylesheet=a.qss", "-reverse",
                           "--display", ":1", "-qwindowtitle", "Roads", "net.bin"}
            << QStringList{} << QStringList{"net.bin"} << none << QString();
        // qtOptionLength() returns 2 for "-qwindowtitle", so the loop steps over "--bogus" without
        // looking at it.
        QTest::newRow("a Qt option's value is never an option")
            << QStringList{"-qwindowtitle", "--bogus"} << QStringList{} << QStringList{} << none << QString();
        QTest::newRow("unknown long option") << QStringList{"--bogus"} << QStringList{} << QStringList{} << unknown << "--bogus";
        // The operand list stays empty: reading ends at "-x", before "net.bin" is reached.
        QTest::newRow("unknown short option") << QStringList{"-x", "net.bin"} << QStringList{} << QStringList{} << unknown << "-x";
        QTest::newRow("own option with a value it does not take")
            << QStringList{"--help=all"} << QStringList{} << QStringList{} << unknown << "--help=all";
        // One dash is stripped for the lookup, but "-platform=xcb" is not equal to "-platform",
        // and that entry allows no joined value, so the length is 0. The culprit keeps both
        // dashes.
        QTest::newRow("joined value where Qt takes none")
            << QStringList{"--platform=xcb"} << QStringList{} << QStringList{} << unknown << "--platform=xcb";
        // Here argc is 3 and "-platform" is at index 2, so no argument is left for its value and
        // the length is -1. The "--help" read before it stays in the result.
        QTest::newRow("Qt's option without its value")
            << QStringList{"--help", "-platform"} << QStringList{"--help"} << QStringList{} << missing << "-platform";
        QTest::newRow("reading stops at the first problem")
            << QStringList{"--bogus", "--help"} << QStringList{} << QStringList{} << unknown << "--bogus";
        // The first "--" only switches option reading off and appears in neither list.
        QTest::newRow("after --, options are operands")
            << QStringList{"--", "--bogus", "-"} << QStringList{} << QStringList{"--bogus", "-"} << none << QString();
        QTest::newRow("a dash alone is an operand") << QStringList{"-"} << QStringList{} << QStringList{"-"} << none << QString();
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        // Reading starts at index 1, so a program name has to fill index 0.
        std::vector<std::string> kept{"program"};
        for (const QString& argument : arguments)
            kept.push_back(argument.toStdString());
        // Pointers are taken only after kept is complete, since a later push_back could move the
        // strings. The views in the result point into kept as well, so it must outlive line.
        std::vector<const char*> argv;
        for (const std::string& argument : kept)
            argv.push_back(argument.c_str());

        const startup::CommandLine line = startup::readCommandLine(int(argv.size()), argv.data(), Own);
        QTEST(texts(line.options), "options");
        QTEST(texts(line.operands), "operands");
        QTEST(int(line.problem), "problem");
        QTEST(QString::fromUtf8(line.culprit.data(), qsizetype(line.culprit.size())), "culprit");
    }
};

// No application object is made, so the test needs no display and Qt takes nothing from the test's
// own arguments.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
