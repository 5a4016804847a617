#pragma once

#include "DrawingActions.h"
#include "DrawingEditor.h"
#include "FileSession.h"
#include "FileStatus.h"
#include "NetworkDocument.h"
#include "NetworkEditor.h"
#include "ProblemList.h"
#include "Snap.h"

#include <QMainWindow>

class MapBackground;
class MapView;
class QDockWidget;
class QMenu;
class QTableView;
class RecentFiles;
class RecordInspector;
class RecordTableView;
class WindowLayout;

// The editor's main window: the map in the middle, the records and the problems beside it, the
// file's figures in the status bar, the menus and the questions asked. The views follow the
// document and the file session by their signals; the file's life (following it, saving, the undo
// stack) is the file session's, the edits the network editor's. A saved network file is edited in
// memory and saved safely; the wizard's work file is only followed (its writer is still appending
// to it).
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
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
    // With no file given: offers the work file of the current folder when there is one.
    void offerWorkFile();

    // The window's parts, for tests and the benchmark.
    const NetworkDocument& document() const { return document_; }
    FileSession& session() { return session_; }
    QUndoStack* undoStack() const { return session_.undoStack(); }
    NetworkEditor& editor() { return editor_; }
    DrawingEditor& drawing() { return drawing_; }
    Snap& snap() { return snap_; }
    MapBackground& background() { return *background_; }
    FileStatus* status() const { return status_; }
    MapView* map() const { return map_; }
    QTableView* table() const;
    ProblemPane* problemPane() const { return problems_; }
    ProblemListView* problems() const { return problems_->view(); }
    RecordInspector* inspector() const { return inspector_; }
    DrawingActions* drawingActions() const { return drawingActions_; }
    WindowLayout& layout() const { return *layout_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QByteArray path() const { return session_.path(); }
    // A dock that can be closed (the View menu brings it back), moved and floated.
    QDockWidget* addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size);
    void buildMenus();
    void connectViews();
    void chooseFile();
    void chooseSaveAs();
    void chooseBackground();
    void selectRecord(std::size_t record, bool centre);
    void showContextMenu(QWidget* view, const QPoint& globalPos);
    void showMessage(const QString& message, int milliseconds);
    // Delete the additional points on an intersection's links with it, or keep them?
    NetworkEditor::LinkPoints askAboutLinkPoints(std::uint32_t intersection, const std::vector<std::uint32_t>& points);

    NetworkDocument document_;
    FileSession session_;
    NetworkEditor editor_;
    DrawingEditor drawing_;
    Snap snap_;
    MapView* map_;
    RecordTableView* table_;
    ProblemPane* problems_;
    RecordInspector* inspector_;
    FileStatus* status_;
    MapBackground* background_;
    DrawingActions* drawingActions_ = nullptr;
    RecentFiles* recent_ = nullptr;
    WindowLayout* layout_ = nullptr;
    QList<QAction*> editActions_; // enabled while the document can be edited
    QList<QAction*> recordActions_; // those of editActions_ that edit single records: not on the map
};
