#pragma once
// A control for the spin edit's value model: it keeps the text and counts what the model asks
// of it. Writing a different text runs change() before returning, as the real edit does; type()
// is the user's edit.

#include "controls/model/SpinValueModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace spintest {

class FakeControl : public vyk::SpinControl {
public:
    // Deeper nesting of text writes than any sound sequence needs; the fake stops recursing
    // there and records it, so a runaway fails its test instead of overflowing the stack.
    static constexpr int kRunawayDepth = 16;

    vyk::SpinValueModel* model = nullptr;
    std::string current;
    int caret = 0;
    bool loading = false;
    bool popupVisible = false;
    // OnChange's handler throws, as a program's may.
    bool throwOnChange = false;
    int changes = 0;
    int repaints = 0;
    int syncs = 0;
    int writes = 0;
    int depth = 0;
    int maxDepth = 0;
    bool runaway = false;

    std::string text() const override { return current; }
    void setText(const std::string& text) override {
        if (text == current)
            return;
        current = text;
        ++writes;
        runChange(vyk::TextChange::Written);
    }
    int selStart() const override { return caret; }
    void setSelStart(int position) override { caret = position; }
    bool isLoading() const override { return loading; }
    void notifyChange() override {
        ++changes;
        if (throwOnChange)
            throw std::runtime_error("the handler failed");
    }
    void repaintGauge() override { ++repaints; }
    bool isPopupVisible() const override { return popupVisible; }
    void trackValueInPopup() override { ++syncs; }

    // The user edits the text, leaving the caret at `caretAt` (default: the end).
    void type(const std::string& text, int caretAt = -1) {
        current = text;
        caret = caretAt < 0 ? static_cast<int>(text.size()) : caretAt;
        runChange(vyk::TextChange::Edited);
    }

    void resetCounts() {
        changes = repaints = syncs = writes = maxDepth = 0;
        runaway = false;
    }

private:
    void runChange(vyk::TextChange how) {
        if (depth >= kRunawayDepth) {
            runaway = true;
            return;
        }
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        model->change(how);
        --depth;
    }
};

// A constructed spin edit: the constructor's write of Value 0 has left the text "0.00".
struct Spin {
    FakeControl control;
    vyk::SpinValueModel model{control};

    Spin() {
        control.model = &model;
        model.setValue(0);
        control.resetCounts();
    }
    const std::string& text() const { return control.current; }
};

} // namespace spintest
