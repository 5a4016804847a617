#include "WorkFile.h"

#include "Error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Saving never truncates the destination in place: the content goes to a new file beside it
// (on the same file system the work file itself, under a second name), reaches the disk, and
// only then is renamed over the old one, so a failed save leaves the old destination as it was
// and no half-written file. Devices and pipes cannot be replaced that way and are written
// directly.

namespace netfile {

namespace {

constexpr const char* InUseReason = "The file is in use by another program";
constexpr const char* NotRegularReason = "It is not a regular file";
constexpr const char* SameFileReason = "It is the work file of this run";
constexpr const char* NotOpenReason = "The work file is not open";
constexpr const char* ReadOnlyReason = "The work file is open for reading only";
constexpr const char* WriteError = "Stream write error";
constexpr const char* ReadError = "Stream read error";

// The system's description of an error, without its trailing periods and blanks.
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

[[noreturn]] void throwCreateError(const std::string& path, const std::string& reason)
{
    throw Error(quotedFailure("Cannot create file", path, reason));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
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

// Copies the whole work file from its start to out's current position. The kernel copy is
// tried first; where it does not apply (other file system, a device) plain reads and writes
// take over from the same offset, and they tell a read failure from a write failure.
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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closing is where some file systems report a failed write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// A new file of a name no one else uses, beside the destination. O_EXCL never follows a link
// planted under that name; the kernel gives it the mode of any new file (0666 less the umask).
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

int createUniqueBeside(const std::string& directory, const std::string& name, std::string& created,
                       int access = O_WRONLY)
{
    const std::string stem = uniqueStem(directory, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem + std::to_string(nextUnique());
        const int fd = ::open(created.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A second name for an existing file, of a name no one else uses, beside the destination.
bool linkUniqueBeside(const std::string& existing, const std::string& directory, const std::string& name,
                      std::string& created)
{
    const std::string stem = uniqueStem(directory, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem + std::to_string(nextUnique());
        if (::link(existing.c_str(), created.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A file system that cannot lock still gets a work file, only unguarded.
bool lockedOrUnlockable(int fd, int& error)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    error = errno;
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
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
void copyToSpecialFile(int workFd, const Destination& destination)
{
    // O_NONBLOCK so that a pipe without a reader fails here instead of hanging the window.
    Descriptor out(::open(destination.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (out.get() < 0)
        throwCreateError(destination.shown, systemReason(errno));
    const int flags = ::fcntl(out.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
    copyWholeFile(workFd, out.get());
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
void copyToRegularFile(int workFd, const Destination& destination, const std::filesystem::path& target,
                       const struct stat* existing)
{
    const std::string directory = target.parent_path().string();
    std::string temporary;
    Descriptor out(createUniqueBeside(directory, target.filename().string(), temporary));
    if (out.get() < 0)
        throwCreateError(destination.shown, systemReason(errno));
    try {
        if (existing)
            keepOwnerAndMode(out.get(), *existing);
        copyWholeFile(workFd, out.get());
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

} // namespace

WorkFile::~WorkFile()
{
    closeHandle();
}

std::string WorkFile::tempPath() const
{
    if (startDir_.empty())
        return std::string(TempName);
    return startDir_ + (startDir_.back() == '/' ? "" : "/") + std::string(TempName);
}

void WorkFile::closeHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    writing_ = false;
}

void WorkFile::throwNotOpen(const char* failure) const
{
    throw Error(quotedFailure(failure, tempPath(), unavailableReason_.empty() ? NotOpenReason : unavailableReason_));
}

// Opened without truncation and emptied only once the lock is ours: a second copy of the
// program in the same folder must not destroy the first one's records. The one read-write
// handle and its lock are kept for the whole run, reading included.
void WorkFile::createLocked()
{
    const std::string path = tempPath();
    const std::string name(TempName);
    auto fail = [&](const std::string& reason, int fd) {
        if (fd >= 0)
            ::close(fd);
        unavailableReason_ = reason;
        throwCreateError(path, reason);
    };

    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        fail(systemReason(errno), -1);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(systemReason(errno), fd);
    if (!S_ISREG(st.st_mode))
        fail(NotRegularReason, fd);
    if (int error = 0; !lockedOrUnlockable(fd, error))
        fail(error == EWOULDBLOCK ? std::string(InUseReason) : systemReason(error), fd);
    if (::ftruncate(fd, 0) != 0)
        fail(systemReason(errno), fd);
    fd_ = fd;
    writing_ = true;
    size_ = 0;
    unavailableReason_.clear();
}

void WorkFile::open()
{
    closeHandle();
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    startDir_ = ec ? std::string() : cwd.string();
    createLocked();
}

void WorkFile::append(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0)
        throwNotOpen("Cannot write to file");
    if (!writing_)
        throw Error(quotedFailure("Cannot write to file", tempPath(), ReadOnlyReason));
    if (!writeAll(fd_, bytes.data(), bytes.size())) {
        // No part of a record may stay behind: the next one would sit at the wrong offset.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, static_cast<off_t>(size_));
        throw Error(WriteError);
    }
    size_ += static_cast<std::int64_t>(bytes.size());
}

void WorkFile::reopenForReading()
{
    if (fd_ < 0)
        throwNotOpen("Cannot open file");
    // Every append went straight to the file, so reading needs no flush, only the start.
    if (::lseek(fd_, 0, SEEK_SET) < 0)
        throw Error(quotedFailure("Cannot open file", tempPath(), systemReason(errno)));
    writing_ = false;
}

void WorkFile::copyTo(const std::string& destination)
{
    if (fd_ < 0)
        throwNotOpen("Cannot open file");
    const Destination target = resolveDestination(destination);
    struct stat work {};
    if (::fstat(fd_, &work) != 0)
        throw Error(ReadError);

    struct stat existing {};
    const bool exists = ::stat(target.path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        throwCreateError(target.shown, systemReason(errno));
    if (exists && sameFile(existing, work))
        throwCreateError(target.shown, SameFileReason);
    if (exists && S_ISDIR(existing.st_mode))
        throwCreateError(target.shown, systemReason(EISDIR));
    if (exists && !S_ISREG(existing.st_mode)) {
        copyToSpecialFile(fd_, target);
        return;
    }
    const struct stat* replaced = exists ? &existing : nullptr;
    const std::filesystem::path file = replacedFile(target, replaced);
    if (!handOverTo(target.shown, file, replaced))
        copyToRegularFile(fd_, target, file, replaced);
}

// On the work file's own file system the destination takes over the work file itself: a second
// name for it, renamed over the destination, while the next run gets a new, locked work file.
// Nothing is copied, and emptying the work file afterwards frees nothing, which on a large run
// is most of the time a save takes. Returns false, with nothing changed, where this cannot be
// done (another file system, no hard links, no room for the new work file); the caller copies.
bool WorkFile::handOverTo(const std::string& shown, const std::filesystem::path& target, const struct stat* existing)
{
    const std::string directory = target.parent_path().string();
    const std::string workPath = tempPath();
    struct stat work {};
    struct stat folder {};
    if (::fstat(fd_, &work) != 0 || ::stat(directory.c_str(), &folder) != 0 || folder.st_dev != work.st_dev)
        return false;

    // The next run's file exists and is locked before anything else changes.
    const std::string startFolder = startDir_.empty() ? std::string(".") : startDir_;
    std::string fresh;
    Descriptor next(createUniqueBeside(startFolder, std::string(TempName), fresh, O_RDWR | O_APPEND));
    if (next.get() < 0)
        return false;
    auto dropFresh = [&] {
        next.reset();
        ::unlink(fresh.c_str());
    };
    if (int error = 0; !lockedOrUnlockable(next.get(), error)) {
        dropFresh();
        return false;
    }
    if (::fsync(fd_) != 0) {
        dropFresh();
        throw Error(WriteError);
    }
    std::string linked;
    struct stat check {};
    if (!linkUniqueBeside(workPath, directory, target.filename().string(), linked)) {
        dropFresh();
        return false;
    }
    if (::stat(linked.c_str(), &check) != 0 || !sameFile(check, work)) {
        // The work file's name leads elsewhere: copy instead.
        ::unlink(linked.c_str());
        dropFresh();
        return false;
    }
    if (existing)
        keepOwnerAndMode(fd_, *existing);
    if (::rename(linked.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(linked.c_str());
        dropFresh();
        throwCreateError(shown, systemReason(error));
    }

    // Saved. From here on the old handle is the user's file and must never be written again.
    if (::rename(fresh.c_str(), workPath.c_str()) != 0) {
        // The work file's name still leads to the saved file: take the name away so that
        // nothing empties it; the next restart creates a new work file.
        if (::stat(workPath.c_str(), &check) == 0 && sameFile(check, work))
            ::unlink(workPath.c_str());
        dropFresh();
        closeHandle();
        return true;
    }
    ::close(fd_);
    fd_ = next.release();
    size_ = 0;
    writing_ = false;
    return true;
}

void WorkFile::restart()
{
    if (!startDir_.empty() && ::chdir(startDir_.c_str()) != 0) {
        const std::string reason = systemReason(errno);
        // The records cannot go to the start folder's file now; nothing more is written.
        closeHandle();
        unavailableReason_ = "The start folder is unavailable";
        throw Error("Cannot change to folder \"" + startDir_ + "\". " + reason);
    }
    if (fd_ < 0) {
        createLocked();
        return;
    }
    if (::ftruncate(fd_, 0) != 0) {
        const std::string reason = systemReason(errno);
        // The old records are still there; appending after them would mix two runs.
        writing_ = false;
        throwCreateError(tempPath(), reason);
    }
    size_ = 0;
    writing_ = true;
}

void WorkFile::resumeAppending()
{
    if (fd_ < 0)
        throwNotOpen("Cannot open file");
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw Error(quotedFailure("Cannot open file", tempPath(), systemReason(errno)));
    size_ = st.st_size;
    writing_ = true;
}

void WorkFile::discard()
{
    const std::string name(TempName);
    if (fd_ >= 0) {
        // Only this run's file is deleted, even if the name now leads elsewhere.
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd_, &mine) == 0) {
            if (::stat(name.c_str(), &named) == 0 && sameFile(mine, named))
                ::unlink(name.c_str());
            else if (::stat(tempPath().c_str(), &named) == 0 && sameFile(mine, named))
                ::unlink(tempPath().c_str());
        }
        closeHandle();
        return;
    }
    // Without a handle of our own, a file another running program holds is left alone.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.c_str());
        ::close(fd);
    }
}

} // namespace netfile
