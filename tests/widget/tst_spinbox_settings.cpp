// QAbstractSpinBox's settings on the spin edit, through the window as the user meets them: the
// arrows' symbols and their absence, a held arrow's acceleration, the caret beside a prefix, the
// special value text when the user is done, the arrows' enabled looks, and the texts that count as
// acceptable input.

#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "XcbKeys.h"

#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionSpinBox>
#include <QTest>

using spintest::Part;
using spintest::SpinEditWindow;

namespace {

// A subclass as a QDoubleSpinBox port writes one: percent shown for fractions, and no step up.
class PercentEdit : public TVYKSpinEdit {
public:
    using TVYKSpinEdit::TVYKSpinEdit;
    QString textFromValue(double value) const override {
        return QString::number(value * 100, 'f', 0);
    }
    double valueFromText(const QString& text) const override { return text.toDouble() / 100; }
    QAbstractSpinBox::StepEnabled stepEnabled() const override {
        return TVYKSpinEdit::stepEnabled() & ~QAbstractSpinBox::StepUpEnabled;
    }
};

} // namespace

class TstSpinBoxSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void noButtonsHidesTheArrowsAndFreesTheirRoom_data();
    void noButtonsHidesTheArrowsAndFreesTheirRoom();
    void plusMinusDrawsOtherSymbols();
    void acceleratedRepeatsFaster();
    void caretStaysAfterThePrefix();
    void specialValueTextWhenTheUserIsDone();
    void arrowsLookEnabledByStepEnabled_data();
    void arrowsLookEnabledByStepEnabled();
    void acceptableInput_data();
    void acceptableInput();
    void subclassesOverridesAreShownReadAndStepped();
};

void TstSpinBoxSettings::noButtonsHidesTheArrowsAndFreesTheirRoom_data() {
    QTest::addColumn<bool>("trackBar");
    QTest::newRow("without the drop button") << false;
    QTest::newRow("with the drop button") << true;
}

// Without arrows a click where they stood steps nothing; without a drop button either, the panel
// goes and the text reaches the frame.
void TstSpinBoxSettings::noButtonsHidesTheArrowsAndFreesTheirRoom() {
    QFETCH(bool, trackBar);
    SpinEditWindow w;
    w.edit->setTrackBarEnabled(trackBar);
    QVERIFY(w.shown());
    // The panel takes the arrows' width of the layout before: laid out once more, it stands where
    // every later layout puts it.
    w.d()->layoutChildren(w.edit->width(), w.edit->height());
    w.d()->UpdateEditRect();
    const QPoint arrow = w.middleOf(Part::Up);
    const int marginWithArrows = w.edit->textMargins().right();
    const int hintWithArrows = w.edit->sizeHint().width();
    w.edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QVERIFY(w.upDown().isEmpty());
    QCOMPARE(w.d()->partAt(w.edit->mapFrom(&w.window, arrow)), Part::None);
    w.press(arrow);
    w.release(arrow);
    QCOMPARE(w.edit->value(), 0.0);
    QCOMPARE(w.part(Part::None).isEmpty(), !trackBar);
    QCOMPARE(w.edit->textMargins().right() < marginWithArrows, !trackBar);
    QCOMPARE(w.edit->sizeHint().width() < hintWithArrows, !trackBar);
    QCOMPARE(w.part(Part::Drop).isEmpty(), !trackBar);
    // The keys still step; the arrows come back in their place.
    QTest::keyClick(w.handle(), Qt::Key_Up);
    QCOMPARE(w.edit->value(), 1.0);
    w.edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    QCOMPARE(w.middleOf(Part::Up), arrow);
    QCOMPARE(w.edit->textMargins().right(), marginWithArrows);
}

// The style's plus and minus signs, as it draws them for QDoubleSpinBox: other pixels than the
// arrows, and the option the style gets says so.
void TstSpinBoxSettings::plusMinusDrawsOtherSymbols() {
    SpinEditWindow w;
    w.edit->setValue(50);
    QVERIFY(w.shown());
    w.d()->layoutChildren(w.edit->width(), w.edit->height());
    const QRect arrows = w.upDown();
    const QImage before = w.edit->grab(arrows).toImage();
    w.edit->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    QCOMPARE(w.d()->upDownOption().buttonSymbols, QAbstractSpinBox::PlusMinus);
    const QImage after = w.edit->grab(arrows).toImage();
    QVERIFY(before != after);
    w.edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    QCOMPARE(w.edit->grab(arrows).toImage(), before);
}

// The same hold, with and without acceleration: the accelerated one repeats more often.
void TstSpinBoxSettings::acceleratedRepeatsFaster() {
    const auto stepsInHold = [](bool accelerated) {
        SpinEditWindow w;
        w.edit->setRange(0, 1e6);
        w.edit->setAccelerated(accelerated);
        if (!w.shown())
            return -1.0;
        const QPoint up = w.middleOf(Part::Up);
        w.press(up);
        QTest::qWait(2500);
        w.release(up);
        return w.edit->value();
    };
    const double plain = stepsInHold(false);
    const double accelerated = stepsInHold(true);
    QVERIFY(plain > 1);
    QVERIFY2(accelerated > plain * 1.2,
             qPrintable(QStringLiteral("%1 steps against %2").arg(accelerated).arg(plain)));
}

