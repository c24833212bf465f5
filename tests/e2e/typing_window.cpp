// A form of spin edits for the typing end-to-end test, one per case, in tab order, then with
// --slips the slips: for each a spin edit and a QDoubleSpinBox ("NAME-qt") of the same range and
// value, one after the other in tab order; and a plain line edit after them. The clipboard holds
// "12abc". It reports on stdout, one line each:
//   text NAME [TEXT]                    every change of a spin edit's text
//   left NAME [TEXT] VALUE              a spin edit lost the focus: its text and value then
//   done NAME VALUE changed=[V ...] finished=N
//                                       a slip's field lost the focus: its value, the values
//                                       valueChanged gave and how many editingFinished came
//                                       while it had the focus. QDoubleSpinBox tells its value
//                                       again on Return (QAbstractSpinBox interprets it with
//                                       AlwaysEmit): that repeat of the value just told is left
//                                       out of its list, so that the lists compare.
//   focus NAME                          each focus change
// Cases: typing_cases.txt.

#include <VYKSpinEdit.h>

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <span>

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

// The slips typed into both fields: -50..50, two decimals, 20 to start with.
constexpr const char* kSlips[] = {"dots",     "separators", "minus-after", "minus-twice",
                                  "negative", "plus",       "untouched"};

// What a field told while it had the focus.
struct Heard {
    QStringList changed;
    int finished = 0;
};

// Watches a field: what it tells from its focus-in on, reported once the focus-out has been
// handled whole.
template <class Field> void watchSlip(Field* field, QWidget* window, bool repeatsOnReturn) {
    auto* heard = new Heard;
    QObject::connect(field, &QObject::destroyed, [heard] { delete heard; });
    QObject::connect(field, &Field::valueChanged, window, [heard, repeatsOnReturn](double v) {
        const QString value = QString::number(v);
        if (!(repeatsOnReturn && !heard->changed.isEmpty() && heard->changed.last() == value))
            heard->changed << value;
    });
    QObject::connect(field, &Field::editingFinished, window, [heard] { ++heard->finished; });
    QObject::connect(qApp, &QApplication::focusChanged, window,
                     [heard, field](QWidget* old, QWidget* now) {
                         const auto within = [field](QWidget* w) {
                             return w != nullptr && (w == field || field->isAncestorOf(w));
                         };
                         if (within(now) && !within(old))
                             *heard = Heard{};
                         if (within(old) && !within(now))
                             QTimer::singleShot(0, field, [heard, field] {
                                 report(QStringLiteral("done %1 %2 changed=[%3] finished=%4")
                                            .arg(field->objectName())
                                            .arg(field->value())
                                            .arg(heard->changed.join(QLatin1Char(' ')))
                                            .arg(heard->finished));
                             });
                     });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Typing e2e"));
    const QList<Case> cases = readCases();
    const qsizetype rows = std::max(cases.size(), static_cast<qsizetype>(std::size(kSlips)));
    window.resize(480, 40 + 32 * static_cast<int>(rows));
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
    int slipY = 4;
    const bool slips = app.arguments().contains(QStringLiteral("--slips"));
    for (const char* slip : slips ? std::span(kSlips) : std::span<const char* const>()) {
        auto* edit = new TVYKSpinEdit(&window);
        auto* qt = new QDoubleSpinBox(&window);
        edit->setObjectName(QString::fromLatin1(slip));
        qt->setObjectName(edit->objectName() + QStringLiteral("-qt"));
        edit->setGeometry(220, slipY, 121, 28);
        qt->setGeometry(350, slipY, 121, 28);
        slipY += 32;
        edit->setRange(-50, 50);
        edit->setValue(20);
        qt->setRange(-50, 50);
        qt->setValue(20);
        watchSlip(edit, &window, false);
        watchSlip(qt, &window, true);
    }
    y = std::max(y, slipY);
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
