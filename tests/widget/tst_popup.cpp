// The popup track bar and the drop button of TVYKSpinEdit on the offscreen platform: opening, the
// slider position, where the popup lands, the drag mapping, closing, and the glyphs. The mouse goes
// through the window (QTest's QWindow overloads), so the drop button's implicit grab is the real
// one.

#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "controls/PopupForm.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using TTrackBarOrientation = TVYKSpinEdit::TTrackBarOrientation;

namespace {

constexpr auto kH = TTrackBarOrientation::trHorizontal;
constexpr auto kV = TTrackBarOrientation::trVertical;

// Fusion's slider as the popup holds it (150 x 35 less the panel's bevel and border, 5 each side):
// 140 long, its thumb 15 long. The thumb's middle travels from 12 (position 0: 5 + 7) to 137
// (position 1000: 5 + 125 + 7) past the popup's origin, 125 pixels, and the pointer sets the value
// whose thumb stands under it.
constexpr int kTravelStart = 12;
constexpr int kTravelEnd = 137;

using spintest::Part;

// The drop button as a user sees it: where it lies, whether it shows pressed, whether the pointer
// is over it, and its glyph.
struct DropButton {
    const spintest::SpinEditWindow& host;
    QRect hostRect() const { return host.part(Part::Drop); }
    QSize size() const { return hostRect().size(); }
    int width() const { return hostRect().width(); }
    int height() const { return hostRect().height(); }
    QRect rect() const { return QRect(QPoint(0, 0), size()); }
    QPoint mapToGlobal(QPoint p) const { return host.edit->mapToGlobal(hostRect().topLeft() + p); }
    QPoint mapTo(const QWidget* w, QPoint p) const {
        return host.edit->mapTo(w, hostRect().topLeft() + p);
    }
    bool Down() const { return host.d()->FDropButtonDown; }
    bool isHidden() const { return hostRect().isEmpty(); }
    bool underMouse() const { return host.d()->hoveredPart == Part::Drop; }
    QImage Glyph() const { return host.d()->dropGlyph(); }
};

// A window holding a spin edit with its drop button, range 0..10, its track bar in the given
// orientation, shown and active.
struct Host : spintest::SpinEditWindow {
    explicit Host(TTrackBarOrientation orientation = kH) {
        // Tall enough for the farthest drag below the vertical track: QTest sends no event outside
        // the window without a warning.
        window.setGeometry(200, 150, 300, 220);
        d()->SetBounds(20, 30, 121, 28);
        edit->setMaxValue(10);
        edit->setMinValue(0);
        edit->setTrackBarOrientation(orientation);
        window.show();
    }
    bool ready() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    DropButton button() const { return {*this}; }
    TPopupForm* popup() const { return d()->popup(); }
    QPoint buttonGlobal(QPoint local) const { return button().mapToGlobal(local); }
    QPoint buttonMiddle() const { return buttonGlobal(button().rect().center()); }

    void press(QPoint global, Qt::MouseButton b = Qt::LeftButton) {
        SpinEditWindow::press(window.mapFromGlobal(global), b);
    }
    void move(QPoint global) { SpinEditWindow::move(window.mapFromGlobal(global)); }
    void release(QPoint global, Qt::MouseButton b = Qt::LeftButton) {
        SpinEditWindow::release(window.mapFromGlobal(global), b);
    }
    // How far the thumb's middle stands from a point, along the track.
    int thumbOffset(QPoint global) const {
        const TTrackBar* trackBar = d()->trackBar();
        const QPoint thumb = trackBar->mapToGlobal(trackBar->ThumbRect().center());
        return edit->TrackBarOrientation() == kV ? thumb.y() - global.y() : thumb.x() - global.x();
    }
    // A point whose along-track coordinate lies `along` pixels from the popup's client origin.
    QPoint alongTrack(int along) const {
        const QPoint origin = popup()->mapToGlobal(QPoint(0, 0));
        const QPoint middle = buttonMiddle();
        return edit->TrackBarOrientation() == kV ? QPoint(middle.x(), origin.y() + along)
                                                 : QPoint(origin.x() + along, middle.y());
    }
};

} // namespace

