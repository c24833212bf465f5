#pragma once
// TPopupForm: the spin edit's popup window for the track bar, and TTrackBar, the slider it holds.
//
// The popup is a frameless Qt::ToolTip window that stays on top, is shown without activation,
// accepts no focus and lets the mouse through (the drop button holds the mouse during a drag), so
// the window holding the spin edit keeps both the activation and the keyboard focus while the popup
// is open. Qt::Tool was not taken: on the offscreen platform (and with some window managers) a Tool
// window takes the activation when shown. Under X11 a ToolTip window is override-redirect: it opens
// exactly at the screen position given to it, with no window-manager decoration or placement.
//
// Wayland: clients cannot place top-level windows. Qt shows a ToolTip window that has a parent
// (the popup's owner, the spin edit) as a popup surface placed relative to the parent's window, so
// the popup opens next to the drop button as asked; the compositor may still slide or flip it to
// keep it on screen, and then the thumb no longer lies exactly under the pointer. The drag keeps
// working: the drop button holds the mouse and the value follows from the pointer and the
// thumb's travel as Qt reports it. (Not tested here: the tests run on offscreen and Xvfb.)
//
// OnShow runs each time the hidden window is made visible, before it is shown, with the children
// already laid out for the popup's present size.

#include <QRect>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

namespace platform {
class TPanel;
}

// The track bar: a QSlider that reports its thumb's rectangle at any position (in its own client
// coordinates, from the style), which the drop button's handlers measure the thumb's travel by.
//
// As the platform's track bars have it, a vertical one shows position 0 at its upper end (the spin
// edit stores 1000 - p there, so the larger values stand up). Its groove is filled from the lower
// end, where the smallest values stand, as the horizontal one is filled from the left: the style
// draws it as a slider whose positions run from the bottom, each position mirrored.
class TTrackBar : public QSlider {
public:
    using QSlider::QSlider;

    // The thumb, QStyle::SC_SliderHandle, where it stands now and where it stands at a position.
    // Small queries of the style, inline: the library's tests ask them too.
    QRect ThumbRect() const { return ThumbRectAt(sliderPosition()); }
    QRect ThumbRectAt(int position) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        if (option.orientation == Qt::Vertical)
            position = option.maximum + option.minimum - position;
        option.sliderPosition = position;
        option.sliderValue = position;
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
    // The option the style draws and measures the track bar with, positions mirrored on a
    // vertical one (see above).
    void initStyleOption(QStyleOptionSlider* option) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TPopupForm : public QWidget {
    Q_OBJECT

public:
    // The inner panel's border inside its 1-pixel bevel.
    static constexpr int kBorderWidth = 4;

    explicit TPopupForm(QWidget* owner);

    // The inner panel; every child of it is aligned to its client area (inside bevel and border).
    platform::TPanel* Panel() const { return FPanel; }
    void setVisible(bool visible) override;

signals:
    void OnShow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panel fills the form, its children fill the panel's client area. Done directly, not by
    // a QLayout: a hidden window's layouts only run once it is shown, and OnShow needs the final
    // geometry before that.
    void AlignClients();

    platform::TPanel* FPanel = nullptr;
};
