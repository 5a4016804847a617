/*
 * Builds the main window around one document and wires its views, menus and questions to the
 * session and the editors that do the work. A click in the map, the table or the problem list ends
 * in a selection on the document, while menu actions and the inspector's applies go to the network
 * editor. Opening a file, starting a new network and closing the window first pass through
 * maybeSave, whose answer decides whether they go on. Saving funnels into saveAsPath, where the
 * replace question, the write and the error message are handled. Construction has a fixed order,
 * as the menus create parts that the later steps use.
 */
#include "EditorWindow.h"

#include "BackgroundDialog.h"
#include "MapBackground.h"
#include "MapOverlay.h"
#include "MapView.h"
#include "NativePath.h"
#include "PointerLabel.h"
#include "RecentFiles.h"
#include "RecordInspector.h"
#include "RecordTableModel.h"
#include "SaveQuestions.h"
#include "WindowLayout.h"

#include "netfile/NetworkEdits.h"
#include "netfile/WorkFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The folder a file dialog starts in: the open file's, where Qt can name it.
QString dialogStart(const QByteArray& path)
{
    // Both an empty path and a folder that has no text form give an empty string, which leaves the
    // choice of the starting folder to the file dialog.
    return path.isEmpty() ? QString() : nativepath::toText(nativepath::folder(path)).value_or(QString());
}

} // namespace

// Members are initialized in the order the header declares them, not in the order written here.
// The document comes first because the others hold on to it, and map_ must stay declared before
// background_, which dereferences it. The views are created without a parent and get one when they
// are put into the layout or a dock.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), session_(document_), editor_(document_, session_), drawing_(document_, editor_), map_(new MapView(document_)),
      table_(new RecordTableView(document_)), problems_(new ProblemPane(document_, editor_, session_)),
      inspector_(new RecordInspector(document_, &session_)), status_(new FileStatus(document_, session_, this)),
      background_(new MapBackground(session_, *map_, this))
{
    setObjectName(QStringLiteral("editorWindow"));
    setAcceptDrops(true);
    resize(1280, 760);

    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(status_->notices());
    // The stretch of 1 gives the map the spare height, so the notices above it take just what they
    // need.
    layout->addWidget(map_, 1);
    setCentralWidget(centre);

    table_->setAccessibleName(tr("Records"));
    map_->setAccessibleName(tr("Map"));
    inspector_->setAccessibleName(tr("Record"));
    QDockWidget* records = addDock(tr("Records"), QStringLiteral("recordsDock"), table_, Qt::RightDockWidgetArea, 470);
    QDockWidget* inspector = addDock(tr("Record"), QStringLiteral("inspectorDock"), inspector_, Qt::RightDockWidgetArea, 330);
    splitDockWidget(records, inspector, Qt::Horizontal);
    // Sized again together, as the split changes the space the two docks share after addDock sized
    // each by itself.
    resizeDocks({records, inspector}, {470, 330}, Qt::Horizontal);
    addDock(tr("Problems"), QStringLiteral("problemsDock"), problems_, Qt::BottomDockWidgetArea, 150);

    status_->addLabelsTo(statusBar());
    statusBar()->addPermanentWidget(new PointerLabel(*map_));

    map_->setSnap(&snap_);
    // Has to exist before buildMenus, which takes the calibrate action, the tools and the snap
    // entries from it. buildMenus in turn creates recent_, which connectViews connects, and
    // layout_, which is restored last, when docks and menus are all in place.
    drawingActions_ = new DrawingActions(*this, *map_, drawing_, snap_, session_, *background_);
    buildMenus();
    connectViews();
    // The network editor asks through this callback, so it needs no window of its own. The
    // captured this stays valid for as long as editor_ does, since editor_ is a member.
    editor_.setLinkPointsQuestion([this](std::uint32_t n, const std::vector<std::uint32_t>& points) { return askAboutLinkPoints(n, points); });
    setWindowTitle(status_->title());
    layout_->restore();
}

EditorWindow::~EditorWindow() = default;

QTableView* EditorWindow::table() const { return table_; }

void EditorWindow::showMessage(const QString& message, int milliseconds) { statusBar()->showMessage(message, milliseconds); }

