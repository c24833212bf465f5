// The spin edit as assistive technology sees it: a spin box with its text, caret and selection,
// its range and step, and increment/decrement actions; its children are the parts the user
// presses beside the text, which are rectangles of the edit: the up and the down arrow and the
// drop button.

#include "controls/VYKSpinEditAccessible.h"

#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/widgets/ErrorReport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>

#include <array>

namespace {

// Answers the accessibility bridge's questions by reading the spin edit at the moment of each
// call, and turns its requests into the edit's own step, value and text calls. The factory at the
// end builds the spin edit's interface; that one makes an interface for each windowless part on
// demand, remembers it by id and deletes it in its destructor. No value, text or geometry is
// copied here, so nothing has to be kept in step with the control. Requests that run value code go
// through platform::Guarded, because the caller is Qt's code and must not be unwound by an
// exception.
enum class SpinPart { Up, Down, Drop };
// The order is the order of the children, and a part's place here is also its slot in partIds. A
// part added here needs its own case in text(), rect() and control() too, where the last branch
// stands for Drop.
constexpr std::array kSpinParts{SpinPart::Up, SpinPart::Down, SpinPart::Drop};

// One of the parts: its place on the screen comes from the edit's layout, its state from the edit.
// It has no object of its own (as Qt's tab buttons have none); the spin edit's interface owns it.
class TSpinPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TSpinPartAccessible(TVYKSpinEdit* edit, SpinPart part)
        : FEdit(edit)
        , FPart(part) {}

