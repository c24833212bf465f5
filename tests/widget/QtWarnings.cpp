#include "QtWarnings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>

namespace spintest {

namespace {

QtMessageHandler g_logged = nullptr;

// What the offscreen platform says when Qt asks it for something only a window system does. Each
// comes from Qt's own code on every platform, and each does its work on xcb and Wayland:
constexpr std::array kOffscreenNotices{
    // QWidget::show() raises every Tool and ToolTip window it shows: the drop button's popup.
    "This plugin does not support raise()",
    // A window's layout passes its minimum size on to the window manager whenever it changes.
    "This plugin does not support propagateSizeHints()",
    // An open QMenu (the edit's context menu) holds the keyboard.
    "This plugin does not support grabbing the keyboard",
};

bool offscreenNotice(const QString& message) {
    return QGuiApplication::platformName() == QLatin1String("offscreen") &&
           std::any_of(kOffscreenNotices.begin(), kOffscreenNotices.end(),
                       [&](const char* notice) { return message == QLatin1String(notice); });
}

// The offscreen notices are expected, and left out of the log as noise.
void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
    if (warning && offscreenNotice(message))
        return;
    g_logged(type, context, message);
    if (!warning)
        return;
    // The test's result is kept by the test's own thread.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const QByteArray what = QStringLiteral("Qt said: %1").arg(message).toLocal8Bit();
    QTest::qFail(what.constData(), context.file != nullptr ? context.file : __FILE__,
                 context.file != nullptr ? context.line : __LINE__);
}

} // namespace

void failOnQtWarnings() {
    QtMessageHandler previous = qInstallMessageHandler(failOnWarning);
    // Called twice, the first call's handler stays the one messages are logged through.
    if (previous != failOnWarning)
        g_logged = previous;
}

} // namespace spintest
