#pragma once

#include "FileFollower.h"

#include "netfile/Edit.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>


class NetworkDocument;
class QUndoStack;

// The open file's life: its path, whether it may be edited (the wizard's work file is only
// followed, its writer still appending), the file on disk as the follower sees it, the undo
// stack and its clean state, and open, save, save as, reload and "Keep mine".
//
// What is on disk and what the undo stack says are kept apart: the document is unsaved when it
// has edits since it was read or saved, and also when the file on disk changed or went away
// while the document kept its own content. Undoing back to the clean state then does not make
// the document the file again, and nothing read later is joined onto it.
class FileSession : public QObject {
    Q_OBJECT
public:
    explicit FileSession(NetworkDocument& document, QObject* parent = nullptr);
    ~FileSession() override;

    QByteArray path() const { return path_; } // the system's bytes, absolute; empty before a file is opened
    bool isRead() const { return read_; }     // the document shows the file's content
    bool isEditable() const { return editable_ && read_; }
    bool isWorkFile() const { return read_ && !editable_; }
    bool isModified() const;
    // The file is no longer on disk (or cannot be read); the document keeps what it showed.
    bool isGoneFromDisk() const { return gone_; }
    // The file on disk is not what the document was read from or saved to (as the follower last
    // saw it): a save over it would replace a change the user has not seen.
    bool diskDiffers() const;
    QUndoStack* undoStack() const { return undo_; }
    FileFollower& follower() { return follower_; }

    // Follows path and shows it (the work file read-only); any edits are dropped.
    void open(const QByteArray& path);
    // An empty network of no file (the drawing's start), editable; any edits are dropped.
    void newNetwork();
    // A network never saved: no file behind it yet.
    bool isNew() const { return read_ && path_.isEmpty(); }
    // Reads the file again, dropping the edits.
    void reload();
    // The file changed on disk under unsaved changes: the document stays as it is, and the next
    // save asks before it writes over the change.
    void keepMine();
    // Writes the document safely to path; the session goes on with that file. Empty when saved,
    // else the reason it was not (also a network with nothing drawn: its header would count no
    // intersection, which no network file may).
    QString saveTo(const QByteArray& path);
    // Why the document cannot be saved as it is (empty when it can): a network with nothing
    // drawn, whose header would count no intersection.
    QString whyNotSavable() const;
    // A step on the undo stack; false when the document cannot be edited or the edit is empty.
    bool push(const QString& text, netfile::ReportedEdit edit, const QString& mergeKey = {});

    // The consistency checks switched off for this file, by name ("one-way" ...): kept in the
    // settings by the file's canonical path, so that a link or another spelling of the path finds
    // them. Setting them emits ignoredChecksChanged.
    QStringList ignoredChecks() const;
    void setIgnoredChecks(const QStringList& names);

    static bool isWorkFileName(const QByteArray& path);

signals:
    // The path, the editability or whether the file was read changed.
    void fileChanged();
    // The document was saved under a new name (from: the old one, empty for a new network); emitted
    // before fileChanged, so that what belongs to the file can follow it to the new name.
    void savedAs(const QByteArray& from);
    // isEditable() changed; every view that edits follows it (emitted before fileChanged).
    void editableChanged(bool editable);
    void modifiedChanged(bool modified);
    // The file on disk changed while the document has unsaved changes: pending while the user
    // has not chosen between reloading and keeping theirs.
    void changedOnDisk(bool pending);
    // The file cannot be read (gone, unreadable); message says why.
    void failed(const QString& message);
    void ignoredChecksChanged();

private:
    QString ignoredChecksKey() const;

    void onReplaced(const QByteArray& content);
    void onAppended(const QByteArray& tail);
    void onFailed(const QString& message);
    void load(const QByteArray& content);
    // The document no longer follows the disk: kept as it is, offered to reload.
    void divergeFromDisk();
    void setPending(bool pending);
    void updateModified();
    // Announces a change of isEditable(), then fileChanged().
    void announceFile();

    NetworkDocument& document_;
    FileFollower follower_;
    QUndoStack* undo_;
    QByteArray path_;
    bool read_ = false;
    bool editable_ = false;
    bool diverged_ = false; // the file changed on disk and the document did not take it in
    bool gone_ = false;     // the file went away; the document kept its content
    bool pending_ = false;
    bool reloading_ = false;
    bool modified_ = false;
    bool announcedEditable_ = false; // what editableChanged last said
};
