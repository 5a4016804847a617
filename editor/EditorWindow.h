#pragma once

#include "FileFollower.h"
#include "NetworkDocument.h"

#include <QMainWindow>

class MapView;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTableView;
class RecordTableModel;

// The editor's main window: the map in the middle, the records and the problems beside it, the
// file's figures in the status bar. The open file is followed while it changes.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int RecentLimit = 8;

    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    void openFile(const QString& path);
    // With no file given: offers the work file of the current folder when there is one.
    void offerWorkFile();

    // For tests and the benchmark.
    const NetworkDocument& document() const { return document_; }
    FileFollower& follower() { return follower_; }
    MapView* map() const { return map_; }
    QTableView* table() const { return table_; }
    QListWidget* problems() const { return problems_; }
    QString message() const; // the message shown above the map, empty when none
    QString statusText() const;

    static QString titleFor(const QString& fileName, bool read, long crosses, long adPoints);
    // "OFFSET: error: message", as a problem is listed.
    static QString findingText(const netfile::Finding& finding);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A dock that can be moved and floated but not closed (nothing would bring it back).
    void addDock(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area, int size);
    void buildMenus();
    void chooseFile();
    void reload();
    void rebuildRecentMenu();
    void rememberRecent(const QString& path);

    void onReplaced(const QByteArray& content);
    void onAppended(const QByteArray& tail);
    void onFailed(const QString& message);
    void showDocument(bool reset, std::size_t firstChanged = 0);
    void updateProblems();
    void updateStatus();
    void updateTitle();
    void setMessage(const QString& text, bool error);

    void selectRecord(std::size_t record, bool centre);
    void onProblemActivated(QListWidgetItem* item);

    NetworkDocument document_;
    FileFollower follower_;
    RecordTableModel* model_;
    MapView* map_;
    QTableView* table_;
    QListWidget* problems_;
    QLabel* banner_;
    QLabel* fileLabel_;
    QLabel* sizeLabel_;
    QLabel* crossesLabel_;
    QLabel* adPointsLabel_;
    QLabel* completeLabel_;
    QMenu* recentMenu_ = nullptr;
    QString path_;
    bool read_ = false;

};
