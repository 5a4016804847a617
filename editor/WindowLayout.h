#pragma once

#include <QObject>

class QMainWindow;
class QMenu;

// The window's layout between runs: its geometry and where its docks and tool bars are, which
// of them are shown and how large, kept in the settings when the window closes and taken back
// when it is built. A layout that cannot be taken (another version's, a damaged one) leaves the
// window as it was built. The View menu gets a toggle for each dock and tool bar, so that one
// closed can always be brought back.
class WindowLayout : public QObject {
    Q_OBJECT
public:
    explicit WindowLayout(QMainWindow& window);

    // One checkable action per dock and tool bar of the window, in the order they were added.
    void addTogglesTo(QMenu* menu) const;
    // False when nothing was kept, or what was kept cannot be taken.
    bool restore();
    void save() const;

private:
    QMainWindow& window_;
};
