/*
 * Turns two pairs of picture pixel and game place into a transform onto the network's plane, and
 * keeps a picture's settings in a JSON view file. placementProblem() is the gate: toWorld() asks
 * it before it computes a transform and load() before it hands out a picture, while save() writes
 * what it holds without asking. Loading goes through a FieldReader, which remembers the first
 * fault and lets the reading go on, so that load() can decide once at the end. readImage() stands
 * apart: it takes a path and reads the pixels.
 */
#include "BackgroundPicture.h"

#include "NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace {

using C = std::complex<double>;

// As complex numbers, with the picture's Y turned up: world = a * picture + b.
struct Placing {
    // The absolute value of a is the scale and its angle the turn; b is where pixel (0, 0) lands.
    C a, b;
};

// Pixels (0, 0) and (100, 0) at game (10, 20) and (210, 20) give a = 200 / 100 = 2 and b = 10 +
// 20i; pixel (50, 10) then becomes 50 - 10i and lands at (110, 0). Two equal pixels would divide
// by zero, so the result counts only once placementProblem() has found nothing.
Placing placing(const BackgroundPicture& p)
{
    const C z1(p.pixel[0].x(), -p.pixel[0].y()), z2(p.pixel[1].x(), -p.pixel[1].y());
    const C w1(p.world[0].x(), p.world[0].y()), w2(p.world[1].x(), p.world[1].y());
    const C a = (w2 - w1) / (z2 - z1);
    return {a, w1 - a * z1};
}

bool finite(C c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }
bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

// The order matters: a NaN would make the distance test below come out false and slip past it, so
// finiteness is tested first, and the placing is computed only when the two pixels are known to
// differ.
QString BackgroundPicture::placementProblem() const
{
    for (int i = 0; i < 2; ++i)
        if (!finite(pixel[i]) || !finite(world[i]))
            return tr("a number of point %1 is not finite").arg(i + 1);
    // Less than a pixel apart, the two clicks name one pixel: the picture would be placed by
    // the rounding of a click.
    if (std::hypot(pixel[1].x() - pixel[0].x(), pixel[1].y() - pixel[0].y()) < 1)
        return tr("points 1 and 2 lie on one pixel of the picture");
    // One place for two pixels would make a zero and shrink the picture to a point.
    if (world[0] == world[1])
        return tr("points 1 and 2 name one place in the game");
    // Finite numbers can still overflow in the subtraction or the division, or underflow to a = 0,
    // so the outcome is tested as well as the input.
    const Placing p = placing(*this);
    if (!finite(p.a) || !finite(p.b) || p.a == C(0))
        return tr("the numbers of the points are too large to place the picture");
    return {};
}

std::optional<QTransform> BackgroundPicture::toWorld() const
{
    if (!placementProblem().isEmpty())
        return std::nullopt;
    const auto [a, b] = placing(*this);
    // x = re(a) u + im(a) v + re(b), y = im(a) u - re(a) v + im(b), for the pixel (u, v).
    return QTransform(a.real(), a.imag(), a.imag(), -a.real(), b.real(), b.imag());
}

QByteArray BackgroundPicture::viewFileFor(const QByteArray& networkPath) { return networkPath + ".view.json"; }

namespace {

QJsonArray pair(QPointF p) { return {p.x(), p.y()}; }

// "line 3, column 5" of the character that stopped parsing: the parser's offset lies just past it.
std::pair<int, int> lineAndColumn(const QByteArray& bytes, int offset)
{
    const QByteArray before = bytes.left(std::max(offset - 1, 0));
    const int line = int(before.count('\n')) + 1;
    const int column = int(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
    return {line, column};
}

// The fields of a view file, each checked for its kind; the first fault is kept with the
// field's name.
struct FieldReader {
    // Once set it is not overwritten, so a fault that merely follows from an earlier one stays
    // unsaid.
    QString problem;

    QJsonValue field(const QJsonObject& object, const QString& path, const QString& key, bool required = true)
    {
        const QJsonValue v = object.value(key);
        if (v.isUndefined() && required && problem.isEmpty())
            problem = BackgroundPicture::tr("the field \"%1\" is missing").arg(path);
        return v;
    }
    // A value of the wrong kind yields an empty object, so the caller can go on looking up fields
    // in it.
    QJsonObject object(const QJsonValue& v, const QString& path)
    {
        if (!v.isObject())
            fail(BackgroundPicture::tr("the field \"%1\" should be an object").arg(path));
        return v.toObject();
    }
    QPointF point(const QJsonObject& object, const QString& parent, const QString& key)
    {
        const QString path = parent + QLatin1Char('.') + key;
        const QJsonValue v = field(object, path, key);
        const QJsonArray a = v.toArray();
        // Also reached when an earlier field failed; the zero point returned is not used, since
        // load() gives no picture once a problem is set.
        if (!problem.isEmpty())
            return {};
        if (!v.isArray() || a.size() != 2 || !a.at(0).isDouble() || !a.at(1).isDouble()) {
            fail(BackgroundPicture::tr("the field \"%1\" should be a pair of numbers").arg(path));
            return {};
        }
        const QPointF p(a.at(0).toDouble(), a.at(1).toDouble());
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            fail(BackgroundPicture::tr("the field \"%1\" holds a number that is not finite").arg(path));
        return p;
    }
    void fail(const QString& why)
    {
        if (problem.isEmpty())
            problem = why;
    }
};


} // namespace

QString BackgroundPicture::save(const QByteArray& viewFile) const
{
    const std::optional<QString> viewText = nativepath::toText(viewFile);
    if (!viewText)
        return tr("the name of the view file cannot be written as text");
    const QDir folder = QFileInfo(*viewText).absoluteDir();
    QString stored = folder.relativeFilePath(file);
    // With the view file in /maps, /maps/img/a.png is stored as img/a.png, which survives moving
    // the folder as a whole; /pics/a.png would become ../pics/a.png and is stored as it stands in
    // `file`.
    if (stored.startsWith(QStringLiteral("..")))
        stored = file;
    QJsonArray points;
    for (int i = 0; i < 2; ++i)
        points.append(QJsonObject{{QStringLiteral("pixel"), pair(pixel[i])}, {QStringLiteral("world"), pair(world[i])}});
    const QJsonObject background{{QStringLiteral("picture"), stored},
                                 {QStringLiteral("points"), points},
                                 {QStringLiteral("opacity"), opacity},
                                 {QStringLiteral("visible"), visible}};
    // QSaveFile writes to a temporary file that replaces the old one on commit(), so a failed save
    // leaves the former view file in place. It also remembers a failed write, which is why only
    // commit() is tested.
    QSaveFile out(*viewText);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(QJsonDocument(QJsonObject{{QStringLiteral("background"), background}}).toJson());
    if (!out.commit())
        return out.errorString();
    return {};
}

LoadedBackground BackgroundPicture::load(const QByteArray& viewFile)
{
    const std::optional<QString> viewText = nativepath::toText(viewFile);
    if (!viewText)
        return {};
    QFile in(*viewText);
    if (!in.exists())
        return {};
    if (!in.open(QIODevice::ReadOnly))
        return {std::nullopt, in.errorString()};
    const QByteArray bytes = in.readAll();
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        const auto [line, column] = lineAndColumn(bytes, parse.offset);
        return {std::nullopt, tr("line %1, column %2: %3").arg(line).arg(column).arg(parse.errorString())};
    }
    if (!document.isObject())
        return {std::nullopt, tr("it holds no JSON object")};

