#include "SafeSave.h"

#include "Descriptor.h"
#include "Error.h"
#include "FileSupport.h"
#include "SystemCalls.h"
#include "WorkFile.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

namespace {

// The destination as the system resolves it and as the user is shown it: the full path with
// "." folded away but ".." kept, since "sub/../x" fails where "sub" does (missing, or a link
// elsewhere) and must be named so.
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
    std::filesystem::path shown;
    for (const auto& part : absolute) {
        if (part != ".")
            shown /= part;
    }
    return {absolute.string(), shown.string()};
}

// Fills a descriptor, positioned at its start, with the content being saved.
using Fill = std::function<void(int out)>;

// Copies the whole source from its start to out's current position. The kernel copy is tried
// first; where it does not apply (other file system, a device) plain reads and writes take
// over from the same offset, and they tell a read failure from a write failure.
void copyWholeFile(int in, int out)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t copied = sys::copyFileRange(in, &offset, out, nullptr, std::size_t{1} << 30);
        if (copied > 0)
            continue;
        if (copied == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
            throw Error(WriteError, errno);
        break;
    }
    std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
    for (;;) {
        const long long got = readFully(in, buffer.data(), buffer.size(), offset);
        if (got < 0)
            throw Error(ReadError, errno);
        if (got == 0)
            return;
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(got)))
            throw Error(WriteError, errno);
        offset += static_cast<off_t>(got);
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
    const int flags = sys::fcntl(out.get(), F_GETFL);
    if (flags >= 0)
        sys::fcntl(out.get(), F_SETFL, flags & ~O_NONBLOCK);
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

