/*
 * Formats floats with the locale's decimal separator, which floatText asks for anew at each call.
 */
#include "LocaleText.h"

#include "netfile/FieldText.h"

#include <QLocale>

namespace localetext {

std::string decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.isEmpty())
        return ".";
    // A character outside the basic plane takes two units; keep both.
    return point.left(point.at(0).isHighSurrogate() && point.size() > 1 ? 2 : 1).toStdString();
}

QString floatText(float value) { return QString::fromStdString(netfile::floatText(value, decimalSeparator())); }

} // namespace localetext