class TstPopup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void opensWithSliderAtValue_data();
    void opensWithSliderAtValue();
    void opensBesideButtonWithThumbUnderPointer_data();
    void opensBesideButtonWithThumbUnderPointer();
    void dragSetsValue_data();
    void dragSetsValue();
    void upDownLiesAboveDropButton();
    void grooveFilledFromMinValueEnd_data();
    void grooveFilledFromMinValueEnd();
    void ticksLookTheSameFromTheFirstPaint();
    void thumbFollowsPointer_data();
    void thumbFollowsPointer();
    void dragFollowsAndReleaseCloses();
    void releaseSelectsUnderAutoSelect_data();
    void releaseSelectsUnderAutoSelect();
    void otherButtonsOpenNothing_data();
    void otherButtonsOpenNothing();
    void movesWithoutPressDoNothing();
    void secondPressWhileOpenDoesNotSlide();
    void trackBarWidthLimitsAndDelayedResize_data();
    void trackBarWidthLimitsAndDelayedResize();
    void orientationLoadsGlyphAndResizes();
    void glyphsComeFromResourcesWithOliveTransparent();
    void glyphFollowsThePalette_data();
    void glyphFollowsThePalette();
    void trackBarDisabledHidesButton();
    void popupDeletedWithTheWindows();
    void dropButtonFramedWhileHovered();
    void controlDeletedWhilePopupOpen();
};

// ---- SyncTrackBar's positions ----

void TstPopup::opensWithSliderAtValue_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::newRow("3 of 0..10 horizontal") << kH << 0.0 << 10.0 << 3.0 << 300;
    QTest::newRow("3 of 0..10 vertical is inverted") << kV << 0.0 << 10.0 << 3.0 << 700;
    QTest::newRow("tie 2.5 goes to 2") << kH << 0.0 << 4000.0 << 10.0 << 2;
    QTest::newRow("tie 3.5 goes to 4") << kH << 0.0 << 4000.0 << 14.0 << 4;
    QTest::newRow("tie 2.5 vertical") << kV << 0.0 << 4000.0 << 10.0 << 998;
    QTest::newRow("min = max horizontal at 0") << kH << 5.0 << 5.0 << 5.0 << 0;
    QTest::newRow("min = max vertical at 1000") << kV << 5.0 << 5.0 << 5.0 << 1000;
    QTest::newRow("value = max horizontal") << kH << -2.0 << 6.0 << 6.0 << 1000;
    QTest::newRow("value = max vertical") << kV << -2.0 << 6.0 << 6.0 << 0;
}

void TstPopup::opensWithSliderAtValue() {
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(int, position);
    Host host(orientation);
    QVERIFY(host.ready());
    host.edit->setMaxValue(maxValue);
    host.edit->setMinValue(minValue);
    host.edit->setValue(value);
    host.edit->selectAll();

    host.press(host.buttonMiddle());

    QVERIFY(host.popup()->isVisible());
    QCOMPARE(host.d()->trackBar()->value(), position);
    QVERIFY(host.button().Down());
    QVERIFY(host.edit->hasFocus());
    QVERIFY(!host.edit->hasSelectedText());
    QCOMPARE(QApplication::activeWindow(), &host.window);
    host.release(host.buttonMiddle());
}

// ---- Where the popup opens ----

void TstPopup::opensBesideButtonWithThumbUnderPointer_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<double>("value");
    // Presses right of the button's three leftmost columns, where the up-down lies above it.
    QTest::addColumn<QPoint>("pressAt");
    QTest::newRow("horizontal at 3") << kH << 3.0 << QPoint(6, 8);
    QTest::newRow("horizontal at 0") << kH << 0.0 << QPoint(3, 3);
    QTest::newRow("horizontal at 10") << kH << 10.0 << QPoint(10, 14);
    QTest::newRow("horizontal between pixels") << kH << 3.3333 << QPoint(4, 3);
    QTest::newRow("vertical at 3") << kV << 3.0 << QPoint(6, 8);
    QTest::newRow("vertical at 10") << kV << 10.0 << QPoint(3, 2);
    QTest::newRow("vertical at 0") << kV << 0.0 << QPoint(3, 12);
    QTest::newRow("vertical between pixels") << kV << 6.6667 << QPoint(5, 5);
}

