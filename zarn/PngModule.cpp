// zarn-png.so: the map drawn as PNG with Qt's painter and fonts, loaded by zarn only for
// `zarn map -o OUT.png` (PngMap.cpp).
#include "PngMap.h"

#include "mapgeom/MapLook.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <type_traits>

namespace zarn {

namespace look = mapgeom::look;

namespace {

QColor colour(const look::Colour& c) { return QColor(c.red, c.green, c.blue); }

// Labels are drawn with Qt's fonts, which need a GUI application, and a command-line tool never
// wants a display for that, so it draws offscreen.
std::unique_ptr<QGuiApplication> drawingApplication()
{
    // Qt's own notes about the session (no runtime folder, no display) mean nothing to a
    // user of a command-line tool; only its failures are shown.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "zarn: %s\n", message.toLocal8Bit().constData());
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application keeps argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "zarn";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // Qt sets the user's locale for C functions; the tool's numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

QByteArray drawPng(const MapModel& map)
{
    QImage image(map.width, map.height, QImage::Format_RGB32);
    image.fill(colour(look::Background));
    QPainter painter(&image);

    painter.setPen(QPen(colour(look::Link), look::LinkWidth));
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(map.links.size()));
    for (const auto& l : map.links)
        for (std::size_t k = 1; k < l.line.size(); ++k)
            lines.append(QLineF(l.line[k - 1].x, l.line[k - 1].y, l.line[k].x, l.line[k].y));
    painter.drawLines(lines);

    for (const auto& c : map.crosses)
        painter.fillRect(QRectF(c.x - look::CrossSize / 2, c.y - look::CrossSize / 2, look::CrossSize, look::CrossSize), colour(look::Cross));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(look::AdPoint));
    for (const auto& a : map.adPoints)
        painter.drawEllipse(QPointF(a.x, a.y), look::AdPointSize / 2, look::AdPointSize / 2);

    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(int(look::LabelPixels));
    painter.setFont(font);
    painter.setPen(colour(look::Label));
    if (map.labelled)
        for (const auto& c : map.crosses)
            painter.drawText(QPointF(c.x + look::LabelDx, c.y + look::LabelDy), QString::number(c.number));

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour(look::Label), look::ScaleBarWidth));
    const QPointF start(map.barX, map.barY);
    const QPointF end = start + QPointF(map.barPixels, 0);
    painter.drawLine(start, end);
    painter.drawLine(start, start - QPointF(0, look::ScaleBarTick));
    painter.drawLine(end, end - QPointF(0, look::ScaleBarTick));
    font.setPixelSize(int(look::ScaleBarTextPixels));
    painter.setFont(font);
    painter.drawText(start - QPointF(0, look::ScaleBarTextGap), QString::fromStdString(map.barLabel));
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

} // namespace zarn

extern "C" __attribute__((visibility("default"))) bool zarn_map_png(const zarn::MapModel& map, std::vector<std::uint8_t>& png,
                                                                     std::string& error)
{
    static_assert(std::is_same_v<decltype(&zarn_map_png), zarn::MapPngFunction>);
    try {
        const auto app = QGuiApplication::instance() ? nullptr : zarn::drawingApplication();
        const QByteArray bytes = zarn::drawPng(map);
        if (bytes.isEmpty()) {
            error = "the image could not be encoded";
            return false;
        }
        png.assign(bytes.begin(), bytes.end());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}
