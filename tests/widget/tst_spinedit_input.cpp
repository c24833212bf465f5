// What the user enters into the spin edit beyond plain typing: pastes written for people (group
// separators, the locale's digits), digits of the locale's numbering system typed or committed by
// an input method, a subclass's own validate() and fixup(), editingFinished beside
// QDoubleSpinBox's, the label on each side, and handler failures while every text is rewritten.

#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "XcbKeys.h"

#include <QAccessible>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using TLabelPosition = TVYKSpinEdit::TLabelPosition;

namespace {

// A window with one field and a line edit after it in the tab order, active, keys through the
// window as the xcb platform delivers them.
template <class Field> struct FieldWindow {
    QWidget window;
    Field* field = new Field(&window);
    QLineEdit* after = new QLineEdit(&window);

    FieldWindow() {
        window.resize(300, 120);
        field->setGeometry(20, 40, 121, 28);
        after->setGeometry(160, 40, 100, 24);
        field->setRange(-1e9, 1e9);
        field->setValue(5);
    }
    bool shown() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return field->hasFocus();
    }
    QWindow* handle() const { return window.windowHandle(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { xcbkeys::click(handle(), k, m); }
    // A key that carries the character, as a keyboard of that script gives it.
    void type(QChar c) {
        QTest::sendKeyEvent(QTest::Click, handle(), static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), {});
    }
    void type(const QString& text) {
        for (const QChar c : text)
            type(c);
    }
};

using SpinWindow = FieldWindow<TVYKSpinEdit>;

// A subclass with its own rules: "x" is a number not yet complete, which fixup() makes 42, and no
// text is longer than three characters; the rest is the control's own.
class ShortSpinEdit : public TVYKSpinEdit {
public:
    using TVYKSpinEdit::TVYKSpinEdit;
    QValidator::State validate(QString& input, int& pos) const override {
        if (input == QLatin1String("x"))
            return QValidator::Intermediate;
        if (input.size() > 3)
            return QValidator::Invalid;
        return TVYKSpinEdit::validate(input, pos);
    }
    void fixup(QString& input) const override {
        if (input == QLatin1String("x"))
            input = QStringLiteral("42");
    }
};

} // namespace

class TstSpinEditInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void init() {
        reported.clear();
        TVYKSpinEdit::setErrorHandler([this](const QString& m) { reported.append(m); });
        TVYKSpinEdit::setDecimalSeparator('.');
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void pasteTakesNumbersWrittenForPeople_data();
    void pasteTakesNumbersWrittenForPeople();
    void localeDigitsTypedAndCommitted_data();
    void localeDigitsTypedAndCommitted();
    void subclassValidateAndFixup_data();
    void subclassValidateAndFixup();
    void editingFinishedAsQDoubleSpinBox_data();
    void editingFinishedAsQDoubleSpinBox();
    void labelOnEachSide_data();
    void labelOnEachSide();
    void editLabelNeverNull();
    void everyHandlerFailureReportedOnce();

private:
    QStringList reported;
};

void TstSpinEditInput::pasteTakesNumbersWrittenForPeople_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text"); // after the paste over the whole text "5.00"
    QTest::newRow("thousands") << "en_US"
                               << "1,234.50"
                               << "1234.50";
    QTest::newRow("millions, with the line break of a cell") << "en_US"
                                                             << "1,234,567\n"
                                                             << "1234567";
    QTest::newRow("a group separator before the digits refused") << "en_US"
                                                                 << ",5"
                                                                 << "5.00";
    QTest::newRow("a group separator after the decimal one refused") << "en_US"
                                                                     << "1.5,0"
                                                                     << "5.00";
    QTest::newRow("Arabic-Indic digits and group separator")
        << "ar_EG" << QStringLiteral("\u0661\u066C\u0662\u0663\u0664") << "1234";
    // German groups with '.', which is this program's decimal separator: it stays one.
    QTest::newRow("a group separator that is the decimal separator") << "de_DE"
                                                                     << "1.234"
                                                                     << "1.234";
}

void TstSpinEditInput::pasteTakesNumbersWrittenForPeople() {
    QFETCH(QString, locale);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    SpinWindow w;
    w.field->setLocale(QLocale(locale));
    QVERIFY(w.shown());
    QGuiApplication::clipboard()->setText(pasted);
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.field->text(), text);
    QCOMPARE(w.field->Value(), text.toDouble());
}

