// One table of value-model cases (value_cases.txt), run through the widget TVYKSpinEdit and the QML
// SpinEdit alike: the same settings, writes, reads, keys and typing must leave both with the same
// text and value, so that the two front ends of the value model cannot drift apart. The screen
// readers' view (the accessible value and range) must agree too.

#include <VYKSpinEdit.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// A text in brackets, as the table writes texts: "[ 2 5]" is " 2 5".
QString bracketed(const QString& field) {
    // Space outside the brackets is dropped and space inside them kept, so " [ 2 5] " gives " 2 5"
    // and "[]" gives an empty text. A field without both brackets comes back trimmed.
    const QString f = field.trimmed();
    if (f.startsWith(QLatin1Char('[')) && f.endsWith(QLatin1Char(']')))
        return f.mid(1, f.size() - 2);
    return f;
}

// The widget's properties under the QML type's names.
QByteArray widgetProperty(const QString& name) {
    // The case table uses the QML names, so the widget needs this translation. A name missing here
    // gives an empty property name, which setProperty() refuses, and WidgetFront::set() then
    // aborts the run. A new setting in the table needs a line here too.
    static const QHash<QString, QByteArray> names{
        {QStringLiteral("from"), "MinValue"},
        {QStringLiteral("to"), "MaxValue"},
        {QStringLiteral("stepSize"), "Increment"},
        {QStringLiteral("decimals"), "Precision"},
        {QStringLiteral("unit"), "ValueUnit"},
        {QStringLiteral("hexadecimal"), "HexaDecimal"},
        {QStringLiteral("editable"), "EditorEnabled"},
        {QStringLiteral("value"), "Value"},
        {QStringLiteral("text"), "Text"},
    };
    return names.value(name);
}

// The setting's name picks the type of the variant, so that both fronts are handed the same typed
// value. "hexadecimal=1" becomes true and other words, "true" among them, become false;
// "decimals=2" becomes the int 2; a name not listed is read as a double.
QVariant settingValue(const QString& name, const QString& text) {
    if (name == QLatin1String("unit") || name == QLatin1String("text"))
        return bracketed(text);
    if (name == QLatin1String("hexadecimal") || name == QLatin1String("editable"))
        return text.trimmed() == QLatin1String("1");
    if (name == QLatin1String("decimals"))
        return text.trimmed().toInt();
    return text.trimmed().toDouble();
}

// A key the table wants to press has to be listed here; another name gives Key_unknown.
Qt::Key keyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Return"), Qt::Key_Return},
    };
    return keys.value(name, Qt::Key_unknown);
}

// One front end under test: the settings, the program's calls and the user's input it takes.
class Front {
public:
    virtual ~Front() = default;
    // Names are those of the QML type; the widget's front translates them.
    virtual void set(const QString& name, const QVariant& v) = 0;
    // The program reading the value. The result is dropped: what counts is the state the read
    // leaves, which text() and value() show afterwards.
    virtual void read() = 0;
    virtual void focus() = 0;
    virtual void selectAllAndType(const QString& typed) = 0;
    virtual void key(Qt::Key key) = 0;
    // Moves the focus to a neighbour in the same window, which is how the table's "done" ends an
    // edit.
    virtual void leave() = 0;
    virtual QString text() const = 0;
    virtual double value() const = 0;
    // May be null; runAndSee() checks for it.
    virtual QAccessibleInterface* accessible() const = 0;
};

// Drives the widget through its properties and through key events sent straight to it.
class WidgetFront final : public Front {
public:
    // The window must be shown and active before the first action, because focus() and the key
    // events depend on it. A failure here aborts the whole run, since no later row could be relied
    // on.
    WidgetFront() {
        window_.resize(300, 100);
        edit_ = new TVYKSpinEdit(&window_);
        edit_->setGeometry(10, 10, 160, 28);
        other_ = new QLineEdit(&window_);
        other_->setGeometry(10, 50, 160, 24);
        window_.show();
        window_.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_))
            qFatal("the widget's window did not become active");
    }
    void set(const QString& name, const QVariant& v) override {
        if (!edit_->setProperty(widgetProperty(name).constData(), v))
            qFatal("no widget property for %s", qPrintable(name));
    }
    void read() override { edit_->Value(); }
    // The two fronts' windows take turns at being active.
    void focus() override {
        // Activation comes first: a widget in an inactive window does not report hasFocus(). A
        // failed QVERIFY marks the test as failed but returns from this helper alone, so the
        // caller carries on.
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        edit_->setFocus(Qt::TabFocusReason);
        QVERIFY(edit_->hasFocus());
    }
    // Ctrl+A selects the old text, so the typed characters replace it instead of joining it. The
    // edit is left open; a following "key=Return" or "done" is a separate action.
    void selectAllAndType(const QString& typed) override {
        focus();
        QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit_, typed);
    }
    // Focus is taken only when it is missing, so a key after "type" lands in the edit still in
    // progress.
    void key(Qt::Key key) override {
        if (!edit_->hasFocus())
            focus();
        QTest::keyClick(edit_, key);
    }
    void leave() override { other_->setFocus(Qt::TabFocusReason); }
    QString text() const override { return edit_->text(); }
    double value() const override { return edit_->value(); }
    QAccessibleInterface* accessible() const override {
        return QAccessible::queryAccessibleInterface(edit_);
    }

