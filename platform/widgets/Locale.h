#pragma once
// The user's regional settings as the number texts need them.

#include <QLocale>
#include <QString>

namespace platform {

// A separator as the number texts take it: one ASCII character above the blank; '.' for any
// other text, since the number texts work byte by byte.
char asDecimalSeparator(const QString& separator);
// The locale's decimal separator, by that rule.
char localeDecimalSeparator(const QLocale& locale = QLocale());

} // namespace platform
