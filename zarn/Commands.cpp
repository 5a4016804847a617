/*
 * Holds the one table that describes zarn's commands, and the functions that read it: the lookup
 * by name, the usage text and a command's --help. A row ties a name to its option list, its help
 * texts and the function that runs it. The run functions ask for options by the long names written
 * here, so a name changed in the table has to change in the command's source too. The table is
 * constant and static, so the spans and pointers handed out stay valid while the program runs.
 */
#include "Commands.h"

#include "CheckCommand.h"
#include "DiffCommand.h"
#include "DumpCommand.h"
#include "FixCommand.h"
#include "MapCommand.h"
#include "PackCommand.h"

#include <algorithm>
#include <array>

namespace zarn {

namespace {

// The 0 means there is no short form. Each use is stored as an entry of its own and checksToRun
// walks them all, since Arguments::value() would give only the last: --ignore one-way --ignore
// steep switches both off. The parser takes any NAME; checksToRun refuses an unknown one.
constexpr std::array<OptionSpec, 1> CheckOptions{
    {{0, "ignore", "NAME", "Switch the consistency check NAME off (repeatable), e.g. --ignore one-way."}}};
// The three flags exclude each other, which an OptionSpec cannot express; runDump refuses a second
// one. With none of them it writes the listing.
constexpr std::array<OptionSpec, 3> DumpOptions{{{0, "json", {}, "Write JSON instead of the listing."},
                                                 {0, "records", {}, "One line per record, each naming its record (for git diff)."},
                                                 {0, "geojson", {}, "Write GeoJSON: a Point per intersection and additional point, a LineString per road."}}};
constexpr std::array<OptionSpec, 1> DiffOptions{{{0, "json", {}, "Write the changes as JSON."}}};
// -o X and --output X both reach the command as "output". The value name is shown in the help and,
// being non-empty, makes the parser demand a value. Nothing here makes the option itself
// compulsory: without it the parse succeeds and value("output") is empty.
constexpr std::array<OptionSpec, 1> PackOptions{{{'o', "output", "OUT.bin", "The network file to write."}}};
// The value name is only shown; the parser does not look at how the file name ends.
constexpr std::array<OptionSpec, 1> MapOptions{{{'o', "output", "OUT.svg|OUT.png", "The picture to write: .svg or .png."}}};
// One option with a value and two flags. The parser accepts them in any combination, so a rule on
// which go together has to be kept by the command.
constexpr std::array<OptionSpec, 3> FixOptions{{{'o', "output", "OUT.bin", "The repaired network file to write."},
                                                {0, "dry-run", {}, "Only print the repairs; write nothing."},
                                                {0, "distances", {}, "Only set the distances [short-distance] and [long-distance] name; nothing else."}}};

// Each row fills Command in the order of its members, and the rows stand in the order the usage
// text lists them. The size has to match the rows: with one row too few the last element would
// have an empty name and a null run pointer, while one too many does not compile. The rows hold
// only spans of the option arrays above, which therefore need static storage. Descriptions end
// without a newline because helpText adds the blank line. Only diff sets the last member; the
// others keep its default, false.
constexpr std::array<Command, 6> Table{{
    {"check", "[--ignore NAME]... FILE...", "check network files; one line per finding, a summary per file",
     "Checks network files: the order of the records, the header counts, the constant bytes, values and references.\n"
     "Prints one line per finding as FILE:OFFSET: error: message (or warning:), then a summary line per file.\n"
     "\n"
     "On a file whose structure is intact, consistency checks then look for mistyped numbers. Each is a warning\n"
     "whose line ends in the check's name, which --ignore takes (the straight line is the distance in space\n"
     "between two intersections; the distance on the ground leaves out the heights; a link's road runs from one\n"
     "intersection through the additional points whose general position names the pair, in order along it, to the\n"
     "other, and its length is that of its pieces in space, to the centimetre):\n"
     "  [short-distance]  a point's distance is shorter than its road by more than 0.5 m and more than 1 % of it\n"
     "                    (a distance typed to the metre or measured on a map picture stays within that; a bent\n"
     "                    road measured straight, 4 to 8 % short on a curve, does not and is named so)\n"
     "  [long-distance]   a point's distance is longer than its road by more than 0.5 m and more than 1 % of it\n"
     "                    (a road left with its old distance after an end was moved: 230 m kept for 169.6 m is\n"
     "                    36 % long), or more than 3 times it plus 10 m (an extra digit makes it 10 times; the\n"
     "                    10 m keep a short road between close intersections from being called so)\n"
     "  [one-way]         A's point links B, but no point of B links A\n"
     "  [self-link]       a point links its own intersection\n"
     "  [double-link]     two points of one intersection link the same intersection\n"
     "  [same-place]      two intersections within 1 cm of each other\n"
     "  [off-link]        an additional point farther from the segment between its general position's intersections\n"
     "                    than a quarter of their distance, or beyond an end of it by more than 1 cm (or a general\n"
     "                    position naming one intersection twice, or one the file does not hold)\n"
     "  [isolated]        an intersection that links no other and that none links (in a file of two or more)\n"
     "  [steep]           two linked intersections whose heights differ by more than their distance on the ground\n"
     "                    (a slope over 100 %)\n"
     "zarn fix --distances sets the distances of the first two to the length of their road.\n"
     "\n"
     "Exit status: 0 no errors (warnings allowed), 1 errors found or a file refused, 2 a file cannot be read.",
     CheckOptions, "FILE...", "Network files (.bin) or work files (zarn.tmp).", runCheck},
    {"dump", "[--json|--records|--geojson] FILE", "list every record and field (or write JSON or GeoJSON)",
     "Lists every record of a network file with its offset and every field decoded.\n"
     "With --json, writes the file as JSON (the schema `zarn pack` reads) to standard output.\n"
     "With --records, writes one line per record that names it (\"intersection 3, point 2: ...\") and no offsets,\n"
     "so that a line-by-line diff (git's textconv) names every changed record.\n"
     "With --geojson, writes a GeoJSON FeatureCollection in the file's metres: a Point per intersection and additional\n"
     "point, a LineString per road; its properties hold every field, so `zarn pack` of it gives the same bytes back.\n"
     "A file with errors is listed all the same (exit status 0); standard error says how many it has.",
     DumpOptions, "FILE", "A network file or work file.", runDump},
    {"pack", "IN.json -o OUT.bin", "build a network file from JSON or GeoJSON",
     "Builds a network file from JSON, in the form `zarn dump --json` writes (`man zarn` lists its keys under JSON),\n"
     "or from GeoJSON: the form `zarn dump --geojson` writes, or points and lines drawn in a GIS program, packed with\n"
     "the designed values, a link where a line ends on two points and its distance measured along the line.\n"
     "The output is saved safely: a failed pack leaves no partial file and an existing OUT untouched.\n"
     "Findings on the built file (as `zarn check` gives them) go to standard error. A file with errors is\n"
     "written all the same (so that a broken file's JSON packs back to it), and the exit status is then 1.\n"
     "Exit status: 0 written without errors (warnings allowed), 1 written with errors or the JSON refused,\n"
     "2 a file cannot be read or written.",
     PackOptions, "IN.json", "The JSON description.", runPack},
    {"map", "FILE -o OUT.svg|OUT.png", "draw a top view of the network",
     "Draws a top view of a network file: intersections labelled with their numbers, a line from each point record\n"
     "to its linked intersection, additional points as smaller markers, Y up, scaled to fit, with a scale bar.\n"
     "In the SVG, intersection N is the element with id=\"cross-N\" and additional point N the one with id=\"ad-N\".\n"
     "A file with errors is drawn all the same (exit status 0); standard error says how many it has.",
     MapOptions, "FILE", "A network file or work file.", runMap},
    {"fix", "[--distances] FILE -o OUT.bin", "undo the wrong presses that made the file (--dry-run: only print them)",
     "Reads a network file as the fewest wrong presses that made it and undoes them where the file is whole records\n"
     "and that explanation is the only one of least cost: records pressed twice removed (\"SetCross\",\n"
     "\"SetIntForOnePoint\", \"Set>\"), a cross header recorded after its points moved back, a forgotten cross header\n"
     "or point records inserted empty, a missing additional-points header inserted, a count typed wrong set.\n"
     "Prints one line per repair as FILE:OFFSET: fixed: ... (offsets in FILE). Anything else is named where it stands\n"
     "as FILE:OFFSET: not fixed: one possible explanation: ..., and nothing from there to the end is changed: a file\n"
     "cut short, bytes added or lost, bytes after the last record, a reserved field not 0, a count far off, two\n"
     "explanations as short as each other (each listed). Then what still stands in the result as `zarn check` lists\n"
     "it. The result is saved safely; OUT may be FILE itself.\n"
     "With --distances, only the distances of [short-distance] and [long-distance] (see zarn check --help) are set\n"
     "to the length of their road (the straight line, or the line through its additional points), to the\n"
     "centimetre, and no other byte changes.\n"
     "Exit status: 0 nothing was left unfixed and the result checks without errors, 1 otherwise (the result, with the\n"
     "certain repairs, is still written), 2 a file cannot be read or written.",
     FixOptions, "FILE", "The network file to repair.", runFix},
    {"diff", "[--json] OLD NEW", "what changed between two network files, one line per change",
     "Compares two network files record by record and prints one line per change in the wizard's words:\n"
     "  intersection 3: X 100 \u2192 104.5\n"
     "  intersection 0, point 1: line 3 Active \u2192 Parking\n"
     "  intersection 12 removed (the numbers after it move down by one)\n"
     "Records are matched by number while the counts agree. When intersections or additional points were added or\n"
     "removed, they are matched by place (the same X and Y within 1 cm) and by their links, so that a renumbering\n"
     "reads as the one insertion or removal; references are compared in the new numbers, and a record matched under\n"
     "another number is named \"intersection 13 (now 12)\". A file with errors is compared as far as it reads, and\n"
     "standard error names its first problem. --json writes {\"same\": ..., \"changes\": [...]} for scripts.\n"
     "Exit status: 0 the networks are the same, 1 they differ, 2 a file cannot be read or the command is wrong.",
     DiffOptions, "OLD NEW", "The two network files (or work files).", runDiff, true},
}};

// Closes the usage text, hence the newline. helpText leaves it out: the descriptions speak of the
// exit status themselves, and diff gives 1 another meaning.
constexpr std::string_view StatusLine =
    "Exit status: 0 done (warnings allowed), 1 errors found or input refused, 2 a file cannot be read or written.\n";

// Two columns: the names padded to one width, then the texts.
std::string columns(const std::vector<std::pair<std::string, std::string_view>>& rows)
{
    // Counted in bytes, so the columns line up for ASCII names; a name with multi-byte characters
    // would get too little padding.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string text;
    for (const auto& [name, help] : rows) {
        text += "  " + name;
        // No name is longer than width, so the subtraction cannot wrap and at least three spaces
        // follow. In the usage text dump's name is the widest with 38 characters, so diff's 21 are
        // followed by 20 spaces and both summaries start in the same column.
        text.append(width + 3 - name.size(), ' ');
        text += help;
        text += '\n';
    }
    return text;
}

} // namespace

std::span<const Command> commands() { return Table; }

// Only the exact name matches: case counts, an abbreviation finds nothing. The pointer leads into
// Table and is not the caller's to free. The first match wins, so a second row of the same name
// would never be found.
const Command* findCommand(std::string_view name)
{
    // The loop variable has to be a reference: the address of a copy would dangle after the
    // return.
    for (const Command& command : Table)
        if (command.name == name)
            return &command;
    return nullptr;
}

std::string usageText()
{
    // The left column is put together for each row and so needs strings of its own; the summaries
    // can stay views, as they point to literals.
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const Command& command : Table)
        rows.emplace_back(std::string(command.name) + ' ' + std::string(command.synopsis), command.summary);
    return "Usage: zarn COMMAND [OPTIONS] ARGUMENTS\n\nCommands:\n" + columns(rows)
        + "\nzarn COMMAND --help describes each command. zarn --version prints the version.\n" + std::string(StatusLine);
}

std::string helpText(const Command& command)
{
    // parseArguments adds -h/--help by itself and no option list names it, so its row is put in by
    // hand.
    std::vector<std::pair<std::string, std::string_view>> options{{"-h, --help", "Show this help."}};
    for (const OptionSpec& option : command.options) {
        // For pack's option this gives "-o, " and the whole name becomes "-o, --output <OUT.bin>".
        // With shortName 0 the prefix is empty, and a flag gets no angle brackets: "--json".
        std::string name = option.shortName ? std::string{'-', option.shortName, ',', ' '} : std::string();
        name += "--" + std::string(option.longName);
        if (!option.valueName.empty())
            name += " <" + std::string(option.valueName) + '>';
        options.emplace_back(name, option.help);
    }
    // The options and the argument are laid out separately, so their texts need not start in the
    // same column; the single argument row has its text three spaces after the name.
    return "Usage: zarn " + std::string(command.name) + ' ' + std::string(command.synopsis) + "\n\n" + std::string(command.description)
        + "\n\nOptions:\n" + columns(options) + "\nArguments:\n" + columns({{std::string(command.argumentName), command.argumentHelp}});
}

} // namespace zarn
