#pragma once
// The spin edit's private part: every field, the parts, the value model and the internal
// operations. Not installed, and no API: the library's own tests include it to reach the
// internals, and it changes with the library. Not exported: the tests link the library's objects.
//
// Its code, by job: VYKSpinEdit.cpp the control (construction, properties, layout, painting,
// focus, stepping); VYKSpinEditValue.cpp the value operations, their signals and the deferred
// exceptions; VYKSpinEditTextField.cpp the text field's policy (typed and input-method
// characters, keys, caret before the unit, length limit, paste, drop, cut and the menu);
// VYKSpinEditParts.cpp the parts beside the text (painting, mouse, held and lost presses);
// VYKSpinEditPopup.cpp the drop button's popup; VYKSpinEditAccessible.cpp what screen readers
// see.
//
// As in the public header, names taken over from the original component are PascalCase: its
// fields (FGauge, FDropButton, ...) and operations (SetBounds, StepValue, SyncTrackBar,
// PopupShow); the additions are camelCase.

#include "controls/VYKGauge.h"
#include "controls/VYKSpinEdit.h"
#include "controls/model/SpinLayout.h"
#include "controls/model/SpinValueModel.h"
#include "platform/widgets/ControlTypes.h"
#include "platform/widgets/LookCache.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyle>

#include <exception>
#include <optional>
#include <string>
#include <utility>

class QMouseEvent;
class QPainter;
class QStyleOptionFrame;
class QStyleOptionSpinBox;
class QTimerEvent;
class TPopupForm;
class TTrackBar;

namespace platform {
class TBoundLabel;
class TLengthLimit;
} // namespace platform

class TVYKSpinEditPrivate final : public vyk::SpinControl {
public:
    explicit TVYKSpinEditPrivate(TVYKSpinEdit& edit);

    // PageUp and PageDown, and the wheel with Ctrl, step this many increments.
    static constexpr double kPageSteps = 10;

    static TVYKSpinEditPrivate* get(TVYKSpinEdit* edit) { return edit->d.get(); }
    static const TVYKSpinEditPrivate* get(const TVYKSpinEdit* edit) { return edit->d.get(); }

    // The model's view of the control.
    std::string text() const override;
    void setText(const std::string& text) override;
    int selStart() const override;
    void setSelStart(int position) override;
    bool isLoading() const override { return q.isLoading(); }
    void notifyChange() override;
    void repaintGauge() override;
    bool isPopupVisible() const override;
    void trackValueInPopup() override { SyncTrackBar(); }
    // The control's textFromValue() and valueFromText(), which a subclass may override.
    std::string textFromValue(double v, const vyk::SpinValueModel& model) const override;
    std::optional<double> valueFromText(const std::string& number,
                                        const vyk::SpinValueModel& model) const override;

    // Construction: the children and the drop button's glyph. The popup with its track bar is
    // made on first use, the first press of the drop button: most spin edits never open theirs.
    void buildChildren();
    void buildPopup();
    TPopupForm* popup();
    TTrackBar* trackBar();

    // Lays out the children for the given bounds, then moves and sizes the control.
    void SetBounds(int left, int top, int width, int height);
    void layoutChildren(int width, int height);
    // Lays out for a size that reached the control without a resize event yet.
    void catchUpLayout();
    void catchUpLayoutBeforeChange();
    void UpdateEditRect();
    // AutoSize's height, raised to MinimumHeight.
    void AdjustHeight();
    // True when a layout of the parent manages the control's geometry: the control then leaves
    // its height to the layout, which takes it from sizeHint().
    bool managedByLayout() const;
    // Where the client area (inside the edit's frame) starts; children are placed from there.
    QPoint clientOrigin() const;
    // The width the button panel takes at the right end, with the 4 pixels past it.
    int buttonPanelReach() const;
    vyk::SpinLayoutInput layoutInput(int width, int height) const;

