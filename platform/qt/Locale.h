#pragma once
// The user's regional settings as the number texts need them.

#include <QLocale>

namespace platform {

// The locale's decimal separator; '.' when the locale's is not one ASCII character, since the
// number texts work byte by byte.
char localeDecimalSeparator(const QLocale& locale = QLocale());

} // namespace platform
