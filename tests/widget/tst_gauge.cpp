// The gauge strip as painted and as dragged. Mouse input goes through QTest's QWindow overloads,
// so presses take Qt's real path: focus on click, the implicit grab between press and release.

#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "controls/VYKGauge.h"

#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <optional>

using TColor = TVYKSpinEdit::TColor;

namespace {

// Colours that no default palette has, so that each pixel tells where it came from.
const QColor kBase(250, 250, 210);   // the edit's background
const QColor kButton(192, 180, 170); // clBtnFace: the frame
const QColor kHighlight(16, 32, 48); // clHighlight
const QColor kWindowText(0, 0, 128); // clWindowFrame: the centre marker

constexpr TColor kBegin = TVYKSpinEdit::rgb(0, 200, 40);
constexpr TColor kEnd = TVYKSpinEdit::rgb(255, 0, 40);
// kBegin .. kEnd at the fractions 129 and 193: green falls, and -200 * f / 256 truncates
// toward zero (-100.78 -> -100, -150.78 -> -150).
const QColor kBlend129(128, 100, 40);
const QColor kBlend193(192, 50, 40);
const QColor kEndColour(255, 0, 40);

// A window with one spin edit whose strip is 101 x 7: track length W = 100, interior columns
// 1..99 and rows 1..5 inside the frame. Range 0..100 unless a test sets another.
struct Form : spintest::SpinEditWindow {
    QLineEdit* other = nullptr;

    Form() {
        QPalette p = window.palette();
        p.setColor(QPalette::Base, kBase);
        p.setColor(QPalette::Button, kButton);
        p.setColor(QPalette::Highlight, kHighlight);
        p.setColor(QPalette::WindowText, kWindowText);
        window.setPalette(p);
        window.resize(320, 200);
        d()->SetBounds(60, 60, 105, 28);
        edit->setMaxValue(100);
        edit->setMinValue(0);
        other = new QLineEdit(&window);
        other->setGeometry(60, 120, 60, 24);
        show();
    }
    TVYKGauge* gauge() const { return &d()->FGauge; }
    // A point on the strip's middle row at client column x (which may lie outside the strip).
    QPoint onStrip(int x) const { return at(spintest::Part::Gauge, QPoint(x, 3)); }
    // The strip as the edit paints it.
    QImage painted() const { return edit->grab(gauge()->hostRect()).toImage(); }
};

QString describe(const QColor& c) {
    return c.name();
}

} // namespace

class TstGauge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void init() {
        reported.clear();
        TVYKSpinEdit::setErrorHandler([this](const QString& m) { reported.append(m); });
    }

    void paintsBarColourAndMarker_data();
    void paintsBarColourAndMarker();
    void frameAndBackgroundAroundTheBar();
    void systemColoursResolveAtPaintTime();
    void paintOfAnEmptyTextLeavesIt();
    void repaintRules_data();
    void repaintRules();

    void dragMapsPositionToValue_data();
    void dragMapsPositionToValue();
    void rightToLeftDragCountsFromTheRight();
    void pressFocusesAndClearsSelectionReleaseSelects_data();
    void pressFocusesAndClearsSelectionReleaseSelects();
    void movesWithoutLeftPressChangeNothing();
    void releaseOverStripAfterPressOnEditIsTheEdits();
    void narrowStripIgnoresPresses();
    void hugeRangeDragSetsTheMappedValue();
    void overflowingDragIsReportedAndEndsTheCapture();

private:
    QStringList reported;
};

// ---- painting ----

