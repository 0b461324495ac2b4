/*
 * Reduces the decimal point text Qt reports for the system locale to one character.
 */
#include "system_locale.h"

#include "number_format.h"

#include <QLocale>

namespace velmora {

char systemDecimalSeparator() {
    return decimalSeparatorOf(QLocale::system().decimalPoint().toStdString());
}

} // namespace velmora
