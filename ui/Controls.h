#pragma once

#include <QRect>
#include <initializer_list>
#include <QString>
#include <QStringList>

class QAbstractItemDelegate;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QObject;
class QWidget;

namespace ui {

// Controls of the wizard windows, placed at their designed geometry in the parent's client
// area, each named after its member.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {});
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title, const QRect& geometry);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A drop-down of fixed items in 13 px rows; editable boxes accept typing but never add items.
QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items, const QRect& geometry,
                        bool editable);

// Narrows the font of any caption in the window that is wider than the room its control has in
// the designed layout (the designed face is narrower than its substitutes, and the Russian
// captions are longer), so every caption shows in full. Run again after the captions change.
void fitCaptions(QWidget* window);

// The same, done when the window is first shown: a window created hidden at start-up loads no
// fonts for captions that nobody sees yet. Its labels are sized first (see sizeLabelsWhenShown).
void fitCaptionsWhenShown(QWidget* window);

// Draws a list's or drop-down's items in rows of the given height.
QAbstractItemDelegate* makeRowHeightDelegate(int height, QObject* parent);

// For windows without a close box: a close request from the window system (a shortcut, a
// window manager that offers closing anyway) is refused, since the run only leaves the window
// through its own buttons; the program's own close() still closes it. True when refused.
bool refuseCloseBox(QCloseEvent* event);

// A proposal the program wrote into an edit box is replaced by a new one, but only while the
// box still shows it: what the user typed there stays.
void replaceProposal(QLineEdit* edit, const QString& previous, const QString& current);

// Chains the controls in tab order.
void setTabChain(std::initializer_list<QWidget*> controls);

} // namespace ui
