// Feeds arbitrary text to pack. Beyond crashes (and unbounded memory, which libFuzzer's
// -rss_limit_mb catches) it checks that
//  - a refusal names a JSON path: its message starts with "/";
//  - a packed file is no larger than the largest network file, and its JSON packs back to it.
#include "NetworkJson.h"
#include "OutputBuffer.h"
#include "PackJson.h"

#include "netfile/NetworkReader.h"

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
        if (e.what()[0] != '/')
            fail("a refusal without a JSON path");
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
    }
    return 0;
}
