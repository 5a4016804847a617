/*
 * Opens a regular file under a size limit and gives out its bytes, turning failures of the system
 * calls into a CommandError that names the path. The constructor measures the size once, and
 * read() moves offset_ on from zero. readAll() relies on both, so it gives the whole file only
 * when no read() came before it.
 */
#include "InputFile.h"

#include "CommandError.h"
#include "netfile/FileSupport.h"
#include "netfile/ShownPath.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {

InputFile::InputFile(const std::string& path, std::uint64_t limit)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
{
    if (!fd_.valid()) {
        // Kept before the message is built, since the calls made there may change errno.
        const int error = errno;
        throw CommandError(CannotReadOrWrite, netfile::shownPath(path) + ": cannot open: " + std::strerror(error));
    }
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) {
        const int error = errno;
        throw CommandError(CannotReadOrWrite, netfile::shownPath(path) + ": cannot read: " + std::strerror(error));
    }
    // Tested before the check for a regular file, which a directory would fail too, ending in
    // Failed instead of CannotReadOrWrite.
    if (S_ISDIR(st.st_mode))
        throw CommandError(CannotReadOrWrite, netfile::shownPath(path) + ": is a directory");
    if (!S_ISREG(st.st_mode))
        throw CommandError(Failed, netfile::shownPath(path) + ": not a regular file (a pipe, device or socket); refused");
    size_ = static_cast<std::uint64_t>(st.st_size);
    // A file of exactly `limit` bytes is accepted.
    if (size_ > limit)
        throw CommandError(Failed, netfile::shownPath(path) + ": " + std::to_string(size_) + " bytes, larger than the " + std::to_string(limit)
                      + " bytes the largest possible input has; refused");
}

std::size_t InputFile::read(std::uint8_t* buffer, std::size_t capacity)
{
    const long long n = netfile::readFully(fd_.get(), buffer, capacity, static_cast<long long>(offset_));
    if (n < 0) {
        const int error = errno;
        throw CommandError(CannotReadOrWrite, netfile::shownPath(path_) + ": cannot read: " + std::strerror(error));
    }
    // A negative count has thrown by now; cast to unsigned, it would wrap.
    offset_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

InputFile::Contents InputFile::readAll()
{
    Contents contents{std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size_)), 0};
    netfile::preferLargePages(contents.data.get(), static_cast<std::size_t>(size_));
    contents.size = read(contents.data.get(), static_cast<std::size_t>(size_));
    // A file that grew since it was measured would be read only in part; a probe of one byte
    // tells. One that shrank meanwhile gives what is there.
    std::uint8_t probe;
    // An empty file takes this path too: 0 bytes read equal size_ 0, so the probe still runs.
    if (contents.size == size_ && read(&probe, 1) != 0)
        throw CommandError(Failed, netfile::shownPath(path_) + ": the file grows while it is read; refused");
    return contents;
}

} // namespace zarn
