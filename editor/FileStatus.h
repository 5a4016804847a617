#pragma once

#include <QObject>
#include <QString>

class FileSession;
class NetworkDocument;
class QLabel;
class QStatusBar;
class QWidget;

// What the window tells about the open file, following the file session and the document: the
// message above the map (the file cannot be read, is empty, ends early, is not a correct network
// file), the offer to reload a file changed on disk, the figures in the status bar and the
// window's title.
class FileStatus : public QObject {
    Q_OBJECT
public:
    FileStatus(const NetworkDocument& document, FileSession& session, QObject* parent = nullptr);

    // The message and the reload offer, one above the other, for the window to place.
    QWidget* notices() const { return notices_; }
    QWidget* changedBar() const { return changedBar_; }
    void addLabelsTo(QStatusBar* bar) const;

    QString message() const; // empty when none is shown
    QString statusText() const;
    QString title() const;

    static QString titleFor(const QString& fileName, bool read, long crosses, long adPoints);

signals:
    void titleChanged(const QString& title);

private:
    QWidget* buildChangedBar();
    void update();
    void updateMessage();
    void setMessage(const QString& text, bool error);

    const NetworkDocument& document_;
    FileSession& session_;
    QWidget* notices_;
    QLabel* banner_;
    QWidget* changedBar_;
    QLabel* fileLabel_;
    QLabel* sizeLabel_;
    QLabel* crossesLabel_;
    QLabel* adPointsLabel_;
    QLabel* completeLabel_;
    QLabel* readOnlyLabel_;
    QString failure_; // why the file cannot be read now, empty when it can
};
