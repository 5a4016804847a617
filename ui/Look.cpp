#include "Look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

// The family fonts are asked for: the designed face where it is installed, else its first
// installed substitute by name. Asked for by the designed name, every font of a new size or
// stretch would first be searched for in vain through fontconfig's aliases and fallbacks, a cost
// the start-up paid for every font its windows use.
QString& familyInUse()
{
    static QString family = DesignedFamily;
    return family;
}

// Set on a window whose labels wait for its first show.
constexpr char LabelsWaitForShow[] = "zarnLabelsWaitForShow";

class SizeLabelsOnFirstShow final : public QObject {
public:
    explicit SizeLabelsOnFirstShow(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            sizeLabelsNow(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void installDesignedFont()
{
    const QStringList substitutes{QStringLiteral("FreeSans"), QStringLiteral("Liberation Sans")};
    QFont::insertSubstitutions(DesignedFamily, substitutes);
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(DesignedFamily)) {
        for (const QString& substitute : substitutes) {
            if (installed.contains(substitute)) {
                familyInUse() = substitute;
                break;
            }
        }
    }
    QApplication::setFont(designedFont());
}

QFont designedFont(int pixelSize)
{
    QFont font(familyInUse());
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
    if (!labelsWaitForShow(label->window()))
        label->adjustSize();
}

void sizeLabelsWhenShown(QWidget* window)
{
    window->setProperty(LabelsWaitForShow, true);
    new SizeLabelsOnFirstShow(window);
}

bool labelsWaitForShow(const QWidget* window)
{
    return window->property(LabelsWaitForShow).toBool();
}

void sizeLabelsNow(QWidget* window)
{
    if (!labelsWaitForShow(window))
        return;
    window->setProperty(LabelsWaitForShow, QVariant());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) // a picture box keeps its designed size
            label->adjustSize();
    }
}

} // namespace ui