void TstSpinEditInput::localeDigitsTypedAndCommitted_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("text"); // entered over the whole text "5.00"
    const QString arabic123 = QStringLiteral("\u0661\u0662\u0663");
    QTest::newRow("ar_EG keys") << "ar_EG" << false << arabic123 << "123";
    QTest::newRow("ar_EG input method") << "ar_EG" << true << arabic123 << "123";
    QTest::newRow("ar_EG keys, a separator between")
        << "ar_EG" << false << QStringLiteral("\u0661.\u0665") << "1.5";
    QTest::newRow("ar_EG ASCII digits still") << "ar_EG" << false << "42"
                                              << "42";
    // Another script's digits are no number's here: refused, as a letter is.
    QTest::newRow("en_US keys refuse them") << "en_US" << false << arabic123 << "5.00";
    QTest::newRow("en_US input method refuses them") << "en_US" << true << arabic123 << "5.00";
}

void TstSpinEditInput::localeDigitsTypedAndCommitted() {
    QFETCH(QString, locale);
    QFETCH(bool, inputMethod);
    QFETCH(QString, entered);
    QFETCH(QString, text);
    SpinWindow w;
    w.field->setLocale(QLocale(locale));
    QVERIFY(w.shown());
    w.field->selectAll();
    if (inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(entered);
        QCoreApplication::sendEvent(w.field, &commit);
    } else {
        w.type(entered);
    }
    QCOMPARE(w.field->text(), text);
    QCOMPARE(w.field->Value(), text.toDouble());
}

void TstSpinEditInput::subclassValidateAndFixup_data() {
    QTest::addColumn<QString>("typed"); // over the whole text "5.00"
    QTest::addColumn<Qt::Key>("leaving");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("leftText");
    QTest::newRow("x, fixed up on Tab") << "x" << Qt::Key_Tab << "x"
                                        << "42";
    QTest::newRow("x, fixed up on Return") << "x" << Qt::Key_Return << "x"
                                           << "42";
    QTest::newRow("a fourth character refused") << "1234" << Qt::Key_Tab << "123"
                                                << "123";
    QTest::newRow("the control's own refusal kept") << "1.5." << Qt::Key_Tab << "1.5"
                                                    << "1.5";
    QTest::newRow("the control's own letters refused") << "y" << Qt::Key_Tab << "5.00"
                                                       << "5.00";
}

// The control asks the subclass for every edit and corrects what it leaves Intermediate through
// its fixup() when the user is done.
void TstSpinEditInput::subclassValidateAndFixup() {
    QFETCH(QString, typed);
    QFETCH(Qt::Key, leaving);
    QFETCH(QString, typedText);
    QFETCH(QString, leftText);
    FieldWindow<ShortSpinEdit> w;
    QVERIFY(w.shown());
    QSignalSpy changed(w.field, &TVYKSpinEdit::valueChanged);
    w.field->selectAll();
    w.type(typed);
    QCOMPARE(w.field->text(), typedText);
    w.key(leaving);
    QCOMPARE(w.field->text(), leftText);
    QCOMPARE(w.field->Value(), leftText.toDouble());
    // "x" tells no value until it is fixed up.
    if (typed == "x") {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toDouble(), 42.0);
    }
}

void TstSpinEditInput::editingFinishedAsQDoubleSpinBox_data() {
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("finished");
    using K = QList<Qt::Key>;
    QTest::newRow("in and out untouched") << K{Qt::Key_Tab} << 1;
    // QLineEdit's own rule tells only the first of these: the text the program wrote counts as an
    // edit, once.
    QTest::newRow("out, back in, out untouched")
        << K{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab} << 2;
    QTest::newRow("typed, out") << K{Qt::Key_7, Qt::Key_Tab} << 1;
    QTest::newRow("Return") << K{Qt::Key_Return} << 1;
    QTest::newRow("typed, Return") << K{Qt::Key_7, Qt::Key_Return} << 1;
    QTest::newRow("Return, out") << K{Qt::Key_Return, Qt::Key_Tab} << 2;
    QTest::newRow("Return twice, out") << K{Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab} << 3;
    QTest::newRow("Enter") << K{Qt::Key_Enter} << 1;
}

// editingFinished once on every focus-out and once on each Return, as QDoubleSpinBox tells it
// (QLineEdit tells a focus-out only after an edit).
void TstSpinEditInput::editingFinishedAsQDoubleSpinBox() {
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, finished);
    const auto count = [&](auto& w) {
        QSignalSpy spy(w.field, &std::remove_reference_t<decltype(*w.field)>::editingFinished);
        for (const Qt::Key k : keys)
            w.key(k);
        return spy.count();
    };
    SpinWindow spin;
    QVERIFY(spin.shown());
    QCOMPARE(count(spin), finished);
    FieldWindow<QDoubleSpinBox> qt;
    QVERIFY(qt.shown());
    QCOMPARE(count(qt), finished);
}

void TstSpinEditInput::labelOnEachSide_data() {
    QTest::addColumn<TLabelPosition>("position");
    QTest::newRow("above") << TVYKSpinEdit::lpAbove;
    QTest::newRow("below") << TVYKSpinEdit::lpBelow;
    QTest::newRow("left") << TVYKSpinEdit::lpLeft;
    QTest::newRow("right") << TVYKSpinEdit::lpRight;
}

