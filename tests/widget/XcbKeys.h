#pragma once
// Key clicks as Qt's xcb platform delivers them, with the texts it gives them: Delete (also with
// Shift) carries "\x7f", Backspace "\x08", Escape "\x1b", a letter with Ctrl its control
// character, a printable key its character; Home, End, the arrows and Insert carry none. QTest's
// own clicks give Delete, Backspace and Escape no text, which hides faults of character filters
// that only a real display shows.

#include <QString>
#include <QTest>
#include <QWindow>

namespace xcbkeys {

inline QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Backspace:
        return QStringLiteral("\x08");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(key - Qt::Key_A + 1));
        return QString(QChar(modifiers & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a'));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
        return QString(QChar(char16_t(key)));
    return {};
}

inline void click(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::sendKeyEvent(QTest::Click, window, key, textOf(key, modifiers), modifiers);
}

inline void click(QWindow* window, QKeyCombination combination) {
    click(window, combination.key(), combination.keyboardModifiers());
}

} // namespace xcbkeys
