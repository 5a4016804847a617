#include "FixCommand.h"

#include "Commands.h"
#include "InputFile.h"
#include "OutputBuffer.h"

#include "netfile/Error.h"
#include "netfile/Finding.h"
#include "netfile/NetworkReader.h"
#include "netfile/Repairs.h"
#include "netfile/SafeSave.h"

#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace zarn {

namespace {

void printError(const std::string& message) { std::fprintf(stderr, "zarn: %s\n", message.c_str()); }

std::string plural(std::uint64_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

const char* severityName(netfile::Severity s)
{
    switch (s) {
    case netfile::Severity::Error: return "error";
    case netfile::Severity::Warning: return "warning";
    case netfile::Severity::Note: break;
    }
    return "note";
}

} // namespace

int runFix(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Applies every mechanical repair to a network file: identical repeats (\"SetCross\" or \"SetIntForOnePoint\" pressed twice)\n"
        "and bytes after the last expected record removed, missing point records and the additional-points header inserted,\n"
        "constants rewritten, counts set. Prints one line per repair as FILE:OFFSET: fixed: ... (offsets in FILE), then what\n"
        "still stands in the result as `zarn check` lists it. The result is saved safely; OUT may be FILE itself.\n"
        "Exit status: 0 the result checks without errors, 1 errors without a repair remain (the result is still written),\n"
        "2 a file cannot be read or written."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The repaired network file to write."),
                                    QStringLiteral("OUT.bin"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("Only print the repairs; write nothing."));
    parser.addOptions({help, output, dryRun});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The network file to repair."));
    if (!parser.parse(arguments)) {
        printError(parser.errorText().toStdString() + " (see zarn fix --help)");
        return Failed;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QLatin1String("<executable_name>"), QLatin1String("zarn fix"));
        std::fputs(text.toUtf8().constData(), stdout);
        return Done;
    }
    const QStringList files = parser.positionalArguments().mid(1);
    const bool onlyPrint = parser.isSet(dryRun);
    if (files.size() != 1 || (!parser.isSet(output) && !onlyPrint)) {
        printError("fix: give one file and -o OUT.bin, or --dry-run (see zarn fix --help)");
        return Failed;
    }
    const std::string name = QFile::encodeName(files.front()).toStdString();
    const std::string out = parser.isSet(output) ? QFile::encodeName(parser.value(output)).toStdString() : std::string();

    std::vector<std::uint8_t> bytes;
    try {
        // Read straight into the bytes the repairs work on: one copy of a large file, not two.
        InputFile input(name, netfile::MaxNetworkFileSize);
        bytes.resize(input.size());
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::size_t n = input.read(bytes.data() + got, bytes.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got); // a file that shrank while it was read
    } catch (const ReadError& e) {
        printError(e.what());
        return CannotReadOrWrite;
    } catch (const Refusal& e) {
        printError(e.what());
        return Failed;
    }

    const netfile::RepairRun run = netfile::repairAll(std::move(bytes));
    // Saved before anything is said to be fixed: a failed save fixed nothing.
    if (!onlyPrint) {
        try {
            netfile::replaceFile(out, run.bytes);
        } catch (const netfile::Error& e) {
            printError(out + ": " + e.what());
            return CannotReadOrWrite;
        }
    }
    OutputBuffer lines(stdout);
    for (const netfile::Repair& r : run.applied)
        lines << name << ':' << r.offset << ": fixed: " << r.text << '\n';

    // What still stands, with offsets in the result, named as written.
    netfile::NetworkReader reader;
    reader.reserveFor(run.bytes.size());
    reader.feed(run.bytes);
    const std::string result = onlyPrint && out.empty() ? name + " (repaired)" : out;
    std::vector<const netfile::Finding*> sorted;
    for (const auto& f : reader.findings())
        sorted.push_back(&f);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->offset < b->offset; });
    for (const netfile::Finding* f : sorted)
        lines << result << ':' << f->offset << ": " << std::string_view(severityName(f->severity)) << ": " << netfile::describeFinding(*f) << '\n';
    const netfile::ReaderSummary& s = reader.summary();
    lines << name << ": " << plural(run.applied.size(), "repair", "repairs");
    if (onlyPrint)
        lines << " (dry run, nothing written)";
    else
        lines << ", written to " << out;
    lines << "; " << plural(s.errors, "error", "errors") << ", " << plural(s.warnings, "warning", "warnings") << " remain\n";
    if (!lines.flush())
        return CannotReadOrWrite;
    return s.errors > 0 ? Failed : Done;
}

} // namespace zarn
