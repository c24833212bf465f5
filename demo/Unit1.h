#pragma once
// The main window: the picture, the START button and the ADD Y spin edit, laid out from its
// stored layout (Unit1.ui); START runs the bar animation in the picture until Escape.

#include "effect/BarEffect.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QPushButton;
class TVYKSpinEdit;
namespace platform {
class TImage;
}
namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT
    // The form's own settings that its stored layout applies (in layout order, before its
    // controls are created).
    Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE setKeyPreview)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Bound by name from the stored layout; owned by the form.
    platform::TImage* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    TVYKSpinEdit* seAddY = nullptr;

    // The font's character height in pixels, negative as stored (-11 is an 11 px font).
    int FontHeight() const;
    void setFontHeight(int height);
    // With key preview on, the form sees every key pressed in it before the focused control.
    bool KeyPreview() const { return FKeyPreview; }
    void setKeyPreview(bool on);
    // The text height the layout was designed for; another one scales the layout after loading.
    int TextHeight() const { return FTextHeight; }
    void setTextHeight(int height) { FTextHeight = height; }

    // True while Button1Click's animation runs (whatever its number of restarts).
    bool isAnimating() const { return FAnimating; }
    // Frames drawn since the window was created, for measuring the frame rate.
    long framesDrawn() const { return FFramesDrawn; }
    // Where the animation loop's time went since the window was created, for measuring: its
    // pauses, its dispatches (the picture's presenting included) and its drawing (from each
    // frame's fill until it is finished; Image1's statistics tell its own share of that).
    struct LoopTimes {
        std::chrono::nanoseconds pausing{}, dispatching{}, drawing{};
    };
    const LoopTimes& loopTimes() const { return FLoopTimes; }

signals:
    void OnCreate();
    void OnKeyDown(int& Key, Qt::KeyboardModifiers Shift);

public slots:
    void Button1Click();
    void FormCreate();
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void scaleLayout();
    class PictureCanvas;
    drelmor::BarSurface& canvas();
    void frameDrawn();
    void presentFrame();
    bool animationMustEnd() const;
    // START's run, which may throw; Button1Click reports what it throws.
    void runAnimation();

    std::unique_ptr<Ui::TForm1> ui;
    bool FKeyPreview = false;
    int FTextHeight = 13;
    // The effect draws straight into Image1's bitmap through this.
    std::unique_ptr<PictureCanvas> FCanvas;
    bool FFrameDrawn = false;
    long FFramesDrawn = 0;
    LoopTimes FLoopTimes;
    std::chrono::steady_clock::time_point FDrawingSince;
    bool FAnimating = false;
    bool FRestartRequested = false;
    bool FClosing = false;
};

// The GUI thread's timer slack while the animation runs; its earlier one comes back after.
inline constexpr std::chrono::nanoseconds AnimationTimerSlack = std::chrono::microseconds(1);

// The main window, set by the start-up.
extern TForm1* Form1;
// Set by Escape in the main window; nothing clears it.
extern bool StopFlag;
