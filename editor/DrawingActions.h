#pragma once

#include "MapTools.h"

#include <QObject>

#include <memory>
#include <vector>

class DrawingEditor;
class FileSession;
class MapBackground;
class MapView;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
class Snap;

// The drawing tools as the window offers them: one action per tool (a tool bar and the Edit
// menu, each with a shortcut), Esc back to Select/Move, and the View menu's snap to grid with
// its steps, which set the snap the tools and the map read. Owns the tools and hands the chosen
// one to the map. Drawing needs a file that may be edited: the session says when.
class DrawingActions : public QObject {
    Q_OBJECT
public:
    // Measure and Calibrate change nothing in the network: they are offered on any file, as
    // Select/Move is; Calibrate while a background picture is shown.
    enum Tool { Select, AddIntersection, Link, AddAdditionalPoint, Delete, Measure, Calibrate, ToolCount };
    DrawingActions(QMainWindow& window, MapView& map, DrawingEditor& drawing, Snap& snap, const FileSession& session,
                   MapBackground& background);
    ~DrawingActions() override;

    void addToolsTo(QMenu* menu) const;
    void addSnapTo(QMenu* menu);
    void choose(Tool tool);
    Tool current() const { return current_; }
    QAction* toolAction(Tool tool) const { return actions_[tool]; }
    MapTool* tool(Tool tool) const { return tools_[tool].get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Drawing needs an editable document; otherwise only Select/Move and Measure are offered.
    void setEditable(bool editable);

    MapView& map_;
    Snap& snap_;
    std::vector<QAction*> actions_;
    std::vector<std::unique_ptr<MapTool>> tools_; // by Tool
    Tool current_ = Select;
};
