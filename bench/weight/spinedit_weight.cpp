// What a TVYKSpinEdit weighs against the QDoubleSpinBox it stands in for, and what a paste into it
// costs against a plain QLineEdit:
//   - a thousand controls in one grid: the time to make them (and to make and show them), the
//     heap and the QObjects each takes, the time to paint the window and to delete them;
//   - keys one at a time into a focused control, the window painted after each: typed digits and
//     arrow steps, with the paint events the text field receives per key (press and release each
//     dispatched as they come; QDoubleSpinBox's field paints once for each, so one paint per
//     change is a ratio of 1);
//   - a paste of a megabyte, text laid out and painted;
//   - how much longer the deletion of one control takes among 10,000 than among 1,000, against
//     QLineEdit's (the growth that is Qt's own).
// Each figure is taken in alternating runs (the two sides in turn, the first one changing every
// run), so that a busy moment of the machine falls on both; the ratios are this control's figure
// over the other's, per run, printed as the median with the lowest and highest run.
//
//   spinedit-weight [RUNS [KEYS]]     (defaults 5 and 10000; offscreen unless QT_QPA_PLATFORM is
//   set)

#include "VYKSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QTest>

#include "bench/BenchFigures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::heapInUse;
using bench::msSince;

constexpr int kGridControls = 1000;
constexpr int kGridColumns = 40;
// Keys are sent in groups of this many; a group of digits starts over the whole text.
constexpr int kKeyGroup = 5;
constexpr int kPastesPerRun = 3;

void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(what);
}

// The same settings on both sides, each through its own names.
void configure(TVYKSpinEdit& edit, double lo, double hi) {
    edit.setMaxValue(hi);
    edit.setMinValue(lo);
    edit.setPrecision(2);
    edit.setValue(lo);
}

void configure(QDoubleSpinBox& box, double lo, double hi) {
    box.setRange(lo, hi);
    box.setDecimals(2);
    box.setValue(lo);
}

// The widget that holds and paints the text.
QLineEdit* textField(TVYKSpinEdit& edit) {
    return &edit;
}

QLineEdit* textField(QDoubleSpinBox& box) {
    return box.findChild<QLineEdit*>();
}

// --- A thousand controls in a grid ---------------------------------------------------------------

struct GridRun {
    double createMs = 0;
    double shownMs = 0;
    double bytesEach = 0;
    double objectsEach = 0;
    double paintMs = 0;
    double deleteMs = 0;
};

template <class Control> GridRun gridRun(int count) {
    GridRun run;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    std::vector<Control*> controls;
    controls.reserve(static_cast<std::size_t>(count));
    QCoreApplication::processEvents();
    const auto objectsBefore = window.findChildren<QObject*>().size();
    const double heapBefore = heapInUse();

    const auto made = Clock::now();
    for (int i = 0; i < count; ++i) {
        auto* control = new Control(&window);
        grid->addWidget(control, i / kGridColumns, i % kGridColumns);
        controls.push_back(control);
    }
    run.createMs = msSince(made);
    run.bytesEach = (heapInUse() - heapBefore) / count;
    run.objectsEach =
        static_cast<double>(window.findChildren<QObject*>().size() - objectsBefore) / count;

    const auto showing = Clock::now();
    window.show();
    require(QTest::qWaitForWindowExposed(&window), "the grid's window was not exposed");
    QCoreApplication::processEvents();
    // QDoubleSpinBox writes its text when it is first shown; the spin edit, which holds its value
    // in its text, when it is made: both have by now.
    run.shownMs = run.createMs + msSince(showing);
    // The middle of three whole repaints.
    std::array<double, 3> paints{};
    for (double& paint : paints) {
        const auto start = Clock::now();
        window.repaint();
        paint = msSince(start);
    }
    std::sort(paints.begin(), paints.end());
    run.paintMs = paints[1];

    const auto deleted = Clock::now();
    for (Control* control : controls)
        delete control;
    run.deleteMs = msSince(deleted);
    QCoreApplication::processEvents();
    return run;
}

// Microseconds to delete one of `count` controls, made but never shown: what a control's going
// costs as the number of live controls grows. Each without a parent: a parent's list of children
// is Qt's own linear search, the same for every widget.
template <class Control> double deletionPerControl(int count) {
    std::vector<Control*> controls;
    controls.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        controls.push_back(new Control);
    const auto deleted = Clock::now();
    for (Control* control : controls)
        delete control;
    return msSince(deleted) * 1000 / count;
}

