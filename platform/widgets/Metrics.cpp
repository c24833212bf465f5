/*
 * Derives line heights from QFontMetrics, so the application object must exist before either call.
 */
#include "platform/widgets/Metrics.h"

#include <QApplication>
#include <QFontMetrics>

namespace platform {

int TextHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int SystemFontHeight() {
    return TextHeight(QApplication::font());
}

} // namespace platform