    // The parts beside the text, which the edit paints and routes the mouse to
    // (VYKSpinEditParts.cpp).
    enum class SpinPart : std::uint8_t { None, Up, Down, Drop, Gauge };
    QRect partRect(SpinPart part) const;
    // The part at a point of the edit: the up-down lies above the drop button where they overlap.
    SpinPart partAt(QPoint p) const;
    void paintParts(QPainter& painter, const QRegion& region);
    // The panel, the drop button and the arrows; buttonWidget is what the buttons without a
    // sub-control of the spin box are drawn for (none under a style sheet, whose rule of the edit
    // itself would be drawn on each of them).
    void paintButtonPanel(QPainter& painter, const QStyleOptionSpinBox& option,
                          const QWidget* buttonWidget);
    // What the panel's look is known by in the cache, for the arrows' option.
    platform::Look panelLook(const QStyleOptionSpinBox& arrows) const;
    // Its own values (which arrow is active, which parts there are, where they lie) in a look.
    void setPanelValues(platform::Look& key, const QStyleOptionSpinBox& arrows) const;
    // The panel can be painted into the edit's frame look: it is shown, and its face is opaque (so
    // that painting it over the frame gives the pixels it gives over the frame on the screen).
    bool panelInFrame() const;
    void paintGaugePart(QPainter& painter);
    // The option the arrows are drawn with: the style's spin box, of the up-down's size.
    QStyleOptionSpinBox upDownOption() const;
    // Each true when a part took the event, which the edit then leaves alone.
    bool partMousePress(QMouseEvent* event);
    bool partMouseMove(QMouseEvent* event);
    bool partMouseRelease(QMouseEvent* event);
    void hover(QPoint p);
    void leaveParts();
    // The held arrow's repeat, and the check that a press is still held.
    bool partTimerEvent(QTimerEvent* event);
    // A press that ends without its release (a context menu, a hide, a disable, another window
    // taking the mouse or the focus): the repeat stops, the popup closes, nothing is written.
    void losePress();
    bool pressStillHeld() const;
    void updatePart(SpinPart part) const;
    // MinimumHeight for the size hints, which never throw.
    int hintHeight() const;

    // The up-down's and the cursor keys' handler: steps Value by Increment, stopping at the ends.
    void StepValue(platform::TUDBtnType button) {
        stepValueBy(button == platform::TUDBtnType::btNext, model.increment());
    }
    // The same by any amount, up or down: the keys, the wheel and PageUp/PageDown.
    void stepValueBy(bool up, double increment);
    // What a step of `increment` (a multiple of Increment) moves by under the step type.
    double stepAmount(bool up, double increment) const;
    // The panel and its arrows as the button symbols leave them.
    void applyButtonSymbols(vyk::SpinLayout& layout) const;
    // The corrections when the user is done, under the correction mode.
    void correctText();

    // Paste and cut reach the edit only when it is editable.
    bool canPasteOrCut() const;
    // A paste's text as the control inserts it, and the paste of it.
    std::optional<QString> pastedText(const QString& text) const;
    void insertPasted(const QString& text);
    // Whether an edit of the user may turn the text before into the text after, as validate()
    // says; and what of typed text passes, character by character, inserted at the caret over the
    // selection.
    bool acceptsEdit(const QString& before, const QString& after) const;
    QString typedCharacters(const QString& typed) const;
    // Into a text that validate() finds Invalid already, which any edit may mend, only what it
    // does not refuse on its own may be brought: typing and pasting never bring in what typing
    // refuses.
    bool mayBring(const QString& piece) const;
    // The screen rectangle of the character at offset, for accessibility.
    QRect characterRect(int offset) const;
    void textChangedByEdit();
    // With a unit the user edits the number only: the caret and the selection stay before the
    // blank and the unit.
    void keepCaretInNumber();
    // Lifts QLineEdit's own length limit before a text of this length could meet it.
    void liftLineEditLimitFor(qsizetype length);
    void keepCaretBeforeUnit();
    // Where the number of a text ends: before the blank and the unit the control writes.
    int numberEnd(const QString& text) const;
    // Where it starts: after the prefix.
    int numberStart(const QString& text) const;
    // The model's handling of textChanged is connected last, so that a text it writes in its
    // turn reaches every other receiver after the one that caused it.
    void connectModel();
    void keepModelLast();
    // The corrections when the user is done with the text (leaving the field, Return).
    void userDone();
    // Focus leaving for the edit's own context menu or the control's popup.
    bool stillEditing(Qt::FocusReason reason) const;
    // The value a read would give now, without rewriting the text: what everything that only
    // shows the value reads.
    // A paint reads the text once, for the arrows and the strip alike.
    double shownValue() const {
        if (!painting)
            return model.currentValue();
        if (!paintedValue)
            paintedValue = model.currentValue();
        return *paintedValue;
    }
    // Where QLineEdit draws its line of text (the text, its selection, the caret, the
    // placeholder) in the text's rectangle.
    QRect textLine(const QRect& text, const QFontMetrics& metrics) const;
    // The widest text the range gives in the current format, with the caret's room: the width
    // the size hints leave for the text.
    int rangeTextWidth() const;