// The popup opens beside the button with the thumb exactly under the pointer; a move across the
// track (the pointer's place along it unchanged) leaves the value exactly as it is, and a move
// along it moves the thumb with it.
void TstPopup::opensBesideButtonWithThumbUnderPointer() {
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(double, value);
    QFETCH(QPoint, pressAt);
    Host host(orientation);
    QVERIFY(host.ready());
    host.edit->setValue(value);
    const QString text = host.edit->text();
    QSignalSpy changes(host.edit, &TVYKSpinEdit::OnChange);
    const QPoint press = host.buttonGlobal(pressAt);

    host.press(press);

    const QRect button(host.buttonGlobal(QPoint(0, 0)), host.button().size());
    const QRect popup = host.popup()->geometry();
    const bool vertical = orientation == kV;
    QCOMPARE(popup.size(), vertical ? QSize(35, 150) : QSize(150, 35));
    // Across the track the popup lies against the button: below its bottom edge (horizontal) or
    // beside its right edge (vertical).
    if (vertical)
        QCOMPARE(popup.left(), button.right() + 1);
    else
        QCOMPARE(popup.top(), button.bottom() + 1);
    // Along it the thumb's middle is exactly under the press point. (Placed by the thumb's
    // rectangle and the inner panel's border alone, as on the platform the popup was made for,
    // it landed a pixel off: the panel's bevel was not allowed for.)
    QCOMPARE(host.thumbOffset(press), 0);

    host.move(press + (vertical ? QPoint(40, 0) : QPoint(0, 40)));
    host.move(press + (vertical ? QPoint(-7, 0) : QPoint(0, -7)));
    QCOMPARE(host.edit->text(), text);
    QCOMPARE(changes.count(), 0);

    // Three pixels toward the middle of the range.
    const int step = value > 5 ? -3 : 3;
    const QPoint along = press + (vertical ? QPoint(0, -step) : QPoint(step, 0));
    host.move(along);
    QCOMPARE(host.thumbOffset(along), 0);
    QVERIFY(changes.count() > 0);
    host.release(along);
}

// The up-down lies above the drop button where the two overlap (the button's three leftmost
// columns): a press there steps the value and opens nothing.
void TstPopup::upDownLiesAboveDropButton() {
    Host host;
    QVERIFY(host.ready());
    host.edit->setValue(3);
    const QPoint overlap = host.buttonGlobal(QPoint(1, 3)); // the up arrow's right columns
    const QPoint inEdit = host.edit->mapFromGlobal(overlap);
    QVERIFY(host.upDown().contains(inEdit));
    QVERIFY(host.part(Part::Drop).contains(inEdit));
    host.press(overlap);
    host.release(overlap);
    QVERIFY(host.popup()->isHidden());
    QCOMPARE(host.edit->Value(), 4.0);
    QVERIFY(!host.button().Down());
}

// ---- What the track bar looks like ----

void TstPopup::grooveFilledFromMinValueEnd_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::newRow("horizontal from the left") << kH;
    QTest::newRow("vertical from the bottom") << kV;
}

// The groove is filled between the MinValue end and the thumb, like the gauge strip.
void TstPopup::grooveFilledFromMinValueEnd() {
    QFETCH(TTrackBarOrientation, orientation);
    Host host(orientation);
    QVERIFY(host.ready());
    host.edit->setValue(5);
    host.press(host.buttonMiddle());
    TTrackBar* trackBar = host.d()->trackBar();
    const QImage image = trackBar->grab().toImage();
    host.release(host.buttonMiddle());
    QStyleOptionSlider option;
    trackBar->initStyleOption(&option);
    const QRect groove = trackBar->style()->subControlRect(QStyle::CC_Slider, &option,
                                                           QStyle::SC_SliderGroove, trackBar);
    const bool vertical = orientation == kV;
    // Ten pixels inside each end of the groove, on its middle line.
    const QPoint minEnd = vertical ? QPoint(groove.center().x(), groove.bottom() - 10)
                                   : QPoint(groove.left() + 10, groove.center().y());
    const QPoint maxEnd = vertical ? QPoint(groove.center().x(), groove.top() + 10)
                                   : QPoint(groove.right() - 10, groove.center().y());
    const auto filled = [&](QPoint p) {
        const QColor c = image.pixelColor(p * image.devicePixelRatio());
        return c.blue() > c.red() + 40;
    };
    QVERIFY(filled(minEnd));
    QVERIFY(!filled(maxEnd));
}

