#include "PngMap.h"

#include "CommandError.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace zarn {

namespace {

// The folder zarn runs from, with its trailing slash; empty if the system does not say.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || std::size_t(n) >= sizeof path)
        return {};
    std::string folder(path, std::size_t(n));
    return folder.substr(0, folder.rfind('/') + 1);
}

MapPngFunction loadModule()
{
    // Beside the program in the build tree; in its library folder, found from where the
    // program is, once installed (a package unpacked anywhere still finds its own).
    const std::string folder = programFolder();
    std::string reasons;
    for (const std::string& candidate : {folder + PngModuleName, folder + ZARN_MODULE_FROM_BINDIR + "/" + PngModuleName}) {
        if (::access(candidate.c_str(), F_OK) != 0)
            continue;
        if (void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* entry = ::dlsym(module, MapPngSymbol))
                return reinterpret_cast<MapPngFunction>(entry);
            reasons = candidate + " has no " + MapPngSymbol;
        } else {
            reasons = ::dlerror();
        }
        break;
    }
    if (reasons.empty())
        reasons = std::string(PngModuleName) + " is not installed beside zarn";
    throw CommandError(Failed, "map: cannot draw PNG: " + reasons);
}

} // namespace

std::vector<std::uint8_t> mapPng(const MapModel& map)
{
    const MapPngFunction draw = loadModule();
    std::vector<std::uint8_t> png;
    std::string error;
    if (!draw(map, png, error))
        throw CommandError(Failed, "map: cannot draw PNG: " + error);
    return png;
}

} // namespace zarn
