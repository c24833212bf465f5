// The picture control TImage on a real X server, read back from the server: which way a picture
// goes (MIT-SHM, or Qt's backing store when something stands in the way), and that the screen
// shows every picture whole whichever way, pictures drawn in parts included. Run at scale 1 and 2,
// and with the backing store forced (DRELMOR_TEST_BACKING_STORE), where every picture goes
// through the backing store.

#include "PictureBands.h"
#include "platform/qt/Image.h"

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
    // The picture's part of the screen as the server has it, in the control's pixels.
    QImage onScreen() {
        const qreal dpr = image->devicePixelRatioF();
        const QPoint at = image->mapToGlobal(QPoint(0, 0));
        QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
            QRect(at * dpr, image->size() * dpr));
        picture.setDevicePixelRatio(1);
        // Each control pixel must be a whole block of device pixels, all alike.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != picture.pixel(int(x / dpr * dpr), int(y / dpr * dpr)))
                    return {};
        return picture.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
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
        QTRY_COMPARE(onScreen().pixel(5, 5), qtColour(green));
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
