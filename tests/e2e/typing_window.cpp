// A form of spin edits for the typing end-to-end test, one per case, in tab order, and a plain
// line edit after them. The clipboard holds "12abc". It reports on stdout, one line each:
//   text NAME [TEXT]                    every change of a spin edit's text
//   left NAME [TEXT] VALUE              a spin edit lost the focus: its text and value then
//   focus NAME                          each focus change
// Cases: NAME MIN MAX PRECISION UNIT VALUE.

#include <VYKSpinEdit.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <cstdio>

namespace {

void report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

struct Case {
    const char* name;
    double min;
    double max;
    int precision;
    const char* unit;
    double value;
};

constexpr Case kCases[] = {
    {"over", 10, 100, 2, "", 20},    {"delete", 0, 100, 2, "", 5}, {"unit", 0, 100, 2, "mm", 3},
    {"backspace", 0, 100, 2, "", 5}, {"addy", 1, 8, 0, "", 3},     {"paste", 0, 100, 2, "", 5},
    {"below", 10, 100, 2, "", 20},   {"above", 0, 100, 2, "", 20},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Typing e2e"));
    window.resize(200, 40 + 32 * static_cast<int>(std::size(kCases)));
    int y = 4;
    for (const Case& c : kCases) {
        auto* edit = new TVYKSpinEdit(&window);
        edit->setObjectName(QString::fromLatin1(c.name));
        edit->setGeometry(10, y, 121, 28);
        y += 32;
        edit->setRange(c.min, c.max);
        edit->setPrecision(c.precision);
        edit->setValueUnit(QString::fromLatin1(c.unit));
        edit->setValue(c.value);
        const QString name = edit->objectName();
        QObject::connect(edit, &QLineEdit::textChanged, edit, [name](const QString& text) {
            report(QStringLiteral("text %1 [%2]").arg(name, text));
        });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [name, edit] {
            if (!edit->hasFocus())
                report(
                    QStringLiteral("left %1 [%2] %3").arg(name, edit->text()).arg(edit->Value()));
        });
    }
    auto* after = new QLineEdit(&window);
    after->setObjectName(QStringLiteral("after"));
    after->setGeometry(10, y, 121, 24);
    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    QObject::connect(&app, &QApplication::focusChanged, &window, [](QWidget*, QWidget* now) {
        report(QStringLiteral("focus ") +
               (now == nullptr ? QStringLiteral("none") : now->objectName()));
    });
    window.show();
    return app.exec();
}