// The tick marks have one colour from the first paint on: the style's first drawing of the
// groove's highlight no longer leaves its colour to them.
void TstPopup::ticksLookTheSameFromTheFirstPaint() {
    Host host;
    QVERIFY(host.ready());
    TTrackBar* trackBar = host.d()->trackBar();
    trackBar->resize(140, 25);
    QPixmapCache::clear(); // as at the first opening in a program
    const QImage first = trackBar->grab().toImage();
    const QImage second = trackBar->grab().toImage();
    // The tick at position 0 stands on the thumb's middle at the start, above the groove.
    const QPoint tick(trackBar->ThumbRectAt(0).center().x(), 3);
    QCOMPARE(first.pixelColor(tick), second.pixelColor(tick));
    QVERIFY(first.pixelColor(tick) != trackBar->palette().color(QPalette::Window));
}

// ---- The drag mapping ----

void TstPopup::dragSetsValue_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("incrementGauge");
    QTest::addColumn<int>("along");
    QTest::addColumn<double>("value");
    // The stretch the pointer sets values on is where the thumb's middle travels, 12 .. 137: the
    // whole track bar measured, inner panel included. (Read through the popup's own origin with
    // the channel's ends, as the platform's track bar was, it ran from 15 to 140, 3 pixels off
    // the thumb, so the first move after opening changed the value.)
    // Horizontal: the start (12) is MinValue, the end (137) MaxValue.
    QTest::newRow("h start") << kH << 0.0 << 10.0 << 0.0 << kTravelStart << 0.0;
    QTest::newRow("h before the start") << kH << 0.0 << 10.0 << 0.0 << -40 << 0.0;
    QTest::newRow("h end") << kH << 0.0 << 10.0 << 0.0 << kTravelEnd << 10.0;
    QTest::newRow("h beyond the end") << kH << 0.0 << 10.0 << 0.0 << kTravelEnd + 60 << 10.0;
    QTest::newRow("h 50 of 125") << kH << 0.0 << 10.0 << 0.0 << kTravelStart + 50 << 4.0;
    QTest::newRow("h 56 of 125") << kH << 0.0 << 10.0 << 0.0 << kTravelStart + 56 << 4.48;
    // Vertical: the lower end (137) is MinValue, the upper one (12) MaxValue.
    QTest::newRow("v lower end") << kV << 0.0 << 10.0 << 0.0 << kTravelEnd << 0.0;
    QTest::newRow("v below the lower end") << kV << 0.0 << 10.0 << 0.0 << kTravelEnd + 60 << 0.0;
    QTest::newRow("v upper end") << kV << 0.0 << 10.0 << 0.0 << kTravelStart << 10.0;
    QTest::newRow("v above the upper end") << kV << 0.0 << 10.0 << 0.0 << -40 << 10.0;
    QTest::newRow("v 50 of 125 from below") << kV << 0.0 << 10.0 << 0.0 << kTravelEnd - 50 << 4.0;
    // Snapping to IncrementGauge, on a grid counted from 0.
    QTest::newRow("snap 4.48 to 4") << kH << 0.0 << 10.0 << 1.0 << kTravelStart + 56 << 4.0;
    QTest::newRow("snap 4.56 to 5") << kH << 0.0 << 10.0 << 1.0 << kTravelStart + 57 << 5.0;
    QTest::newRow("snapped 10 clamped to 8") << kH << 1.0 << 8.0 << 5.0 << kTravelEnd << 8.0;
    QTest::newRow("snapped 0 clamped to 1") << kH << 1.0 << 8.0 << 5.0 << kTravelStart << 1.0;
    QTest::newRow("v snapped 10 clamped to 8") << kV << 1.0 << 8.0 << 5.0 << kTravelStart << 8.0;
    QTest::newRow("min = max gives MinValue")
        << kH << 7.0 << 7.0 << 5.0 << kTravelStart + 70 << 7.0;
}

void TstPopup::dragSetsValue() {
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, incrementGauge);
    QFETCH(int, along);
    QFETCH(double, value);
    Host host(orientation);
    QVERIFY(host.ready());
    host.edit->setMaxValue(maxValue);
    host.edit->setMinValue(minValue);
    host.edit->setIncrementGauge(incrementGauge);
    host.edit->setValue((minValue + maxValue) / 2);
    host.press(host.buttonMiddle());
    QVERIFY(host.popup()->isVisible());

    host.move(host.alongTrack(along));

    QCOMPARE(host.edit->Value(), value);
    host.release(host.alongTrack(along));
}

