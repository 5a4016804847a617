#include "SafeSave.h"

#include "Descriptor.h"
#include "Error.h"
#include "FileSupport.h"
#include "SystemCalls.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

namespace {

// The destination as the system resolves it (through "..", links included) and as the user
// is shown it: the full path with "." and ".." folded away.
struct Destination {
    std::string path;
    std::string shown;
};

Destination resolveDestination(const std::string& name)
{
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(name, ec);
    if (ec)
        return {name, name};
    return {absolute.string(), absolute.lexically_normal().string()};
}

// Fills a descriptor, positioned at its start, with the content being saved.
using Fill = std::function<void(int out)>;

// Copies the whole source from its start to out's current position. The kernel copy is tried
// first; where it does not apply (other file system, a device) plain reads and writes take
// over from the same offset, and they tell a read failure from a write failure.
void copyWholeFile(int in, int out)
{
    off_t offset = 0;
    bool kernelCopy = true;
    std::vector<std::uint8_t> buffer;
    for (;;) {
        if (kernelCopy) {
            const ssize_t copied = sys::copyFileRange(in, &offset, out, nullptr, std::size_t{1} << 30);
            if (copied > 0)
                continue;
            if (copied == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
                throw Error(WriteError, errno);
            kernelCopy = false;
            buffer.resize(std::size_t{1} << 20);
        }
        const ssize_t got = sys::pread(in, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Error(ReadError, errno);
        }
        if (got == 0)
            return;
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(got)))
            throw Error(WriteError, errno);
        offset += got;
    }
}

// An existing destination's owner and mode carry over to the file that replaces it (and a
// file's own are given back the same way). 0, or the error number of the step that failed. An
// owner that only root could give is left out for everyone else, as any copy does.
[[nodiscard]] int setOwnerAndMode(int fd, const struct stat& wanted)
{
    struct stat now {};
    if (sys::fstat(fd, &now) != 0)
        return errno;
    // Owner first: a change of owner clears the set-id bits that the mode then restores.
    if ((now.st_uid != wanted.st_uid || now.st_gid != wanted.st_gid)
        && sys::fchown(fd, wanted.st_uid, wanted.st_gid) != 0 && errno != EPERM)
        return errno;
    if (sys::fchmod(fd, wanted.st_mode & 07777) != 0)
        return errno;
    return 0;
}

[[noreturn]] void throwOwnerAndModeError(const std::string& shown, int error)
{
    throwCreateError(shown, "Its owner and mode cannot be kept: " + systemReason(error));
}

