#include "PngMap.h"

#include "mapgeom/MapLook.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace zarn {

namespace look = mapgeom::look;

namespace {

QColor colour(const look::Colour& c) { return QColor(c.red, c.green, c.blue); }

} // namespace

QByteArray mapPng(const MapModel& map)
{
    QImage image(map.width, map.height, QImage::Format_RGB32);
    image.fill(colour(look::Background));
    QPainter painter(&image);

    painter.setPen(QPen(colour(look::Link), look::LinkWidth));
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(map.links.size()));
    for (const auto& l : map.links)
        lines.append(QLineF(l.x1, l.y1, l.x2, l.y2));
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

} // namespace zarn