void TstPopup::thumbFollowsPointer_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("along");
    QTest::newRow("horizontal near the start") << kH << kTravelStart + 10;
    QTest::newRow("horizontal near the end") << kH << kTravelEnd - 10;
    QTest::newRow("vertical near the top") << kV << kTravelStart + 10;
    QTest::newRow("vertical near the bottom") << kV << kTravelEnd - 10;
}

// On the screen the thumb stays with the pointer, exactly: a vertical slider must show position 0
// at its upper end, where the largest values are, and the drag reads the travel the thumb is
// drawn on (read from the channel's ends, it stayed up to 3 pixels off).
void TstPopup::thumbFollowsPointer() {
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, along);
    Host host(orientation);
    QVERIFY(host.ready());
    host.edit->setValue(5);
    host.press(host.buttonMiddle());
    const QPoint pointer = host.alongTrack(along);

    host.move(pointer);

    QCOMPARE(host.thumbOffset(pointer), 0);
    host.release(pointer);
}

void TstPopup::dragFollowsAndReleaseCloses() {
    Host host;
    QVERIFY(host.ready());
    host.edit->setReadOnly(true);
    host.edit->setEditorEnabled(false);
    QSignalSpy changes(host.edit, &TVYKSpinEdit::OnChange);
    host.press(host.buttonMiddle());
    const QPoint origin = host.popup()->pos();

    host.move(host.alongTrack(kTravelStart + 100));
    QCOMPARE(host.edit->Value(), 8.0);
    QCOMPARE(host.d()->trackBar()->value(), 800);
    host.move(host.alongTrack(kTravelStart + 25));
    QCOMPARE(host.edit->Value(), 2.0);
    QCOMPARE(host.d()->trackBar()->value(), 200);
    // Each write that changes text and value notifies twice: from the text's change and from the
    // Value setter.
    QCOMPARE(changes.count(), 4);
    // The popup stays where it opened while the thumb follows.
    QCOMPARE(host.popup()->pos(), origin);
    QVERIFY(host.edit->hasFocus());
    QVERIFY(!host.edit->hasSelectedText());

    host.release(host.alongTrack(kTravelStart + 25));
    QVERIFY(host.popup()->isHidden());
    QVERIFY(!host.button().Down());
    QVERIFY(host.edit->hasFocus());
    // Once closed, moves change nothing.
    host.move(host.alongTrack(kTravelStart + 100));
    QCOMPARE(host.edit->Value(), 2.0);
}

void TstPopup::releaseSelectsUnderAutoSelect_data() {
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<bool>("selected");
    QTest::newRow("AutoSelect selects all") << true << true;
    QTest::newRow("without it nothing is selected") << false << false;
}

void TstPopup::releaseSelectsUnderAutoSelect() {
    QFETCH(bool, autoSelect);
    QFETCH(bool, selected);
    Host host;
    QVERIFY(host.ready());
    host.edit->setAutoSelect(autoSelect);
    host.edit->setValue(3);
    host.edit->setCursorPosition(2);
    host.press(host.buttonMiddle());
    host.move(host.alongTrack(kTravelStart + 50));
    host.release(host.alongTrack(kTravelStart + 50));

    QCOMPARE(host.edit->text(), QString("4.00"));
    QCOMPARE(host.edit->hasSelectedText(), selected);
    if (selected)
        QCOMPARE(host.edit->selectedText(), QString("4.00"));
}

// ---- Presses that open nothing ----

void TstPopup::otherButtonsOpenNothing_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TstPopup::otherButtonsOpenNothing() {
    QFETCH(Qt::MouseButton, button);
    Host host;
    QVERIFY(host.ready());
    host.edit->setValue(3);
    QVERIFY(host.popup()->windowHandle() == nullptr);

    host.press(host.buttonMiddle(), button);
    // The press only makes sure that the popup's window exists.
    QVERIFY(host.popup()->windowHandle() != nullptr);
    QVERIFY(host.popup()->isHidden());
    host.move(host.alongTrack(kTravelStart + 100));
    host.release(host.alongTrack(kTravelStart + 100), button);

    QVERIFY(host.popup()->isHidden());
    QVERIFY(!host.button().Down());
    QCOMPARE(host.edit->Value(), 3.0);
}

