#include "BackgroundPicture.h"

#include "NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <complex>

std::optional<QTransform> BackgroundPicture::toWorld() const
{
    // As complex numbers, with the picture's Y turned up: world = a * picture + b.
    using C = std::complex<double>;
    const C z1(pixel[0].x(), -pixel[0].y()), z2(pixel[1].x(), -pixel[1].y());
    const C w1(world[0].x(), world[0].y()), w2(world[1].x(), world[1].y());
    if (std::abs(z2 - z1) == 0 || std::abs(w2 - w1) == 0)
        return std::nullopt;
    const C a = (w2 - w1) / (z2 - z1);
    const C b = w1 - a * z1;
    // x = re(a) u + im(a) v + re(b), y = im(a) u - re(a) v + im(b), for the pixel (u, v).
    return QTransform(a.real(), a.imag(), a.imag(), -a.real(), b.real(), b.imag());
}

QByteArray BackgroundPicture::viewFileFor(const QByteArray& networkPath) { return networkPath + ".view.json"; }

namespace {

QJsonArray pair(QPointF p) { return {p.x(), p.y()}; }
QPointF point(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return {a.at(0).toDouble(), a.at(1).toDouble()};
}

} // namespace

QString BackgroundPicture::save(const QByteArray& viewFile) const
{
    const std::optional<QString> viewText = nativepath::toText(viewFile);
    if (!viewText)
        return QStringLiteral("the name of the view file cannot be written as text");
    const QDir folder = QFileInfo(*viewText).absoluteDir();
    QString stored = folder.relativeFilePath(file);
    if (stored.startsWith(QStringLiteral("..")))
        stored = file;
    QJsonArray points;
    for (int i = 0; i < 2; ++i)
        points.append(QJsonObject{{QStringLiteral("pixel"), pair(pixel[i])}, {QStringLiteral("world"), pair(world[i])}});
    const QJsonObject background{{QStringLiteral("picture"), stored},
                                 {QStringLiteral("points"), points},
                                 {QStringLiteral("opacity"), opacity},
                                 {QStringLiteral("visible"), visible}};
    QSaveFile out(*viewText);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(QJsonDocument(QJsonObject{{QStringLiteral("background"), background}}).toJson());
    if (!out.commit())
        return out.errorString();
    return {};
}

std::optional<BackgroundPicture> BackgroundPicture::load(const QByteArray& viewFile)
{
    const std::optional<QString> viewText = nativepath::toText(viewFile);
    if (!viewText)
        return std::nullopt;
    QFile in(*viewText);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject background = QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("background")).toObject();
    const QJsonArray points = background.value(QStringLiteral("points")).toArray();
    const QString stored = background.value(QStringLiteral("picture")).toString();
    if (stored.isEmpty() || points.size() != 2)
        return std::nullopt;
    BackgroundPicture b;
    b.file = QFileInfo(*viewText).absoluteDir().absoluteFilePath(stored);
    for (int i = 0; i < 2; ++i) {
        b.pixel[i] = point(points.at(i).toObject().value(QStringLiteral("pixel")));
        b.world[i] = point(points.at(i).toObject().value(QStringLiteral("world")));
    }
    b.opacity = std::clamp(background.value(QStringLiteral("opacity")).toDouble(0.5), 0.0, 1.0);
    b.visible = background.value(QStringLiteral("visible")).toBool(true);
    return b;
}