void TstGauge::paintsBarColourAndMarker_data() {
    QTest::addColumn<double>("gaugeMin");
    QTest::addColumn<double>("gaugeMax");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("barFrom"); // interior columns barFrom .. barTo - 1 in the bar colour
    QTest::addColumn<int>("barTo");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("marker"); // column of the centre marker, or -1

    // pos(v) = round((v - lo) * 100 / span + 1), capped at 100.
    QTest::newRow("value at lo: no visible bar")
        << 0.0 << 0.0 << 0.0 << 0.0 << 1 << 1 << QColor() << -1;
    QTest::newRow("value at hi: full, end colour")
        << 0.0 << 0.0 << 0.0 << 100.0 << 1 << 100 << kEndColour << -1;
    QTest::newRow("middle value: extent and blend")
        << 0.0 << 0.0 << 0.0 << 50.0 << 1 << 51 << kBlend129 << -1;
    QTest::newRow("gauge 0..50 is used as it stands")
        << 0.0 << 50.0 << 0.0 << 25.0 << 1 << 51 << kBlend129 << -1;
    QTest::newRow("below a narrower gauge range")
        << 20.0 << 60.0 << 0.0 << 10.0 << 1 << 1 << QColor() << -1;
    QTest::newRow("above a narrower gauge range")
        << 20.0 << 60.0 << 0.0 << 80.0 << 1 << 100 << kEndColour << -1;
    // Centre 40: the marker at pos(40) = 41.
    QTest::newRow("value at the centre: marker only")
        << 0.0 << 0.0 << 40.0 << 40.0 << 1 << 1 << QColor() << 41;
    QTest::newRow("above the centre: marker to value")
        << 0.0 << 0.0 << 40.0 << 70.0 << 42 << 71 << kBlend129 << 41;
    QTest::newRow("above the centre at hi: end colour")
        << 0.0 << 0.0 << 40.0 << 100.0 << 42 << 100 << kEndColour << 41;
    QTest::newRow("below the centre: value to marker")
        << 0.0 << 0.0 << 40.0 << 10.0 << 11 << 41 << kBlend193 << 41;
    QTest::newRow("below the centre at lo: end colour")
        << 0.0 << 0.0 << 40.0 << 0.0 << 1 << 41 << kEndColour << 41;
    QTest::newRow("centre at hi: plain bar")
        << 0.0 << 0.0 << 100.0 << 50.0 << 1 << 51 << kBlend129 << -1;
    QTest::newRow("centre at lo: plain bar")
        << 0.0 << 0.0 << 0.0 << 50.0 << 1 << 51 << kBlend129 << -1;
    QTest::newRow("centre outside: plain bar")
        << 0.0 << 0.0 << -5.0 << 50.0 << 1 << 51 << kBlend129 << -1;
}

void TstGauge::paintsBarColourAndMarker() {
    QFETCH(double, gaugeMin);
    QFETCH(double, gaugeMax);
    QFETCH(double, centre);
    QFETCH(double, value);
    QFETCH(int, barFrom);
    QFETCH(int, barTo);
    QFETCH(QColor, colour);
    QFETCH(int, marker);

    Form form;
    QVERIFY(form.shown());
    QCOMPARE(form.gauge()->size(), QSize(101, 7));
    form.edit->setGaugeBeginColor(kBegin);
    form.edit->setGaugeEndColor(kEnd);
    form.edit->setGaugeMaxValue(gaugeMax);
    form.edit->setGaugeMinValue(gaugeMin);
    form.edit->setGaugeAroundCenter(centre);
    form.edit->setValue(value);

    const QImage image = form.painted();
    for (int x = 1; x <= 99; ++x) {
        QColor want = kBase;
        if (x == marker)
            want = kWindowText;
        else if (x >= barFrom && x < barTo)
            want = colour;
        for (int y = 1; y <= 5; ++y) {
            const QColor got = image.pixelColor(x, y);
            if (got != want)
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(got), describe(want))));
        }
    }
}

// The frame covers the outer ring, also the column the bar reaches at hi (Xv = W = Width - 1)
// and the row beyond the client that the bar's bottom asks for.
void TstGauge::frameAndBackgroundAroundTheBar() {
    Form form;
    QVERIFY(form.shown());
    form.edit->setGaugeEndColor(kEnd);
    form.edit->setValue(100);
    const QImage image = form.painted();
    QCOMPARE(image.size(), QSize(101, 7));
    for (int x = 0; x < 101; ++x) {
        QCOMPARE(image.pixelColor(x, 0), kButton);
        QCOMPARE(image.pixelColor(x, 6), kButton);
    }
    for (int y = 0; y < 7; ++y) {
        QCOMPARE(image.pixelColor(0, y), kButton);
        QCOMPARE(image.pixelColor(100, y), kButton);
    }
}

