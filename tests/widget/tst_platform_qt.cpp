/*
 * Checks the Qt platform layer with live windows and an event loop: how errors and posted messages
 * are delivered, labels that follow an edit, windowless controls under a host, and system colours
 * and font heights. The helper classes come first. GraphicHostWidget paints windowless controls
 * and routes the mouse to them, ShownWindow puts such a host on screen, and Thrower and Recorder
 * are targets for posted messages. The mouse cases send events to the native window in window
 * coordinates, so the host's routing is tested along with the control. Reported error texts gather
 * in one list, emptied before each case. main() makes the platform's own application object, which
 * has to exist before a case runs.
 */
#include "platform/application/Application.h"
#include "platform/core/Errors.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/GraphicControl.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/Metrics.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/UpDown.h"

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

using platform::TUDBtnType;

// Test data columns carry this type inside a QVariant, so the meta-type system must know it. The
// macro specialises a Qt template and so has to stay outside the anonymous namespace below.
Q_DECLARE_METATYPE(platform::TUDBtnType)

namespace {

// A widget that hosts windowless controls as the spin edit hosts its own: it paints them and
// routes the mouse to them.
class GraphicHostWidget : public QWidget {
public:
    // Built after the QWidget base it refers to and destroyed before it, so the reference holds
    // for the member's whole life.
    platform::TGraphicHost graphics{*this};
    // What reaches the host itself: presses, releases and moves with a button held.
    std::function<void(const char* what, QPoint at)> onMouse;

protected:
    void paintEvent(QPaintEvent* event) override { graphics.paint(event->region()); }
    // A false result from graphics means that no windowless control took the event; only then does
    // it count as the host's own.
    void mousePressEvent(QMouseEvent* event) override {
        if (!graphics.mousePress(event))
            own("press", event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!graphics.mouseMove(event))
            own("move", event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!graphics.mouseRelease(event))
            own("release", event);
    }

private:
    // Passes on what no control took. Moves with no button held are dropped, so that plain
    // hovering adds nothing to a log. The type is tested first because buttons() on a release no
    // longer includes the button just let go, and a test of buttons() alone would lose the
    // release.
    void own(const char* what, QMouseEvent* event) {
        if (onMouse && (event->type() != QEvent::MouseMove || event->buttons() != Qt::NoButton))
            onMouse(what, event->position().toPoint());
    }
};

// A windowless control that notes the mouse events it gets, in its own coordinates, and takes them
// or lets them pass.
class MouseLog : public platform::TGraphicControl {
public:
    // A template because a parent may be the host widget or another windowless control; the base
    // class constructor is picked by the pointer's type.
    template <class Parent>
    MouseLog(Parent* parent, QStringList& log, const QString& name, QRect geometry, bool takes)
        : TGraphicControl(parent)
        , log(log)
        , takes(takes) {
        setObjectName(name);
        setGeometry(geometry);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { note("press", event); }
    void mouseMoveEvent(QMouseEvent* event) override { note("move", event); }
    void mouseReleaseEvent(QMouseEvent* event) override { note("release", event); }

private:
    // Writes one line such as "low press 5,5": object name, kind of event, position within this
    // control.
    void note(const char* what, QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        log.append(QString("%1 %2 %3,%4").arg(objectName(), what).arg(p.x()).arg(p.y()));
        // The accepted flag is the control's answer to the router: accepted ends the search,
        // ignored sends the press on to whatever the control lies in.
        event->setAccepted(takes);
    }
    // Refers to the case's own list, shared by its controls so that the order of events between
    // them is kept. The list must outlive the control.
    QStringList& log;
    bool takes;
};

// A top-level window that is shown and active, so QTest's QWindow overloads deliver for real; it
// hosts windowless controls.
struct ShownWindow {
    GraphicHostWidget window;
    // The window is shown before a case adds its controls, so the cases show most of these
    // themselves.
    ShownWindow() {
        window.resize(200, 120);
        window.show();
        window.activateWindow();
    }
    QWindow* handle() const { return window.windowHandle(); }
    // To be awaited before mouse events are sent; until the window is exposed, positions and
    // delivery cannot be relied on.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

// Turns a point in the control into the window coordinates QTest wants. The point may lie outside
// the control: for a button at 30,30 the point 60,-20 becomes 90,10.
QPoint inWindow(const platform::TGraphicControl* c, QPoint p) {
    return c->mapTo(c->host()->window(), p);
}

// An object whose posted event is handled by a throwing handler.
class Thrower : public QObject {
public:
    int handled = 0;
    bool throwStd = true;

protected:
    // Only message number 1 sets off the throw; other events go the usual way, so the object still
    // behaves as a normal QObject.
    bool event(QEvent* e) override {
        if (platform::asMessage(e, 1) == nullptr)
            return QObject::event(e);
        // Counted before the throw, since neither branch returns. The count therefore shows
        // deliveries, whatever becomes of the exception.
        ++handled;
        if (throwStd)
            throw std::runtime_error("Range check error");
        // An int is not a std::exception and carries no text, so this takes the path that can only
        // report a fixed message.
        throw 42;
    }
};

class Recorder : public QObject {
public:
    QList<int> messages;

protected:
    // Notes message numbers in order of arrival. Message 1 posts a 2 to the same object; 2 posts
    // nothing, so the chain ends there.
    bool event(QEvent* e) override {
        if (e->type() != platform::TMessageEvent::type())
            return QObject::event(e);
        const auto* m = static_cast<platform::TMessageEvent*>(e);
        messages.append(m->Message());
        // A message posted while handling one is pending too: ProcessMessages must reach it.
        if (m->Message() == 1)
            platform::PostMessage(this, 2);
        return true;
    }
};

} // namespace

class TstPlatformQt : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each case and before each data row, so a report from one row cannot
    // be counted in the next.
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