// --- Keys one by one ---------------------------------------------------------------------------

// Counts the paint events one widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* target)
        : target(target) {
        target->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QObject* target;
};

enum class KeyKind { Digit, Step };

struct KeyRun {
    double usPerKey = 0;
    double paintsPerKey = 0;
};

// Keys go through the window as the platform delivers them; after each key the events it caused
// are dispatched, the paints included.
template <class Control> KeyRun keyRun(KeyKind kind, int keys) {
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* control = new Control;
    form->addRow(QStringLiteral("Value:"), control);
    configure(*control, 0, 1e9);
    window.show();
    window.activateWindow();
    require(QTest::qWaitForWindowActive(&window), "the key window did not become active");
    control->setFocus();
    QCoreApplication::processEvents();
    QLineEdit* field = textField(*control);
    require(field != nullptr && field->hasFocus(), "the text field has no focus");
    PaintCounter counter(field);
    QWindow* handle = window.windowHandle();

    constexpr std::array<Qt::Key, kKeyGroup> digits{Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                                                    Qt::Key_5};
    double timedMs = 0;
    int paints = 0;
    for (int sent = 0; sent < keys;) {
        if (kind == KeyKind::Digit) {
            control->selectAll();
            QCoreApplication::processEvents();
        }
        const int paintsBefore = counter.paints;
        const auto start = Clock::now();
        for (int k = 0; k < kKeyGroup && sent < keys; ++k, ++sent) {
            const Qt::Key key = kind == KeyKind::Digit ? digits[static_cast<std::size_t>(k)]
                                : sent % 2 == 0        ? Qt::Key_Up
                                                       : Qt::Key_Down;
            QTest::keyClick(handle, key);
            QCoreApplication::processEvents();
        }
        timedMs += msSince(start);
        paints += counter.paints - paintsBefore;
    }
    if (kind == KeyKind::Digit)
        require(field->text().startsWith(QStringLiteral("1")), "the typed digits did not arrive");
    return {timedMs * 1000 / keys, static_cast<double>(paints) / keys};
}

// --- A megabyte pasted -------------------------------------------------------------------------

// "3." and zeros, a megabyte: a number the field takes whole (blanks inside a number it refuses).
const QString& megabyte() {
    static const QString text = QStringLiteral("3.") + QString(999998, QLatin1Char('0'));
    return text;
}

void preparePaste(TVYKSpinEdit& edit) {
    edit.setMaxValue(8);
    edit.setMinValue(1);
    edit.setPrecision(0);
}

void preparePaste(QLineEdit& edit) {
    edit.setMaxLength(2 * static_cast<int>(megabyte().size()));
}

// Milliseconds per paste over the whole text, the window painted after it.
template <class Edit> double pasteRun() {
    QWidget window;
    auto* edit = new Edit(&window);
    edit->setGeometry(10, 10, 121, 28);
    preparePaste(*edit);
    window.show();
    require(QTest::qWaitForWindowExposed(&window), "the paste window was not exposed");
    edit->setFocus();
    QGuiApplication::clipboard()->setText(megabyte());
    double timedMs = 0;
    for (int i = 0; i < kPastesPerRun; ++i) {
        edit->setText(QStringLiteral("3"));
        edit->selectAll();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        edit->paste();
        QCoreApplication::processEvents();
        timedMs += msSince(start);
        require(edit->text().size() == megabyte().size(), "the paste was cut");
    }
    return timedMs / kPastesPerRun;
}

// --- Figures -----------------------------------------------------------------------------------

using bench::Figure;
using bench::print;

// The offscreen platform says for every window shown that it cannot pass size hints on: noise
// between the figures. Every other message goes to the handler before.
QtMessageHandler g_messages = nullptr;

void quietSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_messages(type, context, message);
}

