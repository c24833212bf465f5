// The picture's shared-memory buffers: whichever buffer a picture is written into (the oldest, or
// another one while the display server holds that), and whatever part of it is written, every
// presented picture is whole: the earlier pictures' rows with this one's on top.

#include "platform/application/PictureBuffers.h"

#include <QTest>

#include <vector>

namespace {

using platform::detail::PictureBuffers;

constexpr QSize pictureSize(8, 12);
constexpr QRgb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;

// One step: rows top..bottom-1 written in a colour; a present; the back buffer chosen; or the
// whole picture set.
struct Step {
    enum Kind { Write, Present, Back, Set } kind;
    int top = 0, bottom = 0;
    QRgb colour = 0;
    int buffer = 0;
};
Step write(int top, int bottom, QRgb colour) {
    return {Step::Write, top, bottom, colour};
}
Step present() {
    return {Step::Present};
}
Step back(int buffer) {
    return {Step::Back, 0, 0, 0, buffer};
}
Step set(QRgb colour) {
    return {Step::Set, 0, 0, colour};
}

void fillRows(QImage& image, int top, int bottom, QRgb colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestPictureBuffers : public QObject {
    Q_OBJECT

private slots:
    void everyPresentedPictureIsWhole_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<Step>>("steps");
        // Partial pictures, two in one (several writes before a present), nothing written.
        const std::vector<Step> parts = {write(0, 12, red),
                                         present(),
                                         write(0, 2, blue),
                                         present(),
                                         write(10, 12, green),
                                         present(),
                                         write(4, 6, green),
                                         write(6, 8, blue),
                                         present(),
                                         present(),
                                         write(2, 3, white),
                                         present()};
        QTest::newRow("two buffers in turn") << 2 << parts;
        QTest::newRow("three buffers in turn") << 3 << parts;
        QTest::newRow("four buffers in turn") << 4 << parts;
        // The server holds the oldest buffer: the one presented last but one is written.
        QTest::newRow("three, the newer back buffer")
            << 3 << std::vector<Step>{write(0, 12, red), present(), write(0, 2, blue),
                                      present(),         back(1),   write(10, 12, green),
                                      present(),         back(0),   write(5, 6, blue),
                                      present()};
        // One buffer left behind for longer than the presents remembered.
        QTest::newRow("three, one buffer long held")
            << 3
            << std::vector<Step>{
                   write(0, 12, red),  present(), back(2), write(0, 1, blue),    present(), back(1),
                   write(1, 2, green), present(), back(2), write(2, 3, blue),    present(), back(1),
                   write(3, 4, green), present(), back(0), write(11, 12, white), present()};
        QTest::newRow("a picture set, then parts")
            << 3 << std::vector<Step>{write(0, 12, red),  present(), set(blue),
                                      write(0, 3, green), present(), write(9, 12, white),
                                      present(),          present()};
    }

    void everyPresentedPictureIsWhole() {
        QFETCH(int, count);
        QFETCH(std::vector<Step>, steps);
        auto buffers = PictureBuffers::create(pictureSize, count);
        QVERIFY(buffers);
        QImage expected(pictureSize, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QCOMPARE(buffers->picture(), expected);
        QRect written;
        int presents = 0;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Write: {
                const QRect part(0, step.top, pictureSize.width(), step.bottom - step.top);
                std::uint32_t* pixels = buffers->write(part);
                for (int y = step.top; y < step.bottom; ++y)
                    std::fill_n(pixels + y * buffers->stride(), pictureSize.width(), step.colour);
                fillRows(expected, step.top, step.bottom, step.colour);
                written |= part;
                QCOMPARE(buffers->picture(), expected); // the picture so far, written or not
                break;
            }
            case Step::Present: {
                const int into = buffers->back();
                QCOMPARE(buffers->present(), written);
                ++presents;
                if (!written.isNull())
                    QCOMPARE(buffers->front(), into);
                QVERIFY(buffers->back() != buffers->front());
                QVERIFY2(buffers->picture() == expected,
                         qPrintable(QStringLiteral("present %1").arg(presents)));
                written = QRect();
                break;
            }
            case Step::Back:
                buffers->setBack(step.buffer);
                QCOMPARE(buffers->back(), step.buffer);
                break;
            case Step::Set: {
                QImage picture(pictureSize, QImage::Format_RGB32);
                picture.fill(step.colour);
                buffers->setPicture(picture);
                expected = picture;
                written = QRect(QPoint(0, 0), pictureSize);
                break;
            }
            }
        }
    }

    // The back buffer is taken from the oldest presented, or the newest where asked; the front
    // one is never offered.
    void theOldestOrNewestBufferIsWrittenNext() {
        auto buffers = PictureBuffers::create(pictureSize, 3);
        QVERIFY(buffers);
        std::vector<int> fronts;
        for (int i = 0; i < 4; ++i) {
            buffers->write(QRect(0, 0, 1, 1));
            buffers->present();
            fronts.push_back(buffers->front());
        }
        QCOMPARE(fronts, (std::vector<int>{1, 0, 2, 1}));
        QCOMPARE(buffers->oldest([](int) { return true; }), 0);
        QCOMPARE(buffers->back(), 0);
        QCOMPARE(buffers->oldest([](int i) { return i != 0; }), 2);
        QCOMPARE(buffers->oldest([](int i) { return i == 1; }), -1); // the front one
        QCOMPARE(buffers->newest([](int) { return true; }), 2);
        QCOMPARE(buffers->newest([](int i) { return i != 2; }), 0);
        QCOMPARE(buffers->newest([](int i) { return i == 1; }), -1);
        buffers->setBack(buffers->front());
        QVERIFY(buffers->back() != buffers->front());
    }

    void refusesWhatItCannotHold() {
        QVERIFY(!PictureBuffers::create(QSize(0, 10), 2));
        QVERIFY(!PictureBuffers::create(pictureSize, 1));
        QVERIFY(!PictureBuffers::create(pictureSize, PictureBuffers::MaxCount + 1));
    }
};

QTEST_GUILESS_MAIN(TestPictureBuffers)
#include "tst_picture_buffers.moc"
