#pragma once

#include "MapTools.h"

#include <QObject>

#include <memory>
#include <vector>

class DrawingEditor;
class MapView;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

// The drawing tools as the window offers them: one action per tool (a tool bar and the Edit
// menu, each with a shortcut), Esc back to Select/Move, and the View menu's snap to grid with
// its steps. Owns the tools and hands the chosen one to the map.
class DrawingActions : public QObject {
    Q_OBJECT
public:
    enum Tool { Select, AddIntersection, Link, AddAdditionalPoint, Delete, ToolCount };
    // The steps the grid offers, in metres.
    static constexpr double GridSteps[] = {0.1, 0.5, 1, 5, 10};

    DrawingActions(QMainWindow& window, MapView& map, DrawingEditor& drawing);
    ~DrawingActions() override;

    void addToolsTo(QMenu* menu) const;
    void addSnapTo(QMenu* menu);
    // Drawing needs an editable document; otherwise only Select/Move is offered.
    void setEditable(bool editable);
    void choose(Tool tool);
    Tool current() const { return current_; }
    QAction* toolAction(Tool tool) const { return actions_[tool]; }
    QAction* snapAction() const { return snap_; }
    QToolBar* toolBar() const { return toolBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseStep(double step);

    MapView& map_;
    DrawingEditor& drawing_;
    QActionGroup* group_;
    std::vector<QAction*> actions_;
    std::vector<std::unique_ptr<MapTool>> tools_; // by Tool; none for Select
    QToolBar* toolBar_;
    QAction* snap_ = nullptr;
    std::vector<QAction*> stepActions_;
    double step_ = 1;
    Tool current_ = Select;
};