    void upDownReportsDirectionPositionMoved_data();
    void upDownReportsDirectionPositionMoved();
    void upDownArrowClickedWithMouse_data();
    void upDownArrowClickedWithMouse();
    void upDownRepeatsWhileHeld();

    void speedButtonReportsMouseWithGrab();
    void windowlessControlsTakeTheMouse_data();
    void windowlessControlsTakeTheMouse();
    void speedButtonGlyphBottomLeftColourIsTransparent();

    void colorToRGB_data();
    void colorToRGB();
    void postedMessageArrivesAfterCurrentWork();
    void textHeightOfFonts();

private:
    platform::TApplication* app() { return platform::TApplication::instance(); }
    // Sends the application's reports into the list instead of to the user. Guarded() reports
    // through a separate handler, which its own case sets.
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
    // Posted twice: the second delivery shows that the first exception did not stop the
    // dispatching.
    platform::PostMessage(&thrower, 1);
    platform::PostMessage(&thrower, 1);
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    app()->ProcessMessages();
    QCOMPARE(thrower.handled, 2);
    QCOMPARE(reported, QStringList({message, message}));
    // The timer may fire within ProcessMessages() or in a later turn of the loop, so this waits
    // for it.
    QTRY_VERIFY(later);
}

void TstPlatformQt::exceptionInQueuedSlotIsReported() {
    recordReports();
    int calls = 0;
    const auto thrower = [&] {
        ++calls;
        throw std::runtime_error("Integer overflow");
    };
    // Here the exception leaves a functor run by the event loop, not an event() override as in the
    // case above.
    QTimer::singleShot(0, thrower);
    QTimer::singleShot(0, thrower);
    // The counter goes up before the throw, but the condition is looked at again only between
    // rounds of events, so both reports are in the list once it holds.
    QTRY_COMPARE(calls, 2);
    QCOMPARE(reported, QStringList({"Integer overflow", "Integer overflow"}));
}

void TstPlatformQt::guardedReportsAndReturns() {
    platform::setErrorHandler([this](const QString& m) { reported.append(m); });
    bool after = false;
    platform::Guarded([] { throw platform::ERangeError(); });
    platform::Guarded([] { throw 42; });
    // Reached only if neither exception got out of Guarded().
    after = true;
    // Takes the handler away again. The next case depends on there being none, and the lambda
    // points at this object.
    platform::setErrorHandler({});
    QVERIFY(after);
    QCOMPARE(reported, QStringList({"Range check error", "Unknown exception"}));
}

// Without a handler of the program's, a report is one line through Qt's message handler, which
// every program has; nothing waits for the user.
void TstPlatformQt::defaultErrorHandlerWritesOneLine() {
    // Must be announced before the message comes. QtTest fails the case if it never arrives, and
    // the text has to match exactly: the line break in the exception's text has become a space.
    QTest::ignoreMessage(QtCriticalMsg, "Range check error in two lines");
    platform::Guarded([] { throw std::runtime_error("Range check error\nin two lines"); });
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TstPlatformQt::processMessagesDispatchesEverythingPending() {
    Recorder recorder;
    platform::PostMessage(&recorder, 1);
    platform::PostMessage(&recorder, 3);
    // Posting alone delivers nothing, even to an object in the same thread.
    QVERIFY(recorder.messages.isEmpty());
    app()->ProcessMessages();
    // Handling 1 puts 2 at the end of the queue, behind the 3 already waiting, hence 1, 3, 2. A
    // ProcessMessages() that took only what was pending at its start would miss the 2.
    QCOMPARE(recorder.messages, QList<int>({1, 3, 2}));
}

void TstPlatformQt::terminateSetsFlagAndLeavesLoop() {
    // Relies on no earlier case having called Terminate().
    QVERIFY(!app()->Terminated());
    // Fires only once exec() below is running, so Terminate() is called from inside the loop it
    // has to end.
    QTimer::singleShot(0, [this] { app()->Terminate(); });
    // Keeps a failure from hanging the program: after five seconds the loop is left with code 1,
    // which the check for 0 catches.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&failsafe, &QTimer::timeout, [&] {
        timedOut = true;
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
    // The label is a sibling of the edit, not its child, since it has to lie outside the edit's
    // rectangle.
    QCOMPARE(label->parentWidget(), &w.window);
    QCOMPARE(label->buddy(), edit);
    QVERIFY(label->isVisible());
    QCOMPARE(label->x(), 20);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. With
    // the default spacing of 3 the label's edge is at 57 and the edit's top at 60.
    QCOMPARE(label->geometry().bottom() + 1 + 3, 60);

    edit->move(40, 80);
    QCOMPARE(label->x(), 40);
    QCOMPARE(label->geometry().bottom() + 1 + 3, 80);
    // A new spacing moves the label at once: its edge goes from 77 to 74 while the edit stays at
    // 80.
    bound->setSpacing(6);
    QCOMPARE(label->geometry().bottom() + 1 + 6, 80);
    edit->hide();
    QVERIFY(!label->isVisible());
    edit->show();
    QVERIFY(label->isVisible());

    // Declared after the window, so it is destroyed first and takes itself off its parent's list
    // of children.
    QWidget other(&w.window);
    other.setGeometry(0, 0, 150, 110);
    other.show();
    edit->setParent(&other);
    // setParent() hides a widget, so the edit must be shown again before the label can be visible.
    edit->show();
    QCOMPARE(label->parentWidget(), &other);
    QVERIFY(label->isVisible());
    // The label goes with the edit, once control is back in the event loop (a list of the
    // parent's children taken before may still free it).
    delete edit;
    QVERIFY(!label->isVisible());
    // Deferred deletions wait for control to return to the event loop, so they are asked for by
    // type here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(other.findChildren<QLabel*>().isEmpty());
}

// No label is made before a caption is; a captioned one lets the clicks through to the control
// it lies over, and an emptied one is hidden.
void TstPlatformQt::emptyLabelIsHiddenAndNoLabelTakesTheMouse() {
    ShownWindow w;
    auto* above = new QPushButton("above", &w.window);
    above->setGeometry(20, 40, 73, 22);
    auto* edit = new QLineEdit(&w.window);
    // Leaves a gap of only 2 pixels below the button. The label's lower edge, 3 above the edit,
    // falls at 61, inside the button, which ends at 62.
    edit->setGeometry(20, 64, 73, 22);
    auto* bound = new platform::TBoundLabel(edit);
    above->show();
    edit->show();
    QVERIFY(w.exposed());
    QCOMPARE(bound->Label(), nullptr);
    QVERIFY(w.window.findChildren<QLabel*>().isEmpty());
    QSignalSpy clicked(above, &QPushButton::clicked);

    bound->setCaption("Caption");
    QVERIFY(bound->Label()->isVisible());
    // Kept for both clicks, so the second lands on the same spot after the label is hidden.
    const QPoint onLabel = bound->Label()->geometry().center();
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, onLabel);
    QCOMPARE(clicked.count(), 1);
    // An empty caption hides the label but does not delete it; Label() is still used on the next
    // line.
    bound->setCaption(QString());
    QVERIFY(!bound->Label()->isVisible());
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, onLabel);
    QCOMPARE(clicked.count(), 2);
}

