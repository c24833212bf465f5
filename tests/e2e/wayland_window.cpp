// The demo window on a Wayland compositor, for the picture's end-to-end test there. Weston's
// headless backend has no input devices, so the test script drives the window with commands on
// standard input, one a line:
//   start          START's click, as the button delivers it
//   escape         Escape pressed and released in the window
//   hide, show     the window hidden, and shown again
//   cover, uncover a plain white window as large as the screen shown over everything, and gone
// and the window reports on standard output, one line each:
//   margins L T    the window's decoration left and above its content (drawn by Qt, in the
//                  compositor's pixels), and then
//   exposed        the window (again) shown on the compositor
//   covered        the covering window shown
//   stopped        START's animation loop ended
//   done CMD       CMD carried out (for those that have no line of their own)
//   bad CMD        an unknown command

#include "demo/Unit1.h"
#include "platform/application/Application.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <cstdio>

#include <unistd.h>

namespace {

void report(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Reports a window's being shown once the compositor has it.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, const char* line, bool margins)
        : QObject(window)
        , line_(line)
        , margins_(margins) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = static_cast<QWindow*>(watched);
        if (event->type() != QEvent::Expose || !window->isExposed())
            return false;
        if (margins_) {
            // In the compositor's pixels, as Qt's decoration lies in the window's surface.
            const QMargins m = window->handle()->frameMargins();
            report(qPrintable(QStringLiteral("margins %1 %2").arg(m.left()).arg(m.top())));
        }
        report(line_);
        return false;
    }

private:
    const char* line_;
    bool margins_;
};

void pressEscape(QWindow* window) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(window, &key);
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    TForm1 form;
    Form1 = &form;
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("cover"));
    cover.setAutoFillBackground(true);
    QPalette white = cover.palette();
    white.setColor(QPalette::Window, Qt::white);
    cover.setPalette(white);

    form.winId(); // the platform windows, to be watched from the first expose on
    cover.winId();
    new ExposeWatch(form.windowHandle(), "exposed", true);
    new ExposeWatch(cover.windowHandle(), "covered", false);

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            commands.setEnabled(false); // the script ended; its cleanup ends us
            return;
        }
        input.append(chunk, int(n));
        for (int end; (end = input.indexOf('\n')) >= 0; input.remove(0, end + 1)) {
            const QByteArray command = input.left(end).trimmed();
            const QByteArray done = "done " + command;
            if (command == "start") {
                // Queued: the click runs the animation's loop until Escape.
                QTimer::singleShot(0, &form, [&form] {
                    form.Button1Click();
                    report("stopped");
                });
            } else if (command == "escape") {
                pressEscape(form.windowHandle());
                report(done.constData());
            } else if (command == "hide") {
                form.hide();
                report(done.constData());
            } else if (command == "show") {
                form.show();
            } else if (command == "cover") {
                const QRect screen = form.screen()->geometry();
                cover.resize(screen.size());
                cover.show();
            } else if (command == "uncover") {
                cover.hide();
                report(done.constData());
            } else {
                report(("bad " + command).constData());
            }
        }
    });

    form.show();
    return app.exec();
}
