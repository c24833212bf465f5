#pragma once
// The picture control (TImage's role): shows a bitmap unstretched at its top-left corner. Until
// the first canvas access creates that bitmap it paints nothing, so its parent's background shows.
//
// Where the platform allows it the picture is presented without waiting on the display server:
// its pixels then live in memory the server reads, in device pixels at any device pixel ratio of 1
// or more (MIT-SHM on X11, a sub-surface of its own on Wayland). Everywhere else (other platforms,
// a remote server, a window not shown, something over the picture) it is painted through Qt's
// backing store; at a fractional ratio that paint puts each device pixel exactly where a
// presenter would, so the picture looks the same whichever way it goes.
// Callers see the same control either way.

#include "platform/core/Color.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <memory>

namespace platform {

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    bool hasBitmap() const;
    // The canvas access: creates the bitmap at the first call, with the control's size, black. It
    // then stays for the control's life.
    void createBitmap();
    // The bitmap, in the control's pixels (a copy); null before it exists.
    QImage bitmap() const;
    // Rows top..bottom-1 of the bitmap take colours[0..count) (0x00BBGGRR) from the left edge,
    // clipped to the bitmap; the rest of the bitmap stays. Creates the bitmap first if there is
    // none. The screen shows the change from the next changed() on.
    void drawRows(int top, int bottom, const TColor* colours, int count);
    // The bitmap's pixels changed: shows them, at once where the display takes them without a
    // paint, else at the next paint (no erasing: the bitmap is opaque where it lies).
    void changed();

    // For measuring, since the control was created.
    struct Statistics {
        long framesShown = 0; // drawn pictures that reached the screen
        long waits = 0;       // pictures whose drawing first had to wait for the display server
        // Turning drawn colours into the picture's pixels: every 8th drawRows() is timed and
        // counts 8 times, which keeps the clock out of the drawing.
        std::chrono::nanoseconds converting{};
    };
    Statistics statistics() const;
    // How the picture reaches the screen now: "MIT-SHM", "wl_subsurface" or "backing store".
    QString presentation() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Private;
    const std::unique_ptr<Private> d;
};

} // namespace platform
