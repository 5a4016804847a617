#include "SafeSave.h"

#include "Descriptor.h"
#include "Error.h"
#include "FileSupport.h"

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
            const ssize_t copied = ::copy_file_range(in, &offset, out, nullptr, std::size_t{1} << 30, 0);
            if (copied > 0)
                continue;
            if (copied == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
                throw Error(WriteError);
            kernelCopy = false;
            buffer.resize(std::size_t{1} << 20);
        }
        const ssize_t got = ::pread(in, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Error(ReadError);
        }
        if (got == 0)
            return;
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(got)))
            throw Error(WriteError);
        offset += got;
    }
}

// An existing destination's owner and mode carry over to the file that replaces it.
void keepOwnerAndMode(int fd, const struct stat& existing)
{
    // Owner first: a change of owner clears the set-id bits that the mode then restores.
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    ::fchmod(fd, existing.st_mode & 07777);
}

// A device or pipe: written in place, never replaced.
void writeSpecialFile(const Destination& destination, const Fill& fill)
{
    // O_NONBLOCK so that a pipe without a reader fails here instead of hanging the window.
    Descriptor out(::open(destination.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (out.get() < 0)
        throwCreateError(destination.shown, systemReason(errno));
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
    fill(out.get());
    if (!out.close())
        throw Error(WriteError);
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
        if (existing)
            keepOwnerAndMode(out.get(), *existing);
        fill(out.get());
        if (::fsync(out.get()) != 0 || !out.close())
            throw Error(WriteError);
        // The folder is not synced after the rename: a crash leaves either the old file or the
        // complete new one under the name, and the extra sync would cost about a tenth of the save.
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throwCreateError(destination.shown, systemReason(errno));
    } catch (...) {
        out.reset();
        ::unlink(temporary.c_str());
        throw;
    }
}

// The source itself becomes the destination; false, with nothing changed, where this cannot
// be done (another file system, no hard links, declined by the source's owner).
bool handOverTo(const Destination& destination, const std::filesystem::path& target, const struct stat* existing,
                int source, HandOver& handOver)
{
    const std::string directory = target.parent_path().string();
    struct stat sourceStat {};
    struct stat folder {};
    if (::fstat(source, &sourceStat) != 0 || ::stat(directory.c_str(), &folder) != 0
        || folder.st_dev != sourceStat.st_dev)
        return false;
    if (!handOver.prepare())
        return false;
    if (::fsync(source) != 0) {
        handOver.abandon();
        throw Error(WriteError);
    }
    std::string linked;
    struct stat check {};
    if (!linkUniqueBeside(handOver.sourcePath(), directory, target.filename().string(), linked)) {
        handOver.abandon();
        return false;
    }
    if (::stat(linked.c_str(), &check) != 0 || !sameFile(check, sourceStat)) {
        // The source's name leads elsewhere: copy instead.
        ::unlink(linked.c_str());
        handOver.abandon();
        return false;
    }
    if (existing)
        keepOwnerAndMode(source, *existing);
    if (::rename(linked.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(linked.c_str());
        handOver.abandon();
        throwCreateError(destination.shown, systemReason(error));
    }
    handOver.completed();
    return true;
}

void replace(const std::string& name, const Fill& fill, int source, const ReplaceOptions& options)
{
    const Destination destination = resolveDestination(name);
    struct stat sourceStat {};
    if (source >= 0 && ::fstat(source, &sourceStat) != 0)
        throw Error(ReadError);

    struct stat existing {};
    const bool exists = ::stat(destination.path.c_str(), &existing) == 0;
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
            throw Error(WriteError);
    };
    replace(destination, fill, -1, {});
}

} // namespace netfile