// The window follows the file session for its title and its messages, and takes the views'
// requests: a record to show, a context menu, a record applied.
void EditorWindow::connectViews()
{
    connect(&session_, &FileSession::modifiedChanged, this, &QWidget::setWindowModified);
    connect(status_, &FileStatus::titleChanged, this, &QWidget::setWindowTitle);
    connect(&editor_, &NetworkEditor::report, this, &EditorWindow::showMessage);
    connect(background_, &MapBackground::report, this, &EditorWindow::showMessage);
    connect(recent_, &RecentFiles::openRequested, this, &EditorWindow::openFile);

    connect(inspector_, &RecordInspector::applyRequested, &editor_, &NetworkEditor::setFields);
    connect(inspector_, &RecordInspector::applyToRecordsRequested, &editor_, &NetworkEditor::setFieldsOfRecords);
    // What was applied is what the next drawing step takes over (after the edit, connected later).
    connect(inspector_, &RecordInspector::applyRequested, this, [this](std::size_t record) { drawing_.noteApplied(record); });
    // Not centred: the record is already under the pointer, and moving the map would pull it away.
    // The problem list below passes true, as its record may be out of view.
    connect(map_, &MapView::recordClicked, this, [this](std::size_t record) { selectRecord(record, false); });
    // Replace drops the former selection; the other picks keep it, and Toggle is passed on as a
    // flag to addToSelection. The table then scrolls to whatever the document names as selected
    // after the change, which need not be one of the picked items.
    connect(map_, &MapView::itemsPicked, this, [this](const NetworkDocument::Selection& items, MapView::Pick how) {
        if (how == MapView::Pick::Replace)
            document_.setSelection(items);
        else
            document_.addToSelection(items, how == MapView::Pick::Toggle);
        table_->reveal(document_.selected());
    });
    connect(map_, &MapView::reported, this, [this](const QString& message) { showMessage(message, 6000); });
    connect(problems(), &ProblemListView::recordActivated, this, [this](std::size_t record) { selectRecord(record, true); });
    // The map marks the listed problems; a click on a marker picks its row, as a click in the list does.
    map_->setProblems(problems_->model(), ProblemListModel::RecordRole);
    // The marker gives a row of the problem model, not a record. The row is made current in the
    // list first, and the record number is then read from its RecordRole, the same role the map
    // was given above.
    connect(map_, &MapView::problemClicked, this, [this](int row) {
        const QModelIndex index = problems_->model()->index(row);
        problems()->setCurrentIndex(index);
        problems()->scrollTo(index);
        selectRecord(static_cast<std::size_t>(index.data(ProblemListModel::RecordRole).toULongLong()), false);
    });
    // The context menus offer the Edit menu's edits on the record under the pointer.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this table, Qt reports the position in viewport coordinates. That
    // is why it can go straight to indexAt, and why the viewport, not the table, is passed on for
    // the mapping to the screen. A click below the last row leaves the selection as it is.
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (const QModelIndex index = table_->indexAt(pos); index.isValid())
            selectRecord(static_cast<std::size_t>(index.row()), false);
        showContextMenu(table_->viewport(), pos);
    });
    map_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(map_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (const std::size_t record = map_->recordAt(pos); record != NetworkDocument::NoRecord)
            selectRecord(record, false);
        showContextMenu(map_, pos);
    });
}

// Despite the parameter's name in the header, pos is relative to view and is turned into a screen
// position here.
void EditorWindow::showContextMenu(QWidget* view, const QPoint& pos)
{
    // The menu lives just for this call, as exec returns when it closes. Adding an action to it
    // does not hand over ownership, so the Edit menu's actions outlive it.
    QMenu menu;
    // Edits of single records can break a correct network's structure: the map offers only the
    // edits of what it draws.
    for (QAction* action : editActions_)
        if (view != map_ || !recordActions_.contains(action))
            menu.addAction(action);
    menu.exec(view->mapToGlobal(pos));
}

