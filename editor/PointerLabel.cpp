#include "PointerLabel.h"

#include "MapView.h"

#include <QLocale>

PointerLabel::PointerLabel(MapView& map, QWidget* parent) : QLabel(parent)
{
    setAccessibleName(tr("Pointer position"));
    // As wide as a long position, so that the status bar does not jump as the pointer moves.
    setMinimumWidth(fontMetrics().horizontalAdvance(textFor({-99999.99, -99999.99})) + 8);
    connect(&map, &MapView::pointerMoved, this, [this](QPointF world) { setText(textFor(world)); });
    connect(&map, &MapView::pointerLeft, this, &QLabel::clear);
}

QString PointerLabel::textFor(QPointF world)
{
    const QLocale locale;
    return tr("X %1  Y %2").arg(locale.toString(world.x(), 'f', 2), locale.toString(world.y(), 'f', 2));
}
