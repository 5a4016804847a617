#pragma once

#include "netfile/NetworkReader.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <span>

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

// Follows one file while another program writes it: bytes appended since the last look are
// read and handed on alone; a file that was replaced (renamed over, re-created, emptied) or
// changed in place without growing (its modification or status-change time moved, its size did
// not) is read again whole. A file that grew is taken for an append only when what was already
// taken in is still on disk as it was, as far as a quick look tells: its first bytes and the
// last block held are read again and compared, so a file rewritten in place with a longer
// content (copied over) is read whole instead of glued onto the old one. The follower keeps no
// copy of the whole file. A file larger than any network file can be is reported with its size, not read. The file is only ever opened read-only and never locked, so the writer's
// own lock and writes go on undisturbed. A change is noticed from the file system's
// notifications and, where those do not arrive (network folders, a rename over the file), from
// a short poll.
class FileFollower : public QObject {
    Q_OBJECT
public:
    // The largest network file (65535 intersections and additional points): nothing larger is
    // read, so a huge or endless file cannot exhaust memory.
    static constexpr qint64 SizeLimit = static_cast<qint64>(netfile::MaxNetworkFileSize);
    static constexpr int PollMs = 200;

    explicit FileFollower(QObject* parent = nullptr);

    // Starts following path (the system's bytes); reads it at once (replaced() or failed()
    // before it returns).
    void follow(const QByteArray& path);
    // Starts following path, a file the caller has just written itself with this content, its
    // status as the write left it (netfile::replaceFile's): taken in as if read, without reading
    // it back or saying anything.
    void follow(const QByteArray& path, const struct stat& written, std::span<const std::uint8_t> content);
    // The same for the file already followed, which the caller has just replaced.
    void tookIn(const struct stat& written, std::span<const std::uint8_t> content);
    void stop();
    QByteArray path() const { return path_; }
    // Where the path led when the file was last read or taken in by name (follow(), tookIn()) as
    // a symbolic link; empty when it was no link. A look at a change leaves it as it was, so it
    // tells a link planted since from one the file was opened through.
    QByteArray linkWhenTakenIn() const { return linkWhenTakenIn_; }

    // Looks at the file now; the watcher and the poll call it too.
    void check();
    // Whether the file at the path is another one, or of another size or modification time, than
    // the file as last read, taken in or seen grow: a change not yet looked at. False when there
    // is no file there.
    bool changedSinceLastLook() const;

signals:
    void replaced(const QByteArray& content);
    void appended(const QByteArray& tail);
    // The file cannot be read; message says why. Following goes on: the file may come back.
    void failed(const QString& message);

private:
    void readWhole();
    void fail(const QString& message);
    QString tooLargeMessage(qint64 size) const;
    void watchPath();
    void watchFile();
    // The file as now seen (its status, the size in it, its first bytes and its last block):
    // what the next look compares with.
    void remember(const struct stat& st, std::span<const std::uint8_t> content);
    // Whether the bytes taken in are still on disk where they were: the first ones and the last block.
    bool stillHeld(int fd, QString& error) const;
    // Reads [from, from + length) of an open descriptor; false and a message on failure.
    bool readRange(int fd, qint64 from, qint64 length, QByteArray& out, QString& error) const;

    QFileSystemWatcher watcher_;
    QTimer poll_;
    QByteArray path_;
    QString shownPath_; // the name in messages
    bool haveFile_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    qint64 size_ = 0;
    struct timespec modified_ {};
    struct timespec statusChanged_ {};
    QByteArray head_;     // the first bytes read, to notice a file emptied and refilled between looks
    QByteArray last_;     // the last bytes taken in (up to a block), to notice a file rewritten in place
    QString lastFailure_;
    QByteArray linkWhenTakenIn_;
};
