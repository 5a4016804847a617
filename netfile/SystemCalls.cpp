/*
 * Passes file operations to the kernel unless the installed injector picks an error, in which case
 * the wrapper sets errno and returns -1 as a real failure would. One injector pointer serves all
 * the wrappers. Nothing here retries: interrupted calls and short transfers go back to the caller.
 */
#include "SystemCalls.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace netfile::sys {

namespace {

Injector injector = nullptr;

// True when the call is to fail, with errno set.
bool injected(Call call)
{
    if (!injector)
        return false;
    const int error = injector(call);
    if (error == 0)
        return false;
    // Set after the injector has run, so nothing it calls can disturb the value the caller reads.
    errno = error;
    return true;
}

} // namespace

const char* callName(Call call)
{
    // No default: -Wswitch then names any Call left out here.
    switch (call) {
    case Call::Open: return "open";
    case Call::Close: return "close";
    case Call::Pread: return "pread";
    case Call::Write: return "write";
    case Call::CopyFileRange: return "copy_file_range";
    case Call::Fsync: return "fsync";
    case Call::FsyncFolder: return "fsync (folder)";
    case Call::Ftruncate: return "ftruncate";
    case Call::Link: return "link";
    case Call::Rename: return "rename";
    case Call::Unlink: return "unlink";
    case Call::Fchmod: return "fchmod";
    case Call::Fchown: return "fchown";
    case Call::Flock: return "flock";
    case Call::Fstat: return "fstat";
    case Call::Stat: return "stat";
    case Call::Chdir: return "chdir";
    case Call::Lseek: return "lseek";
    case Call::Fcntl: return "fcntl";
    case Call::OpenUnnamed: return "open (O_TMPFILE)";
    }
    return "?";
}

void setInjector(Injector next)
{
    injector = next;
}

int open(const char* path, int flags, mode_t mode)
{
    return injected(Call::Open) ? -1 : ::open(path, flags, mode);
}

int openUnnamed(const char* directory, int flags, mode_t mode)
{
    // The caller's flags must include O_WRONLY or O_RDWR, since O_TMPFILE fails with EINVAL on a
    // read-only open.
    return injected(Call::OpenUnnamed) ? -1 : ::open(directory, flags | O_TMPFILE, mode);
}

int linkDescriptor(int fd, const char* created)
{
    if (injected(Call::Link))
        return -1;
    // Through /proc the link needs no privilege; AT_EMPTY_PATH, where /proc is not mounted, needs
    // CAP_DAC_READ_SEARCH.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // AT_SYMLINK_FOLLOW makes linkat name the open file; without it the link would be to the /proc
    // entry itself.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, created, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // Other errors, such as EEXIST for a taken name, go straight back. A missing target folder
    // gives ENOENT too, and the second attempt then fails with its own errno.
    if (errno != ENOENT)
        return -1;
    return ::linkat(fd, "", AT_FDCWD, created, AT_EMPTY_PATH);
}

int close(int fd)
{
    if (injected(Call::Close)) {
        // The real close may change errno, so the injected error is kept across it. The descriptor
        // is gone despite the -1: closing it again could hit a reused number.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    return injected(Call::Pread) ? -1 : ::pread(fd, buffer, size, offset);
}

ssize_t write(int fd, const void* data, size_t size)
{
    return injected(Call::Write) ? -1 : ::write(fd, data, size);
}

ssize_t copyFileRange(int in, off_t* inOffset, int out, off_t* outOffset, size_t size)
{
    // A non-null inOffset is advanced by the kernel while in's own position stays put. An injected
    // failure leaves it untouched, so copyWholeFile can go on from the same offset with plain
    // reads.
    return injected(Call::CopyFileRange) ? -1 : ::copy_file_range(in, inOffset, out, outOffset, size, 0);
}

int fsync(int fd)
{
    return injected(Call::Fsync) ? -1 : ::fsync(fd);
}

int fsyncFolder(int fd)
{
    return injected(Call::FsyncFolder) ? -1 : ::fsync(fd);
}

int ftruncate(int fd, off_t length)
{
    return injected(Call::Ftruncate) ? -1 : ::ftruncate(fd, length);
}

int link(const char* existing, const char* created)
{
    return injected(Call::Link) ? -1 : ::link(existing, created);
}

int rename(const char* from, const char* to)
{
    return injected(Call::Rename) ? -1 : ::rename(from, to);
}

int renameNoReplace(const char* from, const char* to)
{
    // Counts as Rename for the injector: an injected EINVAL here sends WorkFile::keepAside to its
    // link and unlink steps.
    return injected(Call::Rename) ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int unlink(const char* path)
{
    return injected(Call::Unlink) ? -1 : ::unlink(path);
}

int fchmod(int fd, mode_t mode)
{
    return injected(Call::Fchmod) ? -1 : ::fchmod(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    return injected(Call::Fchown) ? -1 : ::fchown(fd, owner, group);
}

int flock(int fd, int operation)
{
    return injected(Call::Flock) ? -1 : ::flock(fd, operation);
}

int fstat(int fd, struct stat* st)
{
    return injected(Call::Fstat) ? -1 : ::fstat(fd, st);
}

int stat(const char* path, struct stat* st)
{
    return injected(Call::Stat) ? -1 : ::stat(path, st);
}

int lstat(const char* path, struct stat* st)
{
    // Shares Call::Stat with stat, so an injector cannot tell the two apart.
    return injected(Call::Stat) ? -1 : ::lstat(path, st);
}

int chdir(const char* path)
{
    return injected(Call::Chdir) ? -1 : ::chdir(path);
}

off_t lseek(int fd, off_t offset, int whence)
{
    return injected(Call::Lseek) ? -1 : ::lseek(fd, offset, whence);
}

int fcntl(int fd, int command, int argument)
{
    return injected(Call::Fcntl) ? -1 : ::fcntl(fd, command, argument);
}

} // namespace netfile::sys
