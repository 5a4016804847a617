#pragma once

#include "BackgroundPicture.h"

#include <QCoreApplication>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// A place of the picture and the game X/Y the user says it shows.
struct ReferencePoint {
    QPointF pixel;
    QPointF world;
};

// The placing of a picture found from two or more reference points: the scale, turn and shift
// that bring the points' pixels nearest their game places (least squares; two points are met
// exactly). The view file keeps two points, so the placing found is kept as two of the picked
// pixels (the two farthest apart) and the game places the fit gives them.
struct PictureFit {
    Q_DECLARE_TR_FUNCTIONS(PictureFit)

public:
    double metresPerPixel = 0;
    double rotationDegrees = 0; // the picture's X axis against the game's, anticlockwise, (-180, 180]
    // With three points or more: the root mean square of the points' distances from where the
    // placing puts them, in metres, and the point farthest off (from 0) with its distance.
    std::optional<double> residual;
    int worstPoint = -1;
    double worstDistance = 0;
    std::array<QPointF, 2> pixel{};
    std::array<QPointF, 2> world{};
    QString problem; // why the points cannot place the picture; empty when they can
    int points = 0;

    static PictureFit of(const std::vector<ReferencePoint>& points);
    // The picture placed by this fit, its file, opacity and visibility kept.
    BackgroundPicture placed(BackgroundPicture picture) const;
    // "1.25 m per pixel, turned 30.0°" (and the residual), in the user's locale.
    QString summary() const;
};