// A symbolic link whose target does not exist is refused rather than replaced or followed:
// replacing it would break the link that an existing target keeps, and following it would
// create a file wherever the link points.
void refuseDanglingLink(const Destination& destination)
{
    struct stat link {};
    if (sys::lstat(destination.path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return;
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(destination.path, ec);
    throwCreateError(destination.shown, "It is a symbolic link to \"" + (ec ? std::string("?") : target.string())
                                            + "\", which does not exist");
}

// A regular file, or none yet: a new file beside it that has no name until it is complete and
// on disk, then named and at once renamed over it. A killed or crashed save leaves nothing
// behind but in that last instant (or, on a file system without unnamed files, a hidden file
// that the next save of the same name removes).
void writeRegularFile(const Destination& destination, const std::filesystem::path& target,
                      const struct stat* existing, const Fill& fill, struct stat* saved)
{
    const std::string directory = target.parent_path().string();
    const std::string name = target.filename().string();
    std::string temporary;
    Descriptor out(createUnnamedBeside(directory, name, temporary, O_WRONLY));
    if (!out.valid())
        throwCreateError(destination.shown, systemReason(errno));
    try {
        if (existing) {
            if (const int error = setOwnerAndMode(out.get(), *existing))
                throwOwnerAndModeError(destination.shown, error);
        }
        fill(out.get());
        if (sys::fsync(out.get()) != 0)
            throw Error(WriteError, errno);
        if (saved && sys::fstat(out.get(), saved) != 0)
            *saved = {};
        const TerminationSignalsHeld held;
        if (temporary.empty() && !linkUniqueBeside(out.get(), directory, name, temporary)) {
            temporary.clear();
            throwCreateError(destination.shown, systemReason(errno));
        }
        if (!out.close())
            throw Error(WriteError, errno);
        if (sys::rename(temporary.c_str(), target.c_str()) != 0)
            throwCreateError(destination.shown, systemReason(errno));
    } catch (...) {
        out.reset();
        if (!temporary.empty())
            sys::unlink(temporary.c_str());
        throw;
    }
    // The status under the name: the rename gave it a new status-change time. Only the file
    // saved, as it was written, counts.
    struct stat named {};
    if (saved && sys::stat(target.c_str(), &named) == 0 && sameFile(named, *saved) && named.st_size == saved->st_size
        && named.st_mtim.tv_sec == saved->st_mtim.tv_sec && named.st_mtim.tv_nsec == saved->st_mtim.tv_nsec)
        *saved = named;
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
    // The destination's owner and mode go on the source only for as long as it is becoming
    // the destination: a refused rename gives the source its own back. They are set before the
    // second name exists, so that the name is renamed the moment it is made.
    auto giveBack = [&] {
        if (existing)
            [[maybe_unused]] const int ignored = setOwnerAndMode(source, sourceStat);
        handOver.abandon();
    };
    if (existing) {
        if (const int error = setOwnerAndMode(source, *existing)) {
            giveBack();
            throwOwnerAndModeError(destination.shown, error);
        }
    }
    std::string linked;
    struct stat check {};
    const TerminationSignalsHeld held;
    if (!linkUniqueBeside(handOver.sourcePath(), directory, target.filename().string(), linked)) {
        giveBack();
        return false;
    }
    auto undo = [&] {
        sys::unlink(linked.c_str());
        giveBack();
    };
    if (sys::stat(linked.c_str(), &check) != 0 || !sameFile(check, sourceStat)) {
        // The source's name leads elsewhere: copy instead.
        undo();
        return false;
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

void replace(const std::string& name, const Fill& fill, int source, const ReplaceOptions& options, struct stat* saved = nullptr)
{
    if (saved)
        *saved = {};
    const Destination destination = resolveDestination(name);
    struct stat sourceStat {};
    if (source >= 0 && sys::fstat(source, &sourceStat) != 0)
        throw Error(ReadError, errno);

    struct stat existing {};
    bool exists = (options.followLinks ? sys::stat(destination.path.c_str(), &existing)
                                       : sys::lstat(destination.path.c_str(), &existing))
        == 0;
    if (!exists && errno != ENOENT)
        throwCreateError(destination.shown, systemReason(errno));
    if (exists && !options.followLinks && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode))
        exists = false; // replaced by the rename
    if (exists && source >= 0 && !options.sameFileRefusal.empty() && sameFile(existing, sourceStat))
        throwCreateError(destination.shown, std::string(options.sameFileRefusal));
    if (exists && S_ISDIR(existing.st_mode))
        throwCreateError(destination.shown, systemReason(EISDIR));
    if (exists && !S_ISREG(existing.st_mode) && !options.writeSpecialFiles)
        throwCreateError(destination.shown, "It is not a regular file (a pipe or a device), so no file would hold the content; "
                                            "choose another name");
    if (exists && S_ISREG(existing.st_mode) && options.refuseHeldWorkFile && WorkFile::heldByRunningWizard(destination.path))
        throwCreateError(destination.shown, "It is the work file of a running wizard, which is still writing its records into "
                                            "it and would lose them; save under another name");
    if (exists && !S_ISREG(existing.st_mode)) {
        writeSpecialFile(destination, fill);
        return;
    }
    if (!exists && options.followLinks)
        refuseDanglingLink(destination);
    const struct stat* replaced = exists ? &existing : nullptr;
    const std::filesystem::path file = replacedFile(destination, replaced);
    // What killed or crashed saves of this name left beside it goes first.
    removeStaleBeside(file.parent_path().string(), file.filename().string());
    if (options.handOver && handOverTo(destination, file, replaced, source, *options.handOver))
        return;
    writeRegularFile(destination, file, replaced, fill, saved);
}

} // namespace

void replaceFile(const std::string& destination, int source, const ReplaceOptions& options)
{
    replace(destination, [source](int out) { copyWholeFile(source, out); }, source, options);
}

void replaceFile(const std::string& destination, std::span<const std::uint8_t> content, struct stat* saved,
                 const ReplaceOptions& options)
{
    auto fill = [content](int out) {
        if (!writeAll(out, content.data(), content.size()))
            throw Error(WriteError, errno);
    };
    replace(destination, fill, -1, options, saved);
}

Replaced whatSaveReplaces(const std::string& name)
{
    const Destination destination = resolveDestination(name);
    Replaced result;
    struct stat st {};
    result.exists = sys::stat(destination.path.c_str(), &st) == 0;
    struct stat link {};
    if (sys::lstat(destination.path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        const auto target = std::filesystem::weakly_canonical(destination.path, ec);
        result.linkTarget = ec ? std::filesystem::read_symlink(destination.path, ec).string() : target.string();
    }
    // Read-only as the user marked it, which holds for root too: no write permission for
    // anyone, or none for this user.
    result.readOnly = result.exists && S_ISREG(st.st_mode)
        && ((st.st_mode & 0222) == 0 || (::access(destination.path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)));
    return result;
}

} // namespace netfile
