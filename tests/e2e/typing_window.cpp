// A form of spin edits for the typing end-to-end test, one per case, in tab order, and a plain
// line edit after them. The clipboard holds "12abc". It reports on stdout, one line each:
//   text NAME [TEXT]                    every change of a spin edit's text
//   left NAME [TEXT] VALUE              a spin edit lost the focus: its text and value then
//   focus NAME                          each focus change
// Cases: typing_cases.txt.

#include <VYKSpinEdit.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QList>

#include <cstdio>

namespace {

void report(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

struct Case {
    QString name;
    double min;
    double max;
    int precision;
    QString unit;
    double value;
};

// The cases of typing_cases.txt: NAME|MIN|MAX|PRECISION|UNIT|VALUE|... (the rest is the script's).
QList<Case> readCases() {
    QFile file(QStringLiteral(TYPING_CASES));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", TYPING_CASES);
    QList<Case> cases;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        cases.append({f.value(0), f.value(1).toDouble(), f.value(2).toDouble(), f.value(3).toInt(),
                      f.value(4), f.value(5).toDouble()});
    }
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Typing e2e"));
    const QList<Case> cases = readCases();
    window.resize(200, 40 + 32 * static_cast<int>(cases.size()));
    int y = 4;
    for (const Case& c : cases) {
        auto* edit = new TVYKSpinEdit(&window);
        edit->setObjectName(c.name);
        edit->setGeometry(10, y, 121, 28);
        y += 32;
        edit->setRange(c.min, c.max);
        edit->setPrecision(c.precision);
        edit->setValueUnit(c.unit);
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
