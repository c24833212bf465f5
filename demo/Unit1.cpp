#include "demo/Unit1.h"

#include "demo/LayoutScale.h"
#include "platform/application/Application.h"
#include "platform/application/Image.h"
#include "platform/core/TimerSlack.h"
#include "ui_Unit1.h"

#include "VYKSpinEdit.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <thread>
#include <vector>

TForm1* Form1 = nullptr;
bool StopFlag = false;

// Image1's bitmap as the effect's surface: each band goes straight into the picture's pixels. The
// fill is kept until the rows it covers are known: rows that a band covers are written once, by
// the band, and the rest are filled when the frame is finished.
class TForm1::PictureCanvas final : public drelmor::BarSurface {
public:
    explicit PictureCanvas(platform::TImage* image)
        : FImage(image) {}

    void fill(platform::TColor c) override {
        FFill = c;
        FFilled = 0;
    }
    void band(int top, int bottom, const platform::TColor* colours) override {
        top = std::clamp(top, 0, drelmor::BarHeight);
        bottom = std::clamp(bottom, top, drelmor::BarHeight);
        fillUpTo(top);
        FImage->drawRows(top, bottom, colours, drelmor::BarWidth);
        FFilled = std::max(FFilled, bottom);
    }
    void finish() { fillUpTo(drelmor::BarHeight); }

private:
    void fillUpTo(int row) {
        if (FFilled >= row)
            return;
        const std::vector<platform::TColor> colours(drelmor::BarWidth, FFill);
        FImage->drawRows(FFilled, row, colours.data(), drelmor::BarWidth);
        FFilled = row;
    }

    platform::TImage* const FImage;
    platform::TColor FFill = platform::clBlack;
    // Rows above this one hold the frame's fill or a band; below it the fill is still to come
    // (nothing is, once the frame is finished).
    int FFilled = drelmor::BarHeight;
};

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>()) {
    setBackgroundRole(QPalette::Button); // Color clBtnFace, filled because the layout says so
    {
        // Loading: the layout is applied; from the scope's end on the spin edit notifies its
        // changes.
        const TVYKSpinEdit::FormLoading loading;
        ui->setupUi(this);
        Image1 = ui->Image1;
        Button1 = ui->Button1;
        seAddY = ui->seAddY;
        FCanvas = std::make_unique<PictureCanvas>(Image1);
        scaleLayout();
    }
    emit OnCreate();
}

TForm1::~TForm1() {
    setKeyPreview(false);
}

int TForm1::FontHeight() const {
    return -font().pixelSize();
}

void TForm1::setFontHeight(int height) {
    QFont f = font();
    f.setPixelSize(height < 0 ? -height : height);
    setFont(f);
}

void TForm1::setKeyPreview(bool on) {
    if (on == FKeyPreview)
        return;
    FKeyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm1::scaleLayout() {
    const int actual = fontMetrics().height();
    if (actual == FTextHeight || FTextHeight <= 0)
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const QRect r = child->geometry();
        const auto b =
            drelmor::scaleBounds({r.x(), r.y(), r.width(), r.height()}, actual, FTextHeight);
        child->setGeometry(b.left, b.top, b.width, b.height);
    }
    resize(drelmor::mulDiv(width(), actual, FTextHeight),
           drelmor::mulDiv(height(), actual, FTextHeight));
}

void TForm1::FormCreate() {
    // DoubleBuffered: Qt's backing store already paints the window off screen and flushes it in
    // one step; this keeps the window from painting on screen directly.
    setAttribute(Qt::WA_PaintOnScreen, false);
}

void TForm1::FormKeyDown(int& Key, Qt::KeyboardModifiers /*Shift*/) {
    if (Key == Qt::Key_Escape)
        StopFlag = true;
}

// Key preview: every key press in this window, seen once, when it reaches the focused control
// (or the window itself when nothing has the focus), before that control handles it. The key
// always goes on.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (watched != target || target->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = key->key();
    emit OnKeyDown(code, key->modifiers());
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The animation must not keep running in a window nobody sees: it ends at its next dispatch.
    FClosing = true;
    QWidget::closeEvent(event);
}

drelmor::BarSurface& TForm1::canvas() {
    Image1->createBitmap(); // the first canvas access creates the picture's bitmap
    FDrawingSince = std::chrono::steady_clock::now();
    ++FFramesDrawn;
    return *FCanvas;
}

// The frame is in the picture's bitmap (a scaled layout's larger bitmap keeps its black beyond
// the effect's 320x200); the next dispatch shows it.
void TForm1::frameDrawn() {
    FCanvas->finish();
    FLoopTimes.drawing += std::chrono::steady_clock::now() - FDrawingSince;
    FFrameDrawn = true;
}

void TForm1::presentFrame() {
    if (!FFrameDrawn)
        return;
    FFrameDrawn = false;
    Image1->changed();
}

// Escape, the window closing or the application ending: no run goes on, none starts over.
bool TForm1::animationMustEnd() const {
    const auto* app = platform::TApplication::instance();
    return StopFlag || FClosing || (app && app->Terminated());
}

// START while the animation runs restarts it from its first frame. Instead of a second run
// nested in the first one's dispatch (one more loop on the stack per click), the click asks the
// running loop to end and start over: the stack stays as deep as for one run, however many
// clicks come, and one Escape still ends everything. The handler is a slot of the button's
// clicked(): an exception (ADD Y's Position() beyond 32 bits) must not unwind through the signal's
// emission, so it is reported here and the window goes on.
void TForm1::Button1Click() {
    try {
        runAnimation();
    } catch (...) {
        platform::TApplication::ShowCurrentException();
    }
}

void TForm1::runAnimation() {
    if (FAnimating) {
        FRestartRequested = true;
        return;
    }
    FAnimating = true;
    struct Running {
        TForm1& form;
        ~Running() {
            form.FAnimating = false;
            form.FRestartRequested = false;
        }
    } running{*this};
    // The pause is the animation's clock: with the default slack of 50 us a 5 ms sleep ends
    // 80-100 us late, which costs a frame in sixty. The pause itself stays as asked.
    const platform::ScopedTimerSlack slack(AnimationTimerSlack);

    using Clock = std::chrono::steady_clock;
    const drelmor::BarAnimationOps ops{
        .pause =
            [this](std::chrono::milliseconds ms) {
                const auto start = Clock::now();
                std::this_thread::sleep_for(ms);
                FLoopTimes.pausing += Clock::now() - start;
            },
        .dispatch =
            [this] {
                const auto start = Clock::now();
                presentFrame();
                if (auto* app = platform::TApplication::instance())
                    app->ProcessMessages();
                else
                    QCoreApplication::processEvents();
                FLoopTimes.dispatching += Clock::now() - start;
            },
        .stopRequested = [this] { return FRestartRequested || animationMustEnd(); },
        // Through the global main window, not this one: the program has only the one window, so
        // they are the same, and the step is ADD Y of the main window wherever START was clicked.
        .rowStep = [] { return Form1->seAddY->Position(); },
        .frameDrawn = [this] { frameDrawn(); },
    };
    do {
        FRestartRequested = false;
        drelmor::RunBarAnimation([this]() -> drelmor::BarSurface& { return canvas(); }, ops);
    } while (FRestartRequested && !animationMustEnd());
}
