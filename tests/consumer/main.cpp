// Creates a spin edit from the installed library in a form layout, sets its range, precision,
// unit and value, and prints what it shows; then loads a form saved by Designer (form.ui, through
// uic). Built with QT_NO_KEYWORDS, as many projects build.
#include "ui_form.h"

#include <VYKSpinEdit.h>

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMetaProperty>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* edit = new TVYKSpinEdit;
    layout->addRow(QStringLiteral("&Thickness:"), edit);
    edit->setMaxValue(10);
    edit->setPrecision(1);
    edit->setValueUnit(QStringLiteral("mm"));
    bool notified = false;
    int valueChanges = 0;
    QObject::connect(edit, &TVYKSpinEdit::OnChange, [&](TVYKSpinEdit*) { notified = true; });
    QObject::connect(edit, &TVYKSpinEdit::valueChanged, [&](double) { ++valueChanges; });

    edit->setValue(2.5);
    std::printf("text: %s\n", qPrintable(edit->text()));
    std::printf("OnChange: %s\n", notified ? "yes" : "no");
    edit->setValue(12);
    std::printf("clamped: %s\n", qPrintable(edit->text()));
    std::printf("valueChanged: %d\n", valueChanges);
    std::printf("class: %s\n", edit->metaObject()->className());
    std::printf("user property: %s\n", edit->metaObject()->userProperty().name());
    const auto* label = qobject_cast<QLabel*>(layout->labelForField(edit));
    std::printf("label: %s\n", label != nullptr && label->buddy() == edit ? "buddy" : "none");
    // A Designer form: loaded quietly, with the enumerations as Designer writes them.
    QWidget designed;
    Ui::Form ui;
    int loadingChanges = 0;
    {
        const TVYKSpinEdit::FormLoading loading;
        ui.setupUi(&designed);
        QObject::connect(ui.angle, &TVYKSpinEdit::OnChange,
                         [&](TVYKSpinEdit*) { ++loadingChanges; });
    }
    std::printf("form: %s, vertical track bar: %s, changes while loading: %d\n",
                qPrintable(ui.angle->text()),
                ui.angle->TrackBarOrientation() == TVYKSpinEdit::trVertical ? "yes" : "no",
                loadingChanges);
    // The drop button's glyphs are a resource inside the library.
    std::printf("glyph: %s\n", QFile::exists(QStringLiteral(":/glyphs/DropDown")) ? "yes" : "no");
    return 0;
}