void EditorWindow::selectRecord(std::size_t record, bool centre)
{
    // Indexes arrive from signals and model data, so one past the end is ignored rather than
    // passed on.
    if (record >= document_.records().size())
        return;
    document_.select(record);
    table_->reveal(record);
    if (centre)
        map_->centreOnRecord(record);
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New Network"), this, &EditorWindow::newNetwork)->setShortcut(QKeySequence::New);
    QAction* open = file->addAction(tr("&Open…"), this, &EditorWindow::chooseFile);
    open->setShortcut(QKeySequence::Open);
    // Created here and not in the constructor because it fills a submenu of the File menu.
    recent_ = new RecentFiles(file->addMenu(tr("Open &Recent")), this);
    // Goes through openPath, so a reload also asks about unsaved changes and shows the whole
    // network again. Without a path, as for a network not yet saved, it does nothing.
    QAction* reloadAction = file->addAction(tr("Re&load"), this, [this] {
        if (!path().isEmpty())
            openPath(path());
    });
    reloadAction->setShortcut(QKeySequence::Refresh);
    file->addSeparator();
    QAction* saveAction = file->addAction(tr("&Save"), this, &EditorWindow::save);
    saveAction->setShortcut(QKeySequence::Save);
    QAction* saveAsAction = file->addAction(tr("Save &As…"), this, &EditorWindow::chooseSaveAs);
    saveAsAction->setShortcut(QKeySequence::SaveAs);
    saveAsAction->setEnabled(false);
    // Follows whether a file is read, not whether it is editable, so a file that is open but may
    // not be edited can still be offered for saving as a copy. That is why it is kept out of
    // offerEdits below.
    connect(&session_, &FileSession::fileChanged, saveAsAction, [this, saveAsAction] { saveAsAction->setEnabled(session_.isRead()); });
    file->addSeparator();
    file->addAction(tr("&Background Picture…"), this, &EditorWindow::chooseBackground);
    file->addAction(drawingActions_->toolAction(DrawingActions::Calibrate));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // Fixed texts rather than the stack's "Undo <step>": screen readers and tests find them by name.
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undoAction = edit->addAction(tr("&Undo"), undoStack(), &QUndoStack::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    // canUndoChanged is emitted on a change alone, so the state for the empty stack has to be set
    // by hand; the same goes for Redo.
    undoAction->setEnabled(false);
    connect(undoStack(), &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    QAction* redoAction = edit->addAction(tr("&Redo"), undoStack(), &QUndoStack::redo);
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction->setEnabled(false);
    connect(undoStack(), &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    edit->addSeparator();
    QAction* selectAll = edit->addAction(tr("Select &All"), this, [this] { document_.selectAll(); });
    selectAll->setShortcut(QKeySequence::SelectAll);
    edit->addAction(tr("Clear Selection"), this, [this] { document_.clearSelection(); });
    edit->addSeparator();
    // Each edit added this way also lands in editActions_, the list that offerEdits switches and
    // the context menus are built from. An edit added to the menu directly would miss both.
    const auto add = [&](const QString& text, auto slot) {
        QAction* action = edit->addAction(text, &editor_, slot);
        editActions_ << action;
        return action;
    };
    // A separator is an action too; kept in the list, it shows up at the same place in the context
    // menus.
    const auto separator = [&] { editActions_ << edit->addSeparator(); };
    // Returns a slot with the kind captured by value, so it is still there when the action is
    // triggered long after this method has returned.
    const auto insert = [this](netfile::NewRecord kind) { return [this, kind] { editor_.insertRecord(static_cast<int>(kind)); }; };
    add(tr("Add &Intersection"), [this] { editor_.addIntersection(); });
    add(tr("&Delete Intersection"), [this] { editor_.deleteIntersection(); });
    add(tr("Add Additional &Point"), [this] { editor_.addAdditionalPoint(); });
    add(tr("Delete Additional Poin&t"), [this] { editor_.deleteAdditionalPoint(); });
    add(tr("Delete &Selection"), [this] { editor_.deleteSelection(); })->setShortcut(QKeySequence::Delete);
    separator();
    // Must directly follow separator(), as back() is then that separator. Counting it among the
    // record actions keeps the map's menu from ending in a bare line.
    recordActions_ << editActions_.back();
    recordActions_ << add(tr("Delete &Record"), [this] { editor_.deleteRecord(); });
    recordActions_ << add(tr("Insert Point Record Before"), insert(netfile::NewRecord::PointInteraction));
    recordActions_ << add(tr("Insert Cross Header Before"), insert(netfile::NewRecord::CrossHeader));
    recordActions_ << add(tr("Insert Additional-Points Header Before"), insert(netfile::NewRecord::AdPointsHeader));
    // The argument is the direction in the record order: -1 towards the start, +1 towards the end.
    recordActions_ << add(tr("Move Record &Up"), [this] { editor_.moveRecord(-1); });
    recordActions_.back()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    recordActions_ << add(tr("Move Record Do&wn"), [this] { editor_.moveRecord(+1); });
    recordActions_.back()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    edit->addSeparator();
    drawingActions_->addToolsTo(edit);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* fit = view->addAction(tr("&Fit Whole Network"), map_, &MapView::fit);
    fit->setShortcut(Qt::Key_F); // the one binding of F: the map itself leaves the key to this action
    QAction* zoomIn = view->addAction(tr("Zoom &In"), map_, &MapView::zoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = view->addAction(tr("Zoom &Out"), map_, &MapView::zoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction* fitPicture = view->addAction(tr("Fit &Picture"), map_, &MapView::fitPicture);
    // Set once from the map's present state, then kept up to date by the signal.
    fitPicture->setEnabled(map_->showsBackground());
    connect(map_, &MapView::backgroundChanged, fitPicture, &QAction::setEnabled);
    MapOverlay::addLegendTo(view->addMenu(tr("Map &Legend")));
    view->addSeparator();
    drawingActions_->addSnapTo(view);
    view->addSeparator();
    // Made after the constructor has added the docks, so that their toggles can be put into this
    // menu.
    layout_ = new WindowLayout(*this);
    layout_->addTogglesTo(view);

    // The edits (and Save) are offered while the file may be edited.
    const auto offerEdits = [this, saveAction](bool editable) {
        saveAction->setEnabled(editable);
        for (QAction* action : editActions_)
            action->setEnabled(editable);
    };
    // The signal reports later changes; the direct call after it sets the state the session has
    // now.
    connect(&session_, &FileSession::editableChanged, this, offerEdits);
    offerEdits(session_.isEditable());
}

QDockWidget* EditorWindow::addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size)
{
    auto* dock = new QDockWidget(title, this);
    // QMainWindow's saveState and restoreState tell docks apart by object name, so names must be
    // unique and a renamed dock would not be found in a stored layout.
    dock->setObjectName(name);
    dock->setWidget(widget);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(area, dock);
    // The size counts across the edge the dock sits on: 150 for the problems at the bottom is a
    // height, 470 for the records at the right is a width.
    resizeDocks({dock}, {size}, area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea ? Qt::Vertical : Qt::Horizontal);
    return dock;
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // The layout is stored just when the window really closes. Ignoring the event is what keeps it
    // open after Cancel or a save that did not succeed.
    if (maybeSave()) {
        layout_->save();
        event->accept();
    } else
        event->ignore();
}

void EditorWindow::offerWorkFile()
{
    const QString name = QString::fromUtf8(netfile::WorkFile::TempName.data(), qsizetype(netfile::WorkFile::TempName.size()));
    // A bare name, so it is looked up in the process's current folder. isFile also rules out a
    // folder that has this name.
    const QFileInfo work(name);
    if (!path().isEmpty() || !work.isFile())
        return;
    const auto answer = QMessageBox::question(
        this, tr("Open the work file?"),
        tr("This folder holds the wizard's work file %1. Open it and follow it while the wizard writes it?").arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Made absolute so that the session keeps a path that no longer depends on the current folder.
    if (answer == QMessageBox::Yes)
        openPath(nativepath::absolute(nativepath::fromText(name)));
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Just the first URL counts, here and in dropEvent; further files dropped with it are ignored.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // The URL's percent-encoded path keeps the name's bytes, also those that are not UTF-8.
    openPath(QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1()));
}

void EditorWindow::chooseFile()
{
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Open Network File"), dialogStart(path()),
                                                        tr("Network files (*.bin *.tmp);;All files (*)"));
    if (!chosen.isEmpty())
        openFile(chosen);
}

void EditorWindow::chooseSaveAs()
{
    // Asked before the dialog opens, so that nobody picks a name for a save that cannot happen.
    if (const QString why = session_.whyNotSavable(); !why.isEmpty()) {
        QMessageBox::warning(this, tr("Cannot save"), why);
        return;
    }
    // A name typed without an extension gets ".bin", before the dialog asks about replacing a file
    // of that name: the game looks for network files by it, and so do this editor's own dialogs.
    QFileDialog dialog(this, tr("Save Network File As"), dialogStart(path()), tr("Network files (*.bin);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bin"));
    // Accepting the dialog settles the name alone; saveAs still puts its own replace question and
    // reports errors.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveAs(dialog.selectedFiles().constFirst());
}

bool EditorWindow::openFile(const QString& path) { return openPath(nativepath::fromText(path)); }

// The result tells whether the user let the open go ahead, not whether the file could be read. The
// question comes first because opening replaces the document and with it the unsaved changes.
bool EditorWindow::openPath(const QByteArray& path)
{
    if (!maybeSave())
        return false;
    recent_->remember(nativepath::absolute(path));
    session_.open(path);
    // Whatever the view showed before, the file opened is shown whole (or as soon as it holds
    // something to show).
    map_->fit();
    return true;
}

void EditorWindow::chooseBackground()
{
    BackgroundDialog dialog(background_->picture(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copied before set() replaces the picture. Changing just the settings of the same file
    // therefore leaves the view alone, while a first picture differs from the empty name and is
    // fitted.
    const QString before = background_->picture() ? background_->picture()->file : QString();
    background_->set(dialog.result());
    // Another picture is shown whole, ready to be placed on the map.
    if (background_->picture() && background_->picture()->file != before)
        map_->fitPicture();
}

NetworkEditor::LinkPoints EditorWindow::askAboutLinkPoints(std::uint32_t intersection, const std::vector<std::uint32_t>& points)
{
    QStringList numbers;
    for (std::uint32_t n : points)
        numbers << QString::number(n);
    // tr() puts the count in for %n and can choose a plural form by it. For intersection 7 with
    // points 3 and 4 the untranslated text reads "Intersection 7 has 2 additional point(s) on its
    // links: 3, 4."
    const int count = static_cast<int>(points.size());
    QMessageBox box(QMessageBox::Question, tr("Delete intersection %1").arg(intersection),
                    tr("Intersection %1 has %n additional point(s) on its links: %2.", nullptr, count)
                        .arg(intersection)
                        .arg(numbers.join(QStringLiteral(", "))),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Delete them with it, in the same step? Kept, their positions name no intersection any more."));
    box.button(QMessageBox::Yes)->setText(tr("Delete Them Too"));
    box.button(QMessageBox::No)->setText(tr("Keep Them"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return NetworkEditor::LinkPoints::DeleteThem;
    case QMessageBox::No: return NetworkEditor::LinkPoints::KeepThem;
    // Closing the box with Escape counts as its Cancel button and also ends here, so neither the
    // points nor the intersection are chosen for deletion by accident.
    default: return NetworkEditor::LinkPoints::Cancel;
    }
}

bool EditorWindow::newNetwork()
{
    if (!maybeSave())
        return false;
    session_.newNetwork();
    // An empty network has no extent to fit, so the view is put at the origin at a set scale
    // instead.
    map_->placeAt({0, 0}, MapView::StartScale);
    showMessage(tr("A new network: place intersections with Place Intersections, link them with Link Intersections, then save."), 10000);
    return true;
}

bool EditorWindow::maybeSave()
{
    if (!session_.isModified())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Unsaved changes"),
                    session_.isNew() ? tr("The new network is not saved. Save it?")
                                     : tr("%1 has changes that are not saved. Save them?").arg(nativepath::shownFileName(path())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // Passes on the outcome of the save: when the user cancels the save dialog with changes
        // pending, or writing fails, the caller must not go on and drop the changes.
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool EditorWindow::save()
{
    // Neither a file that may not be edited nor a network without a path can be saved in place, so
    // both are sent to the dialog.
    if (!session_.isEditable() || session_.isNew()) {
        chooseSaveAs();
        // chooseSaveAs returns nothing, so the outcome is read from the session: after a cancelled
        // dialog a changed network is still modified, and the answer is false.
        return !session_.isModified() && session_.isEditable();
    }
    if (session_.diskDiffers()) {
        // Cancel is the default here, unlike in maybeSave, because saving is the choice that loses
        // data: the other program's change.
        const auto answer = QMessageBox::warning(
            this, tr("File changed on disk"),
            tr("%1 changed on disk since it was read. Save over it, losing that change?").arg(nativepath::shownFileName(path())),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Save)
            return false;
    }
    return saveAsPath(path());
}

bool EditorWindow::saveAs(const QString& path) { return saveAsPath(nativepath::fromText(path)); }

bool EditorWindow::saveAsPath(const QByteArray& path)
{
    // Kept for the comparison after the save, as saveTo may move the session on to the new path.
    const QByteArray before = session_.path();
    if (!SaveQuestions::confirmReplacing(this, nativepath::absolute(path), session_.follower()))
        return false;
    // An empty string means the save succeeded; otherwise it holds the reason, which is shown to
    // the user.
    const QString error = session_.saveTo(path);
    if (!error.isEmpty()) {
        // Both texts go into one arg() call, which fills the places in a single pass. With chained
        // calls, a file name that contains "%2" would be filled in as well.
        QMessageBox::critical(this, tr("Cannot save"),
                              tr("%1 could not be saved: %2").arg(nativepath::shownFileName(nativepath::absolute(path)), error));
        return false;
    }
    // A plain Save leaves the path as it was, so the recent files change just when the session has
    // gone on to another file.
    if (session_.path() != before)
        recent_->remember(session_.path());
    showMessage(tr("Saved %1").arg(nativepath::shownFileName(session_.path())), 4000);
    return true;
}
