// The spin edit's text field: what the user may type, enter by input method, paste, drop or cut
// (every edit asked of validate(), the locale's digits and group separators, the keys that step,
// finish or edit the text, the clipboard and menu guard), the caret kept before the unit, and the
// length limit.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/core/NumberInput.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/LabeledEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The characters an editing key carries (Backspace "\x08", Delete "\x7f", Tab, Return): never
// part of the text.
bool isControlCharacter(QChar c) {
    return c.category() == QChar::Other_Control;
}

static_assert(static_cast<int>(platform::InputState::Invalid) == QValidator::Invalid);
static_assert(static_cast<int>(platform::InputState::Intermediate) == QValidator::Intermediate);
static_assert(static_cast<int>(platform::InputState::Acceptable) == QValidator::Acceptable);

platform::InputState inputState(QValidator::State state) {
    return static_cast<platform::InputState>(state);
}

// The digits of the locale's numbering system (Arabic-Indic in ar_EG, say) as the ASCII digits
// the number texts hold, as QDoubleSpinBox takes them.
QString withAsciiDigits(const QString& text, const QLocale& locale) {
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    if (zero.isEmpty() || zero.front() == '0')
        return text;
    return QString::fromStdString(
        platform::withAsciiDigits(text.toStdString(), static_cast<char32_t>(zero.front())));
}

// A key whose text QLineEdit would insert: a typed character. Editing keys carry control
// characters or nothing (on X11 Delete carries "\x7f", Backspace "\x08") and are left to the
// edit whole.
bool insertsText(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format ||
               c.category() == QChar::Other_PrivateUse;
    });
}

// An action of the edit's standard context menu, known by the slot of the edit it runs (its
// caption is translated, and its shortcut may be left out of it): taken over by the control's
// own slot of the same name, which keeps the editable guard.
bool takeOverMenuAction(QAction* action, TVYKSpinEdit* edit, void (QLineEdit::*inherited)(),
                        const char* slot, void (TVYKSpinEdit::*own)()) {
    const bool found = QObject::disconnect(action, &QAction::triggered, edit, inherited) ||
                       QObject::disconnect(action, SIGNAL(triggered()), edit, slot);
    if (found)
        QObject::connect(action, &QAction::triggered, edit, own);
    return found;
}

// An action of the edit's standard context menu that only reads the text (Copy, Select All),
// known by the slot of the edit it runs.
bool onlyReads(QAction* action, TVYKSpinEdit* edit) {
    const auto runs = [&](auto slot, const char* name) {
        const bool found = QObject::disconnect(action, &QAction::triggered, edit, slot) ||
                           QObject::disconnect(action, SIGNAL(triggered()), edit, name);
        if (found)
            QObject::connect(action, &QAction::triggered, edit, slot);
        return found;
    };
    return runs(&QLineEdit::copy, SLOT(copy())) || runs(&QLineEdit::selectAll, SLOT(selectAll()));
}

} // namespace

// --- Keys and characters
// Handlers report the exceptions of the value code themselves: Qt's widget code between them and
// the application's event delivery is built without exception support and must not be unwound.
// ----------------------------------------------------------------------

void TVYKSpinEdit::keyPressEvent(QKeyEvent* event) {
    // The cursor keys and PageUp/PageDown step even when the editor is disabled or read-only.
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
        key == Qt::Key_PageDown) {
        const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
        const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        platform::Guarded([&] {
            d->stepValueBy(up, page ? TVYKSpinEditPrivate::kPageSteps * Increment() : Increment());
        });
        return event->accept();
    }
    if (!EditorEnabled())
        return event->accept();
    // Return is the user done with the text too: corrected before returnPressed and
    // editingFinished tell the program.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        d->userDone();
    if (event->matches(QKeySequence::Paste)) {
        platform::Guarded([this] { paste(); });
        return event->accept();
    }
    if (event->matches(QKeySequence::Cut) && !d->canPasteOrCut())
        return event->accept();
    // The caret stands at the number's end at most: nothing of the number lies after it.
    const bool atNumberEnd =
        !ValueUnit().isEmpty() && !hasSelectedText() && cursorPosition() == d->numberEnd(text());
    if (atNumberEnd &&
        (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
         event->matches(QKeySequence::DeleteEndOfLine)))
        return event->accept();
    // With Ctrl or Meta held a key is a command (copy, select all, ...), not a typed character.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (!insertsText(typed))
        return QLineEdit::keyPressEvent(event);
    const QString kept = d->typedCharacters(typed);
    d->liftLineEditLimitFor(text().size() + kept.size());
    if (kept == typed)
        return QLineEdit::keyPressEvent(event);
    if (kept.isEmpty())
        return event->accept();
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

