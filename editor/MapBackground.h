#pragma once

#include "BackgroundPicture.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class FileSession;
class MapView;

// The picture under the map for the session's file: read from the view file beside the network
// file when a file is opened, written there when the user sets it (a new network's once it is
// saved), shown by the map. What cannot be read or written is reported, and left as it is on
// disk for the user to mend.
class MapBackground : public QObject {
    Q_OBJECT
public:
    MapBackground(FileSession& session, MapView& map, QObject* parent = nullptr);

    const std::optional<BackgroundPicture>& picture() const { return picture_; }
    // The picture to show, remembered in the view file; nullopt removes it.
    void set(const std::optional<BackgroundPicture>& picture);

signals:
    void report(const QString& message, int milliseconds);

private:
    // The view file of a file just opened, or the picture of a new network written beside it
    // once saved.
    void followViewFile();
    void show();

    FileSession& session_;
    MapView& map_;
    std::optional<BackgroundPicture> picture_;
    QByteArray viewPath_; // the network file the picture belongs to
};
