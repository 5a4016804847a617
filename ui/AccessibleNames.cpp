#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {

// The property that keeps a control's describing captions on the control itself.
constexpr char DescribedBy[] = "zarnDescribedBy";

// A caption as a name: no mnemonic marks, no trailing colon ("Point1:" is read "Point1").
QString asName(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    while (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

// The control's own caption; empty for kinds without one, and for a label showing a picture.
QString ownCaption(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return asName(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return asName(group->title());
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return asName(label->text());
    return {};
}

QString describedName(const QWidget* control)
{
    QStringList parts;
    const QVariantList captions = control->property(DescribedBy).toList();
    for (const QVariant& caption : captions) {
        if (const auto* widget = qobject_cast<const QWidget*>(caption.value<QObject*>())) {
            const QString text = widget->isWindow() ? asName(widget->windowTitle()) : ownCaption(widget);
            if (!text.isEmpty())
                parts << text;
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString nameOf(const QWidget* control, const QWidget* window)
{
    QString name = ownCaption(control);
    if (name.isEmpty())
        name = describedName(control);
    if (name.isEmpty()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(control->parentWidget()))
            name = asName(group->title());
    }
    if (name.isEmpty())
        name = control->accessibleName();
    if (name.isEmpty())
        name = asName(window->windowTitle());
    return name;
}

void setName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// Qt's own parts of a control (a list's viewport and scroll bars, a drop-down's typing field and
// pop-up window) carry names starting with "qt_", live in a pop-up window of their own, or are
// inside a drop-down.
bool isPartOfAControl(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isWindow() || w->objectName().startsWith(QLatin1StringView("qt_"))
            || qobject_cast<const QComboBox*>(w->parentWidget()))
            return true;
    }
    return false;
}

// The control a part belongs to: its nearest ancestor that is not a part itself.
const QWidget* ownerOf(const QWidget* part, const QWidget* window)
{
    const QWidget* owner = part->parentWidget();
    while (owner && owner != window && isPartOfAControl(owner, window))
        owner = owner->parentWidget();
    return owner;
}

class NameOnFirstShow final : public QObject {
public:
    explicit NameOnFirstShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            nameControls(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void describeBy(QWidget* control, std::initializer_list<QWidget*> captions)
{
    QVariantList list;
    QLabel* nearestLabel = nullptr;
    for (QWidget* caption : captions) {
        list << QVariant::fromValue<QObject*>(caption);
        if (auto* label = qobject_cast<QLabel*>(caption))
            nearestLabel = label;
    }
    control->setProperty(DescribedBy, list);
    if (nearestLabel)
        nearestLabel->setBuddy(control);
}

void nameControls(QWidget* window)
{
    setName(window, asName(window->windowTitle()));
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    QList<QWidget*> parts;
    for (QWidget* widget : widgets) {
        if (isPartOfAControl(widget, window))
            parts << widget;
        else
            setName(widget, nameOf(widget, window));
    }
    // A part is read as the control it belongs to (a screen reader adds "scroll bar" and the like
    // from its role): a drop-down's typing field and list, a list's scroll bars.
    for (QWidget* part : parts) {
        if (const QWidget* owner = ownerOf(part, window))
            setName(part, owner->accessibleName());
    }
}

void nameControlsWhenShown(QWidget* window)
{
    new NameOnFirstShow(window);
}

} // namespace ui
