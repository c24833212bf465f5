#pragma once
// The application object: runs the event loop, dispatches pending events on request, and reports
// every exception that leaves an event handler or slot instead of letting it cross Qt's code.
// Controls report the errors of their own handlers through their library's error handler; the
// program points that handler at ShowException, so both reach one reporter.

#include <QApplication>
#include <QString>

#include <functional>

namespace platform {

// Shows the message of an exception that reached the event delivery. The default shows a
// critical message box; tests swap it for a recorder.
using ExceptionReporter = std::function<void(const QString& message)>;

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The running application object, or nullptr when there is none of this class.
    static TApplication* instance();

    // Delivers the event; an exception thrown while it is handled is reported and swallowed, so
    // the loop goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    // Dispatches every event that is pending (posted events, input, paints, expired timers) until
    // nothing more is waiting, then returns. Never blocks.
    void ProcessMessages();

    // Asks the application to end: sets Terminated and leaves every running event loop.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Hands a message to the reporter, as if an exception with that message had reached the loop.
    void ShowException(const QString& message);

    // Reports the exception being handled (call it inside a catch block) through the running
    // application's reporter, or the default one when there is no application of this class: for
    // a slot that Qt's signal emission would otherwise see throw.
    static void ShowCurrentException() noexcept;

    // Replaces the reporter; returns the previous one. An empty reporter restores the default.
    ExceptionReporter setExceptionReporter(ExceptionReporter reporter);
    static void defaultExceptionReporter(const QString& message);

private:
    ExceptionReporter FReporter = &TApplication::defaultExceptionReporter;
    bool FTerminated = false;
};

} // namespace platform
