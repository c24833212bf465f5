// The spin edit as assistive technology sees it: a spin box with its text, caret and selection,
// its range and step, and increment/decrement actions.

#include "controls/VYKSpinEditAccessible.h"

#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/qt/ErrorReport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// Screen readers see a spin box: its text, caret and selection (the typed characters and the
// unit), its range and step, and increment/decrement actions. Nothing here rewrites the text:
// the value is the one the text reads as.
class TVYKSpinEditAccessible : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit TVYKSpinEditAccessible(TVYKSpinEdit* edit)
        : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = TVYKSpinEditPrivate::get(edit())->canPasteOrCut();
        s.readOnly = !s.editable;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        if (t == QAccessible::Name && edit()->EditLabel() != nullptr) {
            const QString caption = QAccessibleWidget::text(t);
            return caption.isEmpty() ? edit()->EditLabelCaption() : caption;
        }
        return QAccessibleWidget::text(t);
    }

    // Called from the accessibility bridge, which is Qt's code.
    QVariant currentValue() const override {
        return TVYKSpinEditPrivate::get(edit())->shownValue();
    }
    void setCurrentValue(const QVariant& value) override {
        platform::Guarded([&] { edit()->setValue(value.toDouble()); });
    }
    QVariant maximumValue() const override { return edit()->MaxValue(); }
    QVariant minimumValue() const override { return edit()->MinValue(); }
    QVariant minimumStepSize() const override { return edit()->Increment(); }

    // The text as the user sees it, in characters.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        return TVYKSpinEditPrivate::get(edit())->characterRect(offset);
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Edits of an assistive tool are the user's: refused whole, as a paste is, when they bring in
    // what typing would refuse, and while the control is not editable.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        TVYKSpinEditPrivate* d = TVYKSpinEditPrivate::get(edit());
        if (!d->canPasteOrCut())
            return;
        platform::Guarded([&] {
            d->valueOperation([&] {
                d->callLineEdit([&] {
                    edit()->setSelection(startOffset, endOffset - startOffset);
                    if (text.isEmpty())
                        edit()->del();
                    else
                        edit()->insert(text);
                });
            });
        });
    }

    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            platform::Guarded([this] { edit()->stepUp(); });
        else if (name == decreaseAction())
            platform::Guarded([this] { edit()->stepDown(); });
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == increaseAction())
            return {QStringLiteral("Up")};
        if (name == decreaseAction())
            return {QStringLiteral("Down")};
        return {};
    }

private:
    TVYKSpinEdit* edit() const { return static_cast<TVYKSpinEdit*>(widget()); }
};

QAccessibleInterface* spinEditAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TVYKSpinEdit") && object != nullptr && object->isWidgetType())
        return new TVYKSpinEditAccessible(static_cast<TVYKSpinEdit*>(object));
    return nullptr;
}

} // namespace

void installSpinEditAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(spinEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}