// The reported direction is the way the position moved, not the arrow clicked. Up at 100 with wrap
// goes to 0, a move down, so btPrev is reported. Where the position stays put, nothing is.
void TstPlatformQt::upDownReportsDirectionPositionMoved_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("position");
    QTest::addColumn<TUDBtnType>("arrow");
    QTest::addColumn<int>("expectedPosition");
    QTest::addColumn<QList<TUDBtnType>>("reported");
    using L = QList<TUDBtnType>;
    QTest::newRow("up in the middle")
        << true << 50 << TUDBtnType::btNext << 51 << L{TUDBtnType::btNext};
    QTest::newRow("down in the middle")
        << true << 50 << TUDBtnType::btPrev << 49 << L{TUDBtnType::btPrev};
    QTest::newRow("up at max wraps: moved down")
        << true << 100 << TUDBtnType::btNext << 0 << L{TUDBtnType::btPrev};
    QTest::newRow("down at min wraps: moved up")
        << true << 0 << TUDBtnType::btPrev << 100 << L{TUDBtnType::btNext};
    QTest::newRow("up at max, no wrap: nothing")
        << false << 100 << TUDBtnType::btNext << 100 << L{};
}

void TstPlatformQt::upDownReportsDirectionPositionMoved() {
    QFETCH(bool, wrap);
    QFETCH(int, position);
    QFETCH(TUDBtnType, arrow);
    QFETCH(int, expectedPosition);
    QFETCH(QList<TUDBtnType>, reported);
    // Never shown: clickArrow() works the arrow without a mouse or a window on screen.
    QWidget host;
    platform::TUpDown upDown(&host);
    upDown.setWrap(wrap);
    upDown.setMin(0);
    upDown.setMax(100);
    upDown.setPosition(position);
    QList<TUDBtnType> clicks;
    // Connected after the position is set, so setting up cannot add to the clicks.
    upDown.OnClick = [&](TUDBtnType b) { clicks.append(b); };
    upDown.clickArrow(arrow);
    QCOMPARE(upDown.Position(), expectedPosition);
    QCOMPARE(clicks, reported);
}