// A device or pipe: written in place, never replaced.
void writeSpecialFile(const Destination& destination, const Fill& fill)
{
    // O_NONBLOCK so that a pipe without a reader fails here instead of hanging the window.
    Descriptor out(sys::open(destination.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (out.get() < 0)
        throwCreateError(destination.shown, systemReason(errno));
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
    fill(out.get());
    if (!out.close())
        throw Error(WriteError, errno);
}

// The file that a regular destination names: through a symbolic link the file it points to
// is replaced, and the link stays.
std::filesystem::path replacedFile(const Destination& destination, const struct stat* existing)
{
    std::filesystem::path target(destination.path);
    if (existing) {
        std::error_code ec;
        const auto resolved = std::filesystem::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    return target;
}

// A regular file, or none yet: a new file beside it, synced, then renamed over it.
void writeRegularFile(const Destination& destination, const std::filesystem::path& target,
                      const struct stat* existing, const Fill& fill)
{
    const std::string directory = target.parent_path().string();
    std::string temporary;
    Descriptor out(createUniqueBeside(directory, target.filename().string(), temporary, O_WRONLY));
    if (out.get() < 0)
        throwCreateError(destination.shown, systemReason(errno));
    try {
        if (existing) {
            if (const int error = setOwnerAndMode(out.get(), *existing))
                throwOwnerAndModeError(destination.shown, error);
        }
        fill(out.get());
        if (sys::fsync(out.get()) != 0 || !out.close())
            throw Error(WriteError, errno);
        if (sys::rename(temporary.c_str(), target.c_str()) != 0)
            throwCreateError(destination.shown, systemReason(errno));
    } catch (...) {
        out.reset();
        sys::unlink(temporary.c_str());
        throw;
    }
    syncFolder(directory);
}

// The source itself becomes the destination; false, with nothing changed, where this cannot
// be done (another file system, no hard links, declined by the source's owner).
bool handOverTo(const Destination& destination, const std::filesystem::path& target, const struct stat* existing,
                int source, HandOver& handOver)
{
    const std::string directory = target.parent_path().string();
    struct stat sourceStat {};
    struct stat folder {};
    if (sys::fstat(source, &sourceStat) != 0 || sys::stat(directory.c_str(), &folder) != 0
        || folder.st_dev != sourceStat.st_dev)
        return false;
    if (!handOver.prepare())
        return false;
    if (sys::fsync(source) != 0) {
        const int error = errno;
        handOver.abandon();
        throw Error(WriteError, error);
    }
    std::string linked;
    struct stat check {};
    if (!linkUniqueBeside(handOver.sourcePath(), directory, target.filename().string(), linked)) {
        handOver.abandon();
        return false;
    }
    if (sys::stat(linked.c_str(), &check) != 0 || !sameFile(check, sourceStat)) {
        // The source's name leads elsewhere: copy instead.
        sys::unlink(linked.c_str());
        handOver.abandon();
        return false;
    }
    // The destination's owner and mode go on the source only for as long as it is becoming
    // the destination: a refused rename gives the source its own back.
    auto undo = [&] {
        sys::unlink(linked.c_str());
        if (existing)
            [[maybe_unused]] const int ignored = setOwnerAndMode(source, sourceStat);
        handOver.abandon();
    };
    if (existing) {
        if (const int error = setOwnerAndMode(source, *existing)) {
            undo();
            throwOwnerAndModeError(destination.shown, error);
        }
    }
    if (sys::rename(linked.c_str(), target.c_str()) != 0) {
        const int error = errno;
        undo();
        throwCreateError(destination.shown, systemReason(error));
    }
    handOver.completed();
    syncFolder(directory);
    return true;
}

void replace(const std::string& name, const Fill& fill, int source, const ReplaceOptions& options)
{
    const Destination destination = resolveDestination(name);
    struct stat sourceStat {};
    if (source >= 0 && sys::fstat(source, &sourceStat) != 0)
        throw Error(ReadError, errno);

    struct stat existing {};
    const bool exists = sys::stat(destination.path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        throwCreateError(destination.shown, systemReason(errno));
    if (exists && source >= 0 && !options.sameFileRefusal.empty() && sameFile(existing, sourceStat))
        throwCreateError(destination.shown, std::string(options.sameFileRefusal));
    if (exists && S_ISDIR(existing.st_mode))
        throwCreateError(destination.shown, systemReason(EISDIR));
    if (exists && !S_ISREG(existing.st_mode)) {
        writeSpecialFile(destination, fill);
        return;
    }
    const struct stat* replaced = exists ? &existing : nullptr;
    const std::filesystem::path file = replacedFile(destination, replaced);
    if (options.handOver && handOverTo(destination, file, replaced, source, *options.handOver))
        return;
    writeRegularFile(destination, file, replaced, fill);
}

} // namespace

void replaceFile(const std::string& destination, int source, const ReplaceOptions& options)
{
    replace(destination, [source](int out) { copyWholeFile(source, out); }, source, options);
}

void replaceFile(const std::string& destination, std::span<const std::uint8_t> content)
{
    auto fill = [content](int out) {
        if (!writeAll(out, content.data(), content.size()))
            throw Error(WriteError, errno);
    };
    replace(destination, fill, -1, {});
}

} // namespace netfile
