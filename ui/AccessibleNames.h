#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

// Names for screen readers, taken from what the window shows, so that they follow the caption
// set in force and the look stays as designed.

// A control without a caption of its own (an edit box, a list, a drop-down) is described by the
// captions beside it on screen, in reading order: the label above it, the check box before it,
// the box around it where that says more. The last (nearest) label also becomes its buddy.
void describeBy(QWidget* control, std::initializer_list<QWidget*> captions);

// Sets the accessible name of the window and of every control in it: buttons, check boxes,
// labels and group boxes by their own caption; other controls by the captions describeBy gave
// them, else by the title of the group box they sit in, else they keep a name already set, else
// they take the window's title. Run again whenever the captions change.
void nameControls(QWidget* window);

// The same, done when a window created hidden is first shown: nothing reads the names of a
// window that is not on screen, and most runs never open some of them.
void nameControlsWhenShown(QWidget* window);

} // namespace ui
