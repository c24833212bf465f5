// What the QML SpinEdit weighs against Qt Quick's SpinBox, in the same style:
//   - a thousand controls in a Grid: the time to create them and show the first frame, and the
//     heap each takes;
//   - digits typed one at a time into a focused control: the key's handling alone, and with the
//     frame it shows.
// Each figure is taken in alternating runs (the two sides in turn, the first one changing every
// run); the ratios are SpinEdit's figure over SpinBox's, per run, printed as the median with the
// lowest and highest run.
//
//   spinedit-quick-weight [RUNS [KEYS]]   (defaults 5 and 2000; offscreen, software renderer and
//   the Basic style unless QT_QPA_PLATFORM, QT_QUICK_BACKEND or QT_QUICK_CONTROLS_STYLE are set)

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using bench::Clock;
using bench::heapInUse;
using bench::msSince;

constexpr int kGridControls = 1000;
// A group of typed digits starts over the whole text.
constexpr int kKeyGroup = 4;

enum class Side { SpinEdit, SpinBox };

// The same control on both sides, each with its own names: a range of 0 .. 1,000,000, editable.
QByteArray control(Side side, const char* extra) {
    const QByteArray settings =
        side == Side::SpinEdit ? "SpinEdit { from: 0; to: 1000000; decimals: 0; width: 120; "
                               : "SpinBox { from: 0; to: 1000000; editable: true; width: 120; ";
    return settings + extra + " }";
}

QByteArray document(const QByteArray& body) {
    return "import QtQuick\nimport QtQuick.Controls\nimport VYK.SpinEdit\n" + body;
}

class Bench {
public:
    explicit Bench(QQmlEngine& engine)
        : engine_(engine) {}

    struct GridRun {
        double createMs;
        double firstFrameMs;
        double bytesEach;
    };

    // Made, put in the window and shown until the first frame is on the screen; then deleted.
    GridRun grid(Side side, int count) {
        QQuickWindow window;
        window.resize(40 * 124, (count / 40 + 1) * 48);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            throw std::runtime_error("the window was not shown");
        QQmlComponent component(&engine_);
        component.setData(
            document("Grid { columns: 40; Repeater { model: " + QByteArray::number(count) + "; " +
                     control(side, "value: index") + " } }"),
            QUrl());
        if (!component.isReady())
            throw std::runtime_error(qPrintable(component.errorString()));
        const double heapBefore = heapInUse();
        bool swapped = false;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
        const auto start = Clock::now();
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
        if (!root)
            throw std::runtime_error(qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        const double createMs = msSince(start);
        swapped = false;
        window.update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = msSince(start);
        const double bytes = (heapInUse() - heapBefore) / count;
        return {createMs, ms, bytes};
    }

    struct KeyRun {
        double keyUs;
        double frameUs;
    };

    // Digits into one focused control, in groups that start over the whole text: the key alone,
    // then the key and the frame it shows.
    KeyRun keys(Side side, int keys) {
        QQuickWindow window;
        window.resize(200, 60);
        QQmlComponent component(&engine_);
        component.setData(document(control(side, "value: 5")), QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        if (!item)
            throw std::runtime_error(qPrintable(component.errorString()));
        item->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window))
            throw std::runtime_error("the window did not become active");
        item->forceActiveFocus();
        const auto type = [&](int i, bool frame) {
            if (i % kKeyGroup == 0)
                QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&window, static_cast<char>('1' + i % 9));
            if (frame)
                window.grabWindow();
        };
        auto start = Clock::now();
        for (int i = 0; i < keys; ++i)
            type(i, false);
        const double keyUs = msSince(start) * 1000 / keys;
        const int framed = std::max(1, keys / 10);
        start = Clock::now();
        for (int i = 0; i < framed; ++i)
            type(i, true);
        const double frameUs = msSince(start) * 1000 / framed;
        return {keyUs, frameUs};
    }

private:
    QQmlEngine& engine_;
};

using bench::Figure;
using bench::print;

int measure(int runs, int keys) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(DRELMOR_QML_BUILD_DIR));
    Bench bench(engine);
    Figure create{"1,000 in a Grid: created", "ms", "", {}, {}};
    Figure shown{"1,000 in a Grid: created and shown", "ms", "<= 1.5x", {}, {}};
    Figure memory{"1,000 in a Grid: heap per control", "bytes", "<= 1.5x", {}, {}};
    Figure digit{"typed digit", "us/key", "<= 1.5x", {}, {}};
    Figure digitFrame{"typed digit with its frame", "us/key", "<= 1.5x", {}, {}};

    // Once each, unmeasured: types, fonts, style and the window's renderer are set up by then.
    bench.grid(Side::SpinEdit, kGridControls / 10);
    bench.grid(Side::SpinBox, kGridControls / 10);
    bench.keys(Side::SpinEdit, kKeyGroup * 20);
    bench.keys(Side::SpinBox, kKeyGroup * 20);

    for (int run = 0; run < runs; ++run) {
        const bool oursFirst = run % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (turn == 0) == oursFirst;
            const Side side = ours ? Side::SpinEdit : Side::SpinBox;
            const Bench::GridRun g = bench.grid(side, kGridControls);
            const Bench::KeyRun k = bench.keys(side, keys);
            const auto add = [ours](Figure& f, double v) {
                (ours ? f.ours : f.theirs).push_back(v);
            };
            add(create, g.createMs);
            add(shown, g.firstFrameMs);
            add(memory, g.bytesEach);
            add(digit, k.keyUs);
            add(digitFrame, k.frameUs);
        }
    }

    print("SpinEdit against SpinBox (Qt Quick): %d alternating runs, %d keys each, platform %s, "
          "style %s\n",
          runs, keys, qPrintable(QGuiApplication::platformName()),
          qgetenv("QT_QUICK_CONTROLS_STYLE").constData());
    bench::printFigures("SpinEdit", "SpinBox", {&create, &shown, &memory, &digit, &digitFrame});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto [runs, keys] = bench::runsAndKeys(argc, argv, "spinedit-quick-weight", 2000);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QT_QUICK_CONTROLS_STYLE", "Basic", 0);
    QGuiApplication app(argc, argv);
    try {
        return measure(runs, keys);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spinedit-quick-weight: %s\n", e.what());
        return 1;
    }
}