    // The edit's frame as the style paints it for this option, from the cache; null where the
    // style's panel cannot be left out of QLineEdit's paint (then QLineEdit paints it). Given the
    // arrows' option, the button panel is painted into the same look.
    QPixmap cachedFrame(const QStyleOptionFrame& panel, const QStyleOptionSpinBox* arrows = nullptr,
                        bool stripBase = false);

    // Popup and drop button (VYKSpinEditPopup.cpp).
    void ApplyOrientation();
    void SyncTrackBar();
    void PopupShow();
    void DropButtonMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DropButtonMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void DropButtonMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The popup closes and the drop button comes up again.
    void closePopup();
    // The drop button's glyph, as read from the resources.
    QImage dropGlyph() const;

    // One operation on the value: when the outermost one ends, valueChanged is emitted if a read
    // now gives another value than at the last emission.
    template <class Operation> void valueOperation(Operation&& run) {
        ++openValueOperations;
        try {
            run();
        } catch (...) {
            --openValueOperations;
            throw;
        }
        endValueOperation();
    }
    void endValueOperation();

    // A read of the program (Value, Position) may rewrite the text. When it does so while the
    // user is editing in the field, the text it wrote is left selected: what the user types next
    // replaces it, so that they get what they type.
    template <class Read> void programRead(Read&& read) {
        const QString before = q.text();
        valueOperation(read);
        if (q.hasFocus() && q.text() != before)
            q.selectAll();
    }

    // A call into QLineEdit that may emit textChanged, whose handler runs the model: an exception
    // raised there waits until QLineEdit's code has returned, and leaves from here.
    template <class Call> void callLineEdit(Call&& call) {
        {
            ++openLineEditCalls;
            struct Leave {
                int& calls;
                ~Leave() { --calls; }
            } leave{openLineEditCalls};
            call();
        }
        if (lineEditException)
            std::rethrow_exception(std::exchange(lineEditException, nullptr));
    }

    TVYKSpinEdit& q;
    vyk::SpinValueModel model{*this};

    // The labelled edit: the label's binding, made with the first caption or the first request
    // for the label, and its spacing and position until then.
    platform::TBoundLabel* label = nullptr;
    int labelSpacing;
    TVYKSpinEdit::TLabelPosition labelPosition = TVYKSpinEdit::lpAbove;
    platform::TBoundLabel* boundLabel();
    platform::TLengthLimit* lengthLimit = nullptr;
    bool FAutoSelect = true;
    bool FAutoSize = true;

