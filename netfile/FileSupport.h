#pragma once

// Small pieces the work file and the safe save share: the texts of their failures, complete
// writes, and new files of names no one else uses.

#include <cstddef>
#include <cstdint>
#include <string>

struct stat;

namespace netfile {

inline constexpr const char* WriteError = "Stream write error";
inline constexpr const char* ReadError = "Stream read error";

// The system's description of an error, without its trailing periods and blanks.
std::string systemReason(int error);

// `failure "path". reason`, the form of every failure that names a file.
std::string quotedFailure(const char* failure, const std::string& path, const std::string& reason);

[[noreturn]] void throwCreateError(const std::string& path, const std::string& reason);

bool sameFile(const struct stat& a, const struct stat& b);

// Writes all of data, resuming after interruptions; false with errno set when it cannot.
[[nodiscard]] bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

// A new file of a name no one else uses, beside `name` in `directory` (a hidden name with the
// process id and a counter). O_EXCL never follows a link planted under that name; the kernel
// gives it the mode of any new file (0666 less the umask). The descriptor, or -1 with errno set.
[[nodiscard]] int createUniqueBeside(const std::string& directory, const std::string& name, std::string& created,
                                     int access);

// A second name for an existing file, of a name no one else uses, beside `name` in `directory`.
[[nodiscard]] bool linkUniqueBeside(const std::string& existing, const std::string& directory, const std::string& name,
                                    std::string& created);

// Puts a folder's entries on disk: after a rename the new name is only in memory until then, and
// a power cut could bring back the old file. Best effort: a folder that cannot be opened for
// reading (a write-only one) or synced is left so, as the file under the name is complete
// either way.
void syncFolder(const std::string& directory);

} // namespace netfile
