#include "EditorWindow.h"

#include "EditCommand.h"
#include "FindingText.h"
#include "MapView.h"
#include "NativePath.h"
#include "RecordInspector.h"
#include "RecordTableModel.h"

#include "netfile/Consistency.h"
#include "netfile/Conversions.h"
#include "netfile/Error.h"
#include "netfile/LittleEndian.h"
#include "netfile/NetworkEdits.h"
#include "netfile/SafeSave.h"
#include "netfile/WorkFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUndoStack>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>

#include <sys/stat.h>

namespace {

const char* const RecentKey = "recentFiles";
constexpr int RecordRole = Qt::UserRole;
constexpr int RepairRole = Qt::UserRole + 1; // index into repairs_ of the problem's repair
constexpr int CheckRole = Qt::UserRole + 2;  // index into checksListed_ of a consistency warning
const char* const IgnoredChecksGroup = "ignoredChecks";

std::span<const std::uint8_t> bytesOf(const QByteArray& a)
{
    return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), model_(new RecordTableModel(document_, this)), map_(new MapView(document_)),
      table_(new QTableView), problems_(new QListWidget), inspector_(new RecordInspector(document_)), banner_(new QLabel), fileLabel_(new QLabel),
      sizeLabel_(new QLabel), crossesLabel_(new QLabel), adPointsLabel_(new QLabel), completeLabel_(new QLabel),
      readOnlyLabel_(new QLabel), changedBar_(new QWidget), undo_(new QUndoStack(this))
{
    setObjectName(QStringLiteral("editorWindow"));
    setAcceptDrops(true);
    resize(1280, 760);

    banner_->setWordWrap(true);
    banner_->setMargin(6);
    banner_->hide();
    {
        // The file changed on disk under unsaved changes: the user decides which one wins.
        changedBar_->setObjectName(QStringLiteral("changedBar"));
        changedBar_->setStyleSheet(QStringLiteral("#changedBar { background: #fff2b8; } QLabel { color: #430; }"));
        changedBar_->setAutoFillBackground(true);
        auto* bar = new QHBoxLayout(changedBar_);
        bar->setContentsMargins(6, 4, 6, 4);
        auto* text = new QLabel(tr("The file changed on disk. Reload it and drop your changes, or keep yours?"));
        text->setWordWrap(true);
        bar->addWidget(text, 1);
        auto* reloadButton = new QPushButton(tr("Reload"));
        reloadButton->setAccessibleName(tr("Reload"));
        auto* keepButton = new QPushButton(tr("Keep mine"));
        keepButton->setAccessibleName(tr("Keep mine"));
        bar->addWidget(reloadButton);
        bar->addWidget(keepButton);
        connect(reloadButton, &QPushButton::clicked, this, [this] {
            undo_->clear();
            changedBar_->hide();
            follower_.follow(path_);
        });
        connect(keepButton, &QPushButton::clicked, this, &EditorWindow::keepMine);
        changedBar_->hide();
    }
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner_);
    layout->addWidget(changedBar_);
    layout->addWidget(map_, 1);
    setCentralWidget(centre);

    table_->setAccessibleName(tr("Records"));
    problems_->setAccessibleName(tr("Problems"));
    map_->setAccessibleName(tr("Map"));
    inspector_->setAccessibleName(tr("Record"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Fixed row heights and no fitting to contents: the view then asks only for the rows it shows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(RecordTableModel::OffsetColumn, 80);
    table_->setColumnWidth(RecordTableModel::RecordColumn, 170);
    QDockWidget* records = addDock(tr("Records"), QStringLiteral("recordsDock"), table_, Qt::RightDockWidgetArea, 470);
    QDockWidget* inspector = addDock(tr("Record"), QStringLiteral("inspectorDock"), inspector_, Qt::RightDockWidgetArea, 330);
    splitDockWidget(records, inspector, Qt::Horizontal);
    resizeDocks({records, inspector}, {470, 330}, Qt::Horizontal);
    auto* problemsPane = new QWidget;
    {
        auto* pane = new QVBoxLayout(problemsPane);
        pane->setContentsMargins(0, 0, 0, 0);
        pane->setSpacing(2);
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(4, 2, 4, 0);
        fixAllButton_ = new QPushButton(tr("Fix all"));
        fixAllButton_->setAccessibleName(tr("Fix all"));
        fixAllButton_->setToolTip(tr("Apply every mechanical repair, as one step"));
        connect(fixAllButton_, &QPushButton::clicked, this, &EditorWindow::fixAll);
        showIgnoredButton_ = new QPushButton(tr("Show ignored warnings"));
        showIgnoredButton_->setAccessibleName(tr("Show ignored warnings"));
        showIgnoredButton_->setToolTip(tr("Switch every consistency check ignored for this file on again"));
        connect(showIgnoredButton_, &QPushButton::clicked, this, &EditorWindow::showIgnored);
        bar->addStretch(1);
        bar->addWidget(showIgnoredButton_);
        bar->addWidget(fixAllButton_);
        pane->addLayout(bar);
        pane->addWidget(problems_, 1);
    }
    addDock(tr("Problems"), QStringLiteral("problemsDock"), problemsPane, Qt::BottomDockWidgetArea, 150);

    for (QLabel* label : {fileLabel_, sizeLabel_, crossesLabel_, adPointsLabel_, completeLabel_})
        statusBar()->addWidget(label);
    statusBar()->addPermanentWidget(readOnlyLabel_);

    buildMenus();
    connect(undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });

    connect(&follower_, &FileFollower::replaced, this, &EditorWindow::onReplaced);
    connect(&follower_, &FileFollower::appended, this, &EditorWindow::onAppended);
    connect(&follower_, &FileFollower::failed, this, &EditorWindow::onFailed);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const std::size_t record = current.isValid() ? static_cast<std::size_t>(current.row()) : NetworkDocument::NoRecord;
                map_->setSelectedRecord(record);
                inspector_->showRecord(record);
            });
    // A row selected without moving the current one (as assistive technology selects) becomes
    // the current record too.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        if (rows.size() == 1 && rows.first().row() != table_->currentIndex().row())
            table_->setCurrentIndex(rows.first());
    });
    connect(inspector_, &RecordInspector::applyRequested, this, &EditorWindow::onRecordApplied);
    connect(map_, &MapView::recordClicked, this, [this](std::size_t record) { selectRecord(record, false); });
    connect(map_, &MapView::moveRequested, this, [this](std::size_t record, QPointF world) { moveTo(record, world.x(), world.y()); });
    // The context menus offer the Edit menu's edits on the record under the pointer.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = table_->indexAt(pos);
        if (index.isValid())
            selectRecord(static_cast<std::size_t>(index.row()), false);
        QMenu menu;
        menu.addActions(editActions_);
        menu.exec(table_->viewport()->mapToGlobal(pos));
    });
    map_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(map_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const std::size_t record = map_->recordAt(pos);
        if (record != NetworkDocument::NoRecord)
            selectRecord(record, false);
        QMenu menu;
        menu.addActions(editActions_);
        menu.exec(map_->mapToGlobal(pos));
    });
    connect(problems_, &QListWidget::itemClicked, this, &EditorWindow::onProblemActivated);
    connect(problems_, &QListWidget::itemActivated, this, &EditorWindow::onProblemActivated);

    updateStatus();
    updateTitle();
    updateEditing();
}

