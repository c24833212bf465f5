#pragma once
// While a stored layout (a uic-compiled .ui) is being applied, every control counts as loading:
// a form opens this scope around setupUi, and controls ask active() when their own loading state
// matters. uic constructs each control inside setupUi and applies its properties right after, so
// a flag that the form set on the control itself would come too late.

namespace platform {

class LayoutLoading {
public:
    LayoutLoading() { ++depth(); }
    ~LayoutLoading() { --depth(); }
    LayoutLoading(const LayoutLoading&) = delete;
    LayoutLoading& operator=(const LayoutLoading&) = delete;

    static bool active() { return depth() > 0; }

private:
    // The user-interface thread only, like every layout.
    static int& depth() {
        static int open = 0;
        return open;
    }
};

} // namespace platform
