#include "Look.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace ui {

void installDesignedFont()
{
    QFont::insertSubstitutions(DesignedFamily, {QStringLiteral("FreeSans"), QStringLiteral("Liberation Sans")});
    QApplication::setFont(designedFont());
}

QFont designedFont(int pixelSize)
{
    QFont font(DesignedFamily);
    font.setPixelSize(pixelSize);
    return font;
}

void applyWindowLook(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, WindowColour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(designedFont(pixelSize));
    label->move(x, y);
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace ui
