#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace netfile {

// A source file that can take the destination's place itself instead of being copied: on the
// source's own file system it gets a second name beside the destination, which is renamed over
// the destination. Nothing is copied, which on a large file is most of the time a save takes.
class HandOver {
public:
    virtual ~HandOver() = default;
    // The source's name, to link it by.
    virtual std::string sourcePath() const = 0;
    // Called once the destination's folder is known to be on the source's file system, before
    // anything there changes. False declines: the content is copied instead.
    [[nodiscard]] virtual bool prepare() = 0;
    // After prepare() returned true, the hand-over did not happen: undo what prepare() did.
    virtual void abandon() noexcept = 0;
    // The source now is the destination.
    virtual void completed() noexcept = 0;
};

struct ReplaceOptions {
    // When not empty, a destination that is the source file itself is refused with this reason.
    std::string_view sameFileRefusal;
    // Tried before copying, where set.
    HandOver* handOver = nullptr;
    // False for a file of the program's own: whatever else is under the name (a symbolic link, a
    // pipe) is replaced by the new file instead of written through; a folder is refused.
    bool followLinks = true;
    // False for a user's document: a destination that is not a regular file (a pipe, a device)
    // is refused instead of written into, which would leave no file holding the content.
    bool writeSpecialFiles = true;
    // Refuses a destination that a running wizard holds as its work file (WorkFile::heldByRunningWizard).
    bool refuseHeldWorkFile = false;
};

// A network file the user edited, saved under a name the user chose: only ever as a regular
// file, never over a running wizard's work file.
inline constexpr ReplaceOptions DocumentSave{
    .sameFileRefusal = {}, .handOver = nullptr, .followLinks = true, .writeSpecialFiles = false, .refuseHeldWorkFile = true};

// What a save to `destination` would replace, for a program to ask about before it saves.
struct Replaced {
    bool exists = false;    // something is there (through a symbolic link: what it leads to)
    bool readOnly = false;  // an existing regular file whose permissions mark it read-only
    std::string linkTarget; // where destination is a symbolic link: the file it leads to; else empty
};
Replaced whatSaveReplaces(const std::string& destination);

// Puts the whole content of `source` (an open readable descriptor, read from offset 0) at
// `destination`, replacing what was there safely: the content goes to a new file beside it,
// reaches the disk, and only then is renamed over the old one, whose folder is then synced, so a
// failed save (or a power cut) leaves the old destination as it was or the complete new one,
// and no half-written file beside it; the new file has no name until it is complete, so a
// killed or crashed save leaves nothing behind (and where the file system cannot do that, the
// next save of the same name removes what such a save left). An existing destination's owner and
// mode carry over; through a symbolic link the file it points to is replaced and the link stays,
// while a link whose target does not exist is refused. Devices and pipes cannot be replaced that
// way and are written directly, where the options allow it. Throws netfile::Error
// with the text the user is shown.
void replaceFile(const std::string& destination, int source, const ReplaceOptions& options = {});
// The same for bytes held in memory. Where `saved` is given it receives the new file's status as
// it stands under the name right after the save, for a program that follows the name to take
// the file in without reading it back. Should another program put a file there or write to it
// in the meantime, `saved` is the status the saved file had before it was named, which that
// file's does not match (all zero where the destination is a device or pipe).
void replaceFile(const std::string& destination, std::span<const std::uint8_t> content, struct stat* saved = nullptr,
                 const ReplaceOptions& options = {});

} // namespace netfile
