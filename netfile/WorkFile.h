#pragma once

#include "Descriptor.h"
#include "SafeSave.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct stat;

namespace netfile {

// The temporary file that collects one run's records in button-press order, then is copied
// to the chosen destination. Failures throw netfile::Error with the text the user is shown.
class WorkFile : private HandOver {
public:
    static constexpr std::string_view TempName = "zarn.tmp";
    // Where a run left without saving (the save dialog cancelled) keeps its records, beside
    // TempName; the next such run replaces it.
    static constexpr std::string_view DiscardedName = "zarn-discarded.tmp";

    WorkFile() = default;
    ~WorkFile() override;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Creates TempName in the working directory, locked against other programs, and keeps it
    // open for writing; remembers the working directory as StartDir. Records left in it by a run
    // that ended without saving are moved aside first (recoveredPath()); a file under the name
    // that this program cannot take for its own (a link, one in use) is refused and left.
    void open();
    // One complete write at the end of the file; on disk when it returns.
    void append(std::span<const std::uint8_t> bytes);
    // Everything appended so far is in the file; the handle now reads from the start.
    void reopenForReading();
    // Puts the whole work file's content at destination, replacing it safely (replaceFile); on
    // the work file's own file system the work file itself becomes the destination.
    void copyTo(const std::string& destination);
    // Puts the records of a run left without saving in DiscardedName in StartDir, replacing it
    // safely, before restart() empties the work file. Nothing to keep, nothing written.
    void keepDiscarded();
    // Back to StartDir, work file emptied and open for writing. Its failures throw RestartError:
    // what came before (a save) stands, but no record can be written until the next append
    // manages the restart, which it tries first.
    void restart();
    // After a failed copyTo: open for writing again with the records kept.
    void resumeAppending();
    // Closes and deletes the work file this run created; a file that has taken its name since,
    // or that was there when the run could not create its own, stays. A failed deletion is
    // ignored.
    void discard();

    // Whether the regular file at path is held by a running program's work file lock (a wizard
    // still writing its records into it): replacing it would leave that program writing into
    // a file without a name, and free the name for a second run in the same folder.
    static bool heldByRunningWizard(const std::string& path);

    bool isOpen() const { return fd_.valid(); }
    const std::string& startDir() const { return startDir_; }
    std::string tempPath() const; // StartDir + "/" + TempName
    std::string discardedPath() const; // StartDir + "/" + DiscardedName
    // Where open() put the records of an unfinished earlier run, if it found any.
    const std::optional<std::string>& recoveredPath() const { return recoveredPath_; }

private:
    void createLocked();
    // The existing file under TempName (opened and locked by the caller): false when it is to
    // be refused and left, true when it was moved aside, removed or has gone meanwhile.
    [[nodiscard]] bool clearLeftover(const struct stat& st);
    void setUpNextRun();
    std::string keepAside(const struct stat& leftover);
    std::string inStartDir(const std::string& name) const;
    // The hand-over of copyTo.
    std::string sourcePath() const override;
    [[nodiscard]] bool prepare() override;
    void abandon() noexcept override;
    void completed() noexcept override;
    [[noreturn]] void throwNotOpen(const char* failure) const;
    void closeHandle();

    Descriptor fd_;                  // always a file this program created
    bool writing_ = false;
    bool restartPending_ = false;
    std::int64_t size_ = 0;          // bytes appended since the file was last emptied
    std::string unavailableReason_;  // why there is no handle, for the errors that follow
    std::string startDir_;
    std::optional<std::string> recoveredPath_;
    Descriptor nextFd_;              // the next run's work file while a hand-over is under way
    std::string nextPath_;           // its hidden name, where the file system has no unnamed files
};

} // namespace netfile