// Both colours default to clHighlight, which is looked up when painting, not when stored.
void TstGauge::systemColoursResolveAtPaintTime() {
    Form form;
    QVERIFY(form.shown());
    form.edit->setValue(50);
    QCOMPARE(form.painted().pixelColor(25, 3), kHighlight);

    const QColor later(200, 10, 90);
    QPalette p = form.window.palette();
    p.setColor(QPalette::Highlight, later);
    form.window.setPalette(p);
    const QImage image = form.painted();
    QCOMPARE(image.pixelColor(1, 3), later);
    QCOMPARE(image.pixelColor(50, 3), later);
    QCOMPARE(image.pixelColor(51, 3), kBase);
}

// The paint shows the value an empty text reads as (the minimum) and leaves the text alone: a
// paint that read Value through its getter rewrote the text while the user was typing it.
void TstGauge::paintOfAnEmptyTextLeavesIt() {
    Form form;
    QVERIFY(form.shown());
    form.edit->setMinValue(40);
    QTest::failOnWarning(QRegularExpression("[Rr]ecursive repaint"));
    form.edit->setText("");
    QCOMPARE(form.painted().pixelColor(1, 3), kBase); // the value at lo: no visible bar
    QCOMPARE(form.edit->text(), QString());
}

namespace {

// Counts the edit's paints that reach the strip's area.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const TVYKGauge& gauge)
        : area(gauge.hostRect()) {}
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->region().intersects(area))
            ++paints;
        return false;
    }

private:
    QRect area;
};

enum class Write {
    SameCentre,
    IncrementGauge,
    SameBeginColour,
    SameEndColour,
    NewBeginColour,
    NewEndColour
};

} // namespace

void TstGauge::repaintRules_data() {
    QTest::addColumn<int>("write");
    QTest::addColumn<bool>("paintsAtOnce");
    QTest::addColumn<bool>("paintsLater");

    QTest::newRow("GaugeAroundCenter unchanged repaints at once")
        << int(Write::SameCentre) << true << false;
    QTest::newRow("IncrementGauge never repaints") << int(Write::IncrementGauge) << false << false;
    QTest::newRow("same GaugeBeginColor does nothing")
        << int(Write::SameBeginColour) << false << false;
    QTest::newRow("same GaugeEndColor does nothing") << int(Write::SameEndColour) << false << false;
    QTest::newRow("new GaugeBeginColor invalidates") << int(Write::NewBeginColour) << false << true;
    QTest::newRow("new GaugeEndColor invalidates") << int(Write::NewEndColour) << false << true;
}

void TstGauge::repaintRules() {
    QFETCH(int, write);
    QFETCH(bool, paintsAtOnce);
    QFETCH(bool, paintsLater);

    Form form;
    QVERIFY(form.shown());
    QCoreApplication::processEvents();
    PaintCounter counter(*form.gauge());
    form.edit->installEventFilter(&counter);
    TVYKSpinEdit& e = *form.edit;
    switch (Write(write)) {
    case Write::SameCentre:
        e.setGaugeAroundCenter(e.GaugeAroundCenter());
        break;
    case Write::IncrementGauge:
        e.setIncrementGauge(2.5);
        break;
    case Write::SameBeginColour:
        e.setGaugeBeginColor(TVYKSpinEdit::clHighlight);
        break;
    case Write::SameEndColour:
        e.setGaugeEndColor(TVYKSpinEdit::clHighlight);
        break;
    case Write::NewBeginColour:
        e.setGaugeBeginColor(kBegin);
        break;
    case Write::NewEndColour:
        e.setGaugeEndColor(kEnd);
        break;
    }
    QCOMPARE(counter.paints > 0, paintsAtOnce);
    const int before = counter.paints;
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > before, paintsLater);
}

// ---- the drag ----

