// The main window TForm1 on the offscreen platform. Keys and clicks go through the window
// (QTest's QWindow overloads), so they take the real delivery path: focus, key preview, grab.

#include "VYKSpinEdit.h"
#include "demo/LayoutScale.h"
#include "demo/Unit1.h"
#include "platform/application/Application.h"
#include "platform/application/Image.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Qt's hook for signal tracing (what QTest's -vs uses), so that a signal emitted while nothing
// can be connected yet, inside the form's constructor, is still seen.
struct QSignalSpyCallbackSet {
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_DECL_IMPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace {

// The frame k (0..255) of a run at this step that the bitmap's top-left 320x200 shows.
std::optional<int> frameAtStep(const QImage& bitmap, int step) {
    drelmor::BuildSineTables();
    drelmor::BarRaster frame;
    std::vector<std::uint32_t> argb(drelmor::BarRaster::PixelCount);
    const QImage picture = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 256; ++k) {
        drelmor::DrawBarFrame(frame, static_cast<std::uint8_t>(2 * k),
                              static_cast<std::uint8_t>(3 * k), step);
        drelmor::toArgb32(frame, argb.data());
        bool same = true;
        for (int y = 0; same && y < drelmor::BarRaster::Height; ++y)
            same = std::memcmp(picture.constScanLine(y),
                               argb.data() + std::size_t(y) * drelmor::BarRaster::Width,
                               drelmor::BarRaster::Width * 4) == 0;
        if (same)
            return k;
    }
    return std::nullopt;
}

// What the picture showed each time it was painted during a run, in order, with the marks the
// test script set in between.
struct PaintLog : QObject {
    struct Entry {
        bool mark = false;
        QImage picture;
        QString addY;
        quintptr frame = 0; // the stack frame the paint ran in
    };
    std::vector<Entry> entries;
    TForm1* form = nullptr;
    bool paused = false;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && form->isAnimating() && !paused)
            entries.push_back({false, form->Image1->bitmap().copy(), form->seAddY->text(),
                               reinterpret_cast<quintptr>(__builtin_frame_address(0))});
        return false;
    }
    void mark() { entries.push_back({true, {}, {}, 0}); }
    // The paints after the last mark.
    std::vector<Entry> afterMark() const {
        auto it = entries.end();
        while (it != entries.begin() && !(it - 1)->mark)
            --it;
        return {it, entries.end()};
    }
};

} // namespace

class TestDemoWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    PaintLog paints;

    QWindow* window() { return form->windowHandle(); }
    QPoint centreOf(QWidget* w) { return w->mapTo(form.get(), w->rect().center()); }
    void clickStart() { QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(form->Button1)); }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(window(), key, mods);
    }
    void typeText(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    void at(int ms, std::function<void()> action) { QTimer::singleShot(ms, form.get(), action); }
    // Clicks START and returns when the animation has ended; a stuck loop is ended by the test.
    void runAnimation() {
        bool timedOut = false;
        QTimer::singleShot(10000, form.get(), [&] {
            timedOut = true;
            StopFlag = true;
        });
        clickStart();
        QVERIFY(!form->isAnimating());
        QVERIFY2(!timedOut, "the animation did not stop");
    }

private slots:
    void init() {
        StopFlag = false;
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        paints.entries.clear();
        paints.form = form.get();
        paints.paused = false;
        form->Image1->installEventFilter(&paints);
    }
    void cleanup() {
        form.reset();
        Form1 = nullptr;
    }

    void storedLayout() {
        QCOMPARE(form->windowTitle(), QString("Drelmorbar"));
        QCOMPARE(form->size(), QSize(434, 204));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->Image1->geometry(), QRect(0, 0, 320, 200));
        QCOMPARE(form->Button1->geometry(), QRect(344, 8, 75, 25));
        QCOMPARE(form->Button1->text(), QString("START"));
        QCOMPARE(form->seAddY->geometry(), QRect(344, 64, 73, 28));
        QLabel* label = form->seAddY->EditLabel();
        QCOMPARE(label->text(), QString("ADD Y"));
        QCOMPARE(label->parentWidget(), form.get());
        QCOMPARE(label->x(), 344);
        QCOMPARE(label->geometry().bottom() + 1 + 3, 64); // 3 px above the edit
        // Tab order: START first, then ADD Y.
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->seAddY);
    }

    void spinEditAfterLoading() {
        QCOMPARE(form->seAddY->MinValue(), 1.0);
        QCOMPARE(form->seAddY->MaxValue(), 8.0);
        QCOMPARE(form->seAddY->text(), QString("3"));
        QCOMPARE(form->seAddY->Precision(), 0);
        QCOMPARE(form->seAddY->Position(), 3);
        QVERIFY(!form->seAddY->TrackBarEnabled());
        QVERIFY(!form->seAddY->isLoading());
    }

    // The layout's application notifies no OnChange, though it writes the text and the value.
    void loadingNotifiesNoChange() {
        static int changes = 0;
        QSignalSpyCallbackSet spy{[](QObject* caller, int signal, void**) {
                                      auto* edit = qobject_cast<TVYKSpinEdit*>(caller);
                                      if (edit && signal == onChangeSignalIndex())
                                          ++changes;
                                  },
                                  nullptr, nullptr, nullptr};
        const auto changesDuring = [&](const std::function<void()>& action) {
            changes = 0;
            qt_register_signal_spy_callbacks(&spy);
            action();
            qt_register_signal_spy_callbacks(nullptr);
            return changes;
        };
        QCOMPARE(changesDuring([] { TForm1 another; }), 0);
        // The same hook does see OnChange once loading is over.
        QVERIFY(changesDuring([&] { form->seAddY->setValue(5); }) > 0);
    }

    // The index the signal-tracing hook reports: signals only, counted through the class chain.
    static int onChangeSignalIndex() {
        const QMetaObject& mo = TVYKSpinEdit::staticMetaObject;
        const int method = mo.indexOfSignal("OnChange(TVYKSpinEdit*)");
        int index = 0;
        for (int i = 0; i < method; ++i)
            index += mo.method(i).methodType() == QMetaMethod::Signal;
        return index;
    }

    void escapeWhateverHasTheFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("stops");
        QTest::newRow("Escape on START")
            << "button" << int(Qt::Key_Escape) << Qt::KeyboardModifiers{} << true;
        QTest::newRow("Escape in ADD Y")
            << "addY" << int(Qt::Key_Escape) << Qt::KeyboardModifiers{} << true;
        QTest::newRow("Shift+Escape on START")
            << "button" << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Shift+Escape in ADD Y")
            << "addY" << int(Qt::Key_Escape) << (Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("A on START does not stop")
            << "button" << int(Qt::Key_A) << Qt::KeyboardModifiers{} << false;
        QTest::newRow("Up in ADD Y does not stop")
            << "addY" << int(Qt::Key_Up) << Qt::KeyboardModifiers{} << false;
    }
    void escapeWhateverHasTheFocus() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, stops);
        QWidget* target = focus == "button" ? static_cast<QWidget*>(form->Button1) : form->seAddY;
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        // The key still reaches the focused control after the form has seen it.
        struct Seen : QObject {
            int key, count = 0;
            bool flagWhenSeen = false;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == key) {
                    ++count;
                    flagWhenSeen = StopFlag;
                }
                return false;
            }
        } seen;
        seen.key = key;
        target->installEventFilter(&seen);
        pressKey(Qt::Key(key), modifiers);
        QCOMPARE(StopFlag, stops);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.flagWhenSeen, stops); // the form saw it first
    }

    void addYChangesTheRowStepFromTheNextFrame_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed") << "typed";
        QTest::newRow("stepped with the cursor key") << "stepped";
    }
    void addYChangesTheRowStepFromTheNextFrame() {
        QFETCH(QString, how);
        at(80, [&] {
            form->seAddY->setFocus();
            paints.mark();
            if (how == "typed") {
                form->seAddY->selectAll();
                typeText("5");
            } else {
                pressKey(Qt::Key_Up);
                pressKey(Qt::Key_Up);
            }
        });
        at(250, [&] { pressKey(Qt::Key_Escape); });
        runAnimation();

        QCOMPARE(form->seAddY->text(), QString("5"));
        const auto before = paints.entries;
        QVERIFY(!before.empty() && !before.front().mark);
        QVERIFY(frameAtStep(before.front().picture, 3).has_value());
        // The first paint after the change may still show the frame drawn before it.
        const auto after = paints.afterMark();
        QVERIFY2(after.size() >= 3, "too few frames after the change");
        for (std::size_t i = 1; i < after.size(); ++i)
            QVERIFY2(frameAtStep(after[i].picture, 5).has_value(),
                     qPrintable(QString("paint %1 after the change is no frame at step 5").arg(i)));
        QVERIFY(frameAtStep(form->Image1->bitmap(), 5).has_value());
    }

    void badAddYIsCorrectedWithinAFrame_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<int>("step");
        QTest::newRow("emptied") << ""
                                 << "1" << 1;
        QTest::newRow("above the range") << "12"
                                         << "8" << 8;
        QTest::newRow("below the range") << "0"
                                         << "1" << 1;
    }
    void badAddYIsCorrectedWithinAFrame() {
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        QFETCH(int, step);
        at(80, [&] {
            form->seAddY->setFocus();
            paints.mark();
            form->seAddY->selectAll();
            if (typed.isEmpty())
                pressKey(Qt::Key_Backspace);
            else
                typeText(typed);
        });
        at(250, [&] { pressKey(Qt::Key_Escape); });
        runAnimation();

        const auto after = paints.afterMark();
        QVERIFY2(after.size() >= 2, "too few frames after the change");
        // By the second paint a frame drawn after the change is shown: it read the text.
        QCOMPARE(after[1].addY, corrected);
        QVERIFY(frameAtStep(after[1].picture, step).has_value());
        QCOMPARE(form->seAddY->text(), corrected);
    }

    void stoppedPictureKeepsTheLastFrame() {
        at(100, [&] { pressKey(Qt::Key_Escape); });
        runAnimation();
        const QImage last = paints.entries.back().picture;
        QVERIFY(frameAtStep(form->Image1->bitmap(), 3).has_value());
        QTest::qWait(50);
        QCOMPARE(form->Image1->bitmap(), last);
        QCOMPARE(form->grab(QRect(0, 0, 320, 200)).toImage().convertToFormat(QImage::Format_RGB32),
                 last.convertToFormat(QImage::Format_RGB32));
    }

    void escapeBeforeTheFirstStartMeansStartDrawsNothing() {
        const QColor background = form->grab(QRect(0, 0, 1, 1)).toImage().pixelColor(0, 0);
        QCOMPARE(background, form->palette().color(QPalette::Button));
        pressKey(Qt::Key_Escape);
        QVERIFY(StopFlag);
        runAnimation();
        QVERIFY(!form->Image1->hasBitmap());
        const QImage picture = form->grab(QRect(0, 0, 320, 200)).toImage();
        for (const QPoint p : {QPoint(0, 0), QPoint(205, 0), QPoint(160, 100), QPoint(319, 199)})
            QCOMPARE(picture.pixelColor(p), background);
        // A later START after a run stopped by Escape draws nothing either.
        runAnimation();
        QVERIFY(!form->Image1->hasBitmap());
    }

    void closingEndsTheAnimation() {
        QElapsedTimer clock;
        at(100, [&] {
            clock.start();
            form->close();
        });
        runAnimation();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!form->isVisible());
        QVERIFY(!StopFlag); // ended by the close, not by an Escape
    }

    // START during the animation restarts it from frame 0, at the same stack depth however many
    // clicks come; one Escape ends it all.
    void manyStartsKeepTheStackDepth() {
        // Each START waits for a frame drawn since the last one, and Escape for ten frames after
        // the last START: paced by the paints, not by the clock, so a slow machine tests the same.
        int clicks = 0;
        std::size_t paintsAtClick = 0;
        QTimer clicker;
        clicker.setInterval(7);
        connect(&clicker, &QTimer::timeout, form.get(), [&] {
            if (clicks == 50) {
                if (paints.afterMark().size() >= 10) {
                    clicker.stop();
                    pressKey(Qt::Key_Escape);
                }
                return;
            }
            if (clicks > 0 && paints.entries.size() == paintsAtClick)
                return;
            paints.paused = true; // paints inside the test's own click don't count
            clickStart();
            paints.paused = false;
            paintsAtClick = paints.entries.size();
            if (++clicks == 50)
                paints.mark();
        });
        at(50, [&] { clicker.start(); });
        runAnimation();

        QCOMPARE(clicks, 50);
        QVERIFY(StopFlag);
        QVERIFY(paints.entries.size() > 60);
        quintptr frame = 0;
        for (const auto& e : paints.entries) {
            if (e.mark)
                continue;
            if (frame == 0)
                frame = e.frame;
            QCOMPARE(e.frame, frame);
        }
        // After the last click the sway starts again from its first frame.
        const auto after = paints.afterMark();
        QVERIFY(after.size() > 3);
        std::vector<int> ks;
        for (const auto& e : after)
            ks.push_back(frameAtStep(e.picture, 3).value_or(-1));
        QVERIFY2(std::find(ks.begin(), ks.begin() + 3, 0) != ks.begin() + 3,
                 "no restart from frame 0 after the last START");
        const auto zero = std::find(ks.begin(), ks.end(), 0);
        for (auto it = zero; it != ks.end(); ++it)
            QCOMPARE(*it, int(it - zero));
    }

    // ADD Y's Position() throws beyond 32 bits: START reports it once, through the application's
    // reporter, instead of letting it unwind through the button's signal; nothing runs, and START
    // works again once the value fits.
    void startReportsAnOversizedStep() {
        auto* app = platform::TApplication::instance();
        QStringList reported;
        const auto previous =
            app->setExceptionReporter([&](const QString& message) { reported.push_back(message); });
        // A slot connected after START's handler still sees the click: the emission went on.
        int clicksSeenAfter = 0;
        connect(form->Button1, &QPushButton::clicked, form.get(), [&] { ++clicksSeenAfter; });
        form->seAddY->setMaxValue(1e12);
        form->seAddY->setValue(5e9);
        runAnimation();
        app->setExceptionReporter(previous);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(clicksSeenAfter, 1);
        QVERIFY(paints.entries.empty());
        QVERIFY(!form->isAnimating());

        form->seAddY->setValue(3);
        at(100, [&] { pressKey(Qt::Key_Escape); });
        runAnimation();
        QVERIFY(!paints.entries.empty());
        QVERIFY(frameAtStep(form->Image1->bitmap(), 3).has_value());
    }

    void layoutScaling_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QRect>("scaled");
        QTest::newRow("design height: unchanged")
            << QRect(344, 64, 73, 28) << 13 << QRect(344, 64, 73, 28);
        QTest::newRow("taller font: edges scale")
            << QRect(344, 64, 73, 28) << 16 << QRect(423, 79, 90, 34);
        QTest::newRow("smaller font") << QRect(0, 0, 320, 200) << 11 << QRect(0, 0, 271, 169);
        QTest::newRow("edges round to nearest") << QRect(1, 1, 1, 1) << 19 << QRect(1, 1, 2, 2);
    }
    void layoutScaling() {
        QFETCH(QRect, stored);
        QFETCH(int, textHeight);
        QFETCH(QRect, scaled);
        const auto b = drelmor::scaleBounds(
            {stored.x(), stored.y(), stored.width(), stored.height()}, textHeight, 13);
        QCOMPARE(QRect(b.left, b.top, b.width, b.height), scaled);
    }
};

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    app.setExceptionReporter(
        [](const QString& message) { qFatal("reported: %s", qPrintable(message)); });
    TVYKSpinEdit::setErrorHandler(
        [](const QString& message) { qFatal("reported: %s", qPrintable(message)); });
    TestDemoWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demo_window.moc"