    bool isValid() const override { return !FEdit.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FEdit ? FEdit->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return FEdit ? QAccessible::queryAccessibleInterface(FEdit.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        switch (FPart) {
        case SpinPart::Up:
            return QCoreApplication::translate("TVYKSpinEdit", "Step up");
        case SpinPart::Down:
            return QCoreApplication::translate("TVYKSpinEdit", "Step down");
        default:
            return QCoreApplication::translate("TVYKSpinEdit", "Track bar");
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return FPart == SpinPart::Drop ? QAccessible::ButtonDropDown : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!FEdit) {
            s.invalid = true;
            return s;
        }
        const TVYKSpinEditPrivate* d = TVYKSpinEditPrivate::get(FEdit);
        s.invisible = !FEdit->isVisible() || (FPart == SpinPart::Drop && !d->FTrackBarEnabled);
        s.disabled = !FEdit->isEnabled();
        s.pressed = FPart == SpinPart::Drop && d->FDropButtonDown;
        return s;
    }
    QRect rect() const override {
        if (!FEdit)
            return {};
        const QRect r = TVYKSpinEditPrivate::get(FEdit)->partRect(editPart());
        if (r.isEmpty())
            return {};
        return QRect(FEdit->mapToGlobal(r.topLeft()), r.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // The arrows press as the spin box's increase and decrease do; the drop button opens its
    // track bar only while the mouse holds it, so it offers no action.
    QStringList actionNames() const override {
        if (FPart == SpinPart::Drop)
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        // The edit is tested first because a tool may act after the control is gone; unknown names
        // and the drop button are ignored.
        if (FEdit == nullptr || name != pressAction() || FPart == SpinPart::Drop)
            return;
        TVYKSpinEdit* edit = FEdit;
        platform::Guarded([&] { FPart == SpinPart::Up ? edit->stepUp() : edit->stepDown(); });
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() || FPart == SpinPart::Drop)
            return {};
        return {FPart == SpinPart::Up ? QStringLiteral("Up") : QStringLiteral("Down")};
    }

private:
    TVYKSpinEditPrivate::SpinPart editPart() const {
        switch (FPart) {
        case SpinPart::Up:
            return TVYKSpinEditPrivate::SpinPart::Up;
        case SpinPart::Down:
            return TVYKSpinEditPrivate::SpinPart::Down;
        default:
            return TVYKSpinEditPrivate::SpinPart::Drop;
        }
    }

    // Does not own the edit and becomes null when the edit is destroyed, so it has to be tested
    // before use.
    QPointer<TVYKSpinEdit> FEdit;
    SpinPart FPart;
};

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
    // Deleting by id takes the interface out of Qt's registry as well as freeing it. An id of 0
    // marks a part that was never asked for.
    ~TVYKSpinEditAccessible() override {
        for (const QAccessible::Id id : partIds)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids and delete the parts a second time.
    TVYKSpinEditAccessible(const TVYKSpinEditAccessible&) = delete;
    TVYKSpinEditAccessible& operator=(const TVYKSpinEditAccessible&) = delete;

    // The child widgets (none of the control's own), then the parts beside the text.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(kSpinParts.size());
    }
    // With no child widgets, 0 is Up, 1 is Down, 2 is Drop and 3 gives null; with two widgets the
    // parts start at index 2.
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        // A negative index has already gone to the base class, so the conversion to unsigned
        // cannot wrap.
        const auto part = static_cast<std::size_t>(index - widgets);
        if (part >= kSpinParts.size())
            return nullptr;
        // A part has no QObject for Qt to find it by, so it is registered explicitly and the id
        // kept; later calls return the same interface.
        if (partIds[part] == 0)
            partIds[part] = QAccessible::registerAccessibleInterface(
                new TSpinPartAccessible(edit(), kSpinParts[part]));
        return QAccessible::accessibleInterface(partIds[part]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A part not made yet cannot be the child passed in, so its slot is skipped rather than
        // filled.
        for (std::size_t part = 0; part < kSpinParts.size(); ++part)
            if (partIds[part] != 0 && QAccessible::accessibleInterface(partIds[part]) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(part);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Runs from the last child to the first, so a part wins over a child widget at the same
        // point. The point is in screen coordinates, as rect() is.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && !c->state().invisible && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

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
        // The same test that replaceText() makes, so a tool is told the text is editable just when
        // an edit would be attempted.
        s.editable = TVYKSpinEditPrivate::get(edit())->canPasteOrCut();
        s.readOnly = !s.editable;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        // The caption, not the label: asking for the label would make one.
        if (t == QAccessible::Name && !edit()->EditLabelCaption().isEmpty()) {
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
        // The offsets are zeroed beforehand, so a wrong index or no selection yields the empty
        // range 0 to 0.
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces the one there.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // The interface speaks of an end offset, the line edit of a length: 2 to 5 becomes start
        // 2, length 3.
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        // Without this test 3 to 2 would ask mid() for length -1, which means everything up to the
        // end of the text.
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
        // The line edit scrolls to keep its caret in view. Going to the end first and the start
        // last brings in the range but leaves its start visible, with the caret there.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        // The text carries no formatting: an empty answer over an empty range at the offset.
        return {};
    }

    // Edits of an assistive tool are the user's: refused whole, as a paste is, when they bring in
    // what typing would refuse, and while the control is not editable.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    // An insertion is a replacement of an empty range, so it passes the same checks as the other
    // edits.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        TVYKSpinEditPrivate* d = TVYKSpinEditPrivate::get(edit());
        if (!d->canPasteOrCut())
            return;
        platform::Guarded([&] {
            // Comes before the insertion, which a length limit could cut short. The sum ignores
            // what is being replaced, so it is an upper bound: putting 3 characters in place of 2
            // in a text of 4 asks for 7, though 5 result.
            d->liftLineEditLimitFor(edit()->text().size() + text.size());
            d->valueOperation([&] {
                d->callLineEdit([&] {
                    // insert() replaces the selection, so selecting the range first makes the
                    // replacement one edit: in "125", range 1 to 2 with "7" aims at "175".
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
    // The steps do not ask canPasteOrCut(), just as the arrow keys step while the editor is
    // disabled. Other names, such as setting the focus, go to the base class.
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
    // The cast holds because the constructor accepts nothing but a TVYKSpinEdit.
    TVYKSpinEdit* edit() const { return static_cast<TVYKSpinEdit*>(widget()); }

    // The parts' interfaces, made when first asked for, registered with Qt and freed with this.
    mutable std::array<QAccessible::Id, kSpinParts.size()> partIds{};
};

// Qt tries an object's class name and then those of its base classes, so a derived control is
// served too. Null lets Qt go on to other factories; a returned interface belongs to Qt.
QAccessibleInterface* spinEditAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TVYKSpinEdit") && object != nullptr && object->isWidgetType())
        return new TVYKSpinEditAccessible(static_cast<TVYKSpinEdit*>(object));
    return nullptr;
}

} // namespace

void installSpinEditAccessibility() {
    // A static local is initialised once, even with several threads, so calling this for every
    // control made installs the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(spinEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}
