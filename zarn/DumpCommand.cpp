/*
 * Loads one network file and writes it to standard output as the listing, as record lines, as JSON
 * or as GeoJSON. The text passes through an OutputBuffer that finishOutput flushes, and only then
 * does noteErrors write to standard error. Refusals leave as CommandError.
 */
#include "DumpCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "GeoJson.h"
#include "LoadedNetwork.h"
#include "NetworkJson.h"
#include "netfile/ShownPath.h"
#include "TextDump.h"

namespace zarn {

int runDump(const Arguments& arguments)
{
    if (arguments.files.size() != 1)
        throw CommandError(Failed, "dump: give exactly one file (see zarn dump --help)");
    const std::string& file = arguments.files.front();
    const std::string name = netfile::shownPath(file);
    const auto network = LoadedNetwork::load(file);
    if (int(arguments.has("json")) + int(arguments.has("records")) + int(arguments.has("geojson")) > 1)
        throw CommandError(Failed, "dump: give at most one of --json, --records and --geojson");
    OutputBuffer out(stdout);
    if (arguments.has("geojson")) {
        // Asked before anything is put into the buffer, so a refusal leaves no half document on
        // standard output.
        if (const auto why = whyNotJson(network->reader(), network->bytes()))
            throw CommandError(Failed, name + ": cannot be written as GeoJSON that packs back to the same bytes: " + *why);
        writeGeoJson(out, network->reader(), network->bytes());
    } else if (arguments.has("records")) {
        writeRecordLines(out, network->reader(), network->bytes());
    } else if (arguments.has("json")) {
        if (const auto why = whyNotJson(network->reader(), network->bytes()))
            throw CommandError(Failed, name + ": cannot be written as JSON that packs back to the same bytes: " + *why);
        writeJson(out, network->reader(), network->bytes());
    } else {
        writeTextDump(out, network->reader(), network->bytes());
    }
    finishOutput(out, "standard output");
    // Reached only when finishOutput has not thrown. Errors in the network add this message but
    // leave the status at Done.
    noteErrors(name, network->reader());
    return Done;
}

} // namespace zarn
