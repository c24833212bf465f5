#include "platform/application/Application.h"

#include <QAbstractEventDispatcher>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace platform {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

TApplication* TApplication::instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void TApplication::ProcessMessages() {
    // Posted events first, then whatever the dispatcher has; it reports whether it handled
    // anything. The bound keeps a timer that re-arms itself at 0 ms from holding us forever.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    constexpr int maxRounds = 1000;
    for (int round = 0; round < maxRounds; ++round) {
        sendPostedEvents();
        if (dispatcher == nullptr || !dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
    sendPostedEvents();
}

void TApplication::Terminate() {
    FTerminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const QString& message) {
    // The reporter runs inside event delivery: nothing it throws may leave here either.
    try {
        if (FReporter)
            FReporter(message);
    } catch (...) {
    }
}

void TApplication::ShowCurrentException() noexcept {
    QString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    if (auto* app = instance()) {
        app->ShowException(message);
        return;
    }
    try {
        defaultExceptionReporter(message);
    } catch (...) {
    }
}

ExceptionReporter TApplication::setExceptionReporter(ExceptionReporter reporter) {
    if (!reporter)
        reporter = &TApplication::defaultExceptionReporter;
    return std::exchange(FReporter, std::move(reporter));
}

void TApplication::defaultExceptionReporter(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          message);
}

} // namespace platform
