#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QMenu;

// The files opened or saved last, newest first, kept in the settings and offered by a menu (File >
// Open Recent); choosing one asks to open it.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 8;

    explicit RecentFiles(QMenu* menu, QObject* parent = nullptr);
    // Puts the file (the system's bytes, absolute) first.
    void remember(const QByteArray& path);

signals:
    void openRequested(const QString& path);

private:
    void rebuildMenu();

    QMenu* menu_;
};