void TstPopup::movesWithoutPressDoNothing() {
    Host host;
    QVERIFY(host.ready());
    host.edit->setValue(3);
    host.move(host.buttonGlobal(QPoint(2, 2)));
    host.move(host.buttonGlobal(QPoint(8, 10)));
    QCOMPARE(host.edit->Value(), 3.0);
    QVERIFY(host.popup()->isHidden());
}

// A press that arrives while the popup is open (its release was lost: the left button pressed
// again while held) puts the popup back at the button's corner and synchronises it, but does not
// slide it under the pointer.
void TstPopup::secondPressWhileOpenDoesNotSlide() {
    Host host;
    QVERIFY(host.ready());
    host.edit->setValue(3);
    host.press(host.buttonMiddle());
    const QPoint dragged = host.alongTrack(kTravelStart + 50);
    host.move(dragged);
    QCOMPARE(host.edit->Value(), 4.0);
    QVERIFY(host.popup()->x() != host.buttonGlobal(QPoint(0, 0)).x());

    // Pressed where the pointer stands, so that no move comes first; the held button takes it.
    host.press(dragged);

    QVERIFY(host.popup()->isVisible());
    QCOMPARE(host.popup()->pos(), host.buttonGlobal(QPoint(0, host.button().height())));
    QCOMPARE(host.d()->trackBar()->value(), 400);
    QVERIFY(host.button().Down());
    host.release(dragged);
    QVERIFY(host.popup()->isHidden());
}

// ---- Settings ----

void TstPopup::trackBarWidthLimitsAndDelayedResize_data() {
    QTest::addColumn<TTrackBarOrientation>("orientation");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    QTest::newRow("49 becomes 50") << kH << 49 << 50;
    QTest::newRow("50 stays") << kH << 50 << 50;
    QTest::newRow("300 stays") << kH << 300 << 300;
    QTest::newRow("301 becomes 300") << kH << 301 << 300;
    QTest::newRow("vertical 220") << kV << 220 << 220;
}

void TstPopup::trackBarWidthLimitsAndDelayedResize() {
    QFETCH(TTrackBarOrientation, orientation);
    QFETCH(int, written);
    QFETCH(int, stored);
    Host host(orientation);
    QVERIFY(host.ready());
    const QSize before = host.popup()->size();

    host.edit->setTrackBarWidth(written);
    QCOMPARE(host.edit->TrackBarWidth(), stored);
    QCOMPARE(host.popup()->size(), before);

    host.press(host.buttonMiddle());
    const QSize opened = orientation == kV ? QSize(35, stored) : QSize(stored, 35);
    QCOMPARE(host.popup()->size(), opened);
    host.release(host.buttonMiddle());
}

void TstPopup::orientationLoadsGlyphAndResizes() {
    Host host;
    QVERIFY(host.ready());
    host.edit->setTrackBarWidth(200);
    const qint64 glyph = host.button().Glyph().cacheKey();

    host.edit->setTrackBarOrientation(kH);
    QCOMPARE(host.button().Glyph().cacheKey(), glyph);
    // The popup is made on first use, with the width of that moment (it used to be made at
    // construction, 150 wide, and kept that size, hidden, until the next orientation).
    QCOMPARE(host.popup()->size(), QSize(200, 35));

    host.edit->setTrackBarOrientation(kV);
    QCOMPARE(host.button().Glyph().size(), QSize(9, 9));
    QCOMPARE(host.popup()->size(), QSize(35, 200));
    QCOMPARE(host.d()->trackBar()->orientation(), Qt::Vertical);

    host.edit->setTrackBarOrientation(kH);
    QCOMPARE(host.button().Glyph().size(), QSize(9, 8));
    QCOMPARE(host.popup()->size(), QSize(200, 35));
    QCOMPARE(host.d()->trackBar()->orientation(), Qt::Horizontal);
}

