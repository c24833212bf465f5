#pragma once
// The picture control (TImage's role): shows a bitmap unstretched at its top-left corner. Until
// the first canvas access creates that bitmap it paints nothing, so its parent's background shows.

#include <QImage>
#include <QWidget>

namespace platform {

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    bool hasBitmap() const { return !FBitmap.isNull(); }
    // The canvas's bitmap, created at the first access with the control's size, black. It then
    // stays for the control's life.
    QImage& bitmap();
    // The bitmap's pixels changed: marks the control for repainting, without erasing (the bitmap
    // is opaque where it lies).
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool coversControl() const;
    void updateOpaqueness();

    QImage FBitmap;
};

} // namespace platform
