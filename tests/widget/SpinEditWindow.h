#pragma once
// The widget tests' window with one spin edit: shown and active, so that QTest's QWindow overloads
// take Qt's real path (focus on click, the implicit grab between press and release), with the
// parts beside the text found where the edit's layout put them.

#include "controls/VYKSpinEdit_p.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class QWindow;

namespace spintest {

using Part = TVYKSpinEditPrivate::SpinPart;

QRect toRect(const vyk::PartRect& r);

struct SpinEditWindow {
    QWidget window;
    TVYKSpinEdit* edit = nullptr;

    // The edit is made in the window; the window is shown by show().
    SpinEditWindow();
    virtual ~SpinEditWindow();
    SpinEditWindow(const SpinEditWindow&) = delete;
    SpinEditWindow& operator=(const SpinEditWindow&) = delete;

    void show();
    // Shown, activated and active.
    bool shown();
    QWindow* handle() const;
    TVYKSpinEditPrivate* d() const { return TVYKSpinEditPrivate::get(edit); }

    // A part's rectangle in the edit, in the window, and on the screen; the up-down's whole
    // rectangle (both arrows).
    QRect part(Part p) const { return d()->partRect(p); }
    QRect partInWindow(Part p) const;
    QRect partOnScreen(Part p) const;
    QRect upDown() const { return toRect(d()->parts.FUpDown); }
    // A point of a part, from its top left corner, in the window.
    QPoint at(Part p, QPoint offset) const { return partInWindow(p).topLeft() + offset; }
    QPoint middleOf(Part p) const { return partInWindow(p).center(); }
    QPoint at(const QWidget* w, QPoint p) const { return w->mapTo(&window, p); }

    // The mouse through the window, at points of the window.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton);
    void move(QPoint p);
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton);
};

} // namespace spintest