// LabelSpacing pixels from the edit on its side, above and below from its left edge, left and
// right centred on its height; it follows the edit's moves and resizes.
void TstSpinEditInput::labelOnEachSide() {
    QFETCH(TLabelPosition, position);
    spintest::SpinEditWindow w;
    w.window.resize(400, 200);
    TVYKSpinEdit* e = w.edit;
    e->setGeometry(150, 80, 73, 28);
    e->setProperty("LabelPosition", QVariant::fromValue(position)); // as a stored form sets it
    QCOMPARE(e->LabelPosition(), position);
    e->setLabelSpacing(4);
    e->setEditLabelCaption("ADD Y");
    w.show();
    QVERIFY(w.shown());
    const auto expected = [&] {
        const QRect edit = e->geometry();
        const QSize label = e->EditLabel()->size();
        const int besideTop = edit.top() + (edit.height() - label.height()) / 2;
        switch (position) {
        case TVYKSpinEdit::lpAbove:
            return QPoint(edit.left(), edit.top() - 4 - label.height());
        case TVYKSpinEdit::lpBelow:
            return QPoint(edit.left(), edit.bottom() + 1 + 4);
        case TVYKSpinEdit::lpLeft:
            return QPoint(edit.left() - 4 - label.width(), besideTop);
        case TVYKSpinEdit::lpRight:
            return QPoint(edit.right() + 1 + 4, besideTop);
        }
        return QPoint();
    };
    QLabel* label = e->EditLabel();
    QVERIFY(label->isVisible());
    QCOMPARE(label->pos(), expected());
    QVERIFY(!label->geometry().intersects(e->geometry()));
    e->setGeometry(120, 90, 90, 40);
    QCOMPARE(label->pos(), expected());
    e->setEditLabelCaption("A longer caption");
    QCOMPARE(label->pos(), expected());
    QVERIFY(!label->geometry().intersects(e->geometry()));
}

// A caller may style or place the label before it has a caption: it is made when asked for,
// hidden while its caption is empty, and no spin edit makes one before.
void TstSpinEditInput::editLabelNeverNull() {
    {
        QWidget window;
        auto* e = new TVYKSpinEdit(&window);
        // A screen reader asking for the name makes none either.
        (void)QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name);
        QVERIFY(window.findChildren<QLabel*>().isEmpty());
        QLabel* label = e->EditLabel();
        QVERIFY(label != nullptr);
        QCOMPARE(label->parentWidget(), &window);
        QCOMPARE(e->EditLabel(), label);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!label->isVisible());
        e->setEditLabelCaption("Depth");
        QVERIFY(label->isVisible());
        e->setEditLabelCaption(QString());
        QVERIFY(!label->isVisible());
    }
    // Without a parent the label waits for the control's.
    QWidget window;
    auto e = std::make_unique<TVYKSpinEdit>();
    QLabel* label = e->EditLabel();
    QVERIFY(label != nullptr);
    QCOMPARE(label->parentWidget(), nullptr);
    e->setEditLabelCaption("Depth");
    e->setParent(&window);
    QCOMPARE(label->parentWidget(), &window);
    window.show();
    e->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->isVisible());
    e.release(); // the window's now
}

// setDecimalSeparator rewrites every control's text: when several handlers throw on the way, the
// first leaves the call and each other one is reported, every text rewritten all the same.
void TstSpinEditInput::everyHandlerFailureReportedOnce() {
    std::vector<std::unique_ptr<TVYKSpinEdit>> edits;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        auto& e = edits.emplace_back(std::make_unique<TVYKSpinEdit>());
        e->setValue(1.5);
        connect(e.get(), &TVYKSpinEdit::OnChange, e.get(), [&calls, i] {
            ++calls;
            throw std::runtime_error("handler " + std::to_string(i));
        });
    }
    QStringList thrown;
    try {
        TVYKSpinEdit::setDecimalSeparator(',');
    } catch (const std::runtime_error& e) {
        thrown << QString::fromStdString(e.what());
    }
    QCOMPARE(calls, 3);
    QCOMPARE(thrown.size(), 1);
    QCOMPARE(reported.size(), 2);
    QStringList told = thrown + reported;
    told.sort();
    QCOMPARE(told, (QStringList{"handler 0", "handler 1", "handler 2"}));
    for (const auto& e : edits)
        QCOMPARE(e->text(), QString("1,50"));
    for (const auto& e : edits)
        disconnect(e.get(), &TVYKSpinEdit::OnChange, nullptr, nullptr);
}

QTEST_MAIN(TstSpinEditInput)
#include "tst_spinedit_input.moc"
