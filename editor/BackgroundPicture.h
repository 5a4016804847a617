#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>

// A picture of the game map shown under the network, placed by two reference points (a pixel
// of the picture and the game X/Y it shows, twice): the picture is scaled, turned and moved
// so that both land where they belong, its Y down and the network's Y up. It is remembered for a
// network file in a view file beside it, NAME.view.json (for net.bin: net.bin.view.json); the
// network file itself is never touched.
struct BackgroundPicture {
    QString file; // the picture, absolute
    std::array<QPointF, 2> pixel{};
    std::array<QPointF, 2> world{};
    double opacity = 0.5; // 0..1
    bool visible = true;

    // Picture pixels to the network's plane; nullopt when the two pixels are one.
    std::optional<QTransform> toWorld() const;

    static QByteArray viewFileFor(const QByteArray& networkPath);
    // Empty when written, else why not. The picture's name is kept relative to the view file's
    // folder when it lies there or below.
    QString save(const QByteArray& viewFile) const;
    // nullopt when there is no such file or it holds no picture.
    static std::optional<BackgroundPicture> load(const QByteArray& viewFile);
};
