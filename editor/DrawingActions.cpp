/*
 * Builds one checkable action per drawing tool and keeps three things in step: the current tool,
 * the checked action and the tool the map uses. Shortcuts, buttons, Esc and the end of a
 * calibration all lead to choose(), which sets the three together. Changes in the session's
 * editable state or the background's visibility enable or disable actions, and fall back to Select
 * when the current tool is no longer offered. Tools and actions are both indexed by Tool, so their
 * order has to follow that enum.
 */
#include "DrawingActions.h"

#include "DrawingEditor.h"
#include "FileSession.h"
#include "MapView.h"
#include "CalibrateTool.h"
#include "MeasureTool.h"
#include "Snap.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

DrawingActions::DrawingActions(QMainWindow& window, MapView& map, DrawingEditor& drawing, Snap& snap, const FileSession& session,
                               MapBackground& background)
    : QObject(&window), map_(map), snap_(snap)
{
    auto* group = new QActionGroup(this);
    auto* toolBar = new QToolBar(tr("Drawing tools"), &window);
    toolBar->setObjectName(QStringLiteral("drawingToolBar"));
    toolBar->setAccessibleName(tr("Drawing tools"));
    window.addToolBar(Qt::TopToolBarArea, toolBar);

    struct Entry {
        QString text, tip;
        QKeySequence key;
    };
    // In the order of Tool: the loop below uses the same index for the text, the shortcut and the
    // tool chosen.
    const Entry entries[ToolCount]{
        {tr("&Select/Move"), tr("Select a record; drag an intersection or additional point to move it"), QKeySequence(Qt::Key_S)},
        {tr("Place I&ntersections"), tr("Click to place a new intersection"), QKeySequence(Qt::Key_I)},
        {tr("&Link Intersections"), tr("Drag from one intersection to another to link them (Shift: one way)"), QKeySequence(Qt::Key_L)},
        {tr("Add Additional Point &on Link"), tr("Click on a link to add an additional point on it"), QKeySequence(Qt::Key_P)},
        {tr("Delete on &Map"), tr("Click an intersection, an additional point or a link to delete it"), QKeySequence(Qt::Key_D)},
        {tr("M&easure"), tr("Click points of a path to measure its length; Esc clears"), QKeySequence(Qt::Key_M)},
        {tr("&Calibrate Picture"), tr("Click places on the background picture and type the game X/Y of each (two or more) to place it"),
         QKeySequence(Qt::Key_C)},
    };
    tools_.resize(ToolCount);
    tools_[Select] = std::make_unique<SelectTool>(map_, drawing, snap_);
    tools_[AddIntersection] = std::make_unique<AddIntersectionTool>(map_, drawing, snap_);
    tools_[Link] = std::make_unique<LinkTool>(map_, drawing, snap_);
    tools_[AddAdditionalPoint] = std::make_unique<AddAdditionalPointTool>(map_, drawing, snap_);
    tools_[Delete] = std::make_unique<DeleteTool>(map_, drawing, snap_);
    tools_[Measure] = std::make_unique<MeasureTool>(map_, drawing, snap_);
    // Held by its own type until finished is connected, because tools_ knows it only as a MapTool,
    // which does not offer that signal.
    auto calibrate = std::make_unique<CalibrateTool>(map_, drawing, snap_, background);
    connect(calibrate.get(), &CalibrateTool::finished, this, [this] { choose(Select); });
    tools_[Calibrate] = std::move(calibrate);
    for (int t = 0; t < ToolCount; ++t) {
        auto* action = new QAction(entries[t].text, this);
        action->setCheckable(true);
        action->setShortcut(entries[t].key);
        action->setToolTip(entries[t].tip);
        action->setStatusTip(entries[t].tip);
        action->setObjectName(QStringLiteral("tool%1").arg(t));
        group->addAction(action);
        toolBar->addAction(action);
        // The mark for the shortcut letter is taken out, so "M&easure" is read out as "Measure".
        if (QWidget* button = toolBar->widgetForAction(action))
            button->setAccessibleName(QString(entries[t].text).remove(QLatin1Char('&')));
        // triggered comes from the user's choice and not from setChecked(), so choose() can check
        // an action without being called again.
        connect(action, &QAction::triggered, this, [this, t] { choose(static_cast<Tool>(t)); });
        actions_.push_back(action);
    }
    // Only now, since choose() needs both the action and the tool to exist.
    choose(Select);
    // Set once by hand, because the signal connected next tells only of later changes.
    setEditable(session.isEditable());
    connect(&session, &FileSession::editableChanged, this, &DrawingActions::setEditable);
    connect(&map_, &MapView::escapePressed, this, [this] { choose(Select); });
    actions_[Calibrate]->setEnabled(map_.showsBackground());
    connect(&map_, &MapView::backgroundChanged, this, [this](bool shown) {
        actions_[Calibrate]->setEnabled(shown);
        if (!shown && current_ == Calibrate)
            choose(Select);
    });
    // Esc that nothing else took (the focus in the records, say) leaves the tool too.
    window.installEventFilter(this);
}

// The window's children go together: the map is not told, it gets no events any more.
DrawingActions::~DrawingActions() = default;

void DrawingActions::addToolsTo(QMenu* menu) const
{
    // The very actions of the tool bar, so check mark, shortcut and enabled state are the same in
    // both.
    for (QAction* action : actions_)
        menu->addAction(action);
}

void DrawingActions::addSnapTo(QMenu* menu)
{
    QAction* snap = menu->addAction(tr("S&nap to Grid"));
    snap->setCheckable(true);
    snap->setChecked(snap_.isOn());
    snap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    snap->setToolTip(tr("Places snap to the grid (Shift held: the other way for one step)"));
    connect(snap, &QAction::toggled, &snap_, &Snap::setOn);
    QMenu* steps = menu->addMenu(tr("&Grid Step"));
    auto* group = new QActionGroup(this);
    for (double step : Snap::Steps) {
        QAction* action = steps->addAction(tr("%1 m").arg(QLocale().toString(step)));
        action->setCheckable(true);
        // Compared exactly: an entry is checked only when the snap's step equals one of
        // Snap::Steps to the last bit.
        action->setChecked(step == snap_.step());
        group->addAction(action);
        connect(action, &QAction::triggered, &snap_, [this, step] { snap_.setStep(step); });
    }
}

void DrawingActions::setEditable(bool editable)
{
    // Relies on the drawing tools standing together in Tool, from AddIntersection to Delete; a
    // tool put between them would be disabled along with them.
    for (int t = AddIntersection; t <= Delete; ++t)
        actions_[t]->setEnabled(editable);
    // Measure and Calibrate go on undisturbed when the file turns read-only; a drawing tool in use
    // gives way to Select.
    if (!editable && current_ != Measure && current_ != Calibrate)
        choose(Select);
}

void DrawingActions::choose(Tool tool)
{
    current_ = tool;
    // The group is exclusive, so checking this action unchecks the one before.
    actions_[tool]->setChecked(true);
    // The map gets a plain pointer; the tool stays owned by tools_.
    map_.setTool(tools_[tool].get());
}

bool DrawingActions::eventFilter(QObject* watched, QEvent* event)
{
    // With Select already chosen there is nothing to leave, so Esc is passed on to the window;
    // otherwise it is used up here.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && current_ != Select) {
        choose(Select);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
