#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// The program's title: caption of the start window, the message boxes and the taskbar entry.
inline const QString ProgramTitle = QStringLiteral("Zarn.bin Creator");

// Background of every window.
inline constexpr QColor WindowColour{166, 202, 240};

// The designed face; where it is missing Qt substitutes FreeSans, then Liberation Sans.
inline const QString DesignedFamily = QStringLiteral("MS Sans Serif");

// Registers the substitutes and makes the designed 11 px face the application font.
void installDesignedFont();

// The designed face at a pixel size (11 px for most controls, 16 px where a window says so).
QFont designedFont(int pixelSize = 11);

// Background colour on a top-level window.
void applyWindowLook(QWidget* window);

// A label that sizes itself to its text, its top-left corner at (x, y) of parent.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelSize = 11);

// Sets a label's text and resizes it to that text, keeping its top-left corner.
void setLabelText(QLabel* label, const QString& text);

// For a window created hidden, called before its labels are made: its labels are sized to their
// text when the window is first shown (or sizeLabelsNow is called), not as they are made or
// change text. Measuring a text shapes it and loads its face at its size, most of what creating
// a window that nobody may open costs; until then a label keeps its top-left corner and no size
// of its own.
void sizeLabelsWhenShown(QWidget* window);
// Whether the window's labels wait for its first show.
bool labelsWaitForShow(const QWidget* window);
// Sizes the labels of a window that waits for its first show, and ends the wait.
void sizeLabelsNow(QWidget* window);

} // namespace ui