// Home and a selection of the whole text keep out of the prefix; typed digits go after it.
void TstSpinBoxSettings::caretStaysAfterThePrefix() {
    SpinEditWindow w;
    w.edit->setPrefix(QStringLiteral("$ "));
    w.edit->setSuffix(QStringLiteral(" mm"));
    w.edit->setValue(12);
    QVERIFY(w.shown());
    w.edit->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Home);
    QCOMPARE(w.edit->cursorPosition(), 2);
    w.edit->selectAll();
    QCOMPARE(w.edit->selectedText(), QStringLiteral("12.00"));
    xcbkeys::click(w.handle(), QKeyCombination(Qt::Key_7));
    QCOMPARE(w.edit->text(), QStringLiteral("$ 7 mm"));
    QCOMPARE(w.edit->value(), 7.0);
}

// An emptied field shows the special value text once the user is done, and reads as the minimum.
void TstSpinBoxSettings::specialValueTextWhenTheUserIsDone() {
    SpinEditWindow w;
    auto* other = new QLineEdit(&w.window);
    other->move(0, 60);
    w.edit->setRange(-1, 10);
    w.edit->setSpecialValueText(QStringLiteral("Auto"));
    w.edit->setValue(4);
    QVERIFY(w.shown());
    w.edit->setFocus();
    w.edit->selectAll();
    QTest::keyClick(w.handle(), Qt::Key_Backspace);
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    QCOMPARE(w.edit->text(), QStringLiteral("Auto"));
    QCOMPARE(w.edit->Value(), -1.0);
    QVERIFY(w.edit->hasAcceptableInput());
}

void TstSpinBoxSettings::arrowsLookEnabledByStepEnabled_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<int>("enabled");
    const int up = QAbstractSpinBox::StepUpEnabled;
    const int down = QAbstractSpinBox::StepDownEnabled;
    QTest::newRow("inside") << 5.0 << false << (up | down);
    QTest::newRow("at the maximum") << 10.0 << false << down;
    QTest::newRow("at the minimum") << 0.0 << false << up;
    QTest::newRow("at the maximum, wrapping") << 10.0 << true << (up | down);
    QTest::newRow("at the minimum, wrapping") << 0.0 << true << (up | down);
}

void TstSpinBoxSettings::arrowsLookEnabledByStepEnabled() {
    QFETCH(double, value);
    QFETCH(bool, wrapping);
    QFETCH(int, enabled);
    SpinEditWindow w;
    w.edit->setRange(0, 10);
    w.edit->setWrapping(wrapping);
    w.edit->setValue(value);
    QCOMPARE(static_cast<int>(w.edit->stepEnabled()), enabled);
    QCOMPARE(static_cast<int>(w.d()->upDownOption().stepEnabled), enabled);
}

void TstSpinBoxSettings::acceptableInput_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("in range") << QStringLiteral("$5.5") << true;
    QTest::newRow("as typed") << QStringLiteral("$7") << true;
    QTest::newRow("special value text") << QStringLiteral("none") << true;
    QTest::newRow("above the range") << QStringLiteral("$50") << false;
    QTest::newRow("prefix alone") << QStringLiteral("$") << false;
    QTest::newRow("lone sign") << QStringLiteral("$-") << false;
    QTest::newRow("two separators") << QStringLiteral("$1.2.3") << false;
}

// What interpretText() would leave as it is, and what it corrects.
void TstSpinBoxSettings::acceptableInput() {
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    SpinEditWindow w;
    w.edit->setRange(0, 10);
    w.edit->setPrefix(QStringLiteral("$"));
    w.edit->setSpecialValueText(QStringLiteral("none"));
    w.edit->setText(text);
    QCOMPARE(w.edit->hasAcceptableInput(), acceptable);
    QCOMPARE(w.edit->property("acceptableInput").toBool(), acceptable);
    w.edit->interpretText();
    QCOMPARE(w.edit->text() == text, acceptable);
    QVERIFY(w.edit->hasAcceptableInput());
}

// What the overrides write is what the field shows and what every reading takes (the program's,
// the typed text's, the correction's); the arrows look and repeat as stepEnabled() says.
void TstSpinBoxSettings::subclassesOverridesAreShownReadAndStepped() {
    SpinEditWindow w;
    delete w.edit;
    w.edit = new PercentEdit(&w.window);
    w.edit->setRange(0, 1);
    w.edit->setSuffix(QStringLiteral(" %"));
    w.edit->setSingleStep(0.01);
    w.edit->setValue(0.25);
    QCOMPARE(w.edit->text(), QStringLiteral("25 %"));
    w.edit->setText(QStringLiteral("40 %"));
    QCOMPARE(w.edit->Value(), 0.4);
    w.edit->setText(QStringLiteral("250 %"));
    QCOMPARE(w.edit->Value(), 1.0);
    QCOMPARE(w.edit->text(), QStringLiteral("100 %"));
    w.edit->setValue(0.5);
    QCOMPARE(static_cast<int>(w.d()->upDownOption().stepEnabled),
             static_cast<int>(QAbstractSpinBox::StepDownEnabled));
    // A press steps as the arrows always do; the held repeat adds nothing the override refuses.
    QVERIFY(w.shown());
    const QPoint up = w.middleOf(Part::Up);
    w.press(up);
    const double pressed = w.edit->value();
    QCOMPARE(pressed, 0.51);
    QTest::qWait(1200);
    w.release(up);
    QCOMPARE(w.edit->value(), pressed);
}

QTEST_MAIN(TstSpinBoxSettings)
#include "tst_spinbox_settings.moc"