    FieldReader r;
    const QString top = QStringLiteral("background");
    const QJsonObject background = r.object(r.field(document.object(), top, top), top);
    const QString picturePath = top + QStringLiteral(".picture");
    const QJsonValue stored = r.field(background, picturePath, QStringLiteral("picture"));
    if (r.problem.isEmpty() && (!stored.isString() || stored.toString().isEmpty()))
        r.fail(tr("the field \"%1\" should be the name of a picture").arg(picturePath));
    const QString pointsPath = top + QStringLiteral(".points");
    const QJsonValue points = r.field(background, pointsPath, QStringLiteral("points"));
    if (r.problem.isEmpty() && (!points.isArray() || points.toArray().size() != 2))
        r.fail(tr("the field \"%1\" should be a list of two points").arg(pointsPath));
    BackgroundPicture b;
    for (int i = 0; i < 2 && r.problem.isEmpty(); ++i) {
        const QString path = QStringLiteral("%1[%2]").arg(pointsPath).arg(i);
        const QJsonObject point = r.object(points.toArray().at(i), path);
        b.pixel[i] = r.point(point, path, QStringLiteral("pixel"));
        b.world[i] = r.point(point, path, QStringLiteral("world"));
    }
    const QString opacityPath = top + QStringLiteral(".opacity");
    // Not required: a file without opacity or visible still loads, with the defaults given further
    // down.
    const QJsonValue opacity = r.field(background, opacityPath, QStringLiteral("opacity"), false);
    if (!opacity.isUndefined() && (!opacity.isDouble() || !std::isfinite(opacity.toDouble())))
        r.fail(tr("the field \"%1\" should be a number").arg(opacityPath));
    const QString visiblePath = top + QStringLiteral(".visible");
    const QJsonValue visible = r.field(background, visiblePath, QStringLiteral("visible"), false);
    if (!visible.isUndefined() && !visible.isBool())
        r.fail(tr("the field \"%1\" should be true or false").arg(visiblePath));
    // Asked only when both points were read. An empty answer passed to fail() leaves the problem
    // empty, so a good placing does not count as a fault.
    if (r.problem.isEmpty())
        r.fail(b.placementProblem());
    if (!r.problem.isEmpty())
        return {std::nullopt, r.problem};

    // The counterpart of save(): a relative name is taken from the view file's folder, not the
    // working directory, and an absolute one stays as it is.
    b.file = QFileInfo(*viewText).absoluteDir().absoluteFilePath(stored.toString());
    // An opacity of 1.7 is taken as 1 and not refused.
    b.opacity = std::clamp(opacity.toDouble(0.5), 0.0, 1.0);
    b.visible = visible.toBool(true);
    return {b, {}};
}

QImage BackgroundPicture::readImage(const QString& file, QString* problem)
{
    if (!QFileInfo::exists(file)) {
        *problem = tr("there is no such file");
        return {};
    }
    QImageReader reader(file);
    // Refused before reading, with its size named: Qt's own refusal says only that it failed.
    const QSize size = reader.size();
    const int limitMegabytes = QImageReader::allocationLimit();
    // Reckoned at 4 bytes a pixel, in double because the product can pass the range of int. With a
    // limit of 256, 10000 × 10000 pixels need 400,000,000 bytes against 268,435,456 and are
    // refused. A limit of 0 means none, and a size the format does not tell is left to read() to
    // judge.
    if (size.isValid() && limitMegabytes > 0 && double(size.width()) * size.height() * 4 > double(limitMegabytes) * 1024 * 1024) {
        *problem = tr("it is too large: %1 × %2 pixels").arg(size.width()).arg(size.height());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        *problem = reader.errorString();
    return image;
}
