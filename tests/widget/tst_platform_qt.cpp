/*
 * Checks the application, error-report, label, colour and metrics helpers of the platform layer
 * against a running Qt application. Numbered events are posted to small receivers that either
 * throw or record what they get, and the tests then run the event loop and compare the outcome.
 * Error texts from both the application's reporter and the guarded calls land in one shared list,
 * which is emptied before each test. The label tests use a real shown window, because visibility
 * and mouse delivery depend on it. The application object must exist before any test runs, so
 * main() builds it first.
 */
#include "platform/application/Application.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Metrics.h"
#include "platform/widgets/SystemColors.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// A numbered event posted to an object, handled in its event() after the current work.
class Posted : public QEvent {
public:
    explicit Posted(int number)
        : QEvent(type())
        , number(number) {}
    static QEvent::Type type() {
        // Registered once and kept: each registerEventType() call hands out a new number, so
        // without the static no two calls would agree and no event would be recognised.
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    const int number;
};

void post(QObject* receiver, int number) {
    // The event must come from the heap, since the queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(receiver, new Posted(number));
}

const Posted* asPosted(const QEvent* event, int number) {
    // The type is checked before the cast, because only events of the registered type are Posted
    // objects.
    if (event->type() != Posted::type())
        return nullptr;
    const auto* posted = static_cast<const Posted*>(event);
    return posted->number == number ? posted : nullptr;
}

// A top-level window that is shown and active, so QTest's QWindow overloads deliver for real.
struct ShownWindow {
    QWidget window;
    ShownWindow() {
        window.resize(200, 120);
        window.show();
        window.activateWindow();
    }
    // Null until the window has been shown, as the native window does not exist before then.
    QWindow* handle() const { return window.windowHandle(); }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

// An object whose posted event is handled by a throwing handler.
class Thrower : public QObject {
public:
    int handled = 0;
    bool throwStd = true;

protected:
    bool event(QEvent* e) override {
        if (asPosted(e, 1) == nullptr)
            return QObject::event(e);
        // Counted before the throw, so the count includes deliveries that end in an exception.
        ++handled;
        if (throwStd)
            throw std::runtime_error("Range check error");
        // An int has no what() to read, which leads to the fallback text "Unknown exception".
        throw 42;
    }
};

class Recorder : public QObject {
public:
    QList<int> messages;

protected:
    bool event(QEvent* e) override {
        if (e->type() != Posted::type())
            return QObject::event(e);
        const int number = static_cast<Posted*>(e)->number;
        messages.append(number);
        // An event posted while handling one is pending too: ProcessMessages must reach it.
        if (number == 1)
            post(this, 2);
        return true;
    }
};

} // namespace

class TstPlatformQt : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row, so no reports carry over.
    void init() { reported.clear(); }

    void exceptionInHandlerReachesReporterAndLoopGoesOn_data();
    void exceptionInHandlerReachesReporterAndLoopGoesOn();
    void exceptionInQueuedSlotIsReported();
    void guardedReportsAndReturns();
    void defaultErrorHandlerWritesOneLine();
    void processMessagesDispatchesEverythingPending();
    void terminateSetsFlagAndLeavesLoop();

    void labelSitsAboveAndFollowsEdit();
    void emptyLabelIsHiddenAndNoLabelTakesTheMouse();

    void colorToRGB_data();
    void colorToRGB();
    void textHeightOfFonts();

private:
    platform::TApplication* app() { return platform::TApplication::instance(); }
    void recordReports() {
        app()->setExceptionReporter([this](const QString& m) { reported.append(m); });
    }
    QStringList reported;
};

void TstPlatformQt::exceptionInHandlerReachesReporterAndLoopGoesOn_data() {
    QTest::addColumn<bool>("throwStd");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << true << "Range check error";
    QTest::newRow("anything else") << false << "Unknown exception";
}

void TstPlatformQt::exceptionInHandlerReachesReporterAndLoopGoesOn() {
    QFETCH(bool, throwStd);
    QFETCH(QString, message);
    recordReports();
    Thrower thrower;
    thrower.throwStd = throwStd;
    post(&thrower, 1);
    // The second event shows that the first exception did not stop the dispatching: both must be
    // handled in the same ProcessMessages() call.
    post(&thrower, 1);
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    app()->ProcessMessages();
    QCOMPARE(thrower.handled, 2);
    QCOMPARE(reported, QStringList({message, message}));
    // Waits with the loop running, so it holds whether the timer fired within ProcessMessages() or
    // fires only now.
    QTRY_VERIFY(later);
}

