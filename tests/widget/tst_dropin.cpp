// The spin edit in QDoubleSpinBox's place: one table of calls, keys and wheel turns, made on a
// QDoubleSpinBox and on a TVYKSpinEdit alike, and what each ends with: the value, cleanText() and
// the signals, in order. Keys go through the window with the texts xcb gives them.

#include "controls/VYKSpinEdit.h"

#include "QtWarnings.h"
#include "XcbKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <variant>
#include <vector>

namespace {

// What one row does, in order. Keys are typed into the focused box; Tab leaves it.
struct Range {
    double min, max;
};
struct SingleStep {
    double step;
};
struct Decimals {
    int decimals;
};
struct Suffix {
    QString suffix;
};
struct SetValue {
    double value;
};
struct StepBy {
    int steps;
};
struct Tracking {
    bool on;
};
struct Focus {};
struct Keys {
    QList<QKeyCombination> keys;
};
struct Wheel {
    int notches;
    Qt::KeyboardModifiers modifiers;
};
struct Prefix {
    QString prefix;
};
struct Wrapping {
    bool on;
};
struct Special {
    QString text;
};
struct GroupSeparator {
    bool on;
};
struct Adaptive {};
struct PreviousValue {};
struct Interpret {};
struct Symbols {
    QAbstractSpinBox::ButtonSymbols symbols;
};
using Op = std::variant<Range, SingleStep, Decimals, Suffix, SetValue, StepBy, Tracking, Focus,
                        Keys, Wheel, Prefix, Wrapping, Special, GroupSeparator, Adaptive,
                        PreviousValue, Interpret, Symbols>;
using Ops = std::vector<Op>;

// The signals a row compares: the value's, the text's, the end of editing's.
enum Signal { ValueSignal = 1, TextSignal = 2, FinishedSignal = 4 };

QList<QKeyCombination> typed(const char* text) {
    QList<QKeyCombination> keys;
    for (const char* c = text; *c != '\0'; ++c)
        keys.append(QKeyCombination(static_cast<Qt::Key>(*c)));
    return keys;
}

struct Outcome {
    double value = 0;
    QString text;
    QString cleanText;
    bool acceptable = false;
    QStringList signalNames;
};

// A form with the box and a line edit to leave it for.
template <class Box> Outcome run(const Ops& ops, int compared) {
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* box = new Box;
    auto* other = new QLineEdit;
    form->addRow(QStringLiteral("Value:"), box);
    form->addRow(QStringLiteral("Other:"), other);
    window.show();
    window.activateWindow();
    Outcome out;
    if (!QTest::qWaitForWindowActive(&window))
        return out;
    other->setFocus();
    QCoreApplication::processEvents();

    // Until the row's last operation: closing the window takes the focus away too.
    bool recording = true;
    const auto record = [&](int signal, const QString& name) {
        if (recording && (compared & signal))
            out.signalNames << name;
    };
    QObject::connect(box, &Box::valueChanged,
                     [&](double v) { record(ValueSignal, QStringLiteral("value %1").arg(v)); });
    QObject::connect(box, &Box::textChanged, [&](const QString& text) {
        record(TextSignal, QStringLiteral("text '%1'").arg(text));
    });
    QObject::connect(box, &Box::editingFinished,
                     [&] { record(FinishedSignal, QStringLiteral("finished")); });

    QWindow* handle = window.windowHandle();
    for (const Op& op : ops) {
        if (const auto* r = std::get_if<Range>(&op))
            box->setRange(r->min, r->max);
        else if (const auto* s = std::get_if<SingleStep>(&op))
            box->setSingleStep(s->step);
        else if (const auto* d = std::get_if<Decimals>(&op))
            box->setDecimals(d->decimals);
        else if (const auto* u = std::get_if<Suffix>(&op))
            box->setSuffix(u->suffix);
        else if (const auto* v = std::get_if<SetValue>(&op))
            box->setValue(v->value);
        else if (const auto* b = std::get_if<StepBy>(&op))
            box->stepBy(b->steps);
        else if (const auto* t = std::get_if<Tracking>(&op))
            box->setKeyboardTracking(t->on);
        else if (std::holds_alternative<Focus>(op)) {
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        } else if (const auto* k = std::get_if<Keys>(&op)) {
            for (const QKeyCombination key : k->keys)
                xcbkeys::click(handle, key);
        } else if (const auto* w = std::get_if<Wheel>(&op)) {
            const QPoint inside(4, box->height() / 2);
            QWheelEvent event(inside, box->mapToGlobal(inside), {}, {0, 120 * w->notches},
                              Qt::NoButton, w->modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &event);
        } else if (const auto* p = std::get_if<Prefix>(&op))
            box->setPrefix(p->prefix);
        else if (const auto* w = std::get_if<Wrapping>(&op))
            box->setWrapping(w->on);
        else if (const auto* sp = std::get_if<Special>(&op))
            box->setSpecialValueText(sp->text);
        else if (const auto* g = std::get_if<GroupSeparator>(&op))
            box->setGroupSeparatorShown(g->on);
        else if (std::holds_alternative<Adaptive>(op))
            box->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
        else if (std::holds_alternative<PreviousValue>(op))
            box->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        else if (std::holds_alternative<Interpret>(op))
            box->interpretText();
        else if (const auto* b = std::get_if<Symbols>(&op))
            box->setButtonSymbols(b->symbols);
        QCoreApplication::processEvents();
    }
    recording = false;
    out.value = box->value();
    out.text = box->text();
    out.cleanText = box->cleanText();
    out.acceptable = box->hasAcceptableInput();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Ops)

class TstDropIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void sameAsQDoubleSpinBox_data();
    void sameAsQDoubleSpinBox();
};

