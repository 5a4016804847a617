#pragma once

// Small pieces the work file, the safe save and the readers of whole files share: the texts of
// their failures, complete reads and writes, and new files that no one else sees until they are
// complete.

#include <cstddef>
#include <cstdint>
#include <string>

#include <signal.h>

struct stat;

namespace netfile {

inline constexpr const char* WriteError = "Stream write error";
inline constexpr const char* ReadError = "Stream read error";

// The system's description of an error, without its trailing periods and blanks.
std::string systemReason(int error);

class Error;

// A failure as a command-line tool or the editor words it: where a failed read or write carries
// the system's error, its reason ("cannot write: No space left on device") in place of the
// wizard's own bare text; any other failure as it is.
std::string failureWithReason(const Error& error);

// `failure "path". reason`, the form of every failure that names a file.
std::string quotedFailure(const char* failure, const std::string& path, const std::string& reason);

[[noreturn]] void throwCreateError(const std::string& path, const std::string& reason);

bool sameFile(const struct stat& a, const struct stat& b);

// Writes all of data, resuming after interruptions; false with errno set when it cannot.
[[nodiscard]] bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

// Reads up to `size` bytes from `offset` on, resuming after interruptions and short reads: the
// one reading loop of every reader of a whole file. The count read (less than `size` only at
// the end of the file), or -1 with errno set.
[[nodiscard]] long long readFully(int fd, std::uint8_t* buffer, std::size_t size, long long offset);

// Memory just allocated for a whole file's bytes, not touched yet: asks the system to back it
// with large pages where it can. Filling a fresh buffer otherwise costs a page fault every 4 KiB,
// some 4,000 for the largest network file, which on a virtual machine take longer than reading
// the file. Only a hint: nothing changes where it is not taken.
void preferLargePages(void* data, std::size_t size);

// A new file of a name no one else uses, beside `name` in `directory` (a hidden name with the
// process id and a counter). O_EXCL never follows a link planted under that name; the kernel
// gives it the mode of any new file (0666 less the umask). The descriptor, or -1 with errno set.
[[nodiscard]] int createUniqueBeside(const std::string& directory, const std::string& name, std::string& created,
                                     int access);

// A second name for an existing file, of a name no one else uses, beside `name` in `directory`.
[[nodiscard]] bool linkUniqueBeside(const std::string& existing, const std::string& directory, const std::string& name,
                                    std::string& created);

// A new file for `name` in `directory` that has no name at all until linkUniqueBeside(fd) names
// it, so that nothing of it stays behind when the program is killed or crashes before. Where the
// file system has no unnamed files, a file of the hidden name createUniqueBeside gives (in
// `named`, which stays empty otherwise), which a later run removes if it is left behind.
// The descriptor, or -1 with errno set.
[[nodiscard]] int createUnnamedBeside(const std::string& directory, const std::string& name, std::string& named,
                                      int access);

// The same for an open file, the unnamed one above included.
[[nodiscard]] bool linkUniqueBeside(int fd, const std::string& directory, const std::string& name,
                                    std::string& created);

// Removes the hidden files of createUniqueBeside's and linkUniqueBeside's naming for `name` in
// `directory` whose process has ended: what a killed or crashed save of an earlier run left.
// Files of running processes, of other names and anything not a regular file stay. Best effort.
void removeStaleBeside(const std::string& directory, const std::string& name);

// While it lives, the signals that end a program when asked to (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) wait: held around the instant between naming a complete new file and renaming it, so
// that Ctrl+C or a logout then takes effect only after the rename, with nothing left behind.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Puts a folder's entries on disk: after a rename the new name is only in memory until then, and
// a power cut could bring back the old file. Best effort: a folder that cannot be opened for
// reading (a write-only one) or synced is left so, as the file under the name is complete
// either way.
void syncFolder(const std::string& directory);

} // namespace netfile