void TstPlatformQt::exceptionInQueuedSlotIsReported() {
    recordReports();
    int calls = 0;
    const auto thrower = [&] {
        ++calls;
        throw std::runtime_error("Integer overflow");
    };
    QTimer::singleShot(0, thrower);
    QTimer::singleShot(0, thrower);
    QTRY_COMPARE(calls, 2);
    QCOMPARE(reported, QStringList({"Integer overflow", "Integer overflow"}));
}

void TstPlatformQt::guardedReportsAndReturns() {
    platform::setErrorHandler([this](const QString& m) { reported.append(m); });
    bool after = false;
    platform::Guarded([] { throw platform::ERangeError(); });
    platform::Guarded([] { throw 42; });
    after = true;
    // Removed before the checks, because a failing QVERIFY or QCOMPARE returns at once and would
    // leave the handler installed for later tests.
    platform::setErrorHandler({});
    QVERIFY(after);
    QCOMPARE(reported, QStringList({"Range check error", "Unknown exception"}));
}

// Without a handler of the program's, a report is one line through Qt's message handler, which
// every program has; nothing waits for the user.
void TstPlatformQt::defaultErrorHandlerWritesOneLine() {
    // Must be announced before the report is made; the test fails if this exact line never
    // arrives. The line break in the exception's text is expected as a space.
    QTest::ignoreMessage(QtCriticalMsg, "Range check error in two lines");
    platform::Guarded([] { throw std::runtime_error("Range check error\nin two lines"); });
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TstPlatformQt::processMessagesDispatchesEverythingPending() {
    Recorder recorder;
    post(&recorder, 1);
    post(&recorder, 3);
    QVERIFY(recorder.messages.isEmpty());
    app()->ProcessMessages();
    // Handling 1 posts 2 behind the 3 already queued, hence 1, 3, 2. Stopping at the events
    // pending on entry would give only 1, 3.
    QCOMPARE(recorder.messages, QList<int>({1, 3, 2}));
}

void TstPlatformQt::terminateSetsFlagAndLeavesLoop() {
    QVERIFY(!app()->Terminated());
    // Queued rather than called directly, because a request to quit made before exec() starts
    // would not end that loop.
    QTimer::singleShot(0, [this] { app()->Terminate(); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&failsafe, &QTimer::timeout, [&] {
        timedOut = true;
        // Exit code 1 tells this emergency way out from the regular one, which returns 0, so a
        // failed Terminate() cannot hang the run.
        QCoreApplication::exit(1);
    });
    failsafe.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(app()->Terminated());
}

void TstPlatformQt::labelSitsAboveAndFollowsEdit() {
    ShownWindow w;
    auto* edit = new QLineEdit(&w.window);
    auto* bound = new platform::TBoundLabel(edit);
    bound->setCaption("ADD Y");
    edit->setGeometry(20, 60, 73, 28);
    edit->show();
    QVERIFY(w.exposed());
    QLabel* label = bound->Label();
    QCOMPARE(label->parentWidget(), &w.window);
    QCOMPARE(label->buddy(), edit);
    QVERIFY(label->isVisible());
    QCOMPARE(label->x(), 20);
    // bottom() is the label's last row, so adding 1 gives the first row below it, and 3 is the
    // default gap. With the edit at 60 the label ends on row 56 and rows 57 to 59 stay free.
    QCOMPARE(label->geometry().bottom() + 1 + 3, 60);

    edit->move(40, 80);
    QCOMPARE(label->x(), 40);
    QCOMPARE(label->geometry().bottom() + 1 + 3, 80);
    bound->setSpacing(6);
    QCOMPARE(label->geometry().bottom() + 1 + 6, 80);
    edit->hide();
    QVERIFY(!label->isVisible());
    edit->show();
    QVERIFY(label->isVisible());

    // Declared after the window so that it is destroyed first and takes itself off its parent; in
    // the other order the window would delete an object on the stack.
    QWidget other(&w.window);
    other.setGeometry(0, 0, 150, 110);
    other.show();
    edit->setParent(&other);
    // setParent() hides a widget, so the edit has to be shown again before the label can be
    // expected visible.
    edit->show();
    QCOMPARE(label->parentWidget(), &other);
    QVERIFY(label->isVisible());
    // The label goes with the edit, once control is back in the event loop (a list of the
    // parent's children taken before may still free it).
    delete edit;
    // Reading the label here relies on that delay: it is hidden at once but still allocated.
    QVERIFY(!label->isVisible());
    // Deferred deletions are requested by name, since the test function has not returned to an
    // event loop that would carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(other.findChildren<QLabel*>().isEmpty());
}

// No label is made before a caption is or the label is asked for, and one asked for without a
// caption is hidden; a captioned one lets the clicks through to the control it lies over, and an
// emptied one is hidden.
void TstPlatformQt::emptyLabelIsHiddenAndNoLabelTakesTheMouse() {
    ShownWindow w;
    auto* above = new QPushButton("above", &w.window);
    above->setGeometry(20, 40, 73, 22);
    auto* edit = new QLineEdit(&w.window);
    edit->setGeometry(20, 64, 73, 22);
    auto* bound = new platform::TBoundLabel(edit);
    above->show();
    edit->show();
    QVERIFY(w.exposed());
    QVERIFY(w.window.findChildren<QLabel*>().isEmpty());
    QVERIFY(bound->Label() != nullptr);
    QVERIFY(!bound->Label()->isVisible());
    QSignalSpy clicked(above, &QPushButton::clicked);

    bound->setCaption("Caption");
    QVERIFY(bound->Label()->isVisible());
    // In the window's coordinates, as the label is the window's child. With the default gap the
    // label ends on row 60, inside the button's rows 40 to 61, so the click falls on both.
    const QPoint onLabel = bound->Label()->geometry().center();
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, onLabel);
    QCOMPARE(clicked.count(), 1);
    bound->setCaption(QString());
    QVERIFY(!bound->Label()->isVisible());
    // The same point again, now with the label hidden; the count of 2 includes the first click.
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, onLabel);
    QCOMPARE(clicked.count(), 2);
}

