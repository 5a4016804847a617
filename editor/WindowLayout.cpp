#include "WindowLayout.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString StateKey = QStringLiteral("window/state");
// Raised when the docks or tool bars change names or kinds: a layout of another set is not taken.
constexpr int StateVersion = 1;

} // namespace

WindowLayout::WindowLayout(QMainWindow& window) : QObject(&window), window_(window) {}

void WindowLayout::addTogglesTo(QMenu* menu) const
{
    // Direct children only: a dock's own widgets may hold tool bars of their own.
    for (QDockWidget* dock : window_.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        menu->addAction(dock->toggleViewAction());
    for (QToolBar* bar : window_.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        menu->addAction(bar->toggleViewAction());
}

bool WindowLayout::restore()
{
    const QSettings settings;
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    const QByteArray state = settings.value(StateKey).toByteArray();
    bool taken = !geometry.isEmpty() && window_.restoreGeometry(geometry);
    taken = !state.isEmpty() && window_.restoreState(state, StateVersion) && taken;
    return taken;
}

void WindowLayout::save() const
{
    QSettings settings;
    settings.setValue(GeometryKey, window_.saveGeometry());
    settings.setValue(StateKey, window_.saveState(StateVersion));
}
