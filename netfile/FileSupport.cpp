#include "FileSupport.h"

#include "Error.h"
#include "SystemCalls.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

std::string systemReason(int error)
{
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string quotedFailure(const char* failure, const std::string& path, const std::string& reason)
{
    return std::string(failure) + " \"" + path + "\". " + reason;
}

void throwCreateError(const std::string& path, const std::string& reason)
{
    throw Error(quotedFailure("Cannot create file", path, reason));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = sys::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

std::string uniqueStem(const std::string& directory, const std::string& name)
{
    return (directory == "/" ? std::string() : directory) + "/." + name.substr(0, 200) + "." + std::to_string(::getpid())
        + "-";
}

unsigned long nextUnique()
{
    static unsigned long counter = 0;
    return ++counter;
}

} // namespace

int createUniqueBeside(const std::string& directory, const std::string& name, std::string& created, int access)
{
    const std::string stem = uniqueStem(directory, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem + std::to_string(nextUnique());
        const int fd = sys::open(created.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool linkUniqueBeside(const std::string& existing, const std::string& directory, const std::string& name,
                      std::string& created)
{
    const std::string stem = uniqueStem(directory, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem + std::to_string(nextUnique());
        if (sys::link(existing.c_str(), created.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void syncFolder(const std::string& directory)
{
    const int fd = sys::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    sys::fsyncFolder(fd);
    sys::close(fd);
}

} // namespace netfile
