/*
 * Fits a picture to game positions by treating both planes as complex numbers, where a turn, scale
 * and shift are just a * z + b. of() rejects unusable points, solves for a and b, and keeps two
 * pixel and world pairs that stand for the result. placed() and summary() read those results
 * without looking at problem, so callers must check that it is empty first.
 */
#include "PictureFit.h"

#include <QLocale>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using C = std::complex<double>;

// The picture's Y turned up, as the placing reads it (world = a * z + b).
C upright(QPointF pixel) { return {pixel.x(), -pixel.y()}; }
C plane(QPointF world) { return {world.x(), world.y()}; }
QPointF point(C c) { return {c.real(), c.imag()}; }

} // namespace

PictureFit PictureFit::of(const std::vector<ReferencePoint>& points)
{
    PictureFit fit;
    fit.points = static_cast<int>(points.size());
    if (points.size() < 2) {
        fit.problem = tr("at least two points are needed");
        return fit;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ReferencePoint& p = points[i];
        if (!std::isfinite(p.pixel.x()) || !std::isfinite(p.pixel.y()) || !std::isfinite(p.world.x()) || !std::isfinite(p.world.y())) {
            fit.problem = tr("a number of point %1 is not finite").arg(i + 1);
            return fit;
        }
    }
    // The two pixels farthest apart carry the placing into the view file; closer than a pixel, the
    // placing would rest on the rounding of the clicks.
    std::size_t first = 0, second = 1;
    // Starts below zero so that the first pair is taken even if its pixels coincide.
    double farthest = -1;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (const double d = std::abs(upright(points[i].pixel) - upright(points[j].pixel)); d > farthest) {
                farthest = d;
                first = i;
                second = j;
            }
    // Besides the rounding, this keeps the denominator below from being zero: two pixels at least
    // 1 apart give a sum of at least 0.5.
    if (farthest < 1) {
        fit.problem = tr("the points lie on one pixel of the picture");
        return fit;
    }

    // Least squares over the similarities: about the centroids, a = Σ w' conj(z') / Σ |z'|².
    C zc, wc;
    for (const ReferencePoint& p : points) {
        zc += upright(p.pixel);
        wc += plane(p.world);
    }
    const double n = static_cast<double>(points.size());
    zc /= n;
    wc /= n;
    C numerator;
    double denominator = 0;
    for (const ReferencePoint& p : points) {
        // Measuring from the centroids takes b out of the sums, so a can be found alone. Pixels
        // (0, 0) and (100, 0) shown at (10, 10) and (10, 210) give 10000i / 5000 = 2i, which is 2
        // m per pixel turned 90°, and b = 10 + 10i.
        const C z = upright(p.pixel) - zc;
        numerator += (plane(p.world) - wc) * std::conj(z);
        denominator += std::norm(z);
    }
    const C a = numerator / denominator;
    const C b = wc - a * zc;
    // Finite input can still overflow in the sums and squares, which shows up here as infinity or
    // NaN.
    if (!std::isfinite(a.real()) || !std::isfinite(a.imag()) || !std::isfinite(b.real()) || !std::isfinite(b.imag())) {
        fit.problem = tr("the numbers of the points are too large to place the picture");
        return fit;
    }
    // A zero scale would shrink the whole picture to one point.
    if (std::abs(a) == 0) {
        fit.problem = tr("the points name one place in the game");
        return fit;
    }

    fit.metresPerPixel = std::abs(a);
    fit.rotationDegrees = std::arg(a) * 180 / std::numbers::pi;
    fit.pixel = {points[first].pixel, points[second].pixel};
    // The fitted places are kept, not the picked ones, so that these two pairs alone give back a
    // and b.
    fit.world = {point(a * upright(fit.pixel[0]) + b), point(a * upright(fit.pixel[1]) + b)};
    // Two points are met exactly, so a residual would say nothing; it stays unset and worstPoint
    // stays -1.
    if (points.size() > 2) {
        double sum = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double d = std::abs(a * upright(points[i].pixel) + b - plane(points[i].world));
            sum += d * d;
            // The test on worstPoint takes the first point even at distance 0; a perfect fit would
            // otherwise leave -1, and summary() would name point 0.
            if (d > fit.worstDistance || fit.worstPoint < 0) {
                fit.worstDistance = d;
                fit.worstPoint = static_cast<int>(i);
            }
        }
        fit.residual = std::sqrt(sum / n);
    }
    // The two points kept must place the picture as the view file reads them.
    BackgroundPicture check;
    check.pixel = fit.pixel;
    check.world = fit.world;
    fit.problem = check.placementProblem();
    return fit;
}

BackgroundPicture PictureFit::placed(BackgroundPicture picture) const
{
    picture.pixel = pixel;
    picture.world = world;
    return picture;
}

QString PictureFit::summary() const
{
    const QLocale locale;
    QString text = tr("%1 m per pixel, turned %2°").arg(locale.toString(metresPerPixel, 'g', 6), locale.toString(rotationDegrees, 'f', 2));
    // Points are counted from 0 in the fit but from 1 for the user.
    if (residual)
        text += tr("; the points lie %1 m from where it puts them (root mean square), point %2 farthest: %3 m")
                    .arg(locale.toString(*residual, 'f', 2))
                    .arg(worstPoint + 1)
                    .arg(locale.toString(worstDistance, 'f', 2));
    return text;
}