// Characters from an input method pass as typed ones do.
void TVYKSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty())
        return QLineEdit::inputMethodEvent(event);
    const QString kept = EditorEnabled() ? d->typedCharacters(event->commitString()) : QString();
    d->liftLineEditLimitFor(text().size() + kept.size());
    if (kept == event->commitString())
        return QLineEdit::inputMethodEvent(event);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

// --- What the user's edits may leave -----------------------------------------------------------

QValidator::State TVYKSpinEdit::validate(QString& input, int& /*pos*/) const {
    return static_cast<QValidator::State>(d->model.validate(input.toStdString()));
}

void TVYKSpinEdit::fixup(QString& /*input*/) const {}

// An edit that would make the number unreadable is refused, as QAbstractSpinBox's validator
// refuses an Invalid text: a slip of the user keeps what was typed before it. The states come
// from validate(), which a subclass may override; the rule on them is the model's.
// Asked inside QLineEdit's editing, which must not see an exception: a validate() that throws is
// reported, and the edit refused.
bool TVYKSpinEditPrivate::acceptsEdit(const QString& before, const QString& after) const {
    try {
        QString entered = after;
        int caret = q.cursorPosition();
        const QValidator::State leaves = q.validate(entered, caret);
        if (leaves != QValidator::Invalid)
            return true;
        QString held = before;
        return platform::acceptsEdit(inputState(q.validate(held, caret)), inputState(leaves));
    } catch (...) {
        platform::ReportCurrentException();
        return false;
    }
}

// Typed characters and an input method's commit, in the locale's digits or ASCII ones: each one
// that validate() refuses where it would stand is dropped (a letter, a second separator, a sign
// after a digit), the others are kept. The edit itself is asked again as a whole when it is made.
// Into a text that is unreadable already (the program's), which any edit may mend, a character
// validate() refuses on its own is dropped all the same (mayBring): 'g' in hexadecimal, say.
QString TVYKSpinEditPrivate::typedCharacters(const QString& typed) const {
    const QString entered = withAsciiDigits(typed, q.locale());
    const QString before = q.text();
    QString base = before;
    int caret = q.cursorPosition();
    if (q.hasSelectedText()) {
        caret = q.selectionStart();
        base.remove(caret, q.selectionLength());
    }
    QString kept;
    for (const QChar c : entered) {
        if (isControlCharacter(c))
            continue;
        QString after = base;
        after.insert(caret, kept + c);
        if (acceptsEdit(before, after) && mayBring(QString(c)))
            kept.append(c);
    }
    return kept;
}