private:
    // Owns edit_ and other_ as their parent widget, so the two raw pointers need no delete.
    QWidget window_;
    TVYKSpinEdit* edit_ = nullptr;
    QLineEdit* other_ = nullptr;
};

// Drives the QML control from outside, through property names, invokable methods and window key
// events, since its type comes from the imported module and not from a C++ header.
class QuickFront final : public Front {
public:
    // The engine is borrowed and must outlive this object. The scene is built from inline QML,
    // with a plain second item that exists to take the focus in leave().
    explicit QuickFront(QQmlEngine& engine) {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import VYK.SpinEdit
            Item {
                width: 300; height: 100
                SpinEdit { objectName: "edit"; x: 10; y: 10; width: 160 }
                Item { objectName: "other"; y: 50; width: 100; height: 20 }
            }
        )",
                          QUrl());
        // create() gives null when the QML or its import fails, and errorString() then says why.
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root_)
            qFatal("%s", qPrintable(component.errorString()));
        // Puts the item into the window's scene; without a visual parent there it could be neither
        // drawn nor focused.
        root_->setParentItem(window_.contentItem());
        edit_ = root_->findChild<QQuickItem*>(QStringLiteral("edit"));
        other_ = root_->findChild<QQuickItem*>(QStringLiteral("other"));
        // A screen reader arrives: the offscreen platform has no accessibility bridge to say so,
        // so the control is told as the bridge's activation tells it.
        for (QObject* child : edit_->children())
            if (qstrcmp(child->metaObject()->className(), "SpinEditCore") == 0)
                QMetaObject::invokeMethod(child, "readerNeeded");
        window_.resize(300, 100);
        window_.show();
        window_.requestActivate();
        if (!QTest::qWaitForWindowActive(&window_))
            qFatal("the QML window did not become active");
    }
    // The name goes through unchanged. setProperty() returns false for a property the control does
    // not declare, so a misspelt setting stops the run instead of passing unnoticed.
    void set(const QString& name, const QVariant& v) override {
        if (!edit_->setProperty(name.toUtf8().constData(), v))
            qFatal("no QML property %s", qPrintable(name));
    }
    void read() override {
        double v = 0;
        QMetaObject::invokeMethod(edit_, "readValue", Q_RETURN_ARG(double, v));
    }
    void focus() override {
        window_.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        edit_->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(edit_->hasActiveFocus());
    }
    void selectAllAndType(const QString& typed) override {
        focus();
        QTest::keyClick(&window_, Qt::Key_A, Qt::ControlModifier);
        // Keys go to the window, which hands them to the item with the active focus. toLatin1()
        // gives 0 for a character outside Latin-1, so typed texts in the table have to stay within
        // that set.
        for (const QChar c : typed)
            QTest::keyClick(&window_, c.toLatin1());
    }
    void key(Qt::Key key) override {
        if (!edit_->hasActiveFocus())
            focus();
        QTest::keyClick(&window_, key);
    }
    void leave() override { other_->forceActiveFocus(Qt::TabFocusReason); }
    QString text() const override { return edit_->property("text").toString(); }
    double value() const override { return edit_->property("value").toDouble(); }
    // The accessible interface belongs to a child item named "accessible", not to the control
    // itself.
    QAccessibleInterface* accessible() const override {
        return QAccessible::queryAccessibleInterface(
            edit_->findChild<QQuickItem*>(QStringLiteral("accessible")));
    }

private:
    QQuickWindow window_;
    // setParentItem() gives a visual parent, not an owner, so the item is owned here. Being
    // declared after window_, it is destroyed before the window that shows it.
    std::unique_ptr<QQuickItem> root_;
    QQuickItem* edit_ = nullptr;
    QQuickItem* other_ = nullptr;
};

