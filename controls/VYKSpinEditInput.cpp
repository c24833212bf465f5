// What the user may type, enter by input method, paste or drop into the spin edit: the character
// filter, and the keys that step, finish or edit the text.

#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ErrorReport.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

// The KeyPress filter: what a typed character may be. Control characters and the blank always
// pass; '+' passes too (the parse drops it later). In hexadecimal mode only the digits do: the
// hexadecimal reading stops at a sign or a separator, so that "-5" would read as 0.
bool isAcceptedCharacter(QChar c, bool hexaDecimal) {
    if (c.unicode() <= 32)
        return true;
    const char16_t u = c.toUpper().unicode();
    const bool digit = (u >= '0' && u <= '9') || (hexaDecimal && u >= 'A' && u <= 'F');
    if (hexaDecimal)
        return digit;
    const char separator = platform::decimalSeparator();
    return digit || c == u'-' || c == u'+' || c == QChar::fromLatin1(separator);
}

// The characters an editing key carries (Backspace "\x08", Delete "\x7f", Tab, Return): never
// part of the text.
bool isControlCharacter(QChar c) {
    return c.category() == QChar::Other_Control;
}

QString acceptedCharacters(const QString& typed, bool hexaDecimal) {
    QString kept;
    for (const QChar c : typed)
        if (isAcceptedCharacter(c, hexaDecimal))
            kept.append(c);
    return kept;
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
    const QString kept = acceptedCharacters(typed, HexaDecimal());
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

// Characters from an input method pass the same filter as typed ones.
void TVYKSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty())
        return QLineEdit::inputMethodEvent(event);
    const QString kept =
        EditorEnabled() ? acceptedCharacters(event->commitString(), HexaDecimal()) : QString();
    d->liftLineEditLimitFor(text().size() + kept.size());
    if (kept == event->commitString())
        return QLineEdit::inputMethodEvent(event);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

// A paste or drop holding a character that typing would refuse is refused whole, so that the
// field always shows what it reads. A number copied from a control of the same unit may bring
// the unit along, as the end of the text.
bool TVYKSpinEditPrivate::acceptsEdit(QStringView inserted, const QString& /*result*/) const {
    const bool hex = model.hexaDecimal();
    const auto typable = [hex](QStringView part) {
        return std::all_of(part.begin(), part.end(), [hex](QChar c) {
            return !isControlCharacter(c) && isAcceptedCharacter(c, hex);
        });
    };
    if (typable(inserted))
        return true;
    const QString unit = QString::fromStdString(model.valueUnit());
    if (unit.isEmpty())
        return false;
    // The unit brought along gives way to the control's own (the model's change step).
    const QStringView brought = inserted.trimmed();
    return brought.endsWith(unit) && typable(brought.first(brought.size() - unit.size()));
}

// What a paste or a drop brings into the text: the text without the white space around it (the
// line break a spreadsheet cell or a terminal line comes with), as QAbstractSpinBox takes it, and
// without the unit that a number copied from a field of the same unit brings along, so that the
// field keeps its own unit and the paste stays one step of the undo history. Nothing, when a
// control character stays inside: the paste is refused whole.
std::optional<QString> TVYKSpinEditPrivate::pastedText(const QString& text) const {
    const QString unit = QString::fromStdString(model.valueUnit());
    QStringView brought = QStringView(text).trimmed();
    if (!unit.isEmpty() && brought.endsWith(unit))
        brought = brought.chopped(unit.size()).trimmed();
    if (std::any_of(brought.begin(), brought.end(), isControlCharacter))
        return std::nullopt;
    return brought.toString();
}
