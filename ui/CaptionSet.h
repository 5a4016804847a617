#pragma once

#include <QList>
#include <span>

class QWidget;

// One caption of a language: the window (by object name, "Form1".."Form4"), the control
// (object name, or nullptr for the window's own title) and the text (UTF-8).
struct CaptionEntry {
    const char* window;
    const char* control;
    const char* text;
};

using CaptionSet = std::span<const CaptionEntry>;

extern const CaptionSet EnglishCaptions;
extern const CaptionSet RussianCaptions;

// Sets every entry's text in order on the given windows, shown or hidden. Text already equal is
// left alone; labels resize to their text keeping their top-left corner; nothing else moves.
void applyCaptionSet(CaptionSet set, const QList<QWidget*>& windows);
