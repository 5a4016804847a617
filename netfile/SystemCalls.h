#pragma once

// The system calls through which the work file and the safe save touch files, in one place so
// that tests can make any one of them fail (setInjector) and prove that no failure, at any
// step, loses a record or leaves a half-written or stray file.

#include <sys/types.h>

struct stat;

namespace netfile::sys {

enum class Call {
    Open,
    Close,
    Pread,
    Write,
    CopyFileRange,
    Fsync,
    FsyncFolder,
    Ftruncate,
    Link,
    Rename,
    Unlink,
    Fchmod,
    Fchown,
    Flock,
    Fstat,
    Stat,
    Chdir,
    Lseek,
    Fcntl,
    OpenUnnamed,
};

// The call's name as a test reports it. A switch over every Call, so that a call added above
// without a name does not compile.
const char* callName(Call call);

// Consulted before each call below; a non-zero result is the error number the call then fails
// with, without being made (a failing close still closes, as Linux's does). Null, the normal
// case, makes every call. For tests only; not thread-safe.
using Injector = int (*)(Call call);
void setInjector(Injector injector);

int open(const char* path, int flags, mode_t mode = 0);
// A new file without a name in `directory` (O_TMPFILE), which linkDescriptor names once it is
// complete; -1 with errno set where the file system has no such files (EOPNOTSUPP, EISDIR).
int openUnnamed(const char* directory, int flags, mode_t mode);
// Gives the open file `fd` the name `created` (which must not exist); made as Link.
int linkDescriptor(int fd, const char* created);
int close(int fd);
ssize_t pread(int fd, void* buffer, size_t size, off_t offset);
ssize_t write(int fd, const void* data, size_t size);
ssize_t copyFileRange(int in, off_t* inOffset, int out, off_t* outOffset, size_t size);
int fsync(int fd);
// fsync of a folder, apart from the files' so that it can be told (and left out) on its own.
int fsyncFolder(int fd);
int ftruncate(int fd, off_t length);
int link(const char* existing, const char* created);
int rename(const char* from, const char* to);
// rename that fails with EEXIST instead of replacing `to` (EINVAL where the file system cannot).
int renameNoReplace(const char* from, const char* to);
int unlink(const char* path);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int flock(int fd, int operation);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
int chdir(const char* path);
off_t lseek(int fd, off_t offset, int whence);
// fcntl with an integer argument or none (F_GETFL, F_SETFL).
int fcntl(int fd, int command, int argument = 0);

} // namespace netfile::sys
