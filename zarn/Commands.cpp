#include "Commands.h"

#include "InputFile.h"
#include "MapModel.h"
#include "NetworkJson.h"
#include "OutputBuffer.h"
#include "PackJson.h"
#include "PngMap.h"
#include "TextDump.h"

#include "netfile/Error.h"
#include "netfile/NetworkReader.h"
#include "netfile/SafeSave.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace zarn {

namespace {

void printError(const std::string& message) { std::fprintf(stderr, "zarn: %s\n", message.c_str()); }

// A subcommand's parser: its own --help, its positional arguments. False with the status to
// return when the command line is wrong or help was asked for.
bool parse(QCommandLineParser& parser, const QStringList& arguments, int& status)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    if (!parser.parse(arguments)) {
        printError(parser.errorText().toStdString() + " (see zarn " + arguments.value(1).toStdString() + " --help)");
        status = Failed;
        return false;
    }
    if (parser.isSet(help)) {
        // Without an application object Qt does not know the program's name; the usage line
        // names the command as it is typed.
        QString text = parser.helpText();
        text.replace(QLatin1String("<executable_name>"), QLatin1String("zarn ") + arguments.value(1));
        std::fputs(text.toUtf8().constData(), stdout);
        status = Done;
        return false;
    }
    return true;
}

std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A network file read whole, for the subcommands that decode its records.
struct LoadedNetwork {
    InputFile::Contents contents;
    std::span<const std::uint8_t> bytes;
    netfile::NetworkReader reader;
};

std::unique_ptr<LoadedNetwork> load(const std::string& path)
{
    auto network = std::make_unique<LoadedNetwork>();
    InputFile file(path, netfile::MaxNetworkFileSize);
    network->contents = file.readAll();
    network->bytes = network->contents.span();
    network->reader.reserveFor(network->bytes.size());
    network->reader.feed(network->bytes);
    return network;
}

const char* severityName(netfile::Severity s)
{
    switch (s) {
    case netfile::Severity::Error: return "error";
    case netfile::Severity::Warning: return "warning";
    case netfile::Severity::Note: break;
    }
    return "note";
}

void printFindings(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader)
{
    // In file order, as a compiler lists them; findings found late (references checked once the
    // count is known) move to their place.
    std::vector<const netfile::Finding*> sorted;
    sorted.reserve(reader.findings().size());
    for (const auto& f : reader.findings())
        sorted.push_back(&f);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->offset < b->offset; });
    for (const netfile::Finding* f : sorted)
        out << name << ':' << f->offset << ": " << std::string_view(severityName(f->severity)) << ": " << netfile::describeFinding(*f) << '\n';
}

std::string plural(std::uint64_t n, const char* one, const char* many) { return std::to_string(n) + ' ' + (n == 1 ? one : many); }

void printSummary(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader)
{
    const netfile::ReaderSummary& s = reader.summary();
    out << name << ": " << plural(s.intersections, "intersection", "intersections");
    if (s.intersectionCount)
        out << " (header: " << unsigned(*s.intersectionCount) << ')';
    out << ", " << plural(s.additionalPoints, "additional point", "additional points");
    if (s.additionalPointCount)
        out << " (header: " << unsigned(*s.additionalPointCount) << ')';
    if (s.complete)
        out << ", complete";
    else if (s.structureBroken)
        out << ", structure broken";
    else if (s.missingRecords > 0)
        out << ", " << plural(s.missingRecords, "record", "records") << " missing";
    out << "; " << plural(s.errors, "error", "errors") << ", " << plural(s.warnings, "warning", "warnings");
    if (s.firstProblemOffset) {
        out << "; first problem at offset " << *s.firstProblemOffset;
        // After a structural problem the records are numbered as placed, not as due, so naming
        // one would contradict the finding; the finding's own line says what was due there.
        if (s.firstProblemRecord && !s.structureBroken)
            out << " (" << netfile::describeRecord(reader.records()[*s.firstProblemRecord]) << ')';
    }
    out << '\n';
}

// Runs a command's work and turns its failures into a message and the exit status.
template <typename Work>
int guarded(const std::string& output, Work&& work)
{
    try {
        return work();
    } catch (const ReadError& e) {
        printError(e.what());
        return CannotReadOrWrite;
    } catch (const Refusal& e) {
        printError(e.what());
        return Failed;
    } catch (const netfile::Error& e) {
        printError(output + ": " + e.what()); // the safe save's own text, about the output
        return CannotReadOrWrite;
    }
}

// The commands that read one file and write another: the input and "-o OUTPUT".
bool inputAndOutput(QCommandLineParser& parser, const QStringList& arguments, const QCommandLineOption& output,
                    const char* usage, int& status, std::string& in, std::string& out)
{
    if (!parse(parser, arguments, status))
        return false;
    const QStringList files = parser.positionalArguments().mid(1);
    if (files.size() != 1 || !parser.isSet(output)) {
        printError(usage);
        status = Failed;
        return false;
    }
    in = local(files.front());
    out = local(parser.value(output));
    return true;
}

} // namespace

