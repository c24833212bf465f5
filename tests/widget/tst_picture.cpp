// The picture control TImage on a real X server, read back from the server: which way a picture
// goes (MIT-SHM, or Qt's backing store when something stands in the way), and that the screen
// shows every picture whole whichever way, pictures drawn in parts included. Run at scales 1, 2,
// 1.25 and 1.5 (the picture's corner then falls inside a device pixel at 1.25), and with the
// backing store forced (DRELMOR_TEST_BACKING_STORE), where every picture goes through the backing
// store.

#include "PictureBands.h"
#include "platform/application/Image.h"
#include "platform/core/PixelScale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

using namespace picturebands;

class TestPicture : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    platform::TImage* image = nullptr;

    static bool forced() { return qEnvironmentVariableIsSet("DRELMOR_TEST_BACKING_STORE"); }
    // The way a picture goes with nothing in its way.
    static QString unhindered() { return forced() ? "backing store" : "MIT-SHM"; }

    void drawRows(int top, int bottom, TColor c) {
        const std::vector<TColor> row(image->width(), c);
        image->drawRows(top, bottom, row.data(), int(row.size()));
    }
    void show(int top, int bottom, TColor c) {
        drawRows(top, bottom, c);
        image->changed();
    }
    // The picture's part of the screen as the server has it, in the control's pixels. Every
    // device pixel must show the control pixel that Qt's scaling puts there (at 2, a whole 2x2
    // block each; at 1.5, rows and columns of two and one alternating), unless another widget
    // covers part of the picture.
    QImage onScreen(bool covered = false) {
        const qreal dpr = image->devicePixelRatioF();
        const QPoint offset = image->mapTo(window.get(), QPoint(0, 0));
        const auto across = platform::NearestScale::placed(image->width(), offset.x(), dpr);
        const auto down = platform::NearestScale::placed(image->height(), offset.y(), dpr);
        const QPoint at = window->mapToGlobal(QPoint(0, 0)) * dpr;
        QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0)
                            .toImage()
                            .copy(QRect(at + QPoint(across.first(), down.first()),
                                        QSize(across.count(), down.count())))
                            .convertToFormat(QImage::Format_RGB32);
        screen.setDevicePixelRatio(1);
        QImage picture(image->size(), QImage::Format_RGB32);
        platform::fromDevicePixels(pixels(screen), stride(screen), across, down, pixels(picture),
                                   stride(picture));
        QImage again(screen.size(), QImage::Format_RGB32);
        platform::toDevicePixels(pixels(picture), stride(picture), across, down, pixels(again),
                                 stride(again));
        return covered || again == screen ? picture : QImage();
    }
    static std::uint32_t* pixels(QImage& image) {
        return reinterpret_cast<std::uint32_t*>(image.bits());
    }
    static std::ptrdiff_t stride(const QImage& image) {
        return image.bytesPerLine() / std::ptrdiff_t(sizeof(std::uint32_t));
    }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->setGeometry(40, 40, 200, 120);
        image = new platform::TImage(window.get());
        image->setGeometry(10, 10, 160, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // Whatever stands in the way sends the picture through the backing store; once it is gone,
    // the picture goes back.
    void takesSharedMemoryWhereNothingStandsInTheWay() {
        show(0, 100, red);
        QCOMPARE(image->presentation(), unhindered());

        auto* label = new QLabel("over", window.get());
        label->setGeometry(100, 50, 40, 20);
        label->show();
        show(0, 100, green);
        QCOMPARE(image->presentation(), QString("backing store"));
        QTRY_COMPARE(onScreen(true).pixel(5, 5), qtColour(green));
        label->hide();
        show(0, 100, blue);
        QCOMPARE(image->presentation(), unhindered());
        QTRY_COMPARE(onScreen(), bands(image->size(), {{0, blue}}));

        window->hide();
        show(0, 100, red);
        QCOMPARE(image->presentation(), QString("backing store"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(onScreen(), bands(image->size(), {{0, red}})); // painted on showing
        show(0, 10, green);
        QCOMPARE(image->presentation(), unhindered());
        QTRY_COMPARE(onScreen(), bands(image->size(), {{0, green}, {10, red}}));
    }

    // Each picture changes only the rows drawn into it; whichever buffer it goes into, the rest
    // is the picture before it.
    void everyPictureShowsWholeThoughDrawnInParts() {
        show(0, 100, red);
        show(0, 10, blue);
        QTRY_COMPARE(onScreen(), bands(image->size(), {{0, blue}, {10, red}}));
        show(90, 100, green);
        QTRY_COMPARE(onScreen(), bands(image->size(), {{0, blue}, {10, red}, {90, green}}));
        drawRows(40, 50, green); // two parts, one picture
        show(50, 60, blue);
        const QImage expected = bands(
            image->size(), {{0, blue}, {10, red}, {40, green}, {50, blue}, {60, red}, {90, green}});
        QTRY_COMPARE(onScreen(), expected);
        QCOMPARE(image->bitmap().convertToFormat(QImage::Format_RGB32), expected);
    }

    void countsThePicturesThatReachTheScreen() {
        const long before = image->statistics().framesShown;
        for (int i = 0; i < 5; ++i) {
            show(0, 100, i % 2 ? red : blue);
            QTest::qWait(20);
        }
        QTRY_COMPARE(image->statistics().framesShown - before, 5L);
        window->hide();
        show(0, 100, green);
        QTest::qWait(20);
        QCOMPARE(image->statistics().framesShown - before, 5L);
    }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
