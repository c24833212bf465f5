// A paste of a megabyte into the spin edit, from the clipboard to the text read back, against the
// same paste into a plain QLineEdit: what the control adds to Qt's own cost of laying out and
// painting the text. Runs on the offscreen platform unless another one is chosen.

#include "VYKSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// '3' and blanks, a megabyte: the spin edit reads it as 3.
const QString& megabyte() {
    static const QString text = QStringLiteral("3") + QString(999999, QLatin1Char(' '));
    return text;
}

// Pastes over the whole text, then lets the window paint what changed.
template <class Edit> void pasteInto(benchmark::State& state, Edit& edit) {
    QGuiApplication::clipboard()->setText(megabyte());
    for (auto _ : state) {
        state.PauseTiming();
        edit.setText(QStringLiteral("3"));
        edit.selectAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        edit.paste();
        QCoreApplication::processEvents();
    }
    if (edit.text().size() != megabyte().size())
        state.SkipWithError("the paste was cut");
}

void SpinEditPaste(benchmark::State& state) {
    QWidget window;
    auto* edit = new TVYKSpinEdit(&window);
    edit->setGeometry(10, 10, 121, 28);
    edit->setMaxValue(8);
    edit->setMinValue(1);
    edit->setPrecision(0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return state.SkipWithError("no window");
    edit->setFocus();
    pasteInto(state, *edit);
    if (edit->Value() != 3)
        state.SkipWithError("the paste did not read as 3");
}

void LineEditPaste(benchmark::State& state) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 121, 28);
    edit->setMaxLength(2 * megabyte().size());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return state.SkipWithError("no window");
    edit->setFocus();
    pasteInto(state, *edit);
}

BENCHMARK(SpinEditPaste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(LineEditPaste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Medians of runs taken in turn, so that a busy moment of the machine falls on both.
    int count = argc + 3;
    auto args = std::make_unique<char*[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < argc; ++i)
        args[i] = argv[i];
    char repetitions[] = "--benchmark_repetitions=7";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args[argc] = repetitions;
    args[argc + 1] = interleave;
    args[argc + 2] = aggregates;
    benchmark::Initialize(&count, args.get());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
