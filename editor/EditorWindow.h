#pragma once

#include "FileFollower.h"
#include "NetworkDocument.h"

#include "netfile/Repairs.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MapView;
class QDockWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTableView;
class QUndoStack;
class RecordInspector;
class RecordTableModel;

// The editor's main window: the map in the middle, the records and the problems beside it, the
// file's figures in the status bar. The open file is followed while it changes. A saved network
// file is edited in memory, every change a step on the undo stack, and saved safely; the wizard's
// work file is only followed (its writer is still appending to it).
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int RecentLimit = 8;

    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Opens path after asking about unsaved changes; false when the user cancelled. openPath
    // takes the name as the system's bytes (see NativePath.h), openFile as text.
    bool openPath(const QByteArray& path);
    bool openFile(const QString& path);
    // Saves over the opened file (asking first when it changed on disk since it was read), or
    // writes a copy at path and goes on with that copy. False when not saved.
    bool save();
    bool saveAs(const QString& path);
    bool saveAsPath(const QByteArray& path);
    // Unsaved changes: asks Save / Discard / Cancel; true when the caller may go on.
    bool maybeSave();
    // A step on the undo stack; the status bar shows what it did. False when the edit is empty.
    bool pushEdit(const QString& text, netfile::Edit edit);
    // Builds an edit of the current bytes and pushes it; a refused edit is reported in the status
    // bar. False when nothing was done.
    bool runEdit(const QString& text, const std::function<netfile::Edit()>& build);

    // The network and record edits of the Edit menu and the context menus, on the selected record.
    void addIntersection();
    void deleteIntersection();
    void addAdditionalPoint();
    void deleteAdditionalPoint();
    void deleteRecord();
    void insertRecord(int kind); // a netfile::NewRecord
    void moveRecord(int direction);
    // The repair offered for the problem list's row, if any (a mechanical repair, or a distance
    // set to the straight line); Fix all applies every mechanical repair.
    bool fix(int problemRow);
    bool fixAll();
    // Switches the consistency check of the row's warning off for this file (remembered in the
    // settings, by the file's canonical path); showIgnored() switches them all on again.
    bool ignore(int problemRow);
    void showIgnored();
    // The consistency checks switched off for the open file, by name.
    QStringList ignoredChecks() const;
    // Moves the intersection or additional point of the record to world X/Y (a map drag).
    bool moveTo(std::size_t record, double x, double y);
    // With no file given: offers the work file of the current folder when there is one.
    void offerWorkFile();

    // For tests and the benchmark.
    QByteArray path() const { return path_; }
    const NetworkDocument& document() const { return document_; }
    FileFollower& follower() { return follower_; }
    MapView* map() const { return map_; }
    QTableView* table() const { return table_; }
    QListWidget* problems() const { return problems_; }
    QUndoStack* undoStack() const { return undo_; }
    std::size_t selectedRecord() const;
    RecordInspector* inspector() const { return inspector_; }
    bool isEditable() const { return editable_ && read_; }
    // The offer to reload a file changed on disk while there are unsaved changes.
    QWidget* changedBar() const { return changedBar_; }
    QString message() const; // the message shown above the map, empty when none
    QString statusText() const;

    static QString titleFor(const QString& fileName, bool read, long crosses, long adPoints);
    // "OFFSET: error: message", as a problem is listed.
    static QString findingText(const netfile::Finding& finding);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A dock that can be moved and floated but not closed (nothing would bring it back).
    QDockWidget* addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size);
    void buildMenus();
    void chooseFile();
    void chooseSaveAs();
    void reload();
    void keepMine();
    void rebuildRecentMenu();
    void rememberRecent(const QByteArray& path);
    bool isWorkFile(const QByteArray& path) const;

    void onReplaced(const QByteArray& content);
    void onAppended(const QByteArray& tail);
    void onFailed(const QString& message);
    void showDocument(bool reset, std::size_t firstChanged = 0);
    // Brings everything but the table up to date: all of it, or for records from firstChanged on.
    void showChanges(bool all, std::size_t firstChanged);
    void updateProblems();
    void addFixButton(QListWidgetItem* item, std::size_t repair);
    // A consistency warning's buttons: "Fix" where its distance can be set, "Ignore".
    void addCheckButtons(QListWidgetItem* item, const netfile::Finding& finding);
    QString ignoreKey() const;
    void setIgnoredChecks(const QStringList& names);
    void updateStatus();
    void updateTitle();
    void updateEditing();
    // The document changed by an edit or its undo.
    void onEdited(const QString& text, const netfile::Edit& edit, bool undo);
    void load(const QByteArray& content);
    void rememberDiskState();
    bool changedOnDisk() const;
    void setMessage(const QString& text, bool error);

    void selectRecord(std::size_t record, bool centre);
    void onRecordApplied(std::size_t record, const QByteArray& bytes);
    QMenu* buildEditMenu(QMenu* menu);
    // The intersection or additional point the selected record belongs to.
    std::optional<std::uint32_t> selectedIntersection() const;
    std::optional<std::uint32_t> selectedAdPoint() const;
    void onProblemActivated(QListWidgetItem* item);

    NetworkDocument document_;
    FileFollower follower_;
    RecordTableModel* model_;
    MapView* map_;
    QTableView* table_;
    QListWidget* problems_;
    RecordInspector* inspector_;
    QLabel* banner_;
    QLabel* fileLabel_;
    QLabel* sizeLabel_;
    QLabel* crossesLabel_;
    QLabel* adPointsLabel_;
    QLabel* completeLabel_;
    QLabel* readOnlyLabel_;
    QWidget* changedBar_;
    QMenu* recentMenu_ = nullptr;
    QUndoStack* undo_;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QList<QAction*> editActions_; // enabled while the document can be edited
    QPushButton* fixAllButton_ = nullptr;
    QPushButton* showIgnoredButton_ = nullptr;
    // The consistency warnings listed after the reader's findings, in the list's order.
    std::vector<netfile::Finding> checksListed_;
    std::vector<netfile::Repair> repairs_; // for the current bytes, in the problem list's order
    // What an editable file's problem list shows.
    struct Listed {
        struct Repair {
            std::uint64_t offset;
            std::size_t record;
            std::string text;
            bool operator==(const Repair&) const = default;
        };
        std::vector<netfile::Finding> findings;
        std::size_t firstProblem;
        std::vector<Repair> repairs;
    };
    std::optional<Listed> listed_;
    QByteArray path_; // the system's bytes
    bool read_ = false;
    bool editable_ = false;
    // What the file on disk was when it was read or saved: a change since asks before a save.
    struct DiskState {
        qint64 size = -1;
        qint64 modifiedNs = 0;
        quint64 inode = 0;
        bool operator==(const DiskState&) const = default;
    };
    DiskState disk_;
    bool diskChanged_ = false; // the follower saw the file change under unsaved changes

};
