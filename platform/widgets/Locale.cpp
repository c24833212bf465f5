/*
 * Reduces a separator text to one byte: "," stays ',', while an empty text, two characters or a
 * no-break space (0xA0) give '.'.
 */
#include "platform/widgets/Locale.h"

namespace platform {

char asDecimalSeparator(const QString& separator) {
    if (separator.size() == 1 && separator.at(0).unicode() > 0x20 &&
        separator.at(0).unicode() < 0x80)
        return static_cast<char>(separator.at(0).unicode());
    return '.';
}

char localeDecimalSeparator(const QLocale& locale) {
    return asDecimalSeparator(locale.decimalPoint());
}

} // namespace platform
