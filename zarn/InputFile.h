#pragma once

#include "netfile/Descriptor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zarn {

// An input file opened for reading, refused before any byte is read when it is not a regular
// file (a FIFO would block, a device never ends) or larger than `limit` bytes. Opened without
// blocking, so even a FIFO named on the command line cannot hang the program. Throws
// CommandError: CannotReadOrWrite when the file cannot be read at all (missing, unreadable, a
// directory), Failed when it is refused (not a regular file, too large, growing).
class InputFile {
public:
    InputFile(const std::string& path, std::uint64_t limit);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::uint64_t size() const { return size_; }
    // Reads up to `capacity` bytes into buffer; 0 at the end of the file.
    std::size_t read(std::uint8_t* buffer, std::size_t capacity);
    // The whole file, read into memory left uninitialised until read() fills it: zero-filling
    // megabytes first would cost as much as the reading.
    struct Contents {
        std::unique_ptr<std::uint8_t[]> data;
        std::size_t size = 0;
        std::span<const std::uint8_t> span() const { return {data.get(), size}; }
    };
    Contents readAll();

private:
    std::string path_;
    netfile::Descriptor fd_;
    std::uint64_t size_ = 0;
    std::uint64_t offset_ = 0; // where read() goes on
};

} // namespace zarn
