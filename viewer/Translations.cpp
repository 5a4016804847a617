/*
 * Loads the viewer's texts for a locale from the built-in resources, else the "_en" ones; false
 * when neither loads.
 */
#include "Translations.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

bool loadViewerTranslation(QTranslator& translator, const QLocale& locale)
{
    const QString directory = QStringLiteral(":/i18n");
    return translator.load(locale, QStringLiteral("zarn-viewer"), QStringLiteral("_"), directory) ||
           translator.load(QStringLiteral("zarn-viewer_en"), directory);
}
