/*
 * Holds a spin edit in its own window and sends mouse events through that window, translating the
 * edit's part rectangles into window or screen coordinates.
 */
#include "SpinEditWindow.h"

#include <QTest>
#include <QWindow>

namespace spintest {

QRect toRect(const vyk::PartRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

SpinEditWindow::SpinEditWindow()
    : edit(new TVYKSpinEdit(&window)) {}

// The edit is the window's child, so destroying the window deletes it.
SpinEditWindow::~SpinEditWindow() = default;

void SpinEditWindow::show() {
    window.show();
    window.activateWindow();
}

bool SpinEditWindow::shown() {
    if (!window.isVisible())
        show();
    // An already visible window may have lost activation to another; the wait returns false on
    // timeout.
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Null until the window is first shown, so the mouse calls below need show() or shown() before
// them.
QWindow* SpinEditWindow::handle() const {
    return window.windowHandle();
}

QRect SpinEditWindow::partInWindow(Part p) const {
    const QRect r = part(p);
    return QRect(edit->mapTo(&window, r.topLeft()), r.size());
}

QRect SpinEditWindow::partOnScreen(Part p) const {
    const QRect r = part(p);
    return QRect(edit->mapToGlobal(r.topLeft()), r.size());
}

void SpinEditWindow::press(QPoint p, Qt::MouseButton b) {
    QTest::mousePress(handle(), b, {}, p);
}

void SpinEditWindow::move(QPoint p) {
    QTest::mouseMove(handle(), p);
}

void SpinEditWindow::release(QPoint p, Qt::MouseButton b) {
    QTest::mouseRelease(handle(), b, {}, p);
}

} // namespace spintest