EditorWindow::~EditorWindow() = default;

QDockWidget* EditorWindow::addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size)
{
    auto* dock = new QDockWidget(title, this);
    dock->setObjectName(name);
    dock->setWidget(widget);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(area, dock);
    resizeDocks({dock}, {size}, area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea ? Qt::Vertical : Qt::Horizontal);
    return dock;
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open…"), this, &EditorWindow::chooseFile);
    open->setShortcut(QKeySequence::Open);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    QAction* reloadAction = file->addAction(tr("Re&load"), this, &EditorWindow::reload);
    reloadAction->setShortcut(QKeySequence::Refresh);
    file->addSeparator();
    saveAction_ = file->addAction(tr("&Save"), this, &EditorWindow::save);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAsAction_ = file->addAction(tr("Save &As…"), this, &EditorWindow::chooseSaveAs);
    saveAsAction_->setShortcut(QKeySequence::SaveAs);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    rebuildRecentMenu();

    // Fixed texts rather than the stack's "Undo <step>": screen readers and tests find them by name.
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undoAction = edit->addAction(tr("&Undo"), undo_, &QUndoStack::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(false);
    connect(undo_, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    QAction* redoAction = edit->addAction(tr("&Redo"), undo_, &QUndoStack::redo);
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoAction->setEnabled(false);
    connect(undo_, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    edit->addSeparator();
    buildEditMenu(edit);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* fit = view->addAction(tr("&Fit Whole Network"), map_, &MapView::fit);
    fit->setShortcut(Qt::Key_F); // the one binding of F: the map itself leaves the key to this action
    QAction* zoomIn = view->addAction(tr("Zoom &In"), map_, &MapView::zoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = view->addAction(tr("Zoom &Out"), map_, &MapView::zoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
}

QMenu* EditorWindow::buildEditMenu(QMenu* menu)
{
    const auto add = [&](const QString& text, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        editActions_ << action;
        return action;
    };
    const auto separator = [&] { editActions_ << menu->addSeparator(); };
    add(tr("Add &Intersection"), &EditorWindow::addIntersection);
    add(tr("&Delete Intersection"), &EditorWindow::deleteIntersection);
    add(tr("Add Additional &Point"), &EditorWindow::addAdditionalPoint);
    add(tr("Delete Additional Poin&t"), &EditorWindow::deleteAdditionalPoint);
    separator();
    add(tr("Delete &Record"), &EditorWindow::deleteRecord);
    add(tr("Insert Point Record Before"), [this] { insertRecord(static_cast<int>(netfile::NewRecord::PointInteraction)); });
    add(tr("Insert Cross Header Before"), [this] { insertRecord(static_cast<int>(netfile::NewRecord::CrossHeader)); });
    add(tr("Insert Additional-Points Header Before"), [this] { insertRecord(static_cast<int>(netfile::NewRecord::AdPointsHeader)); });
    add(tr("Move Record &Up"), [this] { moveRecord(-1); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    add(tr("Move Record Do&wn"), [this] { moveRecord(+1); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    return menu;
}

std::size_t EditorWindow::selectedRecord() const
{
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? static_cast<std::size_t>(current.row()) : NetworkDocument::NoRecord;
}

std::optional<std::uint32_t> EditorWindow::selectedIntersection() const
{
    const std::size_t record = selectedRecord();
    if (record >= document_.records().size())
        return std::nullopt;
    const netfile::RecordEntry& r = document_.records()[record];
    if (r.kind == netfile::RecordKind::CrossHeader || r.kind == netfile::RecordKind::PointInteraction)
        return r.number;
    return std::nullopt;
}

std::optional<std::uint32_t> EditorWindow::selectedAdPoint() const
{
    const std::size_t record = selectedRecord();
    if (record >= document_.records().size() || document_.records()[record].kind != netfile::RecordKind::AdPointRecord)
        return std::nullopt;
    return document_.records()[record].number;
}

bool EditorWindow::runEdit(const QString& text, const std::function<netfile::Edit()>& build)
{
    if (!isEditable())
        return false;
    try {
        return pushEdit(text, build());
    } catch (const netfile::EditError& e) {
        statusBar()->showMessage(tr("%1: not done. %2").arg(text, QString::fromStdString(e.what())), 10000);
        return false;
    }
}

void EditorWindow::addIntersection()
{
    const auto after = selectedIntersection();
    runEdit(tr("Add intersection"), [&] { return netfile::addIntersection(document_.bytes(), document_.reader(), after); });
}

void EditorWindow::deleteIntersection()
{
    const auto which = selectedIntersection();
    if (!which) {
        statusBar()->showMessage(tr("Select a record of the intersection to delete."), 6000);
        return;
    }
    runEdit(tr("Delete intersection %1").arg(*which),
            [&] { return netfile::deleteIntersection(document_.bytes(), document_.reader(), *which); });
}

void EditorWindow::addAdditionalPoint()
{
    const auto after = selectedAdPoint();
    runEdit(tr("Add additional point"), [&] { return netfile::addAdditionalPoint(document_.bytes(), document_.reader(), after); });
}

void EditorWindow::deleteAdditionalPoint()
{
    const auto which = selectedAdPoint();
    if (!which) {
        statusBar()->showMessage(tr("Select the additional point to delete."), 6000);
        return;
    }
    runEdit(tr("Delete additional point %1").arg(*which),
            [&] { return netfile::deleteAdditionalPoint(document_.bytes(), document_.reader(), *which); });
}

void EditorWindow::deleteRecord()
{
    const std::size_t record = selectedRecord();
    if (record == NetworkDocument::NoRecord)
        return;
    runEdit(tr("Delete record"), [&] { return netfile::deleteRecords(document_.bytes(), document_.reader(), record, 1); });
}

void EditorWindow::insertRecord(int kind)
{
    const std::size_t record = selectedRecord();
    const std::size_t before = record == NetworkDocument::NoRecord ? document_.records().size() : record;
    runEdit(tr("Insert record"), [&] {
        return netfile::insertRecord(document_.bytes(), document_.reader(), before, static_cast<netfile::NewRecord>(kind));
    });
}

void EditorWindow::moveRecord(int direction)
{
    const std::size_t record = selectedRecord();
    if (record == NetworkDocument::NoRecord)
        return;
    if (runEdit(direction < 0 ? tr("Move record up") : tr("Move record down"),
                [&] { return netfile::moveRecord(document_.bytes(), document_.reader(), record, direction); }))
        selectRecord(record + static_cast<std::size_t>(direction), false); // the record goes on being the selected one
}

bool EditorWindow::moveTo(std::size_t record, double x, double y)
{
    if (record >= document_.records().size())
        return false;
    const netfile::RecordEntry& r = document_.records()[record];
    std::size_t xAt = 0, yAt = 0;
    if (r.kind == netfile::RecordKind::CrossHeader) {
        xAt = netfile::layout::CrossHeader::X;
        yAt = netfile::layout::CrossHeader::Y;
    } else if (r.kind == netfile::RecordKind::AdPointRecord) {
        xAt = netfile::layout::AdPointRecord::X;
        yAt = netfile::layout::AdPointRecord::Y;
    } else {
        return false;
    }
    const std::span<const std::uint8_t> old = document_.recordBytes(record);
    std::vector<std::uint8_t> bytes(old.begin(), old.end());
    try {
        netfile::le::storeAt(bytes, xAt, 4, netfile::float32Bits(static_cast<netfile::Extended>(x)));
        netfile::le::storeAt(bytes, yAt, 4, netfile::float32Bits(static_cast<netfile::Extended>(y)));
    } catch (const netfile::Error&) {
        return false; // dragged beyond single precision: nothing to move to
    }
    return pushEdit(tr("Move %1").arg(RecordTableModel::recordName(r)), document_.recordReplacement(record, bytes));
}

bool EditorWindow::fix(int problemRow)
{
    QListWidgetItem* item = problems_->item(problemRow);
    if (item && item->data(CheckRole).isValid() && isEditable()) {
        const auto index = static_cast<std::size_t>(item->data(CheckRole).toULongLong());
        if (index >= checksListed_.size() || !netfile::distanceFix(checksListed_[index]))
            return false;
        const netfile::Finding finding = checksListed_[index];
        return runEdit(tr("Fix: %1").arg(FindingText::describeDistanceFix(finding)), [&] {
            return netfile::fixDistances(document_.bytes(), document_.reader(), std::span(&finding, 1));
        });
    }
    if (!item || !item->data(RepairRole).isValid())
        return false;
    const auto index = static_cast<std::size_t>(item->data(RepairRole).toULongLong());
    if (index >= repairs_.size())
        return false;
    const netfile::Repair repair = repairs_[index];
    return pushEdit(tr("Fix: %1").arg(QString::fromStdString(repair.text)), repair.edit);
}

bool EditorWindow::fixAll()
{
    if (!isEditable())
        return false;
    // The same run as `zarn fix`: every repair, each on the result of the one before. One step:
    // the bytes that differ, between what both ends have in common.
    const std::span<const std::uint8_t> old = document_.bytes();
    const netfile::RepairRun run = netfile::repairAll({old.begin(), old.end()});
    if (run.applied.empty()) {
        statusBar()->showMessage(tr("Nothing to fix."), 6000);
        return false;
    }
    const std::vector<std::uint8_t>& now = run.bytes;
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head])
        ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    netfile::Edit edit;
    edit.splices.push_back({head, {old.begin() + static_cast<std::ptrdiff_t>(head), old.end() - static_cast<std::ptrdiff_t>(tail)},
                            {now.begin() + static_cast<std::ptrdiff_t>(head), now.end() - static_cast<std::ptrdiff_t>(tail)}});
    return pushEdit(tr("Fix all (%n repair(s))", nullptr, static_cast<int>(run.applied.size())), std::move(edit));
}

// The folder a file dialog starts in: the open file's, where Qt can name it.
static QString dialogStart(const QByteArray& path)
{
    return path.isEmpty() ? QString() : nativepath::toText(nativepath::folder(path)).value_or(QString());
}

void EditorWindow::chooseFile()
{
    const QString start = dialogStart(path_);
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Open Network File"), start,
                                                        tr("Network files (*.bin *.tmp);;All files (*)"));
    if (!chosen.isEmpty())
        openFile(chosen);
}

void EditorWindow::chooseSaveAs()
{
    const QString start = dialogStart(path_);
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save Network File As"), start,
                                                        tr("Network files (*.bin);;All files (*)"));
    if (!chosen.isEmpty())
        saveAs(chosen);
}

void EditorWindow::reload()
{
    if (!path_.isEmpty())
        openPath(path_);
}

bool EditorWindow::isWorkFile(const QByteArray& path) const
{
    const QByteArray name = nativepath::fileName(path);
    return std::string_view(name.constData(), static_cast<std::size_t>(name.size())) == netfile::WorkFile::TempName;
}

bool EditorWindow::openFile(const QString& path) { return openPath(nativepath::fromText(path)); }

bool EditorWindow::openPath(const QByteArray& path)
{
    if (!maybeSave())
        return false;
    path_ = nativepath::absolute(path);
    // The wizard's work file is still being appended to by its writer: it is only followed.
    editable_ = !isWorkFile(path_);
    read_ = false;
    undo_->clear();
    diskChanged_ = false;
    changedBar_->hide();
    rememberRecent(path_);
    follower_.follow(path_);
    updateEditing();
    return true;
}

bool EditorWindow::maybeSave()
{
    if (undo_->isClean())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Unsaved changes"),
                    tr("%1 has changes that are not saved. Save them?").arg(nativepath::shownFileName(path_)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool EditorWindow::save()
{
    if (!isEditable()) {
        chooseSaveAs();
        return undo_->isClean() && isEditable();
    }
    if (diskChanged_ || changedOnDisk()) {
        const auto answer = QMessageBox::warning(
            this, tr("File changed on disk"),
            tr("%1 changed on disk since it was read. Save over it, losing that change?").arg(nativepath::shownFileName(path_)),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Save)
            return false;
    }
    return saveAsPath(path_);
}

bool EditorWindow::saveAs(const QString& path) { return saveAsPath(nativepath::fromText(path)); }

bool EditorWindow::saveAsPath(const QByteArray& path)
{
    const QByteArray target = nativepath::absolute(path);
    struct stat saved {};
    try {
        netfile::replaceFile(target.toStdString(), document_.bytes(), &saved);
    } catch (const netfile::Error& e) {
        QMessageBox::critical(this, tr("Cannot save"),
                              tr("%1 could not be saved: %2").arg(nativepath::shownFileName(target), QString::fromStdString(e.what())));
        return false;
    }
    // The follower takes in the saved file now, without reading back the bytes it has just been
    // given, so that a change made on disk right after the save is never mistaken for the file
    // it has already seen.
    if (target != path_) {
        // Saved as a copy: the editor goes on with the copy, which is editable even when the
        // original was the wizard's work file.
        path_ = target;
        editable_ = !isWorkFile(path_);
        rememberRecent(path_);
        follower_.follow(path_, saved, document_.bytes());
    } else {
        follower_.tookIn(saved, document_.bytes());
    }
    undo_->setClean();
    diskChanged_ = false;
    changedBar_->hide();
    rememberDiskState();
    updateStatus();
    updateTitle();
    updateEditing();
    statusBar()->showMessage(tr("Saved %1").arg(nativepath::shownFileName(path_)), 4000);
    return true;
}

void EditorWindow::keepMine()
{
    // The next save asks before it overwrites what changed on disk.
    diskChanged_ = true;
    changedBar_->hide();
}

void EditorWindow::rememberDiskState()
{
    struct stat st {};
    if (::stat(path_.constData(), &st) != 0) {
        disk_ = {};
        return;
    }
    disk_ = {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, static_cast<quint64>(st.st_ino)};
}

bool EditorWindow::changedOnDisk() const
{
    struct stat st {};
    if (::stat(path_.constData(), &st) != 0)
        return false; // gone: the save creates it anew
    const DiskState now{st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, static_cast<quint64>(st.st_ino)};
    return !(now == disk_);
}

bool EditorWindow::pushEdit(const QString& text, netfile::Edit edit)
{
    if (!isEditable() || edit.empty())
        return false;
    undo_->push(new EditCommand(text, document_, std::move(edit),
                                [this](const QString& t, const netfile::Edit& e, bool undo) { onEdited(t, e, undo); }));
    return true;
}

void EditorWindow::onEdited(const QString& text, const netfile::Edit& edit, bool undo)
{
    const QModelIndex selected = table_->currentIndex();
    const netfile::NetworkReader::Reread& effect = document_.lastEdit();
    if (static_cast<std::size_t>(model_->rowCount()) == document_.records().size()) {
        // As many records as before: only the rows read again change, and the view keeps its
        // place and selection.
        model_->recordsChanged(effect.first, effect.end);
        showChanges(true, effect.first);
    } else {
        showDocument(true);
    }
    if (selected.isValid())
        selectRecord(std::min(static_cast<std::size_t>(selected.row()), document_.records().size() - 1), false);
    QString message = (undo ? tr("Undone: %1") : tr("Done: %1")).arg(text) + QStringLiteral(" \u2014 ") +
                      tr("%n reference(s) changed.", nullptr, static_cast<int>(edit.referencesChanged));
    if (!undo && !edit.reviewAdditionalPoints.empty()) {
        QStringList numbers;
        for (std::uint32_t n : edit.reviewAdditionalPoints)
            numbers << QString::number(n);
        message += QLatin1Char(' ') + tr("Check the first real position of additional point(s) %1.", nullptr,
                                         static_cast<int>(numbers.size()))
                                          .arg(numbers.join(QStringLiteral(", ")));
    }
    statusBar()->showMessage(message, 10000);
}

void EditorWindow::onRecordApplied(std::size_t record, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    pushEdit(tr("Change %1").arg(RecordTableModel::recordName(document_.records().at(record))),
             document_.recordReplacement(record, {data, static_cast<std::size_t>(bytes.size())}));
}

void EditorWindow::updateEditing()
{
    const bool editable = isEditable();
    inspector_->setEditable(editable);
    map_->setEditable(editable);
    fixAllButton_->setVisible(editable);
    for (QAction* action : editActions_)
        action->setEnabled(editable);
    saveAction_->setEnabled(editable);
    saveAsAction_->setEnabled(read_);
    if (read_ && !editable_)
        readOnlyLabel_->setText(tr("Read-only: the wizard's work file is followed while it is written. Save As… makes a copy to edit."));
    else
        readOnlyLabel_->clear();
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::offerWorkFile()
{
    const QString name = QString::fromUtf8(netfile::WorkFile::TempName.data(), qsizetype(netfile::WorkFile::TempName.size()));
    const QFileInfo work(name);
    if (!path_.isEmpty() || !work.isFile())
        return;
    const auto answer = QMessageBox::question(
        this, tr("Open the work file?"),
        tr("This folder holds the wizard's work file %1. Open it and follow it while the wizard writes it?").arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        openPath(nativepath::absolute(nativepath::fromText(name)));
}

void EditorWindow::rememberRecent(const QByteArray& nativePath)
{
    // The list is kept as text: a name that text cannot hold is not listed.
    const std::optional<QString> text = nativepath::toText(nativePath);
    if (!text)
        return;
    const QString& path = *text;
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > RecentLimit)
        recent.removeLast();
    settings.setValue(RecentKey, recent);
    rebuildRecentMenu();
}

void EditorWindow::rebuildRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = QSettings().value(RecentKey).toStringList();
    for (const QString& path : recent)
        recentMenu_->addAction(path, this, [this, path] { openFile(path); });
    recentMenu_->setEnabled(!recent.isEmpty());
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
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

void EditorWindow::onReplaced(const QByteArray& content)
{
    const std::span<const std::uint8_t> now = bytesOf(content), mine = document_.bytes();
    if (read_ && editable_ && std::equal(now.begin(), now.end(), mine.begin(), mine.end())) {
        // Our own save, or a change that came back to what is shown: nothing to read.
        if (undo_->isClean())
            rememberDiskState();
        return;
    }
    if (read_ && editable_ && !undo_->isClean()) {
        changedBar_->show();
        return;
    }
    load(content);
}

void EditorWindow::load(const QByteArray& content)
{
    const QModelIndex selected = table_->currentIndex();
    document_.clear();
    document_.append(bytesOf(content));
    read_ = true;
    // Edits were made for the bytes that are now gone.
    undo_->clear();
    diskChanged_ = false;
    changedBar_->hide();
    rememberDiskState();
    showDocument(true);
    updateEditing();
    // A save renamed over the file, or the file was read again: the same record stays selected.
    if (selected.isValid())
        selectRecord(static_cast<std::size_t>(selected.row()), false);
}

void EditorWindow::onAppended(const QByteArray& tail)
{
    if (editable_ && !undo_->isClean()) {
        changedBar_->show();
        return;
    }
    if (editable_) {
        undo_->clear();
        rememberDiskState();
    }
    const std::size_t changed = document_.append(bytesOf(tail));
    showDocument(false, changed);
}

void EditorWindow::onFailed(const QString& message)
{
    if (read_ && editable_ && !undo_->isClean()) {
        // The file went away or cannot be read: the changes in memory stay, a save writes them.
        diskChanged_ = true;
        setMessage(message, true);
        return;
    }
    document_.clear();
    read_ = false;
    undo_->clear();
    showDocument(true);
    updateEditing();
    setMessage(message, true);
}

void EditorWindow::showDocument(bool reset, std::size_t firstChanged)
{
    if (reset)
        model_->documentReset();
    else
        model_->documentGrew(firstChanged);
    showChanges(reset, firstChanged);
}

void EditorWindow::showChanges(bool all, std::size_t firstChanged)
{
    map_->setProblemRecord(document_.firstProblemRecord());
    map_->documentChanged();
    if (inspector_->record() != NetworkDocument::NoRecord && (all || inspector_->record() >= firstChanged))
        inspector_->showRecord(inspector_->record());
    updateProblems();
    updateStatus();
    updateTitle();

    const netfile::ReaderSummary& s = document_.summary();
    const auto& findings = document_.findings();
    const auto firstError = std::find_if(findings.begin(), findings.end(),
                                         [](const auto& f) { return f.severity == netfile::Severity::Error; });
    // A file that only ends early (the wizard's work file while it is written) is no fault yet.
    const bool onlyEndsEarly = s.missingRecords > 0 && !s.structureBroken && s.errors == 1;
    if (!read_)
        setMessage({}, false);
    else if (document_.size() == 0)
        setMessage(tr("The file is empty: it holds no records yet."), false);
    else if (onlyEndsEarly)
        setMessage(tr("The file ends before its last record (%n record(s) missing); it is followed as it grows.", nullptr,
                      static_cast<int>(s.missingRecords)),
                   false);
    else if (firstError != findings.end())
        setMessage(tr("This is not a correct network file. At byte %1: %2")
                       .arg(firstError->offset)
                       .arg(FindingText::describe(*firstError)),
                   true);
    else
        setMessage({}, false);
}

void EditorWindow::setMessage(const QString& text, bool error)
{
    banner_->setText(text);
    banner_->setStyleSheet(error ? QStringLiteral("background: #f8c8c8; color: #600;")
                                 : QStringLiteral("background: #fff2b8; color: #430;"));
    banner_->setVisible(!text.isEmpty());
}

QString EditorWindow::message() const { return banner_->isVisibleTo(this) ? banner_->text() : QString(); }

QString EditorWindow::findingText(const netfile::Finding& f)
{
    const QString severity = f.severity == netfile::Severity::Error     ? tr("error")
                             : f.severity == netfile::Severity::Warning ? tr("warning")
                                                                        : tr("note");
    return QStringLiteral("%1: %2: %3").arg(f.offset).arg(severity, FindingText::describe(f));
}

void EditorWindow::updateProblems()
{
    // The reader settles the findings about the file's end anew as it grows: keep the items
    // that still hold, replace the rest. After the reader's findings, the consistency checks'
    // warnings that this file does not ignore.
    netfile::CheckSet checks = netfile::CheckSet::all();
    for (const QString& name : ignoredChecks())
        if (const auto kind = netfile::checkNamed(name.toStdString()))
            checks.remove(*kind);
    const std::size_t readerFindings = document_.findings().size();
    std::vector<netfile::Finding> findings = document_.findings();
    checksListed_.clear();
    if (read_) {
        // A row with buttons is costly: past a few hundred warnings (a file where every link is
        // wrong) the rest are counted in one note, as zarn check lists them all.
        constexpr std::size_t ShownChecks = 200;
        const netfile::ConsistencyReport& report = document_.consistency(checks);
        checksListed_.assign(report.findings.begin(), report.findings.begin() + std::ptrdiff_t(std::min(ShownChecks, report.findings.size())));
        if (report.warnings > checksListed_.size() && checksListed_.size() == ShownChecks) {
            netfile::Finding note;
            note.kind = netfile::FindingKind::FindingsNotListed;
            note.severity = netfile::severityOf(note.kind);
            note.offset = report.findings[ShownChecks].offset;
            note.count = report.warnings - ShownChecks;
            checksListed_.push_back(note);
        }
        findings.insert(findings.end(), checksListed_.begin(), checksListed_.end());
    }
    showIgnoredButton_->setEnabled(!ignoredChecks().isEmpty());
    int keep = 0;
    // An editable file's repairs are found anew for its bytes, with the problems they mend.
    repairs_.clear();
    if (isEditable()) {
        repairs_ = document_.repairs();
        // The list as it stands still says all that (an edit that changed no finding): kept.
        Listed now{findings, document_.firstProblemRecord(), {}};
        for (const netfile::Repair& r : repairs_)
            now.repairs.push_back({r.offset, r.record, r.text});
        if (listed_ && listed_->findings == now.findings && listed_->firstProblem == now.firstProblem && listed_->repairs == now.repairs) {
            fixAllButton_->setEnabled(!repairs_.empty());
            return;
        }
        listed_ = std::move(now);
        problems_->clear();
    } else {
        listed_.reset();
    }
    const int count = problems_->count();
    while (keep < count && static_cast<std::size_t>(keep) < findings.size() &&
           problems_->item(keep)->text() == findingText(findings[static_cast<std::size_t>(keep)]))
        ++keep;
    for (int i = count - 1; i >= keep; --i)
        delete problems_->takeItem(i);
    const std::size_t first = document_.firstProblemRecord();
    std::vector<bool> offered(repairs_.size(), false);
    const auto repairFor = [&](const netfile::Finding& f) -> std::optional<std::size_t> {
        for (std::size_t r = 0; r < repairs_.size(); ++r)
            if (!offered[r] && (f.record != NetworkDocument::NoRecord ? repairs_[r].record == f.record : repairs_[r].offset == f.offset))
                return r;
        return std::nullopt;
    };
    for (std::size_t i = static_cast<std::size_t>(keep); i < findings.size(); ++i) {
        const auto& f = findings[i];
        auto* item = new QListWidgetItem(findingText(f), problems_);
        if (i >= readerFindings) {
            item->setData(RecordRole, QVariant::fromValue<qulonglong>(f.record));
            item->setData(CheckRole, QVariant::fromValue<qulonglong>(i - readerFindings));
            item->setForeground(f.severity == netfile::Severity::Warning ? QColor(140, 90, 0) : QColor(90, 90, 90));
            if (netfile::isConsistencyKind(f.kind))
                addCheckButtons(item, f);
            continue;
        }
        item->setData(RecordRole, QVariant::fromValue<qulonglong>(f.record));
        item->setForeground(f.severity == netfile::Severity::Error     ? QColor(170, 0, 0)
                            : f.severity == netfile::Severity::Warning ? QColor(140, 90, 0)
                                                                       : QColor(90, 90, 90));
        if (f.record != NetworkDocument::NoRecord && f.record == first) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (const auto r = repairFor(f)) {
            offered[*r] = true;
            addFixButton(item, *r);
        }
    }
    // Repairs of things the reader lists no problem for (it stops checking after the structure
    // breaks): offered on their own.
    for (std::size_t r = 0; r < repairs_.size(); ++r) {
        if (offered[r])
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("%1: %2").arg(repairs_[r].offset).arg(tr("can be fixed: %1").arg(QString::fromStdString(repairs_[r].text))),
                                         problems_);
        item->setData(RecordRole, QVariant::fromValue<qulonglong>(repairs_[r].record));
        addFixButton(item, r);
    }
    fixAllButton_->setEnabled(!repairs_.empty());
}

void EditorWindow::addFixButton(QListWidgetItem* item, std::size_t repair)
{
    item->setData(RepairRole, QVariant::fromValue<qulonglong>(repair));
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 4, 0);
    row->addStretch(1);
    auto* button = new QPushButton(tr("Fix"));
    button->setAccessibleName(tr("Fix"));
    button->setAccessibleDescription(QString::fromStdString(repairs_[repair].text));
    button->setToolTip(QString::fromStdString(repairs_[repair].text));
    // Later, not now: the fix rebuilds the list, this button included.
    connect(button, &QPushButton::clicked, this, [this, item] {
        const int row = problems_->row(item);
        QMetaObject::invokeMethod(this, [this, row] { fix(row); }, Qt::QueuedConnection);
    });
    row->addWidget(button);
    item->setSizeHint(QSize(item->sizeHint().width(), button->sizeHint().height() + 2));
    problems_->setItemWidget(item, holder);
}

void EditorWindow::addCheckButtons(QListWidgetItem* item, const netfile::Finding& finding)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 4, 0);
    row->addStretch(1);
    QPushButton* last = nullptr;
    // Later, not now: each rebuilds the list, its button included.
    const auto onClick = [this, item](QPushButton* button, bool (EditorWindow::*act)(int)) {
        connect(button, &QPushButton::clicked, this, [this, item, act] {
            const int at = problems_->row(item);
            QMetaObject::invokeMethod(this, [this, at, act] { (this->*act)(at); }, Qt::QueuedConnection);
        });
    };
    if (isEditable() && netfile::distanceFix(finding)) {
        auto* fixButton = new QPushButton(tr("Fix"));
        fixButton->setAccessibleName(tr("Fix"));
        fixButton->setAccessibleDescription(FindingText::describeDistanceFix(finding));
        fixButton->setToolTip(FindingText::describeDistanceFix(finding));
        onClick(fixButton, &EditorWindow::fix);
        row->addWidget(fixButton);
        last = fixButton;
    }
    const QString name = QString::fromLatin1(netfile::checkName(finding.kind));
    auto* ignoreButton = new QPushButton(tr("Ignore"));
    ignoreButton->setAccessibleName(tr("Ignore"));
    ignoreButton->setAccessibleDescription(tr("Ignore every [%1] warning of this file").arg(name));
    ignoreButton->setToolTip(tr("Ignore every [%1] warning of this file").arg(name));
    onClick(ignoreButton, &EditorWindow::ignore);
    row->addWidget(ignoreButton);
    last = ignoreButton;
    item->setSizeHint(QSize(item->sizeHint().width(), last->sizeHint().height() + 2));
    problems_->setItemWidget(item, holder);
}

QString EditorWindow::ignoreKey() const
{
    // By the file's canonical path, as the system's bytes: the same file under another name (a
    // link, a relative path) keeps its choices.
    QByteArray canonical = nativepath::absolute(path_);
    if (char* resolved = ::realpath(path_.constData(), nullptr)) {
        canonical = resolved;
        std::free(resolved);
    }
    return QLatin1String(IgnoredChecksGroup) + QLatin1Char('/') + QString::fromLatin1(canonical.toPercentEncoding());
}

QStringList EditorWindow::ignoredChecks() const
{
    if (path_.isEmpty())
        return {};
    return QSettings().value(ignoreKey()).toStringList();
}

void EditorWindow::setIgnoredChecks(const QStringList& names)
{
    if (path_.isEmpty())
        return;
    QSettings settings;
    if (names.isEmpty())
        settings.remove(ignoreKey());
    else
        settings.setValue(ignoreKey(), names);
    updateProblems();
}

bool EditorWindow::ignore(int problemRow)
{
    QListWidgetItem* item = problems_->item(problemRow);
    if (!item || !item->data(CheckRole).isValid())
        return false;
    const auto index = static_cast<std::size_t>(item->data(CheckRole).toULongLong());
    if (index >= checksListed_.size() || !netfile::isConsistencyKind(checksListed_[index].kind))
        return false;
    const QString name = QString::fromLatin1(netfile::checkName(checksListed_[index].kind));
    QStringList names = ignoredChecks();
    if (!names.contains(name))
        names << name;
    names.sort();
    setIgnoredChecks(names);
    statusBar()->showMessage(tr("[%1] warnings are ignored for this file.").arg(name), 6000);
    return true;
}

void EditorWindow::showIgnored() { setIgnoredChecks({}); }

void EditorWindow::updateStatus()
{
    const netfile::ReaderSummary& s = document_.summary();
    const QLocale locale;
    fileLabel_->setText(path_.isEmpty() ? tr("No file") : nativepath::shownFileName(path_));
    sizeLabel_->setText(read_ ? tr("%1 bytes").arg(locale.toString(static_cast<qulonglong>(document_.size()))) : QString());
    auto counts = [&](std::uint32_t found, std::optional<std::uint16_t> header) {
        return header ? tr("%1 of %2").arg(found).arg(*header) : QString::number(found);
    };
    crossesLabel_->setText(read_ ? tr("Intersections: %1").arg(counts(s.intersections, s.intersectionCount)) : QString());
    adPointsLabel_->setText(read_ ? tr("Additional points: %1").arg(counts(s.additionalPoints, s.additionalPointCount)) : QString());
    if (!read_ || document_.size() == 0)
        completeLabel_->setText(QString());
    else if (s.complete)
        completeLabel_->setText(tr("complete"));
    else if (s.missingRecords > 0)
        completeLabel_->setText(tr("%n record(s) missing", nullptr, static_cast<int>(s.missingRecords)));
    else
        completeLabel_->setText(tr("not complete")); // every record there, but something wrong or too much
}

QString EditorWindow::statusText() const
{
    QStringList parts;
    for (QLabel* label : {fileLabel_, sizeLabel_, crossesLabel_, adPointsLabel_, completeLabel_, readOnlyLabel_})
        if (!label->text().isEmpty())
            parts << label->text();
    return parts.join(QStringLiteral(" | "));
}

// Never translated: window lists and scripts read it.
QString EditorWindow::titleFor(const QString& fileName, bool read, long crosses, long adPoints)
{
    const QString name = QStringLiteral("Zarn.bin Editor");
    if (fileName.isEmpty())
        return name;
    // "[*]": Qt shows the modified marker there while there are unsaved changes.
    QString title = fileName + QStringLiteral("[*] \u2014 ") + name;
    if (read)
        title += QStringLiteral(" (%1 %2, %3 %4)")
                     .arg(crosses)
                     .arg(crosses == 1 ? QStringLiteral("intersection") : QStringLiteral("intersections"))
                     .arg(adPoints)
                     .arg(adPoints == 1 ? QStringLiteral("additional point") : QStringLiteral("additional points"));
    return title;
}

void EditorWindow::updateTitle()
{
    const netfile::ReaderSummary& s = document_.summary();
    setWindowTitle(titleFor(path_.isEmpty() ? QString() : nativepath::shownFileName(path_), read_, s.intersections, s.additionalPoints));
}

void EditorWindow::selectRecord(std::size_t record, bool centre)
{
    if (record >= static_cast<std::size_t>(model_->rowCount()))
        return;
    const QModelIndex index = model_->index(static_cast<int>(record), 0);
    table_->setCurrentIndex(index);
    table_->scrollTo(index);
    map_->setSelectedRecord(record);
    if (centre)
        map_->centreOnRecord(record);
}

void EditorWindow::onProblemActivated(QListWidgetItem* item)
{
    selectRecord(static_cast<std::size_t>(item->data(RecordRole).toULongLong()), true);
}