void TstGauge::dragMapsPositionToValue_data() {
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("gaugeMin");
    QTest::addColumn<double>("gaugeMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<double>("afterPress");
    QTest::addColumn<int>("releaseX"); // moved to, then released there
    QTest::addColumn<double>("afterRelease");

    // v = lo + x * span / (Width - 2), Width - 2 = 99.
    QTest::newRow("linear, press then drag")
        << 0.0 << 99.0 << 0.0 << 0.0 << 0.0 << 40 << 40.0 << 60 << 60.0;
    QTest::newRow("step 3 at the far left: 0 raised to 1")
        << 1.0 << 8.0 << 0.0 << 0.0 << 3.0 << 0 << 1.0 << 0 << 1.0;
    QTest::newRow("step 3 at the far right: 9 lowered to 8")
        << 1.0 << 8.0 << 0.0 << 0.0 << 3.0 << 99 << 8.0 << 99 << 8.0;
    QTest::newRow("step 3 counts from zero, not from lo")
        << 1.0 << 8.0 << 0.0 << 0.0 << 3.0 << 42 << 3.0 << 70 << 6.0;
    QTest::newRow("step 1: 2.5 to 2, 3.5 to 4")
        << 0.0 << 49.5 << 0.0 << 0.0 << 1.0 << 5 << 2.0 << 7 << 4.0;
    QTest::newRow("past the left end: clamped to MinValue")
        << 0.0 << 99.0 << 0.0 << 0.0 << 0.0 << 50 << 50.0 << -30 << 0.0;
    QTest::newRow("past the right end: clamped to MaxValue")
        << 0.0 << 99.0 << 0.0 << 0.0 << 0.0 << 50 << 50.0 << 150 << 99.0;
    QTest::newRow("gauge range maps, value range clamps")
        << 0.0 << 100.0 << 20.0 << 119.0 << 0.0 << 0 << 20.0 << 90 << 100.0;
    QTest::newRow("reversed gauge range changes nothing")
        << 0.0 << 100.0 << 60.0 << 20.0 << 0.0 << 10 << 5.0 << 80 << 5.0;
}

void TstGauge::dragMapsPositionToValue() {
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, gaugeMin);
    QFETCH(double, gaugeMax);
    QFETCH(double, step);
    QFETCH(int, pressX);
    QFETCH(double, afterPress);
    QFETCH(int, releaseX);
    QFETCH(double, afterRelease);

    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setMaxValue(maxValue);
    e.setMinValue(minValue);
    e.setGaugeMaxValue(gaugeMax);
    e.setGaugeMinValue(gaugeMin);
    e.setIncrementGauge(step);
    e.setValue(5);

    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(pressX));
    QCOMPARE(e.Value(), afterPress);
    QTest::mouseMove(form.handle(), form.onStrip(releaseX));
    QCOMPARE(e.Value(), afterRelease);
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(releaseX));
    QCOMPARE(e.Value(), afterRelease);
    QVERIFY(!form.gauge()->MouseCapture());
}

// Right to left the strip is mirrored: its right end is the low end for the drag too.
void TstGauge::rightToLeftDragCountsFromTheRight() {
    Form form;
    form.edit->setLayoutDirection(Qt::RightToLeft);
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setMaxValue(99);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(100));
    QCOMPARE(e.Value(), 0.0);
    QTest::mouseMove(form.handle(), form.onStrip(60));
    QCOMPARE(e.Value(), 40.0);
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(60));
    QCOMPARE(e.Value(), 40.0);
}

void TstGauge::pressFocusesAndClearsSelectionReleaseSelects_data() {
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<double>("gaugeMin");
    QTest::addColumn<double>("gaugeMax");
    QTest::addColumn<QString>("afterPress"); // pressed at column 50
    QTest::addColumn<QString>("afterMove");  // moved to column 2, over the start of the text

    QTest::newRow("AutoSelect on") << true << 0.0 << 0.0 << "50.51"
                                   << "2.02";
    QTest::newRow("AutoSelect off") << false << 0.0 << 0.0 << "50.51"
                                    << "2.02";
    QTest::newRow("reversed gauge range: no value written") << true << 60.0 << 20.0 << "50.51"
                                                            << "50.51";
}

