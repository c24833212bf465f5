/*
 * Keeps one replaceable error handler, created at first use, and passes it messages and the texts
 * of caught exceptions.
 */
#include "platform/widgets/ErrorReport.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcControls, "vykspinedit")

// One line, whatever the message holds.
const auto writeToLog = [](const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qCCritical(lcControls).noquote() << line;
};

// The user-interface thread only, like every control.
ErrorHandler& handler() {
    static ErrorHandler current = writeToLog;
    return current;
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler next) {
    // Calling an empty std::function throws, and ReportError would swallow that together with the
    // message.
    if (!next)
        next = writeToLog;
    return std::exchange(handler(), std::move(next));
}

void ReportError(const QString& message) noexcept {
    try {
        handler()(message);
    } catch (...) {
    }
}

void ReportCurrentException() noexcept {
    try {
        // Rethrows the active exception to sort it by type; with none active, this ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown exception"));
    }
}

} // namespace platform