// Applies the settings from left to right, then the actions in order, as in "from=0, to=10" and
// "type=[12]; key=Up; done". A comma cannot stand inside a setting, nor a semicolon inside an
// action. An action that is none of the special words is a property write.
void run(Front& front, const QString& settings, const QString& actions) {
    for (const QString& setting : settings.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = setting.section(QLatin1Char('='), 0, 0).trimmed();
        front.set(name, settingValue(name, setting.section(QLatin1Char('='), 1)));
    }
    for (const QString& raw : actions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString action = raw.trimmed();
        // Unlike a setting's name, this one is not trimmed around the "=", so actions are written
        // "value=5" without spaces there.
        const QString name = action.section(QLatin1Char('='), 0, 0);
        const QString arg = action.section(QLatin1Char('='), 1);
        if (action == QLatin1String("read"))
            front.read();
        else if (action == QLatin1String("done"))
            front.leave();
        else if (name == QLatin1String("type"))
            front.selectAllAndType(bracketed(arg));
        else if (name == QLatin1String("key"))
            front.key(keyNamed(arg));
        else
            front.set(name, settingValue(name, arg));
    }
}

} // namespace

class SharedCases : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the rows: the import path is needed by the QML that QuickFront compiles,
    // and accessibility is switched on before a front exists.
    void initTestCase() {
        engine_.addImportPath(QStringLiteral(DRELMOR_QML_BUILD_DIR));
        QAccessible::setActive(true);
    }

    void cases_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QFile table(QStringLiteral(VALUE_CASES));
        QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(table.fileName()));
        while (!table.atEnd()) {
            const QString line = QString::fromUtf8(table.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // A row reads NAME|SETTINGS|ACTIONS|TEXT|VALUE, for instance
            // "plain|from=0,to=9|value=5|[5]|5". The split knows no escape, so a "|" inside a text
            // would make a sixth field and fail the check below.
            const QStringList f = line.split(QLatin1Char('|'));
            QVERIFY2(f.size() == 5, qPrintable(line));
            QTest::newRow(qPrintable(f[0].trimmed()))
                << f[1].trimmed() << f[2].trimmed() << f[3].trimmed() << f[4].trimmed();
        }
    }

    // Plays one row on both fronts, one after the other, and compares what was seen.
    void cases() {
        QFETCH(QString, settings);
        QFETCH(QString, actions);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // Each front alone on the screen: another window taking the front is the user done with
        // the text for both, which would correct what was typed.
        struct Seen {
            QString text;
            double value;
            QVariant accessibleValue, minimum, maximum;
            QAccessible::Role role;
            QString description;
        };
        const auto runAndSee = [&](Front& front) {
            run(front, settings, actions);
            QAccessibleInterface* a = front.accessible();
            // Without an accessible value the variants stay invalid and the role is NoRole, so the
            // role checks at the end fail cleanly instead of a null pointer being followed.
            if (!a || !a->valueInterface())
                return Seen{front.text(), front.value(), {}, {}, {}, QAccessible::NoRole, {}};
            const QAccessibleValueInterface* v = a->valueInterface();
            return Seen{front.text(),
                        front.value(),
                        v->currentValue(),
                        v->minimumValue(),
                        v->maximumValue(),
                        a->role(),
                        a->text(QAccessible::Description)};
        };
        // Called on the spot, so that the front and its window are gone before the next one is
        // built; Seen holds copies and outlives them.
        const Seen widget = [&] {
            WidgetFront front;
            return runAndSee(front);
        }();
        const Seen quick = [&] {
            QuickFront front(engine_);
            return runAndSee(front);
        }();

        // The fronts are compared with each other first. After that, checking the widget against
        // the table covers the QML control as well.
        QCOMPARE(quick.text, widget.text);
        QCOMPARE(quick.value, widget.value);
        // "*" leaves the expected text open; the two fronts must still agree on it.
        if (text != QLatin1String("*"))
            QCOMPARE(widget.text, bracketed(text));
        if (value != QLatin1String("*"))
            QCOMPARE(widget.value, value.toDouble());
        // What a screen reader reads: the role, the value and the range.
        QCOMPARE(widget.role, QAccessible::SpinBox);
        QCOMPARE(quick.role, QAccessible::SpinBox);
        QCOMPARE(quick.accessibleValue.toDouble(), widget.accessibleValue.toDouble());
        QCOMPARE(quick.minimum.toDouble(), widget.minimum.toDouble());
        QCOMPARE(quick.maximum.toDouble(), widget.maximum.toDouble());
        // Checked for the QML control alone: its description has to repeat the shown text.
        QCOMPARE(quick.description, quick.text);
    }

private:
    // Shared by the rows, and so outlives each QuickFront built on it.
    QQmlEngine engine_;
};

// This main makes a QApplication, which the widget front needs; a QGuiApplication would do for QML
// alone.
QTEST_MAIN(SharedCases)
#include "tst_shared_cases.moc"