// The library links the glyph resources itself: this program does not compile them in. Olive is
// the transparent colour (what shows of it is checked on the screen below).
void TstPopup::glyphsComeFromResourcesWithOliveTransparent() {
    TVYKSpinEdit edit;
    const QImage glyph = TVYKSpinEditPrivate::get(&edit)->dropGlyph();
    QCOMPARE(glyph.size(), QSize(9, 8));
    QCOMPARE(glyph.pixel(0, 7), qRgb(128, 128, 0));
    QCOMPARE(glyph.pixel(0, 1), qRgb(128, 128, 0));
    QCOMPARE(glyph.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(glyph.pixel(4, 4), qRgb(0, 0, 0));
}

// The arrow is drawn in the palette's button text colour, light on a dark palette as dark on a
// light one; the glyph's transparent colour shows the panel behind it.
void TstPopup::glyphFollowsThePalette_data() {
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("buttonText");
    // Fusion's own, and a dark palette's.
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(0, 0, 0);
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(0xf0, 0xf0, 0xf0);
}

void TstPopup::glyphFollowsThePalette() {
    QFETCH(QColor, button);
    QFETCH(QColor, buttonText);
    Host host;
    QPalette palette = host.window.palette();
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, buttonText);
    host.window.setPalette(palette);
    QVERIFY(host.ready());
    // The flat button shows no frame while the pointer is elsewhere.
    host.move(host.buttonMiddle());
    host.move(host.window.mapToGlobal(QPoint(290, 110)));
    QTRY_VERIFY(!host.button().underMouse());
    const QImage shown = host.window.grab().toImage();
    const QImage glyph = host.button().Glyph();
    const QPoint origin =
        host.button().mapTo(&host.window, QPoint((host.button().width() - glyph.width()) / 2,
                                                 (host.button().height() - glyph.height()) / 2));
    // DropDown: the arrow at (4, 4); at (8, 1) the transparent olive, showing the panel (the
    // up-down covers the button's leftmost columns).
    QCOMPARE(shown.pixelColor(origin + QPoint(4, 4)), buttonText);
    QCOMPARE(shown.pixelColor(origin + QPoint(8, 1)), button);
}

void TstPopup::trackBarDisabledHidesButton() {
    Host host;
    QVERIFY(host.ready());
    const QPoint where = host.buttonMiddle();
    host.edit->setTrackBarEnabled(false);
    QVERIFY(host.button().isHidden());

    host.press(where);
    host.release(where);
    QVERIFY(host.popup()->isHidden());
}

// The popup is one of the application's windows: a program that deletes its windows may delete it
// before the control. The next press makes a new one, which opens at the value.
void TstPopup::popupDeletedWithTheWindows() {
    Host host;
    QVERIFY(host.ready());
    host.press(host.buttonMiddle());
    host.release(host.buttonMiddle());
    TPopupForm* first = host.d()->FPopup;
    QVERIFY(first != nullptr);
    QVERIFY(QApplication::topLevelWidgets().contains(first));
    delete first;
    QVERIFY(host.d()->FPopup == nullptr);
    QVERIFY(host.d()->FTrackBar == nullptr);
    host.edit->setValue(4);
    host.press(host.buttonMiddle());
    QVERIFY(host.d()->FPopup != nullptr && host.d()->FPopup->isVisible());
    QCOMPARE(host.d()->FTrackBar->value(), 400);
    host.release(host.buttonMiddle());
    QVERIFY(host.d()->FPopup->isHidden());
}

// Deleted in the middle of a drag, the control takes its popup along; the rest of the drag reaches
// nothing of it.
void TstPopup::controlDeletedWhilePopupOpen() {
    Host host;
    QVERIFY(host.ready());
    const QPoint middle = host.buttonMiddle();
    host.press(middle);
    const QPointer<TPopupForm> open = host.d()->FPopup;
    QVERIFY(open && open->isVisible());
    delete host.edit;
    QVERIFY(open.isNull());
    host.move(middle + QPoint(30, 0));
    host.release(middle + QPoint(30, 0));
    QCoreApplication::sendPostedEvents();
}

// The flat drop button shows its frame while the pointer is over it, and loses it when the pointer
// leaves it or the control.
void TstPopup::dropButtonFramedWhileHovered() {
    Host host;
    QVERIFY(host.ready());
    const auto look = [&] {
        const QRect r = host.button().hostRect();
        return host.edit->grab(r).toImage();
    };
    host.move(host.edit->mapToGlobal(QPoint(5, 5)));
    const QImage flat = look();
    host.move(host.buttonMiddle());
    QVERIFY(host.button().underMouse());
    QVERIFY(look() != flat);
    host.move(host.edit->mapToGlobal(QPoint(5, 5)));
    QVERIFY(!host.button().underMouse());
    QCOMPARE(look(), flat);
    host.move(host.buttonMiddle());
    host.move(host.window.mapToGlobal(QPoint(2, 2))); // off the control
    QVERIFY(!host.button().underMouse());
}

QTEST_MAIN(TstPopup)
#include "tst_popup.moc"