// The points fit the 21x17 control of the case below. Upright, y 3 and y 14 fall in the upper and
// lower halves of 17 rows; lying, x 3 and x 18 fall in the left and right halves of 21 columns,
// with right as the increasing side.
void TstPlatformQt::upDownArrowClickedWithMouse_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TUDBtnType>("reported");
    QTest::newRow("vertical top") << Qt::Vertical << QPoint(8, 3) << TUDBtnType::btNext;
    QTest::newRow("vertical bottom") << Qt::Vertical << QPoint(8, 14) << TUDBtnType::btPrev;
    QTest::newRow("horizontal left") << Qt::Horizontal << QPoint(3, 8) << TUDBtnType::btPrev;
    QTest::newRow("horizontal right") << Qt::Horizontal << QPoint(18, 8) << TUDBtnType::btNext;
}

void TstPlatformQt::upDownArrowClickedWithMouse() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QPoint, at);
    QFETCH(TUDBtnType, reported);
    ShownWindow w;
    auto* upDown = new platform::TUpDown(&w.window);
    upDown->setOrientation(orientation);
    upDown->setGeometry(10, 10, 21, 17);
    upDown->setPosition(50);
    upDown->show();
    QVERIFY(w.exposed());
    QList<TUDBtnType> clicks;
    upDown->OnClick = [&](TUDBtnType b) { clicks.append(b); };
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, inWindow(upDown, at));
    // One whole click gives one report; the release adds none.
    QCOMPARE(clicks, QList<TUDBtnType>({reported}));
    QVERIFY(w.window.focusWidget() == nullptr); // arrows never take the focus
}

