#include "FileSession.h"

#include "EditCommand.h"
#include "NativePath.h"
#include "NetworkDocument.h"

#include "netfile/Error.h"
#include "netfile/FileState.h"
#include "netfile/DrawingEdits.h"
#include "netfile/FileSupport.h"
#include "netfile/SafeSave.h"
#include "netfile/WorkFile.h"

#include <QSettings>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

namespace {

std::span<const std::uint8_t> bytesOf(const QByteArray& a)
{
    return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

} // namespace

FileSession::FileSession(NetworkDocument& document, QObject* parent)
    : QObject(parent), document_(document), undo_(new QUndoStack(this))
{
    connect(undo_, &QUndoStack::cleanChanged, this, &FileSession::updateModified);
    connect(&follower_, &FileFollower::replaced, this, &FileSession::onReplaced);
    connect(&follower_, &FileFollower::appended, this, &FileSession::onAppended);
    connect(&follower_, &FileFollower::failed, this, &FileSession::onFailed);
}

FileSession::~FileSession() = default;

bool FileSession::isWorkFileName(const QByteArray& path)
{
    const QByteArray name = nativepath::fileName(path);
    return std::string_view(name.constData(), static_cast<std::size_t>(name.size())) == netfile::WorkFile::TempName;
}

QString FileSession::ignoredChecksKey() const
{
    // By the file's canonical path, as the system's bytes: the same file under another name (a
    // link, a relative path) keeps its choices.
    QByteArray canonical = path_;
    if (char* resolved = ::realpath(path_.constData(), nullptr)) {
        canonical = resolved;
        std::free(resolved);
    }
    return QStringLiteral("ignoredChecks/") + QString::fromLatin1(canonical.toPercentEncoding());
}

QStringList FileSession::ignoredChecks() const
{
    return path_.isEmpty() ? QStringList() : QSettings().value(ignoredChecksKey()).toStringList();
}

void FileSession::setIgnoredChecks(const QStringList& names)
{
    if (path_.isEmpty())
        return;
    QSettings settings;
    if (names.isEmpty())
        settings.remove(ignoredChecksKey());
    else
        settings.setValue(ignoredChecksKey(), names);
    emit ignoredChecksChanged();
}

bool FileSession::isModified() const { return !undo_->isClean() || diverged_ || gone_; }

void FileSession::updateModified()
{
    if (isModified() != modified_) {
        modified_ = !modified_;
        emit modifiedChanged(modified_);
    }
}

void FileSession::announceFile()
{
    if (isEditable() != announcedEditable_) {
        announcedEditable_ = !announcedEditable_;
        emit editableChanged(announcedEditable_);
    }
    emit fileChanged();
}

void FileSession::setPending(bool pending)
{
    if (pending != pending_) {
        pending_ = pending;
        emit changedOnDisk(pending);
    }
}

bool FileSession::diskDiffers() const
{
    // Gone: a save creates it anew and replaces nothing.
    return diverged_ || follower_.changedSinceLastLook();
}

void FileSession::open(const QByteArray& path)
{
    path_ = nativepath::absolute(path);
    editable_ = !isWorkFileName(path_);
    read_ = false;
    undo_->clear();
    diverged_ = gone_ = false;
    setPending(false);
    follower_.follow(path_);
    updateModified();
    announceFile();
}

void FileSession::newNetwork()
{
    follower_.stop();
    path_.clear();
    editable_ = true;
    read_ = true;
    undo_->clear();
    diverged_ = gone_ = false;
    setPending(false);
    const std::vector<std::uint8_t> empty = netfile::emptyNetwork();
    document_.setContent(empty);
    updateModified();
    announceFile();
}

void FileSession::reload()
{
    if (path_.isEmpty())
        return;
    // What is read replaces the document and its edits; a file that cannot be read leaves both.
    reloading_ = true;
    follower_.follow(path_);
    reloading_ = false;
}

void FileSession::keepMine()
{
    // Still apart from the disk: the next save asks.
    diverged_ = true;
    setPending(false);
    updateModified();
}

void FileSession::onReplaced(const QByteArray& content)
{
    const std::span<const std::uint8_t> now = bytesOf(content), mine = document_.bytes();
    if (reloading_)
        return load(content);
    if (read_ && editable_ && std::equal(now.begin(), now.end(), mine.begin(), mine.end())) {
        // Our own save, or a change that came back to what is shown: the disk holds the document.
        diverged_ = gone_ = false;
        if (undo_->isClean())
            setPending(false);
        updateModified();
        return;
    }
    if (read_ && editable_ && isModified())
        return divergeFromDisk();
    load(content);
}

void FileSession::onAppended(const QByteArray& tail)
{
    // Bytes joined only onto a document that is what the disk held before them.
    if (editable_ && isModified())
        return divergeFromDisk();
    if (editable_)
        undo_->clear();
    document_.append(bytesOf(tail));
}

void FileSession::divergeFromDisk()
{
    diverged_ = true;
    setPending(true);
    updateModified();
}

void FileSession::onFailed(const QString& message)
{
    if (read_) {
        // The content stays, unsaved: a save writes it again.
        gone_ = true;
        updateModified();
        emit failed(message);
        return;
    }
    document_.clear();
    undo_->clear();
    announceFile();
    emit failed(message);
}

void FileSession::load(const QByteArray& content)
{
    // Edits were made for bytes that are now gone.
    undo_->clear();
    read_ = true;
    diverged_ = gone_ = false;
    setPending(false);
    document_.setContent(bytesOf(content));
    updateModified();
    announceFile();
}

QString FileSession::saveTo(const QByteArray& path)
{
    const QByteArray target = nativepath::absolute(path);
    if (const QString why = whyNotSavable(); !why.isEmpty())
        return why;
    struct stat saved {};
    try {
        netfile::replaceFile(target.toStdString(), document_.bytes(), &saved, netfile::DocumentSave);
    } catch (const netfile::Error& e) {
        return QString::fromStdString(netfile::failureWithReason(e));
    }
    // The follower takes in the saved file now, without reading back the bytes it has just been
    // given, so that a change made on disk right after the save is never mistaken for the file
    // it has already seen.
    const QByteArray from = path_;
    if (target != path_) {
        // Saved as a copy: the session goes on with the copy, which is editable even when the
        // original was the wizard's work file.
        path_ = target;
        editable_ = !isWorkFileName(path_);
        follower_.follow(path_, saved, document_.bytes());
    } else {
        follower_.tookIn(saved, document_.bytes());
    }
    undo_->setClean();
    diverged_ = gone_ = false;
    setPending(false);
    updateModified();
    if (from != path_)
        emit savedAs(from);
    announceFile();
    return {};
}

QString FileSession::whyNotSavable() const
{
    const netfile::ReaderSummary& summary = document_.summary();
    if (!netfile::canBeSaved(summary))
        return tr("The network has no intersection yet, and a network file must hold at least one (the wizard refuses a count "
                  "of 0 too). Place an intersection first.");
    return {};
}

bool FileSession::push(const QString& text, netfile::ReportedEdit edit, const QString& mergeKey)
{
    if (!isEditable() || edit.empty())
        return false;
    undo_->push(new EditCommand(text, document_, std::move(edit), mergeKey));
    return true;
}