void TstPlatformQt::colorToRGB_data() {
    QTest::addColumn<uint>("color");
    QTest::addColumn<QColor>("expected");
    QPalette p;
    p.setColor(QPalette::Base, QColor(1, 2, 3));
    p.setColor(QPalette::WindowText, QColor(4, 5, 6));
    p.setColor(QPalette::Highlight, QColor(7, 8, 9));
    p.setColor(QPalette::Button, QColor(10, 11, 12));
    // Each role has its own colour, so a constant mapped to the wrong role shows up. The palette
    // is set for the whole application and stays in place for the tests that follow.
    QGuiApplication::setPalette(p);
    // The bytes run red, green, blue from the lowest: 0x11, 0x22, 0x33.
    QTest::newRow("direct red in low byte") << uint(0x00332211) << QColor(0x11, 0x22, 0x33);
    QTest::newRow("black") << uint(platform::clBlack) << QColor(0, 0, 0);
    QTest::newRow("clWindow") << uint(platform::clWindow) << QColor(1, 2, 3);
    QTest::newRow("clWindowFrame") << uint(platform::clWindowFrame) << QColor(4, 5, 6);
    QTest::newRow("clHighlight") << uint(platform::clHighlight) << QColor(7, 8, 9);
    QTest::newRow("clBtnFace") << uint(platform::clBtnFace) << QColor(10, 11, 12);
}

void TstPlatformQt::colorToRGB() {
    QFETCH(uint, color);
    QFETCH(QColor, expected);
    QCOMPARE(platform::ColorToRGB(color), expected);
}

void TstPlatformQt::textHeightOfFonts() {
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    // Both sides measure the same QFont, so the comparison holds even where Tahoma is missing and
    // Qt substitutes another font.
    QCOMPARE(platform::TextHeight(tahoma), QFontMetrics(tahoma).height());
    QCOMPARE(platform::SystemFontHeight(), QFontMetrics(QApplication::font()).height());
    QCOMPARE(platform::SystemBorderHeight(), 1);
}

int main(int argc, char** argv) {
    // Built before the test object and destroyed after it, because the tests reach it through
    // instance() and widgets need a living application.
    platform::TApplication app(argc, argv);
    TstPlatformQt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_qt.moc"
