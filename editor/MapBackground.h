#pragma once

#include "BackgroundPicture.h"

#include <QByteArray>
#include <QObject>
#include <QSize>

#include <optional>

class FileSession;
class MapView;

// The picture under the map for the session's file: read from the view file beside the network
// file when a file is opened, written there when the user sets it (a new network's once it is
// saved), and written beside the new name when the network is saved under one; shown by the map. What cannot be read or written is reported, and left as it is on
// disk for the user to mend.
class MapBackground : public QObject {
    Q_OBJECT
public:
    MapBackground(FileSession& session, MapView& map, QObject* parent = nullptr);

    const std::optional<BackgroundPicture>& picture() const { return picture_; }
    // The picture to show, remembered in the view file; nullopt removes it.
    void set(const std::optional<BackgroundPicture>& picture);
    // The picture's size in pixels as read; empty when none is shown.
    QSize imageSize() const { return imageSize_; }

signals:
    void report(const QString& message, int milliseconds);
    // The picture or its placing changed (set, or read for another file).
    void changed();

private:
    // The view file of a file just opened.
    void followViewFile();
    // Saved under a new name (a new network's first save among them): the picture shown is
    // written to the new name's view file, and the one beside the new name, if any, not read.
    void carryTo();
    void show();

    FileSession& session_;
    MapView& map_;
    std::optional<BackgroundPicture> picture_;
    QByteArray viewPath_; // the network file the picture belongs to
    QSize imageSize_;
};