int measure(int runs, int keys) {
    // The spin edit stands in for QDoubleSpinBox: no heavier to make, keep, paint or type into.
    Figure create{"1,000 in a grid: creation", "ms", "<= 1x", {}, {}};
    Figure shown{"1,000 in a grid: made and shown", "ms", "<= 1x", {}, {}};
    Figure memory{"1,000 in a grid: heap per control", "bytes", "<= 1x", {}, {}};
    Figure objects{"1,000 in a grid: QObjects each", "", "<= 1x", {}, {}};
    Figure paint{"1,000 in a grid: paint", "ms", "<= 1x", {}, {}};
    Figure remove{"1,000 in a grid: deletion", "ms", "<= 1.5x", {}, {}};
    Figure digit{"typed digit", "us/key", "<= 1x", {}, {}};
    Figure digitPaints{"typed digit: field paints", "per key", "<= 1x", {}, {}};
    Figure step{"arrow step", "us/key", "<= 1x", {}, {}};
    Figure stepPaints{"arrow step: field paints", "per key", "<= 1x", {}, {}};
    Figure paste{"1 MB paste (against QLineEdit)", "ms", "<= 1.1x", {}, {}};
    // How much longer one control takes to delete among 10,000 than among 1,000: Qt's own share
    // of that (its lists of widgets) is QLineEdit's, the spin edit's base; the spin edit's own is
    // what it adds.
    Figure scaling{"deletion growth, 1,000 to 10,000", "us", "<= 1.1x", {}, {}};

    // Once each, unmeasured: fonts, style and the offscreen backing store are set up by then.
    gridRun<TVYKSpinEdit>(kGridControls / 10);
    gridRun<QDoubleSpinBox>(kGridControls / 10);
    keyRun<TVYKSpinEdit>(KeyKind::Digit, kKeyGroup * 20);
    keyRun<QDoubleSpinBox>(KeyKind::Digit, kKeyGroup * 20);

    for (int run = 0; run < runs; ++run) {
        const bool oursFirst = run % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool ours = (side == 0) == oursFirst;
            const GridRun g = ours ? gridRun<TVYKSpinEdit>(kGridControls)
                                   : gridRun<QDoubleSpinBox>(kGridControls);
            const KeyRun d = ours ? keyRun<TVYKSpinEdit>(KeyKind::Digit, keys)
                                  : keyRun<QDoubleSpinBox>(KeyKind::Digit, keys);
            const KeyRun s = ours ? keyRun<TVYKSpinEdit>(KeyKind::Step, keys)
                                  : keyRun<QDoubleSpinBox>(KeyKind::Step, keys);
            const double p = ours ? pasteRun<TVYKSpinEdit>() : pasteRun<QLineEdit>();
            const auto add = [ours](Figure& f, double v) {
                (ours ? f.ours : f.theirs).push_back(v);
            };
            add(create, g.createMs);
            add(shown, g.shownMs);
            add(memory, g.bytesEach);
            add(objects, g.objectsEach);
            add(paint, g.paintMs);
            add(remove, g.deleteMs);
            add(digit, d.usPerKey);
            add(digitPaints, d.paintsPerKey);
            add(step, s.usPerKey);
            add(stepPaints, s.paintsPerKey);
            add(paste, p);
        }
    }
    // Apart from the runs above: 10,000 controls made and deleted leave the heap shaped for their
    // class, and the grid made next, of either class, would find it so.
    for (int run = 0; run < runs; ++run) {
        const auto growth = [](auto deletion) {
            return deletion(10 * kGridControls) - deletion(kGridControls);
        };
        const auto ourGrowth = [&] {
            scaling.ours.push_back(growth(deletionPerControl<TVYKSpinEdit>));
        };
        const auto theirGrowth = [&] {
            scaling.theirs.push_back(growth(deletionPerControl<QLineEdit>));
        };
        if (run % 2 == 0) {
            ourGrowth();
            theirGrowth();
        } else {
            theirGrowth();
            ourGrowth();
        }
    }

    print("TVYKSpinEdit against QDoubleSpinBox: %d alternating runs, %d keys each, platform %s\n",
          runs, keys, qPrintable(QGuiApplication::platformName()));
    bench::printFigures("spin edit", "reference",
                        {&create, &shown, &memory, &objects, &paint, &remove, &digit, &digitPaints,
                         &step, &stepPaints, &paste, &scaling});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto [runs, keys] = bench::runsAndKeys(argc, argv, "spinedit-weight", 10000);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_messages = qInstallMessageHandler(quietSizeHintNotes);
    try {
        return measure(runs, keys);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spinedit-weight: %s\n", e.what());
        return 1;
    }
}
