#include "WorkFile.h"

#include "Error.h"
#include "FileSupport.h"
#include "SystemCalls.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

namespace {

constexpr const char* InUseReason = "The file is in use by another program";
constexpr const char* NotRegularReason = "It is not a regular file";
constexpr const char* LinkReason = "It is a symbolic link";
constexpr const char* SameFileReason = "It is the work file of this run";
constexpr const char* NotOpenReason = "The work file is not open";
constexpr const char* ReadOnlyReason = "The work file is open for reading only";
constexpr const char* HardLinkReason =
    "It has other names (hard links), which would receive the records too; it is left as it is";

// A file system that cannot lock still gets a work file, only unguarded.
[[nodiscard]] bool lockedOrUnlockable(int fd, int& error)
{
    if (sys::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    error = errno;
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

} // namespace

bool WorkFile::heldByRunningWizard(const std::string& path)
{
    Descriptor fd(sys::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (!fd.valid() || sys::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // A shared lock is refused only while another descriptor holds the exclusive one that a run
    // takes on its work file; when it is granted, closing the descriptor gives it up at once.
    return sys::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

WorkFile::~WorkFile()
{
    closeHandle();
}

std::string WorkFile::tempPath() const
{
    return inStartDir(std::string(TempName));
}

std::string WorkFile::inStartDir(const std::string& name) const
{
    if (startDir_.empty())
        return name;
    return startDir_ + (startDir_.back() == '/' ? "" : "/") + name;
}

void WorkFile::closeHandle()
{
    fd_.reset();
    writing_ = false;
}

std::string WorkFile::discardedPath() const
{
    return inStartDir(std::string(DiscardedName));
}

void WorkFile::throwNotOpen(const char* failure) const
{
    throw Error(quotedFailure(failure, tempPath(), unavailableReason_.empty() ? NotOpenReason : unavailableReason_));
}

// A work file left with records by a run that ended without saving (a crash, a killed
// process) goes aside under a name that says what it is and when its last record was written,
// zarn-unfinished-YYYY-MM-DD-HHMM.tmp, never over an earlier one. Returns the new name.
std::string WorkFile::keepAside(const struct stat& leftover)
{
    const std::string name(TempName);
    std::tm local {};
    char stamp[32] = "";
    if (::localtime_r(&leftover.st_mtime, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &local);
    const std::string stem = std::string("zarn-unfinished-") + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = stem;
        if (n > 1)
            aside += '-' + std::to_string(n);
        aside += ".tmp";
        int result = sys::renameNoReplace(name.c_str(), aside.c_str());
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a second name, then the first goes.
            result = sys::link(name.c_str(), aside.c_str());
            if (result == 0 && sys::unlink(name.c_str()) != 0) {
                const int error = errno;
                sys::unlink(aside.c_str());
                errno = error;
                result = -1;
            }
        }
        if (result == 0)
            return aside;
        if (errno != EEXIST)
            break;
    }
    throw Error(quotedFailure("Cannot create file", tempPath(),
                              "Its unfinished run cannot be kept aside: " + systemReason(errno)));
}

// Only a file this program creates (O_EXCL) is ever written: a second copy of the program in
// the same folder must not destroy the first one's records, a file that has other names (a hard
// link) must not pass records on to them, and nothing is written through a symbolic link. What
// is already under the name is kept aside when it holds an unfinished run's records, removed
// when it is an empty leftover of an earlier run, and otherwise refused and left where it is.
// The one read-write handle and its lock are kept for the whole run, reading included.
void WorkFile::createLocked()
{
    const std::string path = tempPath();
    const std::string name(TempName);
    auto fail = [&](const std::string& reason) {
        unavailableReason_ = reason;
        throwCreateError(path, reason);
    };

    for (int attempt = 0;; ++attempt) {
        // Another program may put a file under the name again and again; give up then.
        if (attempt == 3)
            fail(InUseReason);
        constexpr int Flags = O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
        Descriptor created(sys::open(name.c_str(), Flags, 0666));
        if (created.valid()) {
            if (int error = 0; !lockedOrUnlockable(created.get(), error)) {
                // Ours, but already locked by a second copy that took it over at once.
                fail(error == EWOULDBLOCK ? std::string(InUseReason) : systemReason(error));
            }
            fd_ = std::move(created);
            writing_ = true;
            size_ = 0;
            unavailableReason_.clear();
            return;
        }
        if (errno != EEXIST)
            fail(systemReason(errno));

        // Something is there already. O_EXCL reports a symbolic link as existing, wherever it
        // points.
        struct stat named {};
        if (sys::lstat(name.c_str(), &named) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            fail(systemReason(errno));
        }
        if (S_ISLNK(named.st_mode))
            fail(LinkReason);
        if (!S_ISREG(named.st_mode))
            fail(NotRegularReason);
        Descriptor existing(sys::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (!existing.valid()) {
            if (errno == ENOENT)
                continue;
            fail(systemReason(errno));
        }
        struct stat st {};
        if (sys::fstat(existing.get(), &st) != 0)
            fail(systemReason(errno));
        if (!S_ISREG(st.st_mode))
            fail(NotRegularReason);
        if (int error = 0; !lockedOrUnlockable(existing.get(), error))
            fail(error == EWOULDBLOCK ? std::string(InUseReason) : systemReason(error));
        if (!clearLeftover(st))
            fail(HardLinkReason);
    }
}

bool WorkFile::clearLeftover(const struct stat& st)
{
    const std::string name(TempName);
    // Still the file just opened: the name is not taken from another file that took its place.
    struct stat named {};
    if (sys::lstat(name.c_str(), &named) != 0 || !sameFile(named, st))
        return true; // replaced or gone meanwhile: look again
    if (st.st_size > 0) {
        try {
            recoveredPath_ = inStartDir(keepAside(st));
        } catch (const Error&) {
            unavailableReason_ = NotOpenReason;
            throw;
        }
        return true;
    }
    if (st.st_nlink > 1)
        return false;
    // An empty file of one name is what an earlier run leaves when its start window is closed
    // with the close box. It holds nothing and reaches no other file: it makes way for a new one.
    if (sys::unlink(name.c_str()) != 0 && errno != ENOENT)
        throwCreateError(tempPath(), systemReason(errno));
    return true;
}

void WorkFile::open()
{
    closeHandle();
    recoveredPath_.reset();
    restartPending_ = false;
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    startDir_ = ec ? std::string() : cwd.string();
    // What killed or crashed saves of an earlier run left beside the work file goes first.
    removeStaleBeside(".", std::string(TempName));
    createLocked();
}

void WorkFile::append(std::span<const std::uint8_t> bytes)
{
    if (restartPending_) {
        try {
            restart();
        } catch (const RestartError&) {
            // Reported as the record that could not be written, with the reason.
            throwNotOpen("Cannot write to file");
        }
    }
    if (!fd_.valid())
        throwNotOpen("Cannot write to file");
    if (!writing_)
        throw Error(quotedFailure("Cannot write to file", tempPath(), ReadOnlyReason));
    if (!writeAll(fd_.get(), bytes.data(), bytes.size())) {
        // No part of a record may stay behind: the next one would sit at the wrong offset.
        [[maybe_unused]] const int ignored = sys::ftruncate(fd_.get(), static_cast<off_t>(size_));
        throw Error(WriteError);
    }
    size_ += static_cast<std::int64_t>(bytes.size());
}

void WorkFile::reopenForReading()
{
    if (!fd_.valid() || restartPending_)
        throwNotOpen("Cannot open file");
    // Every append went straight to the file, so reading needs no flush, only the start.
    if (sys::lseek(fd_.get(), 0, SEEK_SET) < 0)
        throw Error(quotedFailure("Cannot open file", tempPath(), systemReason(errno)));
    writing_ = false;
}

void WorkFile::copyTo(const std::string& destination)
{
    if (!fd_.valid() || restartPending_)
        throwNotOpen("Cannot open file");
    replaceFile(destination, fd_.get(), ReplaceOptions{SameFileReason, this});
}

// The records go aside the way a save puts them at its destination (on the same file system the
// work file itself becomes the kept file). The kept file is this program's own: a link or
// anything else under its name is replaced, never written through.
void WorkFile::keepDiscarded()
{
    if (!fd_.valid() || restartPending_)
        throwNotOpen("Cannot open file");
    struct stat st {};
    if (sys::fstat(fd_.get(), &st) != 0)
        throw Error(quotedFailure("Cannot open file", tempPath(), systemReason(errno)));
    if (st.st_size == 0)
        return;
    ReplaceOptions options{SameFileReason, this};
    options.followLinks = false;
    replaceFile(discardedPath(), fd_.get(), options);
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
    Descriptor next(createUnnamedBeside(startFolder, std::string(TempName), nextPath_, O_RDWR | O_APPEND));
    if (!next.valid())
        return false;
    nextFd_ = std::move(next);
    if (int error = 0; !lockedOrUnlockable(nextFd_.get(), error)) {
        abandon();
        return false;
    }
    return true;
}

void WorkFile::abandon() noexcept
{
    if (nextFd_.valid() && !nextPath_.empty())
        sys::unlink(nextPath_.c_str());
    nextFd_.reset();
    nextPath_.clear();
}

// Saved. From here on the old handle is the user's file and must never be written again. The
// new work file gets its name only now, and at once the work file's name.
void WorkFile::completed() noexcept
{
    const std::string workPath = tempPath();
    const std::string startFolder = startDir_.empty() ? std::string(".") : startDir_;
    struct stat work {};
    struct stat check {};
    const bool known = sys::fstat(fd_.get(), &work) == 0;
    const TerminationSignalsHeld held;
    const bool named = !nextPath_.empty() || linkUniqueBeside(nextFd_.get(), startFolder, std::string(TempName), nextPath_);
    if (!named || sys::rename(nextPath_.c_str(), workPath.c_str()) != 0) {
        // The work file's name still leads to the saved file: take the name away so that
        // nothing empties it; the next restart creates a new work file.
        if (known && sys::lstat(workPath.c_str(), &check) == 0 && sameFile(check, work))
            sys::unlink(workPath.c_str());
        if (!named)
            nextPath_.clear();
        abandon();
        closeHandle();
        return;
    }
    nextPath_.clear();
    fd_ = std::move(nextFd_);
    size_ = 0;
    writing_ = false;
    // Its name now leads to the new work file; the saved file's folder is synced by the save.
    syncFolder(startDir_);
}

void WorkFile::restart()
{
    // Until it succeeds, the next append tries again: the folder may be back by then.
    restartPending_ = true;
    try {
        setUpNextRun();
    } catch (const RestartError&) {
        throw;
    } catch (const Error& e) {
        throw RestartError(e.what());
    }
    restartPending_ = false;
}

// The handle and its lock are kept while the start folder is unavailable, so that no other copy
// takes the work file over meanwhile; it serves again only if it still is the start folder's
// work file when the folder is back.
void WorkFile::setUpNextRun()
{
    if (!startDir_.empty() && sys::chdir(startDir_.c_str()) != 0) {
        const std::string reason = systemReason(errno);
        writing_ = false;
        unavailableReason_ = "The start folder is unavailable";
        throw RestartError("Cannot change to folder \"" + startDir_ + "\". " + reason);
    }
    // The old records stay until the file is emptied; appending after them would mix two runs.
    auto fail = [this](int error) {
        writing_ = false;
        unavailableReason_ = systemReason(error);
        throwCreateError(tempPath(), unavailableReason_);
    };
    if (fd_.valid()) {
        struct stat held {};
        struct stat named {};
        if (sys::fstat(fd_.get(), &held) != 0)
            fail(errno);
        const bool gone = sys::lstat(std::string(TempName).c_str(), &named) != 0;
        if (gone && errno != ENOENT)
            fail(errno);
        if (gone || !sameFile(held, named))
            closeHandle();
    }
    if (!fd_.valid()) {
        createLocked();
        return;
    }
    if (sys::ftruncate(fd_.get(), 0) != 0)
        fail(errno);
    size_ = 0;
    writing_ = true;
    unavailableReason_.clear();
}

void WorkFile::resumeAppending()
{
    if (!fd_.valid())
        throwNotOpen("Cannot open file");
    struct stat st {};
    if (sys::fstat(fd_.get(), &st) != 0)
        throw Error(quotedFailure("Cannot open file", tempPath(), systemReason(errno)));
    size_ = st.st_size;
    writing_ = true;
}

void WorkFile::discard()
{
    // Only this run's own file is deleted, and only by a name that still leads to it (never a
    // link put in its place). Without a handle there is no file of this run to delete.
    if (fd_.valid()) {
        struct stat mine {};
        struct stat named {};
        if (sys::fstat(fd_.get(), &mine) == 0) {
            for (const std::string& name : {std::string(TempName), tempPath()}) {
                if (sys::lstat(name.c_str(), &named) == 0 && sameFile(mine, named)) {
                    sys::unlink(name.c_str());
                    break;
                }
            }
        }
    }
    closeHandle();
}

} // namespace netfile
