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
// Cases: NAME MIN MAX PRECISION UNIT VALUE.

#include <VYKSpinEdit.h>

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLineEdit>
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
    window.resize(480, 40 + 32 * static_cast<int>(std::max(std::size(kCases), std::size(kSlips))));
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
