#include "Controls.h"

#include "Look.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {
namespace {

class RowHeightDelegate final : public QStyledItemDelegate {
public:
    RowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

QAbstractItemDelegate* makeRowHeightDelegate(int height, QObject* parent)
{
    return new RowHeightDelegate(height, parent);
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

namespace {

// A drop-down whose list rows are rowHeight high. The delegate is set when the list first opens:
// setting it makes the list's pop-up window at once, for every drop-down of a window that may
// never be shown.
class RowHeightComboBox final : public QComboBox {
public:
    RowHeightComboBox(int rowHeight, QWidget* parent) : QComboBox(parent), rowHeight_(rowHeight) {}

    void showPopup() override
    {
        if (rowHeight_ > 0) {
            setItemDelegate(makeRowHeightDelegate(rowHeight_, this));
            rowHeight_ = 0;
        }
        QComboBox::showPopup();
    }

private:
    int rowHeight_;
};

// Fits a window's captions when it is first shown, then goes.
class FitOnFirstShow final : public QObject {
public:
    explicit FitOnFirstShow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            fitCaptions(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items, const QRect& geometry,
                        bool editable)
{
    auto* box = new RowHeightComboBox(13, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setGeometry(geometry);
    return box;
}

namespace {

constexpr int NarrowestStretch = 70;

// Room for a caption that starts at the control's left edge: up to the parent's edge or the
// first control to its right on the same line.
int roomToTheRight(const QWidget* control, int width)
{
    const QRect own = control->geometry();
    int room = std::min(width, control->parentWidget()->width() - own.x());
    for (const QObject* object : control->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (!other || other == control || other->isWindow())
            continue;
        const QRect rect = other->geometry();
        const bool sameLine = rect.top() < own.y() + own.height() && own.y() < rect.top() + rect.height();
        if (sameLine && rect.x() > own.x())
            room = std::min(room, rect.x() - own.x() - 1);
    }
    return room;
}

// A font left at "any stretch" is drawn unstretched.
int stretchOf(const QFont& font)
{
    return font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
}

// The stretch (100 at most, NarrowestStretch at least) at which the control's font fits text
// into room.
int fittingStretch(const QWidget* control, const QString& text, int room)
{
    QFont font = control->font();
    // Unstretched, the control's own font measures the same and is the one already loaded.
    if (stretchOf(font) != 100)
        font.setStretch(100);
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= room || needed <= 0)
        return 100;
    int stretch = std::max(NarrowestStretch, room * 100 / needed);
    for (;; --stretch) {
        font.setStretch(stretch);
        if (stretch <= NarrowestStretch || QFontMetrics(font).horizontalAdvance(text) <= room)
            return stretch;
    }
}

void setStretch(QWidget* control, int stretch)
{
    QFont font = control->font();
    font.setStretch(stretch);
    control->setFont(font);
}

int textRoom(QWidget* control)
{
    QStyle* style = control->style();
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
                              + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        return roomToTheRight(check, check->width()) - indicator;
    }
    if (qobject_cast<QPushButton*>(control))
        return control->width() - 8;
    if (qobject_cast<QGroupBox*>(control))
        return control->width() - 12;
    return roomToTheRight(control, control->parentWidget()->width());
}

QString captionOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* check = qobject_cast<QCheckBox*>(control))
        return check->text();
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return {};
}

} // namespace

void fitCaptions(QWidget* window)
{
    // The room of a caption ends at its neighbours, labels among them.
    sizeLabelsNow(window);
    // Only captions whose stretch changes are touched: every font change re-polishes a control,
    // and most captions fit as designed.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QString caption = captionOf(control);
        if (caption.isEmpty())
            continue;
        const int stretch = fittingStretch(control, caption, textRoom(control));
        if (stretch == stretchOf(control->font()))
            continue;
        setStretch(control, stretch);
        // A narrowed group box title must not narrow what the box holds.
        if (qobject_cast<QGroupBox*>(control)) {
            for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (stretchOf(child->font()) == stretch)
                    setStretch(child, 100);
        }
        if (auto* label = qobject_cast<QLabel*>(control))
            label->adjustSize();
    }
}

void fitCaptionsWhenShown(QWidget* window)
{
    new FitOnFirstShow(window);
}

void setTabChain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

bool refuseCloseBox(QCloseEvent* event)
{
    if (!event->spontaneous())
        return false;
    event->ignore();
    return true;
}

void replaceProposal(QLineEdit* edit, const QString& previous, const QString& current)
{
    if (edit->text() == previous)
        edit->setText(current);
}

} // namespace ui
