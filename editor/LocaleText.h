#pragma once

#include <QString>

#include <string>

// Decimals as the editor shows and reads them, everywhere the same: the locale's decimal
// separator ("1,5" in Russian), the shortest digits that read back as the same float.
namespace localetext {

// The decimal separator the wizard reads: the locale's first character, else ".".
std::string decimalSeparator();
QString floatText(float value);

} // namespace localetext