    // The fields of the control, in the order the control declares them.
    // The popup is a window of the application, which a program may delete with its other
    // windows: it is forgotten when it goes, and made anew when needed.
    QPointer<TPopupForm> FPopup;
    QPointer<TTrackBar> FTrackBar;
    TVYKGauge FGauge{q};
    TVYKSpinEdit::TTrackBarOrientation FTrackBarOrientation =
        TVYKSpinEdit::TTrackBarOrientation::trHorizontal;
    TVYKSpinEdit::TUDOrientation FUpDownOrientation = TVYKSpinEdit::TUDOrientation::udVertical;
    std::int32_t FGaugeHeight = 5;
    // The popup's extent across the track: the platform's default track bar is 45 high, less 10.
    // Fusion's handle is already 15 long along the track.
    std::int32_t FPopupThickness = 35;
    // The drop button shows pressed while the popup is open.
    bool FDropButtonDown = false;
    bool FTrackBarEnabled = true;
    std::int32_t FDropPointX = 0;
    std::int32_t FDropPointY = 0;
    // The pointer's place along the track when the drag last set the value (or pressed).
    std::int32_t FDragPixel = 0;
    // The left button, pressed on the edit itself, is held.
    bool FLButtonDown = false;

    // The parts as the last layout placed them: FButtonPanel, FUpDown, FDropButton, FGauge.
    vyk::SpinLayout parts;
    // The part a left press holds until its release, the part under the pointer, and where the
    // pointer was last seen during the press. One timer: the held arrow's delay and repeat, or,
    // for the drop button and the strip, the check that the press is still held.
    SpinPart pressedPart = SpinPart::None;
    SpinPart hoveredPart = SpinPart::None;
    QPoint pressPointer;
    QBasicTimer spinTimer;
    bool spinRepeating = false;

    // Runs the model on every change of the text.
    QMetaObject::Connection modelConnection;
    // textChanged is being delivered (its first receiver ran, the model's not yet); a receiver
    // connected meanwhile, after which the model's is connected anew once it ran.
    bool textChangeDelivering = false;
    bool reconnectModel = false;
    // How many times editingFinished was emitted: a focus-out tells it when QLineEdit did not.
    int editingFinishedCount = 0;
    // Set while keepCaretInNumber() moves the caret.
    bool keepingCaret = false;
    // Set once the control follows the caret, which it does from the first unit on.
    bool caretKeptBeforeUnit = false;
    // Open writes of the text by the program (or the model), as against edits by the user.
    int programWrites = 0;
    // QLineEdit is painting over the cached frame: its panel option draws nothing.
    bool quietPanel = false;
    // The button panel came with the frame's look in the paint under way.
    bool panelInFramePainted = false;
    // So did the strip's base.
    bool stripBaseInFramePainted = false;
    // A paint is under way, and the value it read.
    bool painting = false;
    mutable std::optional<double> paintedValue;
    // The size the children were last laid out for.
    QSize laidOutSize;
    // Wheel angle not yet turned into steps.
    int wheelRemainder = 0;

    // Open value operations, and the value valueChanged last gave (or the value settled while
    // loading).
    int openValueOperations = 0;
    double lastValue = 0;
    // keyboardTracking: while off, an operation that is the user's editing of the text ends
    // without valueChanged; the next operation that ends otherwise tells the value.
    bool FKeyboardTracking = true;
    bool userEditing = false;
    // The neighbours in the list of live controls.
    TVYKSpinEditPrivate* previousLive = nullptr;
    TVYKSpinEditPrivate* nextLive = nullptr;
    // Open calls into QLineEdit, and the exception raised inside one of them.
    int openLineEditCalls = 0;
    std::exception_ptr lineEditException;

    // QAbstractSpinBox's settings.
    QAbstractSpinBox::ButtonSymbols FButtonSymbols = QAbstractSpinBox::UpDownArrows;
    bool FAccelerated = false;
    QAbstractSpinBox::CorrectionMode FCorrectionMode = QAbstractSpinBox::CorrectToNearestValue;
    QAbstractSpinBox::StepType FStepType = QAbstractSpinBox::DefaultStepType;
    // The last value the text held that needed no correction: what CorrectToPreviousValue puts
    // back. Followed only in that mode.
    double previousValue = 0;
    void notePreviousValue();
    // How much sooner each repeat of a held arrow comes while accelerated.
    int acceleration = 0;
};
