// The picture control TImage on a Wayland compositor (weston's headless backend): which way a
// picture goes, its own sub-surface or Qt's backing store when something stands in the way, and
// that the picture stays whole across the switches, pictures drawn in parts included. What the
// compositor shows is the end-to-end test's (wayland_e2e.sh); here the picture is read back
// from the control.

#include "PictureBands.h"
#include "platform/application/Image.h"

#include <QLabel>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

using namespace picturebands;

// Counts the update requests a window receives.
class UpdateRequests : public QObject {
public:
    explicit UpdateRequests(QWindow* window)
        : window(window) {
        window->installEventFilter(this);
    }
    ~UpdateRequests() override { window->removeEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::UpdateRequest)
            ++seen;
        return false;
    }

private:
    QWindow* window;
};

class TestPictureWayland : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    platform::TImage* image = nullptr;

    static constexpr QSize pictureSize{160, 100};

    // Whole rows of the picture, whatever the control's size now.
    void drawRows(int top, int bottom, TColor c) {
        const std::vector<TColor> row(pictureSize.width(), c);
        image->drawRows(top, bottom, row.data(), int(row.size()));
    }
    void show(int top, int bottom, TColor c) {
        drawRows(top, bottom, c);
        image->changed();
    }
    QImage picture() const { return image->bitmap().convertToFormat(QImage::Format_RGB32); }

    // Until the window's frames are done. Qt 6.4's Wayland client can abort when a window's
    // surface goes while its event thread still dispatches the surface's frame callback (fixed in
    // Qt 6.5): a window is hidden or deleted only after that. An update request is delivered once
    // the frame before it is done; the first may paint what was left, the second sees it done.
    void settle() {
        QWindow* handle = window->windowHandle();
        if (handle == nullptr || !handle->isExposed())
            return;
        for (int frames = 0; frames < 2; ++frames) {
            UpdateRequests requests(handle);
            handle->requestUpdate();
            QTRY_VERIFY(requests.seen > 0);
        }
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("wayland")); }
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(200, 120);
        image = new platform::TImage(window.get());
        image->setGeometry(QRect(QPoint(10, 10), pictureSize));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        settle();
        window.reset();
    }

    // Whatever stands in the way sends the picture through the backing store; once it is gone,
    // the picture goes back, and nothing of it is lost either way.
    void takesItsSubsurfaceWhereNothingStandsInTheWay() {
        show(0, 100, red);
        QCOMPARE(image->presentation(), QString("wl_subsurface"));

        auto* label = new QLabel("over", window.get());
        label->setGeometry(100, 50, 40, 20);
        label->show();
        show(0, 10, green);
        QCOMPARE(image->presentation(), QString("backing store"));
        label->hide();
        show(90, 100, blue);
        QCOMPARE(image->presentation(), QString("wl_subsurface"));
        QCOMPARE(picture(), bands(image->size(), {{0, green}, {10, red}, {90, blue}}));

        settle();
        window->hide();
        QCOMPARE(image->presentation(), QString("wl_subsurface")); // until the next picture
        show(0, 10, red);
        QCOMPARE(image->presentation(), QString("backing store"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        show(10, 20, blue);
        QCOMPARE(image->presentation(), QString("wl_subsurface"));
        QCOMPARE(picture(), bands(image->size(), {{0, red}, {10, blue}, {20, red}, {90, blue}}));
    }

    // A sub-surface is not clipped by its control: a control smaller than its picture paints it.
    void aPictureLargerThanItsControlGoesThroughTheBackingStore() {
        show(0, 100, red);
        QCOMPARE(image->presentation(), QString("wl_subsurface"));
        image->resize(100, 60);
        show(0, 10, green);
        QCOMPARE(image->presentation(), QString("backing store"));
        image->resize(pictureSize);
        show(50, 60, blue);
        QCOMPARE(image->presentation(), QString("wl_subsurface"));
        QCOMPARE(picture(), bands(pictureSize, {{0, green}, {10, red}, {50, blue}, {60, red}}));
    }

    // Each picture changes only the rows drawn into it; whichever buffer it goes into, the rest
    // is the picture before it.
    void everyPictureIsWholeThoughDrawnInParts() {
        show(0, 100, red);
        QImage expected = bands(image->size(), {{0, red}});
        const auto paint = [&expected](int top, int bottom, TColor c) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < expected.width(); ++x)
                    expected.setPixel(x, y, qtColour(c));
        };
        for (int i = 0; i < 10; ++i) {
            const int top = (i * 37) % 90;
            const TColor c = i % 2 ? green : blue;
            drawRows(top, top + 5, c); // two parts, one picture
            paint(top, top + 5, c);
            show(top + 5, top + 10, red);
            paint(top + 5, top + 10, red);
            QCOMPARE(picture(), expected);
        }
        QCOMPARE(image->presentation(), QString("wl_subsurface"));
    }
};

QTEST_MAIN(TestPictureWayland)
#include "tst_picture_wayland.moc"
