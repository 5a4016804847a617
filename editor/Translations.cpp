/*
 * Searches the embedded resources, where QTranslator tries a locale's names from specific to
 * general, zarn-editor_de_AT before zarn-editor_de.
 */
#include "Translations.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

bool loadEditorTranslation(QTranslator& translator, const QLocale& locale)
{
    const QString directory = QStringLiteral(":/i18n");
    return translator.load(locale, QStringLiteral("zarn-editor"), QStringLiteral("_"), directory) ||
           translator.load(QStringLiteral("zarn-editor_en"), directory);
}
