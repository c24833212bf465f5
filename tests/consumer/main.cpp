// Creates a spin edit from the installed library, sets its range, precision, unit and value,
// and prints what it shows.
#include <VYKSpinEdit.h>

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    TVYKSpinEdit edit;
    edit.setMaxValue(10);
    edit.setPrecision(1);
    edit.setValueUnit(QStringLiteral("mm"));
    bool notified = false;
    QObject::connect(&edit, &TVYKSpinEdit::OnChange, [&](TVYKSpinEdit*) { notified = true; });

    edit.setValue(2.5);
    std::printf("text: %s\n", qPrintable(edit.text()));
    std::printf("OnChange: %s\n", notified ? "yes" : "no");
    edit.setValue(12);
    std::printf("clamped: %s\n", qPrintable(edit.text()));
    std::printf("class: %s\n", edit.metaObject()->className());
    // The drop button's glyphs are a resource inside the library.
    std::printf("glyph: %s\n", QFile::exists(QStringLiteral(":/glyphs/DropDown")) ? "yes" : "no");
    return 0;
}
