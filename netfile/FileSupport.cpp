/*
 * Helps with files on Linux: error texts, reads and writes that carry on after partial or
 * interrupted calls, temporary files beside a target, and holding back termination signals. A
 * temporary name holds its maker's process id and a counter. Creating or linking can thus try the
 * next name on a collision, and a later cleanup can tell the leftovers of ended processes from
 * files still in use. Creating, linking, reading and writing report failure by their return value
 * and leave the cause in errno.
 */
#include "FileSupport.h"

#include "Descriptor.h"
#include "Error.h"
#include "SystemCalls.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile {

std::string systemReason(int error)
{
    std::string text = std::strerror(error);
    // A trailing full stop or space is cut so that the reason can be set inside a longer message.
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// The reason is added only to the two general read and write texts. Other messages pass unchanged,
// even when they carry an error number.
std::string failureWithReason(const Error& error)
{
    if (error.systemError() != 0 && std::strcmp(error.what(), WriteError) == 0)
        return "cannot write: " + systemReason(error.systemError());
    if (error.systemError() != 0 && std::strcmp(error.what(), ReadError) == 0)
        return "cannot read: " + systemReason(error.systemError());
    return error.what();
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
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void preferLargePages(void* data, std::size_t size)
{
    // Whole large pages inside the buffer only: the advice applies to every page it covers.
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end down. A 5 MiB buffer starting 1 MiB past a boundary gets
    // the advice for 2 MiB to 6 MiB, two large pages; one smaller than 2 MiB gets none.
    const std::uintptr_t first = (start + Large - 1) & ~(Large - 1), end = (start + size) & ~(Large - 1);
    if (first < end)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // And the pages mapped at once, large or small, with one call: a fault on first touch costs
    // several microseconds on a virtual machine, a thousand of them more than the work the
    // memory is for. Kernels before 5.14 refuse the advice; the pages then come as touched.
    constexpr std::uintptr_t Small = 4096;
    const std::uintptr_t from = (start + Small - 1) & ~(Small - 1), to = (start + size) & ~(Small - 1);
    if (from < to)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

// Writes the whole buffer, going on after a partial write. On false, some of the data may already
// be in the file.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = sys::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing would repeat forever, so it counts as a full disk, and errno
        // is set because the call itself reported no error.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads at a position of its own and leaves the descriptor's file position alone. A result smaller
// than size means the file ended there; -1 means a failure, even if some bytes had arrived.
long long readFully(int fd, std::uint8_t* buffer, std::size_t size, long long offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = sys::pread(fd, buffer + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

namespace {

// ".NAME." then the process id, a dash and a counter: the process id tells a later run whether
// the file's maker still runs.
std::string hiddenPrefix(const std::string& name)
{
    // Cutting the name at 200 bytes leaves room for the process id and counter within the usual
    // limit of 255 bytes for a file name. Long names alike in their first 200 bytes share a
    // prefix.
    return "." + name.substr(0, 200) + ".";
}

std::string inFolder(const std::string& directory, const std::string& entry)
{
    return (directory == "/" ? std::string() : directory) + "/" + entry;
}

std::string uniqueStem(const std::string& directory, const std::string& name)
{
    return inFolder(directory, hiddenPrefix(name) + std::to_string(::getpid()) + "-");
}

// The process id of a name of the hidden naming, or 0 for any other name.
pid_t makerOf(const std::string& entry, const std::string& prefix)
{
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    // For the prefix ".net.", the entry ".net.1234-7" gives 1234. Both numbers must be there, and
    // at most nine digits before the dash keep the process id within range of the conversion
    // below.
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9)
        return 0;
    const auto digits = [](const std::string& text) {
        return text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

bool processRuns(pid_t pid)
{
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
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
        // O_EXCL makes the call fail on an existing name instead of opening that file, so what is
        // returned is newly made. Only that collision leads to another try; other errors go
        // straight back.
        const int fd = sys::open(created.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives an existing file a second name. link() never replaces an entry, so a taken name shows as
// EEXIST and the next counter value is tried.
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

int createUnnamedBeside(const std::string& directory, const std::string& name, std::string& named, int access)
{
    // An empty name on return tells the caller that the file has no name yet and vanishes when
    // closed unless it is linked. After the fallback below, named holds a real entry, which stays
    // until someone removes it.
    named.clear();
    const int fd = sys::openUnnamed(directory.empty() ? "." : directory.c_str(), access | O_CLOEXEC, 0666);
    // EISDIR: a kernel that does not know O_TMPFILE sees only its O_DIRECTORY part.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    return createUniqueBeside(directory, name, named, access);
}

// The counterpart of createUnnamedBeside: gives the open file its first name, with the same
// retries as the linking by path.
bool linkUniqueBeside(int fd, const std::string& directory, const std::string& name, std::string& created)
{
    const std::string stem = uniqueStem(directory, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem + std::to_string(nextUnique());
        if (sys::linkDescriptor(fd, created.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Removes what ended processes left behind. Errors are passed over, as a leftover that stays does
// not stop the caller's work.
void removeStaleBeside(const std::string& directory, const std::string& name)
{
    const std::string folder = directory.empty() ? "." : directory;
    const std::string prefix = hiddenPrefix(name);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const pid_t maker = makerOf(entry, prefix);
        // Zero must be sorted out before processRuns, because kill() takes it as the caller's own
        // process group. If an ended maker's id is in use again, its file is kept for now.
        if (maker <= 0 || maker == ::getpid() || processRuns(maker))
            continue;
        const std::string path = inFolder(folder, entry);
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (sys::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            sys::unlink(path.c_str());
    }
}

TerminationSignalsHeld::TerminationSignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&held, signal);
    // Blocked signals stay pending and arrive once the old mask is back. The mask belongs to the
    // calling thread, so the object must be destroyed on the thread that made it.
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalsHeld::~TerminationSignalsHeld()
{
    // Restoring the earlier mask, instead of unblocking the four signals, lets such objects nest:
    // the inner one leaves the outer one's block in place.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void syncFolder(const std::string& directory)
{
    // Syncing a folder makes new or changed names in it last through a power loss, which syncing
    // the file alone need not do. Failures are ignored, so the caller learns nothing of them.
    const Descriptor folder(sys::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        sys::fsyncFolder(folder.get());
}

} // namespace netfile