void TstPlatformQt::upDownRepeatsWhileHeld() {
    ShownWindow w;
    auto* upDown = new platform::TUpDown(&w.window);
    upDown->setGeometry(10, 10, 16, 17);
    upDown->setPosition(50);
    upDown->show();
    QVERIFY(w.exposed());
    int clicks = 0;
    upDown->OnClick = [&](TUDBtnType) { ++clicks; };
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, inWindow(upDown, QPoint(8, 3)));
    // The first step comes with the press, without waiting for the release.
    QCOMPARE(clicks, 1);
    const int threshold = upDown->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    const int rate = upDown->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate);
    // Three means the press and two repeats. The limit is made from the style's own delay and
    // interval, plus a second to spare for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(clicks >= 3, threshold + 10 * rate + 1000);
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, inWindow(upDown, QPoint(8, 3)));
    const int released = clicks;
    // Longer than the delay before the first repeat, so a timer left running would show up in the
    // count.
    QTest::qWait(threshold + 3 * rate);
    QCOMPARE(clicks, released);
}

void TstPlatformQt::speedButtonReportsMouseWithGrab() {
    ShownWindow w;
    auto* button = new platform::TSpeedButton(&w.window);
    button->setGeometry(30, 30, 13, 17);
    button->show();
    QVERIFY(w.exposed());
    QList<QPoint> downs, moves, ups;
    button->OnMouseDown = [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        // A failed QCOMPARE returns from this lambda only, but the case is still marked as failed.
        QCOMPARE(b, Qt::LeftButton);
        downs.append({x, y});
    };
    button->OnMouseMove = [&](Qt::KeyboardModifiers, int x, int y) { moves.append({x, y}); };
    button->OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        ups.append({x, y});
    };
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, inWindow(button, QPoint(4, 5)));
    QTest::mouseMove(w.handle(), inWindow(button, QPoint(60, -20))); // far outside, still held
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, inWindow(button, QPoint(60, -20)));
    QCOMPARE(downs, QList<QPoint>({{4, 5}}));
    // Only asks that the far position is among the moves, as the window system may deliver others.
    // Its coordinates are still the button's own, negative above its top edge.
    QVERIFY(moves.contains(QPoint(60, -20)));
    QCOMPARE(ups, QList<QPoint>({{60, -20}}));
    QVERIFY(w.window.focusWidget() == nullptr);
}

void TstPlatformQt::speedButtonGlyphBottomLeftColourIsTransparent() {
    QImage glyph(4, 3, QImage::Format_RGB32);
    glyph.fill(qRgb(128, 128, 0));
    glyph.setPixel(1, 1, qRgb(0, 0, 0));
    // The key colour is that of the bottom left pixel, 0,2 in this 4x3 glyph. The pixel at 3,0 has
    // the same colour and goes too, so the match is by colour, not by place.
    const QImage out = platform::transparentGlyph(glyph);
    QCOMPARE(qAlpha(out.pixel(0, 2)), 0);
    QCOMPARE(qAlpha(out.pixel(3, 0)), 0);
    // qRgb() gives full alpha, so this checks that the black pixel is still opaque as well as
    // still black.
    QCOMPARE(out.pixel(1, 1), qRgb(0, 0, 0));
}

