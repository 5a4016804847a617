#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>

struct LoadedBackground;

// A picture of the game map shown under the network, placed by two reference points (a pixel
// of the picture and the game X/Y it shows, twice): the picture is scaled, turned and moved
// so that both land where they belong, its Y down and the network's Y up. It is remembered for a
// network file in a view file beside it, NAME.view.json (for net.bin: net.bin.view.json); the
// network file itself is never touched.
struct BackgroundPicture {
    Q_DECLARE_TR_FUNCTIONS(BackgroundPicture)

public:
    QString file; // the picture, absolute
    std::array<QPointF, 2> pixel{};
    std::array<QPointF, 2> world{};
    double opacity = 0.5; // 0..1
    bool visible = true;

    // Why the two points cannot place the picture (a number not finite, the points less than a
    // pixel apart on the picture or on one place in the game, or so far apart that the placing
    // overflows); empty when they can.
    QString placementProblem() const;
    // Picture pixels to the network's plane; nullopt when placementProblem() names a reason.
    std::optional<QTransform> toWorld() const;

    static QByteArray viewFileFor(const QByteArray& networkPath);
    // Empty when written, else why not. The picture's name is kept relative to the view file's
    // folder when it lies there or below.
    QString save(const QByteArray& viewFile) const;
    // No picture and no problem when there is no view file; a problem when it cannot be read,
    // is no JSON, lacks a field, holds one of the wrong kind or a number that is not finite, or
    // its points cannot place the picture.
    static LoadedBackground load(const QByteArray& viewFile);

    // The picture read from `file`; when it cannot be, a null image and the reason in `problem`.
    static QImage readImage(const QString& file, QString* problem);
};

// What a view file gave: the picture, or why it was not taken (empty when it was read, and when
// there is no view file).
struct LoadedBackground {
    std::optional<BackgroundPicture> picture;
    QString problem;
};