int runCheck(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks network files: the order of the records, the header counts, the constant bytes, values and references.\n"
        "Prints one line per finding as FILE:OFFSET: error: message (or warning:), then a summary line per file.\n"
        "Exit status: 0 no errors (warnings allowed), 1 errors found or a file refused, 2 a file cannot be read."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Network files (.bin) or work files (zarn.tmp)."), QStringLiteral("FILE..."));
    int status = Done;
    if (!parse(parser, arguments, status))
        return status;
    const QStringList files = parser.positionalArguments().mid(1);
    if (files.isEmpty()) {
        printError("check: no file given (see zarn check --help)");
        return Failed;
    }
    OutputBuffer out(stdout);
    for (const QString& file : files) {
        const std::string name = local(file);
        try {
            InputFile input(name, netfile::MaxNetworkFileSize);
            // Read in pieces: the reader keeps no bytes, so a check needs little more memory
            // than its list of records.
            netfile::NetworkReader reader;
            reader.reserveFor(input.size());
            std::vector<std::uint8_t> buffer(1 << 20);
            while (const std::size_t n = input.read(buffer.data(), buffer.size()))
                reader.feed(std::span(buffer).first(n));
            printFindings(out, name, reader);
            printSummary(out, name, reader);
            if (reader.summary().errors > 0)
                status = std::max<int>(status, Failed);
        } catch (const ReadError& e) {
            out.flush();
            printError(e.what());
            status = CannotReadOrWrite;
        } catch (const Refusal& e) {
            out.flush();
            printError(e.what());
            status = std::max<int>(status, Failed);
        }
    }
    if (!out.flush())
        return CannotReadOrWrite;
    return status;
}

int runDump(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists every record of a network file with its offset and every field decoded.\n"
        "With --json, writes the file as JSON (the schema `zarn pack` reads) to standard output."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Write JSON instead of the listing."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A network file or work file."));
    int status = Done;
    if (!parse(parser, arguments, status))
        return status;
    const QStringList files = parser.positionalArguments().mid(1);
    if (files.size() != 1) {
        printError("dump: give exactly one file (see zarn dump --help)");
        return Failed;
    }
    const std::string name = local(files.front());
    return guarded(name, [&] {
        const auto network = load(name);
        OutputBuffer out(stdout);
        if (parser.isSet(json)) {
            if (const auto why = whyNotJson(network->reader, network->bytes)) {
                printError(name + ": cannot be written as JSON that packs back to the same bytes: " + *why);
                return int(Failed);
            }
            writeJson(out, network->reader, network->bytes);
        } else {
            writeTextDump(out, network->reader, network->bytes);
        }
        return int(out.flush() ? Done : CannotReadOrWrite);
    });
}

int runPack(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a network file from JSON (the schema `zarn dump --json` writes, see README.md).\n"
        "The output is saved safely: a failed pack leaves no partial file and an existing OUT untouched.\n"
        "Findings on the built file (as `zarn check` gives them) go to standard error; they do not fail the pack."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The network file to write."),
                                    QStringLiteral("OUT.bin"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("IN.json"), QStringLiteral("The JSON description."));
    int status = Done;
    std::string in, out;
    if (!inputAndOutput(parser, arguments, output, "pack: give one JSON file and -o OUT.bin (see zarn pack --help)", status, in, out))
        return status;
    return guarded(out, [&] {
        std::vector<std::uint8_t> bytes;
        try {
            InputFile input(in, MaxJsonSize);
            const InputFile::Contents text = input.readAll();
            bytes = packJson(std::string_view(reinterpret_cast<const char*>(text.data.get()), text.size));
        } catch (const PackError& e) {
            std::fprintf(stderr, "%s: %s\n", in.c_str(), e.what());
            return int(Failed);
        }
        netfile::replaceFile(out, bytes);
        netfile::NetworkReader reader;
        reader.feed(bytes);
        OutputBuffer messages(stderr);
        printFindings(messages, out, reader);
        return int(Done);
    });
}

int runMap(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws a top view of a network file: intersections labelled with their numbers, a line from each point record\n"
        "to its linked intersection, additional points as smaller markers, Y up, scaled to fit, with a scale bar.\n"
        "In the SVG, intersection N is the element with id=\"cross-N\" and additional point N the one with id=\"ad-N\"."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The picture to write: .svg or .png."), QStringLiteral("OUT.svg|OUT.png"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A network file or work file."));
    int status = Done;
    std::string name, out;
    if (!inputAndOutput(parser, arguments, output, "map: give one file and -o OUT.svg or -o OUT.png (see zarn map --help)", status, name, out))
        return status;
    const QString suffix = QFileInfo(parser.value(output)).suffix().toLower();
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png")) {
        printError("map: the output must end in .svg or .png");
        return Failed;
    }
    return guarded(out, [&] {
        const auto network = load(name);
        const MapModel map = buildMap(network->reader, network->bytes);
        if (suffix == QLatin1String("svg")) {
            const std::string svg = mapSvg(map);
            netfile::replaceFile(out, std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()));
        } else {
            const QByteArray png = mapPng(map);
            netfile::replaceFile(out, std::span(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size())));
        }
        return int(Done);
    });
}

} // namespace zarn
