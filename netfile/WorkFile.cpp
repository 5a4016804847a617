#include "WorkFile.h"

#include "Error.h"
#include "FileSupport.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

namespace {

constexpr const char* InUseReason = "The file is in use by another program";
constexpr const char* NotRegularReason = "It is not a regular file";
constexpr const char* SameFileReason = "It is the work file of this run";
constexpr const char* NotOpenReason = "The work file is not open";
constexpr const char* ReadOnlyReason = "The work file is open for reading only";

// A file system that cannot lock still gets a work file, only unguarded.
[[nodiscard]] bool lockedOrUnlockable(int fd, int& error)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    error = errno;
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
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
    replaceFile(destination, fd_, ReplaceOptions{SameFileReason, this});
}

std::string WorkFile::sourcePath() const
{
    return tempPath();
}

// On the work file's own file system the destination takes over the work file itself, while
// the next run gets a new, locked work file, which exists before anything else changes.
// Emptying the work file afterwards then frees nothing either. No room for the new work file
// declines the hand-over.
bool WorkFile::prepare()
{
    const std::string startFolder = startDir_.empty() ? std::string(".") : startDir_;
    const int fd = createUniqueBeside(startFolder, std::string(TempName), nextPath_, O_RDWR | O_APPEND);
    if (fd < 0)
        return false;
    nextFd_ = fd;
    if (int error = 0; !lockedOrUnlockable(nextFd_, error)) {
        abandon();
        return false;
    }
    return true;
}

void WorkFile::abandon() noexcept
{
    if (nextFd_ >= 0) {
        ::close(nextFd_);
        ::unlink(nextPath_.c_str());
    }
    nextFd_ = -1;
}

// Saved. From here on the old handle is the user's file and must never be written again.
void WorkFile::completed() noexcept
{
    const std::string workPath = tempPath();
    struct stat work {};
    struct stat check {};
    const bool known = ::fstat(fd_, &work) == 0;
    if (::rename(nextPath_.c_str(), workPath.c_str()) != 0) {
        // The work file's name still leads to the saved file: take the name away so that
        // nothing empties it; the next restart creates a new work file.
        if (known && ::stat(workPath.c_str(), &check) == 0 && sameFile(check, work))
            ::unlink(workPath.c_str());
        abandon();
        closeHandle();
        return;
    }
    ::close(fd_);
    fd_ = nextFd_;
    nextFd_ = -1;
    size_ = 0;
    writing_ = false;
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
