// The animation reads the spin edit's Position once per frame; on the main window's settings
// (text "3", range 1..8, no decimals) that read parses a one-character text.

#include "controls/model/SpinValueModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

// The counting operator new below pairs with free(); GCC sees the malloc inside it once it is
// inlined and takes every delete for a mismatched one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Heap allocations made while a read runs.
long g_allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class StillControl final : public vyk::SpinControl {
public:
    vyk::SpinValueModel* model = nullptr;
    std::string current;
    bool loading = false;

    std::string text() const override { return current; }
    void setText(const std::string& text) override {
        if (text == current)
            return;
        current = text;
        model->change(vyk::TextChange::Written);
    }
    int selStart() const override { return 0; }
    void setSelStart(int) override {}
    bool isLoading() const override { return loading; }
    void notifyChange() override {}
    void repaintGauge() override {}
    bool isPopupVisible() const override { return false; }
    void trackValueInPopup() override {}
};

void readPosition(benchmark::State& state, const char* unit, const char* text) {
    StillControl control;
    vyk::SpinValueModel model(control);
    control.model = &model;
    control.loading = true;
    model.setValue(0);
    model.setValueUnit(unit);
    model.setMaxValue(8);
    model.setMinValue(1);
    model.setPrecision(0);
    control.current = text;
    control.loading = false;

    const long before = g_allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.position());
    state.counters["allocs/read"] = benchmark::Counter(static_cast<double>(g_allocations - before) /
                                                       static_cast<double>(state.iterations()));
}

void BM_PositionMainWindow(benchmark::State& state) {
    readPosition(state, "", "3");
}
BENCHMARK(BM_PositionMainWindow);

// The same read with a unit and a text longer than the string's inline buffer.
void BM_PositionWithUnitLongText(benchmark::State& state) {
    readPosition(state, "millimetres of mercury", "3 millimetres of mercury");
}
BENCHMARK(BM_PositionWithUnitLongText);

} // namespace

BENCHMARK_MAIN();
