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
    return 0;
}
