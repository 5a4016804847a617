#include "FileFollower.h"

#include "netfile/Descriptor.h"
#include "netfile/FileSupport.h"
#include "netfile/SafeSave.h"

#include "NativePath.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype HeadSize = 64;
// The end of what was taken in, compared again before a growth counts as an append: a page, so
// that a look at the wizard's appends costs no more than one extra small read.
constexpr qsizetype LastBlockSize = 4096;

using netfile::Descriptor;

QString systemError(int error) { return QString::fromStdString(netfile::systemReason(error)); }

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FileFollower::FileFollower(QObject* parent) : QObject(parent)
{
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &FileFollower::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileFollower::check);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileFollower::check);
}

void FileFollower::follow(const QByteArray& path)
{
    stop();
    path_ = path;
    shownPath_ = nativepath::shown(path);
    watchPath();
    poll_.start();
    linkWhenTakenIn_ = QByteArray::fromStdString(netfile::whatSaveReplaces(path_.toStdString()).linkTarget);
    readWhole();
}

void FileFollower::follow(const QByteArray& path, const struct stat& written, std::span<const std::uint8_t> content)
{
    stop();
    path_ = path;
    shownPath_ = nativepath::shown(path);
    watchPath();
    poll_.start();
    tookIn(written, content);
}

void FileFollower::tookIn(const struct stat& written, std::span<const std::uint8_t> content)
{
    if (path_.isEmpty())
        return;
    linkWhenTakenIn_ = QByteArray::fromStdString(netfile::whatSaveReplaces(path_.toStdString()).linkTarget);
    // Not what a save leaves: looked at as any other change.
    if (!S_ISREG(written.st_mode) || written.st_size != static_cast<off_t>(content.size()) || written.st_size > SizeLimit)
        return readWhole();
    remember(written, content);
}

void FileFollower::remember(const struct stat& st, std::span<const std::uint8_t> content)
{
    const auto* data = reinterpret_cast<const char*>(content.data());
    const auto size = static_cast<qsizetype>(content.size());
    haveFile_ = true;
    lastFailure_.clear();
    device_ = st.st_dev;
    inode_ = st.st_ino;
    modified_ = st.st_mtim;
    statusChanged_ = st.st_ctim;
    size_ = st.st_size;
    head_ = QByteArray(data, std::min(size, HeadSize));
    const qsizetype last = std::min(size, LastBlockSize);
    last_ = QByteArray(data + size - last, last);
    watchFile();
}

void FileFollower::stop()
{
    poll_.stop();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    path_.clear();
    shownPath_.clear();
    linkWhenTakenIn_.clear();
    haveFile_ = false;
    size_ = 0;
    head_.clear();
    last_.clear();
    lastFailure_.clear();
}

void FileFollower::watchPath()
{
    // The folder too: a save renames another file over this one, which ends the file's watch.
    // A name the watcher cannot take as text is left to the poll.
    if (const auto folder = nativepath::toText(nativepath::folder(nativepath::absolute(path_)));
        folder && !watcher_.directories().contains(*folder))
        watcher_.addPath(*folder);
    watchFile();
}

void FileFollower::watchFile()
{
    const auto file = nativepath::toText(path_);
    if (file && QFileInfo::exists(*file) && !watcher_.files().contains(*file))
        watcher_.addPath(*file);
}

void FileFollower::fail(const QString& message)
{
    haveFile_ = false;
    size_ = 0;
    head_.clear();
    last_.clear();
    // Said once per cause, not at every poll.
    if (message != lastFailure_) {
        lastFailure_ = message;
        emit failed(message);
    }
}

bool FileFollower::readRange(int fd, qint64 from, qint64 length, QByteArray& out, QString& error) const
{
    out.resize(length);
    const long long done = netfile::readFully(fd, reinterpret_cast<std::uint8_t*>(out.data()),
                                              static_cast<std::size_t>(length), from);
    if (done < 0) {
        error = tr("Cannot read \"%1\": %2").arg(shownPath_, systemError(errno));
        return false;
    }
    // A file shortened while being read: what is there is what counts.
    out.truncate(static_cast<qsizetype>(done));
    return true;
}

