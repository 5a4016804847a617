#pragma once

class QLocale;
class QTranslator;

// Loads the editor's texts for a language into translator: the language's own file, else the
// English one (which holds the English plural forms). False when neither is there.
bool loadEditorTranslation(QTranslator& translator, const QLocale& locale);
