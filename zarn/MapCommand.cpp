/*
 * Draws a network file as a map, in SVG or PNG as the output's name tells. The arguments are
 * checked before the input is loaded, then one map model serves whichever writer is chosen. The
 * reader's errors are noted last, once the output has been saved.
 */
#include "MapCommand.h"

#include "CommandRun.h"
#include "FindingsText.h"
#include "LoadedNetwork.h"
#include "MapModel.h"
#include "PngMap.h"
#include "netfile/ShownPath.h"

#include <algorithm>
#include <cctype>

namespace zarn {

namespace {

// The output's extension in lower case ("svg"), from the bytes of its last name.
std::string extension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "maps.v2/out" gives an empty suffix,
    // which runMap() refuses.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string suffix = path.substr(dot + 1);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return suffix;
}

} // namespace

int runMap(const Arguments& arguments)
{
    if (arguments.files.size() != 1 || !arguments.has("output"))
        throw CommandError(Failed, "map: give one file and -o OUT.svg or -o OUT.png (see zarn map --help)");
    const std::string& file = arguments.files.front();
    const std::string out = arguments.value("output");
    const std::string suffix = extension(out);
    if (suffix != "svg" && suffix != "png")
        throw CommandError(Failed, "map: the output must end in .svg or .png");
    const auto network = LoadedNetwork::load(file);
    const MapModel map = buildMap(network->reader(), network->bytes());
    if (suffix == "svg") {
        const std::string svg = mapSvg(map);
        saveOutput(out, std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()));
    } else {
        saveOutput(out, mapPng(map));
    }
    noteErrors(netfile::shownPath(file), network->reader());
    return Done;
}

} // namespace zarn