void TstGauge::pressFocusesAndClearsSelectionReleaseSelects() {
    QFETCH(bool, autoSelect);
    QFETCH(double, gaugeMin);
    QFETCH(double, gaugeMax);
    QFETCH(QString, afterPress);
    QFETCH(QString, afterMove);

    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setAutoSelect(autoSelect);
    e.setGaugeMaxValue(gaugeMax);
    e.setGaugeMinValue(gaugeMin);
    e.setValue(50.51);
    form.other->setFocus();
    QCoreApplication::processEvents();
    e.selectAll();

    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(50));
    QVERIFY(e.hasFocus());
    QCOMPARE(e.text(), afterPress);
    QVERIFY(!e.hasSelectedText());
    QVERIFY(form.gauge()->MouseCapture());
    // Dragging sets the value only: the edit's text gains no selection on the way.
    QTest::mouseMove(form.handle(), form.onStrip(2));
    QCOMPARE(e.text(), afterMove);
    QVERIFY(!e.hasSelectedText());
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(2));
    QCOMPARE(e.hasSelectedText(), autoSelect);
    if (autoSelect)
        QCOMPARE(e.selectedText(), e.text());
    QVERIFY(e.hasFocus());
}

// Moves reach the strip only between a left press on it and the release.
void TstGauge::movesWithoutLeftPressChangeNothing() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setValue(5);
    QTest::mouseMove(form.handle(), form.onStrip(80));
    QCOMPARE(e.Value(), 5.0);

    QTest::mousePress(form.handle(), Qt::MiddleButton, {}, form.onStrip(30));
    QTest::mouseMove(form.handle(), form.onStrip(80));
    QTest::mouseRelease(form.handle(), Qt::MiddleButton, {}, form.onStrip(80));
    QCOMPARE(e.Value(), 5.0);
    QVERIFY(!form.gauge()->MouseCapture());
}

// A release over the strip whose press was on the edit's text, past its end, is the edit's: the
// strip neither sets the value nor selects the text, and the edit's own left-button state ends.
void TstGauge::releaseOverStripAfterPressOnEditIsTheEdits() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setValue(5);
    e.deselect();
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, e.mapTo(&form.window, QPoint(70, 8)));
    QVERIFY(TVYKSpinEditPrivate::get(&e)->FLButtonDown);
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(90));
    QCOMPARE(e.Value(), 5.0);
    QVERIFY(!e.hasSelectedText());
    QVERIFY(!TVYKSpinEditPrivate::get(&e)->FLButtonDown);
    QVERIFY(!form.gauge()->MouseCapture());
}

// With no track to drag along (Width - 2 <= 0) a press neither captures nor sets the value.
void TstGauge::narrowStripIgnoresPresses() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setValue(5);
    // The strip is 4 narrower than the edit.
    TVYKSpinEditPrivate::get(&e)->SetBounds(60, 60, 6, 28);
    QCOMPARE(form.gauge()->width(), 2);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(1));
    QVERIFY(!form.gauge()->MouseCapture());
    QTest::mouseMove(form.handle(), form.onStrip(40));
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(40));
    QCOMPARE(e.Value(), 5.0);
}

// A range as wide as Double: the press maps inside it (a Double x * span would overflow).
void TstGauge::hugeRangeDragSetsTheMappedValue() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setMaxValue(std::numeric_limits<double>::max());
    e.setValue(5);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(60));
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(60));
    QCOMPARE(reported, QStringList());
    // 60 / 99 of the largest Double
    QVERIFY2(e.text().startsWith("1.0895") && e.text().endsWith("E308"), qPrintable(e.text()));
}

// A snapped value beyond Double: the mapping raises, the loop reports it, and the release
// still ends the capture.
void TstGauge::overflowingDragIsReportedAndEndsTheCapture() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit& e = *form.edit;
    e.setGaugeMaxValue(1.7e308);
    e.setIncrementGauge(1e308); // hi is 1.7 steps, which rounds to 2e308
    e.setValue(5);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, form.onStrip(99));
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, form.onStrip(99));
    QCOMPARE(reported.size(), 2);
    QCOMPARE(e.Value(), 5.0);
    QVERIFY(!form.gauge()->MouseCapture());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TstGauge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gauge.moc"
