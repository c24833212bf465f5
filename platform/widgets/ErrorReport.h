#pragma once
// Error reporting of the controls. An exception that reaches a boundary where Qt's own code would
// be unwound (an event handler, a slot that a Qt control calls, a property read through the
// meta-object) is handed to one handler as its message, and the control goes on. The default
// handler writes the message as one line through Qt's message handler (qCritical, category
// "vykspinedit"); a program installs its own, a message box for instance.

#include <QString>

#include <functional>

namespace platform {

using ErrorHandler = std::function<void(const QString& message)>;

// Installs the handler; an empty one brings the default back. Returns the previous handler.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands the message to the handler. Nothing the handler throws leaves here.
void ReportError(const QString& message) noexcept;

// Reports the exception being handled (call it inside a catch block): its what(), or "Unknown
// exception" for one that is no std::exception.
void ReportCurrentException() noexcept;

// Runs a handler at a boundary where Qt code would otherwise see its exception: an exception is
// reported, and the caller goes on.
template <class Handler> void Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

} // namespace platform
