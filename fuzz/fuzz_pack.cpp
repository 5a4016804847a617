// Feeds arbitrary text to pack, JSON or GeoJSON. Beyond crashes (and unbounded memory, which
// libFuzzer's -rss_limit_mb catches) it checks that
//  - a refusal says where: a JSON path (its message starts with "/"), or for GeoJSON the feature
//    ("feature N (...)") or the line and column of invalid JSON, on every line of it;
//  - a packed file is no larger than the largest network file, and its JSON and its GeoJSON each
//    pack back to it.
#include "GeoJson.h"
#include "NetworkJson.h"
#include "OutputBuffer.h"
#include "PackJson.h"

#include "netfile/NetworkReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "pack property broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> packed;
    try {
        packed = zarn::packJson(text);
    } catch (const zarn::PackError& e) {
        const std::string_view what = e.what();
        for (std::size_t start = 0; start <= what.size();) {
            const std::size_t end = std::min(what.find('\n', start), what.size());
            const std::string_view line = what.substr(start, end - start);
            if (!line.starts_with('/') && !line.starts_with("feature ") && !line.starts_with("invalid JSON at line "))
                fail("a refusal that does not say where");
            start = end + 1;
        }
        return 0;
    }
    if (packed.size() > netfile::MaxNetworkFileSize)
        fail("a packed file larger than any network file");
    netfile::NetworkReader reader;
    reader.feed(packed);
    if (!zarn::whyNotJson(reader, packed)) {
        zarn::OutputBuffer json;
        zarn::writeJson(json, reader, packed);
        if (zarn::packJson(json.text()) != packed)
            fail("a packed file's own JSON packs to other bytes");
        zarn::OutputBuffer geoJson;
        zarn::writeGeoJson(geoJson, reader, packed);
        if (zarn::packJson(geoJson.text()) != packed)
            fail("a packed file's own GeoJSON packs to other bytes");
    }
    return 0;
}