bool FileFollower::stillHeld(int fd, QString& error) const
{
    QByteArray head;
    if (!readRange(fd, 0, head_.size(), head, error) || head != head_)
        return false;
    QByteArray last;
    return readRange(fd, size_ - last_.size(), last_.size(), last, error) && last == last_;
}

QString FileFollower::tooLargeMessage(qint64 size) const
{
    return tr("\"%1\" is %2 bytes, larger than any network file can be (%3 bytes at most), so it is not read.")
        .arg(shownPath_, QLocale().toString(size), QLocale().toString(SizeLimit));
}

void FileFollower::readWhole()
{
    struct stat st {};
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor fd(::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return fail(tr("The file \"%1\" does not exist.").arg(shownPath_));
        return fail(tr("Cannot open \"%1\": %2").arg(shownPath_, systemError(error)));
    }
    if (::fstat(fd.get(), &st) != 0)
        return fail(tr("Cannot open \"%1\": %2").arg(shownPath_, systemError(errno)));
    if (S_ISDIR(st.st_mode))
        return fail(tr("\"%1\" is a folder, not a network file.").arg(shownPath_));
    if (!S_ISREG(st.st_mode))
        return fail(tr("\"%1\" is not a regular file (a pipe or a device), so it cannot be a network file.").arg(shownPath_));

    if (st.st_size > SizeLimit)
        return fail(tooLargeMessage(st.st_size));

    QByteArray content;
    QString error;
    if (!readRange(fd.get(), 0, st.st_size, content, error))
        return fail(error);
    // A file shortened while it was read: what was read is what counts.
    st.st_size = content.size();
    remember(st, {reinterpret_cast<const std::uint8_t*>(content.constData()), static_cast<std::size_t>(content.size())});
    emit replaced(content);
}

bool FileFollower::changedSinceLastLook() const
{
    struct stat st {};
    if (path_.isEmpty() || ::stat(path_.constData(), &st) != 0)
        return false;
    return !haveFile_ || st.st_dev != device_ || st.st_ino != inode_ || st.st_size != size_ || !sameTime(st.st_mtim, modified_);
}

void FileFollower::check()
{
    if (path_.isEmpty())
        return;
    struct stat st {};
    if (::stat(path_.constData(), &st) != 0) {
        if (errno == ENOENT)
            return fail(tr("The file \"%1\" does not exist.").arg(shownPath_));
        return fail(tr("Cannot open \"%1\": %2").arg(shownPath_, systemError(errno)));
    }
    if (!haveFile_ || st.st_dev != device_ || st.st_ino != inode_ || st.st_size < size_ || st.st_size > SizeLimit)
        return readWhole();
    const bool touched = !sameTime(st.st_mtim, modified_) || !sameTime(st.st_ctim, statusChanged_);
    // Written in place without growing (dd conv=notrunc): the changed bytes may lie anywhere.
    if (st.st_size == size_ && touched)
        return readWhole();
    if (st.st_size == size_)
        return;

    Descriptor fd(::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return readWhole();
    // Emptied and refilled past the old size between two looks, or rewritten in place with a
    // longer content: what was taken in is no longer there.
    QString error;
    if (!stillHeld(fd.get(), error))
        return error.isEmpty() ? readWhole() : fail(error);
    QByteArray tail;
    if (!readRange(fd.get(), size_, st.st_size - size_, tail, error))
        return fail(error);
    modified_ = st.st_mtim;
    statusChanged_ = st.st_ctim;
    if (tail.isEmpty())
        return;
    size_ += tail.size();
    if (head_.size() < HeadSize)
        head_ += tail.left(HeadSize - head_.size());
    last_ = (last_ + tail).right(LastBlockSize);
    emit appended(tail);
}