void TstDropIn::sameAsQDoubleSpinBox_data() {
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<int>("compared");
    // Where the spin edit's text differs by its own rule: leaving it or Return keeps a readable
    // text within the range as the user typed it, where QDoubleSpinBox writes it anew.
    QTest::addColumn<QString>("typedText");
    const int all = ValueSignal | TextSignal | FinishedSignal;
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) { return QKeyCombination(m, k); };
    const Keys selectAll{{key(Qt::Key_A, Qt::ControlModifier)}};
    const Keys tab{{key(Qt::Key_Tab)}};
    const Keys enter{{key(Qt::Key_Return)}};

    QTest::newRow("setValue, clamped by setRange")
        << Ops{Range{-5, 20}, SetValue{7.25}, SetValue{30}, Range{0, 10}, SetValue{10}} << all
        << QString();
    // The format's own texts: a program's write of the decimals or the suffix changes no value.
    QTest::newRow("decimals round the value")
        << Ops{Decimals{1}, SetValue{2.24}, Decimals{3}} << int(ValueSignal) << QString();
    QTest::newRow("suffix") << Ops{Suffix{QStringLiteral(" mm")}, SetValue{4}, StepBy{2}}
                            << int(ValueSignal) << QString();
    QTest::newRow("stepBy by singleStep, stopping at the ends")
        << Ops{Range{0, 3}, SingleStep{0.5}, StepBy{3}, StepBy{-1}, StepBy{10}, StepBy{-100}} << all
        << QString();
    QTest::newRow("typing with keyboard tracking")
        << Ops{Focus{}, selectAll, Keys{typed("42")}, tab} << all << QStringLiteral("42");
    // Off: no value while typing, one when editing finishes (QLineEdit's textChanged still tells
    // every keystroke: the spin edit is a line edit).
    QTest::newRow("typing without keyboard tracking, Tab")
        << Ops{Tracking{false}, Focus{}, selectAll, Keys{typed("42")}, tab}
        << int(ValueSignal | FinishedSignal) << QStringLiteral("42");
    QTest::newRow("typing without keyboard tracking, Return")
        << Ops{Tracking{false}, Focus{}, selectAll, Keys{typed("17.5")}, enter}
        << int(ValueSignal | FinishedSignal) << QStringLiteral("17.5");
    QTest::newRow("wheel, Ctrl+wheel ten steps")
        << Ops{Focus{}, Wheel{1, {}}, Wheel{1, Qt::ControlModifier}, Wheel{-2, {}}}
        << int(ValueSignal) << QString();

    // QAbstractSpinBox's further settings, each against QDoubleSpinBox's. Where a setting only
    // rewrites the format (a prefix, the special value text) QDoubleSpinBox's textChanged stays
    // quiet and the spin edit's tells it, as for decimals: those rows compare the value's signals
    // and the text the box ends with.
    const int values = ValueSignal | FinishedSignal;
    const Keys backspace{{key(Qt::Key_Backspace)}};
    QTest::newRow("prefix") << Ops{Prefix{QStringLiteral("$")}, SetValue{4}, StepBy{2}} << values
                            << QString();
    QTest::newRow("prefix and suffix")
        << Ops{Suffix{QStringLiteral(" mm")}, Prefix{QStringLiteral("< ")}, SetValue{2.5},
               StepBy{-1}}
        << values << QString();
    QTest::newRow("prefix, typed after it")
        << Ops{Prefix{QStringLiteral("$")}, Focus{}, selectAll, Keys{typed("42.5")}, tab}
        << int(ValueSignal | FinishedSignal) << QStringLiteral("42.5");
    QTest::newRow("wrapping off stops at the ends")
        << Ops{Range{0, 3}, SetValue{3}, StepBy{1}, StepBy{-5}, StepBy{-1}} << all << QString();
    QTest::newRow("wrapping on goes on from the ends")
        << Ops{Range{0, 3}, Wrapping{true}, SetValue{3}, StepBy{1},
               StepBy{-1},  SetValue{2.5},  StepBy{1},   StepBy{1}}
        << all << QString();
    QTest::newRow("special value text at the minimum")
        << Ops{Range{-1, 10}, Special{QStringLiteral("Auto")}, SetValue{-1}, StepBy{1}, StepBy{-1}}
        << all << QString();
    QTest::newRow("special value text set at the minimum")
        << Ops{Range{0, 10}, Special{QStringLiteral("none")}, StepBy{2}, SetValue{0}} << values
        << QString();
    QTest::newRow("group separator shown") << Ops{Range{-1e7, 1e7}, GroupSeparator{true},
                                                  SetValue{1234567.5}, StepBy{-1}, SetValue{-4321}}
                                           << all << QString();
    QTest::newRow("adaptive decimal steps")
        << Ops{Range{-5000, 5000}, Decimals{3},     Adaptive{}, SetValue{1100},
               StepBy{1},          SetValue{100},   StepBy{-1}, SetValue{0.041},
               StepBy{1},          SetValue{-1100}, StepBy{-1}}
        << int(ValueSignal) << QString();
    QTest::newRow("adaptive steps from the keys")
        << Ops{Adaptive{}, SetValue{50}, Focus{}, Keys{{key(Qt::Key_Up), key(Qt::Key_Up)}},
               Keys{{key(Qt::Key_PageUp)}}}
        << int(ValueSignal) << QString();
    // The value the emptied text tells on its way is the input side's; the row compares what the
    // box ends with.
    QTest::newRow("correct to the previous value") << Ops{PreviousValue{},
                                                          SetValue{7},
                                                          Focus{},
                                                          Keys{{key(Qt::Key_End)}},
                                                          backspace,
                                                          backspace,
                                                          backspace,
                                                          backspace,
                                                          tab}
                                                   << int(FinishedSignal) << QString();
    QTest::newRow("interpretText after a program's text")
        << Ops{SetValue{7}, Interpret{}, StepBy{1}, Interpret{}} << all << QString();
    // The symbols change what the arrows look like, not what the value does.
    QTest::newRow("button symbols")
        << Ops{Symbols{QAbstractSpinBox::PlusMinus}, StepBy{1},
               Symbols{QAbstractSpinBox::NoButtons}, Focus{}, Keys{{key(Qt::Key_Up)}}}
        << int(ValueSignal) << QString();
}

void TstDropIn::sameAsQDoubleSpinBox() {
    QFETCH(Ops, ops);
    QFETCH(int, compared);
    QFETCH(QString, typedText);
    const Outcome expected = run<QDoubleSpinBox>(ops, compared);
    const Outcome spinEdit = run<TVYKSpinEdit>(ops, compared);
    QCOMPARE(spinEdit.signalNames, expected.signalNames);
    QCOMPARE(spinEdit.value, expected.value);
    QCOMPARE(spinEdit.cleanText, typedText.isEmpty() ? expected.cleanText : typedText);
    if (typedText.isEmpty()) {
        QCOMPARE(spinEdit.text, expected.text);
        QCOMPARE(spinEdit.acceptable, expected.acceptable);
    }
}

QTEST_MAIN(TstDropIn)
#include "tst_dropin.moc"
