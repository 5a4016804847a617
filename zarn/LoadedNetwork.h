#pragma once

#include "InputFile.h"

#include "netfile/NetworkReader.h"

#include <memory>
#include <span>
#include <string>

namespace zarn {

// A network file read whole and read through, for the commands that decode its records.
class LoadedNetwork {
public:
    // Throws CommandError as InputFile does.
    static std::unique_ptr<LoadedNetwork> load(const std::string& path);

    std::span<const std::uint8_t> bytes() const { return contents_.span(); }
    const netfile::NetworkReader& reader() const { return reader_; }

private:
    InputFile::Contents contents_;
    netfile::NetworkReader reader_;
};

} // namespace zarn
