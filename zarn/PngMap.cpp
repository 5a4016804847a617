#include "PngMap.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QVarLengthArray>

namespace zarn {

QByteArray mapPng(const MapModel& map)
{
    QImage image(map.width, map.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QColor(0x7a, 0x8c, 0xa0), 1));
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(map.links.size()));
    for (const auto& l : map.links)
        lines.append(QLineF(l.x1, l.y1, l.x2, l.y2));
    painter.drawLines(lines);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    for (const auto& a : map.adPoints)
        painter.drawEllipse(QPointF(a.x, a.y), 2.5, 2.5);
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    for (const auto& c : map.crosses)
        painter.drawEllipse(QPointF(c.x, c.y), 5, 5);

    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto& c : map.crosses)
        painter.drawText(QPointF(c.x + 6, c.y - 6), QString::number(c.number));

    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(map.barX, map.barY), QPointF(map.barX + map.barPixels, map.barY));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QPointF(map.barX, map.barY - 6), QString::fromStdString(map.barLabel));
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace zarn
