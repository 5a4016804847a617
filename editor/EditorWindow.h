#pragma once

#include "BackgroundPicture.h"
#include "DrawingActions.h"
#include "DrawingEditor.h"
#include "FileSession.h"
#include "FileStatus.h"
#include "NetworkDocument.h"
#include "NetworkEditor.h"
#include "ProblemList.h"
#include "Snap.h"

#include <QMainWindow>

#include <functional>

class MapView;
class QDockWidget;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QUndoStack;
class RecordInspector;
class RecordTableModel;

// The editor's main window: the map in the middle, the records and the problems beside it, the
// file's figures in the status bar, the menus and the questions asked. The views follow the
// document by its signals; the file's life (following it, saving, the undo stack) is the file
// session's, the edits the network editor's. A saved network file is edited in memory and saved
// safely; the wizard's work file is only followed (its writer is still appending to it).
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
    // An empty network to draw, unsaved, after asking about unsaved changes.
    bool newNetwork();
    // The picture under the network (File > Background Picture…), remembered in the view file
    // beside the network file; nullopt removes it.
    void setBackground(const std::optional<BackgroundPicture>& picture);
    const std::optional<BackgroundPicture>& background() const { return background_; }
    // With no file given: offers the work file of the current folder when there is one.
    void offerWorkFile();

    // The edits of the Edit menu, the inspector, the map and the problem list.
    bool pushEdit(const QString& text, netfile::Edit edit) { return editor_.push(text, std::move(edit)); }
    bool runEdit(const QString& text, const std::function<netfile::Edit()>& build) { return editor_.run(text, build); }
    void addIntersection() { editor_.addIntersection(); }
    void deleteIntersection() { editor_.deleteIntersection(); }
    void addAdditionalPoint() { editor_.addAdditionalPoint(); }
    void deleteAdditionalPoint() { editor_.deleteAdditionalPoint(); }
    void deleteRecord() { editor_.deleteRecord(); }
    void insertRecord(int kind) { editor_.insertRecord(kind); } // a netfile::NewRecord
    void moveRecord(int direction) { editor_.moveRecord(direction); }
    bool moveTo(std::size_t record, double x, double y) { return editor_.moveTo(record, x, y); }
    // The repair offered by the problem list's row, if any (a mechanical repair, or a distance
    // set to the straight line); Fix all applies every mechanical repair.
    bool fix(int problemRow);
    bool fixAll() { return editor_.fixAll(); }
    // Switches the consistency check of the row's warning off for this file (remembered in the
    // settings, by the file's canonical path); showIgnored() switches them all on again.
    bool ignore(int problemRow);
    void showIgnored() { session_.setIgnoredChecks({}); }
    QStringList ignoredChecks() const { return session_.ignoredChecks(); }

    // For tests and the benchmark.
    QByteArray path() const { return session_.path(); }
    const NetworkDocument& document() const { return document_; }
    FileSession& session() { return session_; }
    FileFollower& follower() { return session_.follower(); }
    MapView* map() const { return map_; }
    QTableView* table() const { return table_; }
    ProblemListView* problems() const { return problems_; }
    QUndoStack* undoStack() const { return session_.undoStack(); }
    std::size_t selectedRecord() const { return document_.selected(); }
    RecordInspector* inspector() const { return inspector_; }
    NetworkEditor& editor() { return editor_; }
    DrawingEditor& drawing() { return drawing_; }
    Snap& snap() { return snap_; }
    DrawingActions* drawingActions() const { return drawingActions_; }
    bool isEditable() const { return session_.isEditable(); }
    // The offer to reload a file changed on disk while there are unsaved changes.
    QWidget* changedBar() const { return status_->changedBar(); }
    QString message() const { return status_->message(); } // the message shown above the map, empty when none
    QString statusText() const { return status_->statusText(); }

    static QString titleFor(const QString& fileName, bool read, long crosses, long adPoints)
    {
        return FileStatus::titleFor(fileName, read, crosses, adPoints);
    }
    // "OFFSET: error: message", as a problem is listed.
    static QString findingText(const netfile::Finding& finding) { return ProblemListModel::findingText(finding); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A dock that can be moved and floated but not closed (nothing would bring it back).
    QDockWidget* addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size);
    QWidget* buildProblemsPane();
    void buildMenus();
    void connectViews();
    void chooseFile();
    void chooseSaveAs();
    void rebuildRecentMenu();
    void rememberRecent(const QByteArray& path);
    void selectRecord(std::size_t record, bool centre);
    void showContextMenu(QWidget* view, const QPoint& globalPos);

    void chooseBackground();
    // The view file of a file just opened, or the picture of a new network written beside it
    // once saved.
    void followViewFile();
    void showBackground();

    // What may be edited.
    void updateEditing();
    // Delete the additional points on an intersection's links with it, or keep them?
    NetworkEditor::LinkPoints askAboutLinkPoints(std::uint32_t intersection, const std::vector<std::uint32_t>& points);

    NetworkDocument document_;
    FileSession session_;
    NetworkEditor editor_;
    DrawingEditor drawing_;
    Snap snap_;
    RecordTableModel* model_;
    ProblemListModel* problemModel_;
    MapView* map_;
    QTableView* table_;
    ProblemListView* problems_;
    RecordInspector* inspector_;
    FileStatus* status_;
    DrawingActions* drawingActions_ = nullptr;
    std::optional<BackgroundPicture> background_;
    QByteArray viewPath_; // the network file the background belongs to
    QMenu* recentMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QList<QAction*> editActions_; // enabled while the document can be edited
    QList<QAction*> recordActions_; // those of editActions_ that edit single records: not on the map
    QPushButton* fixAllButton_ = nullptr;
    QPushButton* showIgnoredButton_ = nullptr;
};
