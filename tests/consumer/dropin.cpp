// A program written against QDoubleSpinBox's API, in which the spin edit takes QDoubleSpinBox's
// place with nothing changed but the class's name. The project builds it both ways (dropin with
// the spin edit, dropin-reference with QDoubleSpinBox); both print the same.
#ifdef DROPIN_REFERENCE
#include <QDoubleSpinBox>
using SpinBox = QDoubleSpinBox;
#else
#include <VYKSpinEdit.h>
using SpinBox = TVYKSpinEdit;
#endif

#include <QApplication>
#include <QFormLayout>
#include <QStringList>

#include <cstdio>

namespace {

// A box that shows and reads tenths, as a QDoubleSpinBox subclass would: the box's own texts go
// through the overrides. stepEnabled() is asked as a subclass asks it.
class TenthsBox : public SpinBox {
public:
    QString textFromValue(double value) const override {
        return QString::number(value * 10, 'f', 0);
    }
    double valueFromText(const QString& text) const override { return text.toDouble() / 10; }
    int steps() const { return static_cast<int>(stepEnabled()); }
    QAbstractSpinBox::StepEnabled stepEnabled() const override { return SpinBox::stepEnabled(); }
};

const char* onOff(bool on) {
    return on ? "on" : "off";
}

void show(const char* what, const SpinBox& box) {
    std::printf("%s: value %s, text '%s', clean '%s'\n", what,
                qPrintable(QString::number(box.value())), qPrintable(box.text()),
                qPrintable(box.cleanText()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* box = new SpinBox;
    form->addRow(QStringLiteral("&Length:"), box);

    QStringList signals_;
    QObject::connect(box, &SpinBox::valueChanged,
                     [&](double v) { signals_ << QStringLiteral("valueChanged(%1)").arg(v); });
    QObject::connect(box, &SpinBox::editingFinished,
                     [&] { signals_ << QStringLiteral("editingFinished"); });

    box->setRange(-5, 20);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    std::printf("range %s..%s, step %s, decimals %d, suffix '%s', tracking %s\n",
                qPrintable(QString::number(box->minimum())),
                qPrintable(QString::number(box->maximum())),
                qPrintable(QString::number(box->singleStep())), box->decimals(),
                qPrintable(box->suffix()), box->keyboardTracking() ? "on" : "off");
    box->setValue(2.24);
    show("set 2.24", *box);
    box->stepBy(3);
    show("stepBy(3)", *box);
    box->stepBy(100);
    show("stepBy(100)", *box);
    box->setValue(box->value());
    box->setMinimum(-2);
    box->setMaximum(4);
    box->setValue(-10);
    show("below the range", *box);
    // Generic code finds the value by its lowercase name, as QSettings keys and item views do.
    box->setProperty("value", 3.5);
    std::printf("property value: %s\n", qPrintable(box->property("value").toString()));
    box->setKeyboardTracking(false);
    std::printf("tracking %s\n", box->keyboardTracking() ? "on" : "off");
    std::printf("signals: %s\n", qPrintable(signals_.join(QStringLiteral(", "))));
    signals_.clear();

    // QAbstractSpinBox's further settings, with its own enum types.
    // The correction mode's default is left out: QDoubleSpinBox's is CorrectToPreviousValue, the
    // spin edit's its own correction, CorrectToNearestValue.
    std::printf(
        "defaults: prefix '%s', wrapping %s, special '%s', arrows %s, accelerated %s, "
        "default steps %s, groups %s, acceptable %s\n",
        qPrintable(box->prefix()), onOff(box->wrapping()), qPrintable(box->specialValueText()),
        onOff(box->buttonSymbols() == QAbstractSpinBox::UpDownArrows), onOff(box->isAccelerated()),
        onOff(box->stepType() == QAbstractSpinBox::DefaultStepType),
        onOff(box->isGroupSeparatorShown()), onOff(box->hasAcceptableInput()));
    box->setPrefix(QStringLiteral("$"));
    show("prefix", *box);
    box->setRange(0, 3);
    box->setValue(3);
    box->setWrapping(true);
    box->stepBy(1);
    show("wrapped up", *box);
    box->stepBy(-1);
    show("wrapped down", *box);
    box->setWrapping(false);
    box->setSpecialValueText(QStringLiteral("Auto"));
    box->setValue(0);
    show("special value", *box);
    box->stepBy(1);
    show("above it", *box);
    box->setSpecialValueText(QString());
    box->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    box->setAccelerated(true);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    std::printf("plus-minus %s, accelerated %s, previous %s\n",
                onOff(box->buttonSymbols() == QAbstractSpinBox::PlusMinus),
                onOff(box->isAccelerated()),
                onOff(box->correctionMode() == QAbstractSpinBox::CorrectToPreviousValue));
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->stepBy(1);
    show("no buttons, stepped", *box);
    box->setRange(-5000, 5000);
    box->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    box->setValue(1100);
    box->stepBy(1);
    show("adaptive up", *box);
    box->setValue(100);
    box->stepBy(-1);
    show("adaptive down", *box);
    box->setStepType(QAbstractSpinBox::DefaultStepType);
    box->setGroupSeparatorShown(true);
    box->setValue(1234.5);
    show("groups", *box);
    box->setGroupSeparatorShown(false);
    box->interpretText();
    show("interpreted", *box);
    std::printf("acceptable %s\n", onOff(box->hasAcceptableInput()));
    std::printf("signals: %s\n", qPrintable(signals_.join(QStringLiteral(", "))));

    TenthsBox tenths;
    tenths.setRange(0, 2);
    tenths.setSuffix(QStringLiteral(" dm"));
    // A value the text shows exactly: the text is the spin edit's store of the value.
    tenths.setValue(1.2);
    show("tenths", tenths);
    tenths.stepBy(1);
    show("tenths stepped", tenths);
    std::printf("steps %d\n", tenths.steps());
    tenths.stepBy(-10);
    std::printf("steps at the minimum %d\n", tenths.steps());
    return 0;
}