// What a paste or a drop brings into the text: the text without the white space around it (the
// line break a spreadsheet cell or a terminal line comes with), as QAbstractSpinBox takes it, and
// without the unit that a number copied from a field of the same unit brings along, so that the
// field keeps its own unit and the paste stays one step of the undo history; the locale's digits
// as ASCII ones, and without the locale's group separators between its digits ("1,234.50" is
// 1234.5), as QDoubleSpinBox takes a number written for people. Nothing, when a control character
// stays inside: the paste is refused whole. What it leaves is asked of validate() as it is
// inserted, and it must be something validate() takes on its own when the text is unreadable
// already (mayBring).
std::optional<QString> TVYKSpinEditPrivate::pastedText(const QString& text) const {
    const QString unit = QString::fromStdString(model.valueUnit());
    QStringView brought = QStringView(text).trimmed();
    if (!unit.isEmpty() && brought.endsWith(unit))
        brought = brought.chopped(unit.size()).trimmed();
    if (std::any_of(brought.begin(), brought.end(), isControlCharacter))
        return std::nullopt;
    const QLocale locale = q.locale();
    const QString digits = withAsciiDigits(brought.toString(), locale);
    QString entered = QString::fromStdString(platform::withoutGroupSeparators(
        digits.toStdString(), locale.groupSeparator().toStdString(), platform::decimalSeparator()));
    if (!mayBring(entered))
        return std::nullopt;
    return entered;
}

bool TVYKSpinEditPrivate::mayBring(const QString& piece) const {
    QString held = q.text();
    int caret = q.cursorPosition();
    if (q.validate(held, caret) != QValidator::Invalid)
        return true;
    QString alone = piece;
    return q.validate(alone, caret) != QValidator::Invalid;
}

// --- The caret, the length limit, the clipboard and the menu --------------------------------

int TVYKSpinEditPrivate::numberEnd(const QString& text) const {
    const QString unit = QString::fromStdString(model.valueUnit());
    if (unit.isEmpty() || !text.endsWith(QLatin1Char(' ') + unit))
        return static_cast<int>(text.size());
    return static_cast<int>(text.size() - unit.size() - 1);
}

// As QAbstractSpinBox keeps its prefix and suffix: a caret moved into or past the unit (End, a
// click, a word step) goes to the number's end, one moved into the prefix (Home) to its start, and
// a selection reaching into either ends at the number.
void TVYKSpinEditPrivate::keepCaretInNumber() {
    if (keepingCaret || (model.valueUnit().empty() && model.prefix().empty()))
        return;
    const int end = numberEnd(q.text());
    const int begin = std::min(numberStart(q.text()), end);
    const QScopedValueRollback<bool> moving(keepingCaret, true);
    if (!q.hasSelectedText()) {
        if (q.cursorPosition() > end)
            q.setCursorPosition(end);
        else if (q.cursorPosition() < begin)
            q.setCursorPosition(begin);
        return;
    }
    const int selectionStart = q.selectionStart();
    const int selectionEnd = q.selectionEnd();
    if (selectionStart >= begin && selectionEnd <= end)
        return;
    const int from = std::clamp(selectionStart, begin, end);
    const int to = std::clamp(selectionEnd, begin, end);
    if (from == to)
        q.setCursorPosition(to);
    else if (q.cursorPosition() == selectionStart)
        q.setSelection(to, from - to);
    else
        q.setSelection(from, to - from);
}

// QLineEdit's own limit (32767 by default) would cut every text, written or pasted: the control's
// limit is lengthLimit's. QLineEdit lays its text out anew when its limit changes and forgets the
// caret, the selection and undo, so the limit is lifted only before the first text that could
// reach it, keeping the caret and the selection.
void TVYKSpinEditPrivate::liftLineEditLimitFor(qsizetype length) {
    constexpr int unlimited = std::numeric_limits<int>::max();
    if (length <= q.QLineEdit::maxLength() || q.QLineEdit::maxLength() == unlimited)
        return;
    const int caret = q.cursorPosition();
    const int selectionStart = q.selectionStart();
    const int selectionLength = q.hasSelectedText() ? q.selectionLength() : 0;
    q.QLineEdit::setMaxLength(unlimited);
    if (selectionLength == 0)
        q.setCursorPosition(caret);
    else if (caret == selectionStart)
        q.setSelection(selectionStart + selectionLength, -selectionLength);
    else
        q.setSelection(selectionStart, selectionLength);
}

// Connected with the first unit: without one, the caret and the selection are QLineEdit's.
void TVYKSpinEditPrivate::keepCaretBeforeUnit() {
    if (std::exchange(caretKeptBeforeUnit, true))
        return;
    QObject::connect(&q, &QLineEdit::cursorPositionChanged, &q, [this] { keepCaretInNumber(); });
    QObject::connect(&q, &QLineEdit::selectionChanged, &q, [this] { keepCaretInNumber(); });
}