void TstPlatformQt::colorToRGB_data() {
    QTest::addColumn<uint>("color");
    QTest::addColumn<QColor>("expected");
    QPalette p;
    // Each role gets a colour of its own, so a system colour mapped to the wrong role cannot pass.
    // The data function runs before its rows, so the palette is in place for all of them.
    p.setColor(QPalette::Base, QColor(1, 2, 3));
    p.setColor(QPalette::WindowText, QColor(4, 5, 6));
    p.setColor(QPalette::Highlight, QColor(7, 8, 9));
    p.setColor(QPalette::Button, QColor(10, 11, 12));
    QGuiApplication::setPalette(p);
    // The low byte is red: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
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

void TstPlatformQt::postedMessageArrivesAfterCurrentWork() {
    Recorder recorder;
    platform::PostMessage(&recorder, 7, 1, 2);
    QVERIFY(recorder.messages.isEmpty());
    QTRY_COMPARE(recorder.messages, QList<int>({7}));
}

void TstPlatformQt::textHeightOfFonts() {
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    // Both sides measure the same QFont, so the check holds even where Tahoma is not installed and
    // another font stands in.
    QCOMPARE(platform::TextHeight(tahoma), QFontMetrics(tahoma).height());
    QCOMPARE(platform::SystemFontHeight(), QFontMetrics(QApplication::font()).height());
    QCOMPARE(platform::SystemBorderHeight(), 1);
}

// Windowless controls as their host routes the mouse: the topmost shown one under the pointer
// takes the press, in its own coordinates; one that lets it pass hands it to the control it lies
// in and last to the host; the one that took the press has the moves and the release, wherever
// the pointer goes. "panel" (10,10 60x30) holds "low" (5,5 30x20) and "high" (25,5 30x20),
// raised above "low" where they overlap; "hidden" lies over all of it, hidden.
void TstPlatformQt::windowlessControlsTakeTheMouse_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("lowTakes");
    QTest::addColumn<QStringList>("expected");
    using L = QStringList;
    // Low starts at 10+5 = 15 in the window, so 20,20 is its 5,5. The pointer then goes 90 to the
    // right, which gives 95,5, far outside low.
    QTest::newRow("on low") << QPoint(20, 20) << true
                            << L{"low press 5,5", "low move 95,5", "low release 95,5"};
    // Here low covers x 15 to 44 and high 35 to 64, so 40 lies in both; within high it is 40-35 =
    // 5.
    QTest::newRow("overlap: high, raised, lies above")
        << QPoint(40, 20) << true << L{"high press 5,5", "high move 95,5", "high release 95,5"};
    // Each taker sees its own coordinates: 5,5 in low, 10,10 in the panel, 20,20 in the host. The
    // move and the release go only to the host, as no control took the press.
    QTest::newRow("low lets it pass: the panel, then the host")
        << QPoint(20, 20) << false
        << L{"low press 5,5", "panel press 10,10", "host press 20,20", "host move 110,20",
             "host release 110,20"};
    QTest::newRow("outside every control: the host")
        << QPoint(150, 80) << true
        << L{"host press 150,80", "host move 240,80", "host release 240,80"};
}

void TstPlatformQt::windowlessControlsTakeTheMouse() {
    QFETCH(QPoint, at);
    QFETCH(bool, lowTakes);
    QFETCH(QStringList, expected);
    // Declared before the window, so it is still there while the window and its controls are being
    // destroyed.
    QStringList log;
    ShownWindow w;
    // Wide enough for the farthest point used, 150+90 = 240, to stay inside the window.
    w.window.resize(320, 120);
    w.window.onMouse = [&](const char* what, QPoint p) {
        log.append(QString("host %1 %2,%3").arg(what).arg(p.x()).arg(p.y()));
    };
    auto* panel =
        new MouseLog(static_cast<QWidget*>(&w.window), log, "panel", QRect(10, 10, 60, 30), false);
    new MouseLog(static_cast<platform::TGraphicControl*>(panel), log, "low", QRect(5, 5, 30, 20),
                 lowTakes);
    auto* high = new MouseLog(static_cast<platform::TGraphicControl*>(panel), log, "high",
                              QRect(25, 5, 30, 20), true);
    high->raise();
    // Made last, covering the whole window and ready to take a press: if hidden controls were
    // considered, it would turn up in the log.
    auto* hidden =
        new MouseLog(static_cast<QWidget*>(&w.window), log, "hidden", QRect(0, 0, 320, 120), true);
    hidden->hide();
    QVERIFY(w.exposed());
    const QPoint far = at + QPoint(90, 0);
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, at);
    QTest::mouseMove(w.handle(), far);
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, far);
    QCOMPARE(log, expected);
    // The release must end the hold, or later events would keep going to the old control.
    QVERIFY(w.window.graphics.mouseHolder() == nullptr);
}

// Written out in place of QTEST_MAIN, because the cases need platform::TApplication as the
// application object. The return value of qExec() becomes the exit code, so a failed case makes
// the program fail.
int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    TstPlatformQt test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_qt.moc"