int TVYKSpinEdit::maxLength() const {
    return d->lengthLimit->Limit();
}

// The limit is the number's: the unit the control writes after it does not count.
void TVYKSpinEdit::setMaxLength(int length) {
    d->lengthLimit->setUncounted(
        [this](const QString& text) { return text.size() - d->numberEnd(text); });
    d->lengthLimit->setLimit(length);
}

const QValidator* TVYKSpinEdit::validator() const {
    return d->lengthLimit->Inner();
}

void TVYKSpinEdit::setValidator(const QValidator* validator) {
    d->lengthLimit->setInner(validator);
}

bool TVYKSpinEditPrivate::canPasteOrCut() const {
    return q.EditorEnabled() && !q.isReadOnly();
}

// Where the character at offset stands on the screen, measured from the caret, which Qt places.
QRect TVYKSpinEditPrivate::characterRect(int offset) const {
    const QString text = q.text();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics(q.font());
    const QRect caret = q.cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(q.cursorPosition()));
    const QRect r(x, caret.top(), metrics.horizontalAdvance(text.at(offset)), caret.height());
    return QRect(q.mapToGlobal(r.topLeft()), r.size());
}

// Pasted as QLineEdit pastes (over the selection, at the caret), through the edit's own insert.
void TVYKSpinEditPrivate::insertPasted(const QString& text) {
    if (!canPasteOrCut() || text.isEmpty())
        return;
    const std::optional<QString> brought = pastedText(text);
    if (!brought)
        return;
    liftLineEditLimitFor(q.text().size() + brought->size());
    valueOperation([&] { callLineEdit([&] { q.insert(*brought); }); });
}

void TVYKSpinEdit::paste() {
    d->insertPasted(QGuiApplication::clipboard()->text());
}

void TVYKSpinEdit::cut() {
    if (d->canPasteOrCut())
        d->valueOperation([this] { d->callLineEdit([this] { QLineEdit::cut(); }); });
}

void TVYKSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu takes the mouse: a press held on a part gets no release.
    d->losePress();
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = d->canPasteOrCut();
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        const bool clipboardEdit =
            takeOverMenuAction(action, this, &QLineEdit::paste, SLOT(paste()),
                               &TVYKSpinEdit::paste) ||
            takeOverMenuAction(action, this, &QLineEdit::cut, SLOT(cut()), &TVYKSpinEdit::cut);
        // Not editable: nothing of the menu edits (Delete, Undo and Redo neither).
        if (!editable && (clipboardEdit || (!action->isSeparator() && !onlyReads(action, this))))
            action->setEnabled(false);
    }
    menu->popup(event->globalPos());
}

// A drop is a paste.
void TVYKSpinEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!d->canPasteOrCut())
        return event->ignore();
    QLineEdit::dragEnterEvent(event);
}

void TVYKSpinEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!d->canPasteOrCut())
        return event->ignore();
    QLineEdit::dragMoveEvent(event);
}

void TVYKSpinEdit::dropEvent(QDropEvent* event) {
    if (!d->canPasteOrCut())
        return event->ignore();
    const QMimeData* data = event->mimeData();
    if (data == nullptr || !data->hasText())
        return QLineEdit::dropEvent(event);
    // QLineEdit places the caret at the drop and inserts the text it is given.
    const std::optional<QString> text = d->pastedText(data->text());
    if (!text)
        return event->ignore();
    d->liftLineEditLimitFor(this->text().size() + text->size());
    QMimeData brought;
    brought.setText(*text);
    QDropEvent dropped(event->position(), event->possibleActions(), &brought, event->buttons(),
                       event->modifiers(), event->type());
    dropped.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&dropped);
    event->setDropAction(dropped.dropAction());
    event->setAccepted(dropped.isAccepted());
}
