#include "QtWarnings.h"
#include "SpinEditWindow.h"
#include "XcbKeys.h"
#include "controls/PopupForm.h"
#include "controls/VYKGauge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

using TUDOrientation = TVYKSpinEdit::TUDOrientation;
using spintest::Part;

namespace {

// The main window's spin edit as its stored layout builds it: a Tahoma 11 px window, bounds
// 73 x 28, no drop button, range 1..8, no decimals.
struct Form : spintest::SpinEditWindow {
    QLineEdit* other = nullptr;

    explicit Form(bool seAddY = true) {
        QFont font("Tahoma");
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(320, 200);
        {
            const TVYKSpinEdit::FormLoading loading;
            edit->setGeometry(40, 60, 73, 28);
            if (seAddY) {
                edit->setText("3");
                edit->setEditLabelCaption("ADD Y");
                edit->setIncrement(1);
                edit->setMaxValue(8);
                edit->setMinValue(1);
                edit->setValue(3);
                edit->setPosition(3);
                edit->setPrecision(0);
                edit->setTrackBarEnabled(false);
            }
        }
        other = new QLineEdit(&window);
        other->setGeometry(150, 60, 60, 24);
        show();
    }
    using SpinEditWindow::at;
    void focusEdit() {
        edit->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    // Keys with the texts the xcb platform gives them.
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { xcbkeys::click(handle(), k, m); }
    void type(QChar c) { QTest::keyClick(handle(), c.toLatin1()); }
};

TVYKSpinEditPrivate* d(TVYKSpinEdit* edit) {
    return TVYKSpinEditPrivate::get(edit);
}

// A part's geometry in the edit's client coordinates (inside its frame).
QRect clientGeometry(TVYKSpinEdit* edit, Part part) {
    return d(edit)->partRect(part).translated(-d(edit)->clientOrigin());
}

// The up-down's and the drop button's rectangles in the panel, where the original component kept
// them.
QRect inPanel(TVYKSpinEdit* edit, const vyk::PartRect& r) {
    return spintest::toRect(r).translated(-d(edit)->partRect(Part::None).topLeft());
}
QRect upDownInPanel(TVYKSpinEdit* edit) {
    return inPanel(edit, d(edit)->parts.FUpDown);
}
QRect dropButtonInPanel(TVYKSpinEdit* edit) {
    return inPanel(edit, d(edit)->parts.FDropButton);
}

} // namespace

class TstVYKSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { spintest::failOnQtWarnings(); }
    void init() {
        reported.clear();
        TVYKSpinEdit::setErrorHandler([this](const QString& m) { reported.append(m); });
    }

    void constructionBuildsChildrenAndFormatsZero();
    void seAddYGeometry();
    void dropButtonVisibleGeometry();
    void trackBarEnabledNarrowsAndMovesPanel();
    void upDownOrientationLaysOutOneStepLate();
    void largerGaugeHeightLaysOutWithinCurrentHeight();
    void minimumHeightRaisesHeight();

    void typedCharacters_data();
    void typedCharacters();
    void editorDisabledSwallowsKeysButCursorKeysStep_data();
    void editorDisabledSwallowsKeysButCursorKeysStep();
    void inputMethodCommitIsFiltered();
    void editingKeys_data();
    void editingKeys();
    void identicalWriteKeepsCaretSelectionAndUndo_data();
    void identicalWriteKeepsCaretSelectionAndUndo();
    void maxLengthLimitsTheUserNotTheProgram_data();
    void maxLengthLimitsTheUserNotTheProgram();
    void longPasteKeptWhole_data();
    void longPasteKeptWhole();
    void longPasteReplacesTheSelection();
    void autoSizeFollowsTheFont_data();
    void autoSizeFollowsTheFont();
    void arrowCursorStaysAcrossReadOnly();

    void stepping_data();
    void stepping();
    void arrowsClickedWithMouse();
    void heldArrowRepeatsAtTheStylesRate();
    void pressEndsWithoutItsRelease_data();
    void pressEndsWithoutItsRelease();
    void wheelStepsOnlyWhileFocused();

    void pasteAndCutRefusedWhenNotEditable_data();
    void pasteAndCutRefusedWhenNotEditable();
    void contextMenuOffersPasteAndCutOnlyWhenEditable_data();
    void contextMenuOffersPasteAndCutOnlyWhenEditable();
    void contextMenuEditsNothingWhenNotEditable();
    void dropRefusedWhenNotEditable();

    void enterSelectsAllWithAutoSelect_data();
    void enterSelectsAllWithAutoSelect();
    void exitClamp_data();
    void exitClamp();

    void textWriteRunsChangeBeforeReturning();
    void textWriteNotifiesOnlyOnChangeBeforeReturning();
    void noChangeNotificationWhileLoading();
    void exceptionInHandlerIsReportedOnce_data();
    void exceptionInHandlerIsReportedOnce();
    void ownCallGetsItsHandlersException();
    void errorsInsideQtAreReported();
    void accessibleAsSpinBox();
    void accessibleArrowsAndDropButton();

    void pageKeysStepTenIncrements_data();
    void pageKeysStepTenIncrements();
    void valueChangedOncePerRealChange_data();
    void valueChangedOncePerRealChange();
    void valueIsTheNotifyingUserPropertyWithSlots();
    void dataWidgetMapperBindsValue();
    void inLayoutsItNeverOverlapsItsNeighbours_data();
    void inLayoutsItNeverOverlapsItsNeighbours();

    void typedNumbersStayAsTyped_data();
    void typedNumbersStayAsTyped();
    void returnCorrectsBeforeTheProgramHears();
    void everyEditingFinishedHearsTheCorrectedText_data();
    void everyEditingFinishedHearsTheCorrectedText();
    void programReadWhileTheUserTypes_data();
    void programReadWhileTheUserTypes();
    void undoReachesTheTextBeforeTheEdit_data();
    void undoReachesTheTextBeforeTheEdit();
    void pasteAndDropHeldToWhatTypingAccepts_data();
    void pasteAndDropHeldToWhatTypingAccepts();
    void textChangedEndsWithTheText_data();
    void textChangedEndsWithTheText();
    void oneEditOneChange_data();
    void oneEditOneChange();
    void separatorChangeKeepsTheValues_data();
    void separatorChangeKeepsTheValues();
    void setRangeNotifiesOnce();
    void formChildrenFreedByTheirList();
    void accessibilityQueriesWriteNothing();
    void accessibleTextAndEditableText();

private:
    // What the control handed to its error handler during the current row. Tests compare it both
    // ways: to show that an error was reported once, and to show that an exception went to the
    // caller instead.
    QStringList reported;
};

void TstVYKSpinEdit::constructionBuildsChildrenAndFormatsZero() {
    TVYKSpinEdit edit;
    QCOMPARE(edit.text(), QString("0.00"));
    // The popup waits for its first use.
    QVERIFY(d(&edit)->FPopup == nullptr);
    QVERIFY(d(&edit)->popup()->isHidden());
    QCOMPARE(d(&edit)->trackBar()->maximum(), 1000);
    // The panel, the arrows, the drop button and the strip are parts of the edit, not widgets:
    // the popup, made by the look above, is the control's one child widget.
    QCOMPARE(edit.findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
             QList<QWidget*>({d(&edit)->FPopup.data()}));
    for (const Part part : {Part::None, Part::Up, Part::Down, Part::Drop, Part::Gauge})
        QVERIFY(edit.rect().contains(d(&edit)->partRect(part)));
    QCOMPARE(edit.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(edit.Increment(), 1.0);
    QCOMPARE(edit.GaugeHeight(), 5);
    QVERIFY(edit.TrackBarEnabled());
}

void TstVYKSpinEdit::seAddYGeometry() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    QCOMPARE(e->geometry(), QRect(40, 60, 73, 28));
    QCOMPARE(clientGeometry(e, Part::None), QRect(50, 0, 19, 19));
    QCOMPARE(upDownInPanel(e), QRect(2, 1, 16, 17));
    QCOMPARE(clientGeometry(e, Part::Gauge), QRect(0, 18, 69, 7));
    QVERIFY(d(e)->partRect(Part::Drop).isEmpty());
    QCOMPARE(e->text(), QString("3"));
    // The label follows the edit, 3 px above it.
    QCOMPARE(e->EditLabel()->geometry().bottom() + 1 + 3, 60);
}

void TstVYKSpinEdit::dropButtonVisibleGeometry() {
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    d(e)->SetBounds(40, 60, 73, 28); // a second layout: the up-down is 16 wide from the first
    QCOMPARE(upDownInPanel(e).width(), 16);
    const QRect panel = clientGeometry(e, Part::None);
    QCOMPARE(panel.width(), 32);
    QCOMPARE(73 - panel.left(), 36);
    QCOMPARE(dropButtonInPanel(e), QRect(15, 1, 13, 17));
    // The up-down covers the button's three leftmost columns; 4 panel columns stay free.
    QCOMPARE(upDownInPanel(e).right() - dropButtonInPanel(e).x() + 1, 3);
    QCOMPARE(panel.width() - (dropButtonInPanel(e).right() + 1), 4);
}

void TstVYKSpinEdit::trackBarEnabledNarrowsAndMovesPanel() {
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    d(e)->SetBounds(40, 60, 73, 28);
    const QRect before = clientGeometry(e, Part::None);
    e->setTrackBarEnabled(false);
    const QRect after = clientGeometry(e, Part::None);
    QCOMPARE(after.width(), before.width() - 13);
    QCOMPARE(after.left(), before.left() + 13);
    QCOMPARE(after.right(), before.right());
    e->setTrackBarEnabled(true);
    QCOMPARE(clientGeometry(e, Part::None), before);
    QVERIFY(!d(e)->partRect(Part::Drop).isEmpty());
}

void TstVYKSpinEdit::upDownOrientationLaysOutOneStepLate() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    const QRect panel = clientGeometry(e, Part::None);
    e->setUpDownOrientation(TUDOrientation::udHorizontal);
    // The arrows lie side by side at once: down on the left, up on the right.
    QVERIFY(d(e)->partRect(Part::Down).right() < d(e)->partRect(Part::Up).left());
    QCOMPARE(clientGeometry(e, Part::None), panel); // no layout yet
    QCOMPARE(upDownInPanel(e).width(), 16);
    d(e)->SetBounds(40, 60, 73, 28);
    QCOMPARE(upDownInPanel(e).width(), 21);
    QCOMPARE(clientGeometry(e, Part::None), panel); // still sized from 16
    d(e)->SetBounds(40, 60, 73, 28);
    QCOMPARE(clientGeometry(e, Part::None), QRect(45, 0, 24, 19));
}

void TstVYKSpinEdit::largerGaugeHeightLaysOutWithinCurrentHeight() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setGaugeHeight(9);
    QCOMPARE(e->height(), 28);
    QCOMPARE(clientGeometry(e, Part::Gauge), QRect(0, 14, 69, 11));
    QCOMPARE(clientGeometry(e, Part::None), QRect(50, 0, 19, 15));
    QCOMPARE(e->MinimumHeight(), 32);
    e->resize(73, 29); // the next size change applies the new minimum
    QCOMPARE(e->height(), 32);
}

void TstVYKSpinEdit::minimumHeightRaisesHeight() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    QCOMPARE(QFontMetrics(e->font()).height(), 13);
    QCOMPARE(e->MinimumHeight(), 28);
    d(e)->SetBounds(40, 60, 73, 27);
    QCOMPARE(e->height(), 28);
    QCOMPARE(clientGeometry(e, Part::Gauge), QRect(0, 18, 69, 7));
    e->resize(80, 40);
    QCOMPARE(e->height(), 40);
}

void TstVYKSpinEdit::typedCharacters_data() {
    QTest::addColumn<bool>("hexaDecimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal digits and separator") << false << "1.5"
                                                  << "1.5";
    QTest::newRow("decimal drops letters") << false << "1a"
                                           << "1";
    // A sign after a digit would leave no number: refused, as a spin box refuses it.
    QTest::newRow("decimal: a sign after a digit is refused, the blank passes") << false << "-2+ "
                                                                                << "-2 ";
    QTest::newRow("decimal: plus at the start") << false << "+2"
                                                << "+2";
    QTest::newRow("decimal drops other punctuation") << false << "2,x;"
                                                     << "2";
    QTest::newRow("hex: a..f pass as typed") << true << "aF"
                                             << "aF";
    QTest::newRow("hex drops g") << true << "1g"
                                 << "1";
    // The hexadecimal reading stops at a sign or a separator: "-5" would read as 0.
    QTest::newRow("hex drops signs and the separator") << true << "-1+.a"
                                                       << "1a";
}

void TstVYKSpinEdit::typedCharacters() {
    QFETCH(bool, hexaDecimal);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Form form;
    QVERIFY(form.shown());
    // The range is opened so that no bound plays a part in these rows. The upper bound goes first,
    // which keeps the two in order throughout.
    form.edit->setMaxValue(1e9);
    form.edit->setMinValue(-1e9);
    form.edit->setHexaDecimal(hexaDecimal);
    form.focusEdit();
    form.edit->selectAll(); // the first character replaces the text: an empty text would read as
                            // MinValue
    for (const QChar c : typed)
        QTest::keyClick(form.handle(), c.toLatin1());
    QCOMPARE(form.edit->text(), text);
}

void TstVYKSpinEdit::editorDisabledSwallowsKeysButCursorKeysStep_data() {
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editor disabled") << false << false;
    QTest::newRow("read-only") << true << true;
}

void TstVYKSpinEdit::editorDisabledSwallowsKeysButCursorKeysStep() {
    QFETCH(bool, editorEnabled);
    QFETCH(bool, readOnly);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setEditorEnabled(editorEnabled);
    e->setReadOnly(readOnly);
    form.focusEdit();
    // With the caret behind the "3" each of the keys below would show if it got through: '5' would
    // give "35", Backspace would empty the text, and so would Home followed by Delete.
    e->setCursorPosition(1);
    form.type('5');
    form.type('a');
    form.key(Qt::Key_Backspace);
    form.key(Qt::Key_Home);
    form.key(Qt::Key_Delete);
    QCOMPARE(e->text(), QString("3"));
    // Steps do not pass through the character filter and work in a read-only field too. From 3 the
    // text goes to 4, then back through 3 to 2.
    form.key(Qt::Key_Up);
    QCOMPARE(e->text(), QString("4"));
    form.key(Qt::Key_Down);
    form.key(Qt::Key_Down);
    QCOMPARE(e->text(), QString("2"));
}

void TstVYKSpinEdit::inputMethodCommitIsFiltered() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMaxValue(1e6);
    form.focusEdit();
    e->selectAll();
    // An input method delivers its text in an event of its own, without key presses, so a filter
    // on keys alone would miss it. The refused characters are dropped one by one, "7x8" giving
    // "78", unlike a paste, which is refused whole.
    QInputMethodEvent commit;
    commit.setCommitString("7x8");
    QCoreApplication::sendEvent(e, &commit);
    QCOMPARE(e->text(), QString("78"));
    // With the editor disabled the whole commit is refused, even a digit that would otherwise
    // pass.
    e->setEditorEnabled(false);
    QInputMethodEvent refused;
    refused.setCommitString("9");
    QCoreApplication::sendEvent(e, &refused);
    QCOMPARE(e->text(), QString("78"));
}

// Editing keys behave as in any line edit, with the texts real platforms give them.
using KeyList = QList<QKeyCombination>;

// Each row starts from the text "1234" with "5" on the clipboard. The keys are sent in order, and
// the last column is the text after the last one.
void TstVYKSpinEdit::editingKeys_data() {
    QTest::addColumn<bool>("hexaDecimal");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength"); // 0: the caret at selStart
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<QString>("text");
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers m = {}) {
        return QKeyCombination(m, key);
    };
    QTest::newRow("delete") << false << 1 << 0 << KeyList{k(Qt::Key_Delete)} << "134";
    QTest::newRow("delete at the end") << false << 4 << 0 << KeyList{k(Qt::Key_Delete)} << "1234";
    QTest::newRow("delete the selection") << false << 1 << 2 << KeyList{k(Qt::Key_Delete)} << "14";
    QTest::newRow("delete in hexadecimal") << true << 1 << 0 << KeyList{k(Qt::Key_Delete)} << "134";
    QTest::newRow("backspace") << false << 2 << 0 << KeyList{k(Qt::Key_Backspace)} << "134";
    QTest::newRow("home, delete") << false << 2 << 0 << KeyList{k(Qt::Key_Home), k(Qt::Key_Delete)}
                                  << "234";
    QTest::newRow("end, backspace")
        << false << 1 << 0 << KeyList{k(Qt::Key_End), k(Qt::Key_Backspace)} << "123";
    QTest::newRow("left, delete") << false << 3 << 0 << KeyList{k(Qt::Key_Left), k(Qt::Key_Delete)}
                                  << "124";
    QTest::newRow("right, backspace")
        << false << 1 << 0 << KeyList{k(Qt::Key_Right), k(Qt::Key_Backspace)} << "134";
    QTest::newRow("shift+delete cuts")
        << false << 1 << 2 << KeyList{k(Qt::Key_Delete, Qt::ShiftModifier)} << "14";
    QTest::newRow("shift+insert pastes")
        << false << 4 << 0 << KeyList{k(Qt::Key_Insert, Qt::ShiftModifier)} << "12345";
    // Undo travels through the same key filter as the editing keys, so the row would also fail if
    // the control character Ctrl+Z carries were dropped as an unknown letter.
    QTest::newRow("delete undone")
        << false << 1 << 0 << KeyList{k(Qt::Key_Delete), k(Qt::Key_Z, Qt::ControlModifier)}
        << "1234";
    QTest::newRow("typed digit still passes")
        << false << 4 << 0 << KeyList{k(Qt::Key_5), k(Qt::Key_A)} << "12345";
}

void TstVYKSpinEdit::editingKeys() {
    QFETCH(bool, hexaDecimal);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(KeyList, keys);
    QFETCH(QString, text);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    // Without a higher maximum the number would lie outside 1..8, and any read would rewrite
    // "1234" to "8" under the test.
    e->setMaxValue(1e9);
    e->setHexaDecimal(hexaDecimal);
    e->setText("1234");
    QGuiApplication::clipboard()->setText("5");
    form.focusEdit();
    if (selLength > 0)
        e->setSelection(selStart, selLength);
    else
        e->setCursorPosition(selStart);
    for (const QKeyCombination key : keys)
        xcbkeys::click(form.handle(), key);
    QCOMPARE(e->text(), text);
}

// Each row holds a write that has to leave "56.78" as it is: the same value, a bound moved without
// passing it, the empty unit the control already has, the same text, or a plain read.
void TstVYKSpinEdit::identicalWriteKeepsCaretSelectionAndUndo_data() {
    QTest::addColumn<std::function<void(TVYKSpinEdit*)>>("write");
    using Write = std::function<void(TVYKSpinEdit*)>;
    QTest::newRow("Value written again") << Write([](TVYKSpinEdit* e) { e->setValue(56.78); });
    QTest::newRow("MinValue moved below the text")
        << Write([](TVYKSpinEdit* e) { e->setMinValue(10); });
    QTest::newRow("MaxValue moved above the text")
        << Write([](TVYKSpinEdit* e) { e->setMaxValue(500); });
    QTest::newRow("ValueUnit written again") << Write([](TVYKSpinEdit* e) { e->setValueUnit(""); });
    QTest::newRow("Text written again") << Write([](TVYKSpinEdit* e) { e->setText("56.78"); });
    QTest::newRow("Value read") << Write([](TVYKSpinEdit* e) { e->Value(); });
}

// A write of the text already there changes nothing: re-applying a value or a range while the user
// edits keeps the caret, the selection and undo.
void TstVYKSpinEdit::identicalWriteKeepsCaretSelectionAndUndo() {
    QFETCH(std::function<void(TVYKSpinEdit*)>, write);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.focusEdit();
    e->selectAll();
    // The text is typed rather than set, because QLineEdit::setText() clears the undo history and
    // the test would have nothing to keep.
    for (const QChar c : QString("56.78"))
        form.type(c);
    QCOMPARE(e->text(), QString("56.78"));
    // Selects "6." in the middle of the text. Writing the text anew would move the caret to the
    // end and drop this selection, so the checks below notice even a write of equal text.
    e->setSelection(1, 2);
    QVERIFY(e->isUndoAvailable());

    write(e);

    QCOMPARE(e->text(), QString("56.78"));
    QCOMPARE(e->selectionStart(), 1);
    QCOMPARE(e->selectedText(), QString("6."));
    QVERIFY(e->isUndoAvailable());
}

// The limit is 4 characters and the written "12.50" already has 5. That shows the limit applies to
// what the user adds, not to what the program writes.
void TstVYKSpinEdit::maxLengthLimitsTheUserNotTheProgram_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");  // typed over the whole text
    QTest::addColumn<QString>("pasted"); // then pasted at the end ("" for none)
    QTest::addColumn<bool>("undone");    // then undone, and a digit typed at the end
    QTest::addColumn<QString>("text");
    // Written by the program: never cut, unit included.
    QTest::newRow("a written value") << ""
                                     << ""
                                     << "" << false << "12.50";
    QTest::newRow("a written value and unit") << "mm"
                                              << ""
                                              << "" << false << "12.50 mm";
    // Typed and pasted by the user: up to 4 characters.
    QTest::newRow("typing stops at the limit") << ""
                                               << "12345"
                                               << "" << false << "1234";
    // "12" and "345" together make 5 characters. The paste is refused as a whole rather than cut
    // down to "1234", which would be a number nobody copied.
    QTest::newRow("a paste that does not fit is refused") << ""
                                                          << "12"
                                                          << "345" << false << "12";
    QTest::newRow("a paste that fits") << ""
                                       << "12"
                                       << "34" << false << "1234";
    // The unit the control writes after the number is not the user's: not counted.
    QTest::newRow("typing with a unit stops at the limit") << "mm"
                                                           << "12345"
                                                           << "" << false << "1234 mm";
    // Undo goes back to the written text, longer than the limit as it is, and the digit typed
    // after it does not lengthen it.
    QTest::newRow("undo back to the written text") << ""
                                                   << "1"
                                                   << "" << true << "12.50";
}

void TstVYKSpinEdit::maxLengthLimitsTheUserNotTheProgram() {
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(bool, undone);
    QFETCH(QString, text);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    QCOMPARE(e->maxLength(), 0); // no limit unless one is set
    e->setMaxValue(1e6);
    // The limit is set under one spelling of the property and read back under the other, so both
    // have to lead to the same setting.
    e->setProperty("MaxLength", 4); // the stored form's name for it
    QCOMPARE(e->property("maxLength").toInt(), 4);
    e->setValueUnit(unit);
    e->setValue(12.5);
    form.focusEdit();
    if (!typed.isEmpty()) {
        e->selectAll();
        for (const QChar c : typed)
            form.type(c);
    }
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        // Puts the caret at the end without selecting, so that the paste adds to the typed text
        // instead of replacing it.
        e->end(false);
        form.key(Qt::Key_V, Qt::ControlModifier);
    }
    // One undo takes back the typed "1" and the selection it replaced, which leaves "12.50". A '9'
    // typed there would make 6 characters and is refused, but the 5 already there are not
    // shortened.
    if (undone) {
        form.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->text(), text);
        form.key(Qt::Key_End);
        form.type('9');
    }
    QCOMPARE(e->text(), text);
}

void TstVYKSpinEdit::longPasteKeptWhole_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<double>("value");
    // Leading zeros: a number all the way (a blank inside one refuses the paste).
    QTest::newRow("zeros, 3: a megabyte") << QString(999999, '0') + "3" << 3.0;
    QTest::newRow("40000 zeros, 7") << QString(40000, '0') + "7" << 7.0;
}

// No limit by default: a paste longer than QLineEdit's 32767 characters is kept whole.
void TstVYKSpinEdit::longPasteKeptWhole() {
    QFETCH(QString, pasted);
    QFETCH(double, value);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    QGuiApplication::clipboard()->setText(pasted);
    form.focusEdit();
    e->selectAll();
    form.key(Qt::Key_V, Qt::ControlModifier);
    // The size is compared before the value is read. Both values, 3 and 7, lie within the form's
    // 1..8; a value outside would make the read replace the long text with a bound.
    QCOMPARE(e->text().size(), pasted.size());
    QCOMPARE(e->Value(), value);
}

// The first text longer than QLineEdit's own limit lifts it, keeping the caret and the selection:
// the paste replaces what was selected, where it was, and undo brings the text before it back.
void TstVYKSpinEdit::longPasteReplacesTheSelection() {
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMaxValue(1e300);
    form.focusEdit();
    e->setText("12345");
    const QString zeros(40000, '0');
    QGuiApplication::clipboard()->setText("." + zeros + "7");
    e->setSelection(4, -2); // "34", the caret before it
    form.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->text(), "12." + zeros + "75");
    form.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->text(), QString("12345"));
}

void TstVYKSpinEdit::autoSizeFollowsTheFont_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("throughParent");
    QTest::newRow("larger font") << 20 << true << false;
    QTest::newRow("much larger font") << 32 << true << false;
    QTest::newRow("smaller font") << 8 << true << false;
    QTest::newRow("the window's font") << 24 << true << true;
    QTest::newRow("AutoSize off keeps the height") << 24 << false << false;
}

// The height follows the font at creation and on every font change, raised to MinimumHeight.
void TstVYKSpinEdit::autoSizeFollowsTheFont() {
    QFETCH(int, pixelSize);
    QFETCH(bool, autoSize);
    QFETCH(bool, throughParent);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setAutoSize(autoSize);
    QFont font = e->font();
    font.setPixelSize(pixelSize);
    if (throughParent)
        form.window.setFont(font);
    else
        e->setFont(font);
    const int textHeight = QFontMetrics(font).height();
    const int expected = autoSize ? std::max(textHeight + 8, e->MinimumHeight()) : 28;
    QCOMPARE(e->height(), expected);
    QCOMPARE(clientGeometry(e, Part::Gauge).top(), expected - e->GaugeHeight() - 5); // laid out

    // Made in the window, it takes its height from the window's font.
    auto* made = new TVYKSpinEdit(&form.window);
    QCOMPARE(made->height(),
             std::max(QFontMetrics(form.window.font()).height() + 8, made->MinimumHeight()));
}

void TstVYKSpinEdit::arrowCursorStaysAcrossReadOnly() {
    TVYKSpinEdit edit;
    // QLineEdit::setReadOnly() changes the cursor itself: the arrow when set, the text cursor when
    // cleared. Clearing it is therefore the half that would lose the control's own arrow.
    edit.setReadOnly(true);
    QCOMPARE(edit.cursor().shape(), Qt::ArrowCursor);
    edit.setReadOnly(false);
    QCOMPARE(edit.cursor().shape(), Qt::ArrowCursor);
    // Both spellings of the property are tried, since a write through the meta-object does not
    // have to take the same way as the C++ call above.
    edit.setProperty("ReadOnly", true);
    edit.setProperty("readOnly", false);
    QCOMPARE(edit.cursor().shape(), Qt::ArrowCursor);
}

// The last column counts OnChange during one step of 1 in the range 1..8. A step that alters the
// text raises it twice, and one that finds the value already at the bound raises none.
void TstVYKSpinEdit::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    // 7.5 + 1 = 8.5 lies above the maximum and becomes 8. In the same way 1.5 - 1 = 0.5 becomes 1,
    // while 2.5 - 1 = 1.5 needs no correction.
    QTest::newRow("up from 7.5 stops at 8") << "7.5" << true << "8.0" << 2;
    QTest::newRow("up from 8 stays, no notification") << "8.0" << true << "8.0" << 0;
    QTest::newRow("down from 1.5 stops at 1") << "1.5" << false << "1.0" << 2;
    QTest::newRow("down from 2.5") << "2.5" << false << "1.5" << 2;
    QTest::newRow("down from 1 stays") << "1.0" << false << "1.0" << 0;
    // The written "abc" stays until a read: the step's own read rewrites it to the minimum (one
    // OnChange more than a readable start; the gauge's paint no longer corrects it first).
    QTest::newRow("unreadable text reads as the minimum") << "abc" << true << "2.0" << 3;
}

void TstVYKSpinEdit::stepping() {
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(QString, text);
    QFETCH(int, changes);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setPrecision(1);
    e->setText(start);
    // The spy starts after the starting text has been written, so only the step's own
    // notifications are counted. For "abc" these are one for the rewrite to the minimum and two
    // for the step to 2.0.
    QSignalSpy onChange(e, &TVYKSpinEdit::OnChange);
    if (up)
        e->stepUp();
    else
        e->stepDown();
    QCOMPARE(e->text(), text);
    QCOMPARE(onChange.count(), changes);
    QVERIFY(e->hasFocus());
    QCOMPARE(e->selectedText(), text); // AutoSelect
}

void TstVYKSpinEdit::arrowsClickedWithMouse() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.other->setFocus();
    const QPoint up = form.at(Part::Up, QPoint(8, 3));
    const QPoint down = form.at(Part::Down, QPoint(8, form.part(Part::Down).height() - 3));
    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, up);
    QCOMPARE(e->text(), QString("4"));
    QVERIFY(e->hasFocus());
    QCOMPARE(e->selectedText(), QString("4"));
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(form.handle(), Qt::LeftButton, {}, up);
        QCoreApplication::processEvents();
    }
    QCOMPARE(e->text(), QString("8"));
    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, down);
    QCOMPARE(e->text(), QString("7"));
}

// Held, an arrow steps once, then after the style's delay at the style's rate while the pointer
// stays on it; off the arrow it waits, back on it goes on.
void TstVYKSpinEdit::heldArrowRepeatsAtTheStylesRate() {
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMaxValue(1000);
    e->setValue(500);
    const QPoint up = form.middleOf(Part::Up);
    form.press(up);
    QCOMPARE(e->Value(), 501.0);
    const int threshold = e->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    QTRY_VERIFY_WITH_TIMEOUT(e->Value() >= 503.0, threshold + 1000);
    form.move(form.at(e, QPoint(5, 5)));
    const double away = e->Value();
    QTest::qWait(300);
    QCOMPARE(e->Value(), away);
    form.move(up);
    QTRY_VERIFY(e->Value() > away);
    form.release(up);
    const double released = e->Value();
    QTest::qWait(300);
    QCOMPARE(e->Value(), released);
}

// A press on the up arrow or the drop button whose release never reaches the control: from the
// moment the hold is lost the value stays and the popup is closed, whatever comes later.
void TstVYKSpinEdit::pressEndsWithoutItsRelease_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("how");
    for (const char* part : {"up", "drop"})
        for (const char* how : {"context menu", "disabled", "hidden", "window hidden",
                                "another window active", "moved without the button"})
            QTest::addRow("%s, %s", part, how) << QString(part) << QString(how);
    QTest::newRow("drop, drop button hidden") << "drop"
                                              << "drop button hidden";
}

void TstVYKSpinEdit::pressEndsWithoutItsRelease() {
    QFETCH(QString, part);
    QFETCH(QString, how);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMaxValue(1000);
    e->setValue(500);
    const QPoint at = form.middleOf(part == "up" ? Part::Up : Part::Drop);
    form.press(at);
    if (part == "drop")
        QVERIFY(d(e)->isPopupVisible());
    QWidget other;
    if (how == "context menu") {
        // The right button, pressed while the left is held, opens the edit's menu. Qt 6.11's
        // offscreen platform makes no menu request of a press during a hold (xcb does, and
        // e2e_lost_release presses it there): the request then comes as its own event, as a
        // platform that reports it apart from the press sends it.
        form.press(at, Qt::RightButton);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 300)) {
            const QPoint local = e->mapFrom(e->window(), at);
            QContextMenuEvent request(QContextMenuEvent::Mouse, local, e->mapToGlobal(local));
            QApplication::sendEvent(e, &request);
        }
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QApplication::activePopupWidget()->close();
    } else if (how == "disabled") {
        e->setEnabled(false);
    } else if (how == "hidden") {
        e->hide();
    } else if (how == "window hidden") {
        form.window.hide();
    } else if (how == "another window active") {
        other.setGeometry(400, 300, 100, 50);
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
    } else if (how == "moved without the button") {
        QMouseEvent moved(QEvent::MouseMove, form.edit->mapFrom(&form.window, at + QPoint(1, 0)),
                          form.window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(e, &moved);
    } else if (how == "drop button hidden") {
        e->setTrackBarEnabled(false);
    }
    QVERIFY(!d(e)->isPopupVisible());
    const double held = e->Value();
    // Longer than the repeat's delay and several of its periods.
    QTest::qWait(e->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold) + 300);
    QCOMPARE(e->Value(), held);
    e->setEnabled(true);
    e->show();
    form.window.show();
    QTest::qWait(200);
    QCOMPARE(e->Value(), held);
    QVERIFY(!d(e)->isPopupVisible());
    QVERIFY(!d(e)->FDropButtonDown);
}

void TstVYKSpinEdit::wheelStepsOnlyWhileFocused() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.other->setFocus();
    QCoreApplication::processEvents();
    // QTest has no wheel for windows: the event goes to the control under the pointer.
    const auto wheel = [e](int delta) {
        const QPointF inside(10, 8);
        // An angle of 120 is one notch of the wheel, so 120 steps once and -240 steps twice, which
        // takes 4 down to 2. Built by hand, the event also shows afterwards whether the control
        // accepted it.
        QWheelEvent event(inside, e->mapToGlobal(inside), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(e, &event);
        return event.isAccepted();
    };
    QVERIFY(!wheel(120)); // left to the parent, which may scroll
    QCOMPARE(e->text(), QString("3"));
    form.focusEdit();
    QVERIFY(wheel(120));
    QCOMPARE(e->text(), QString("4"));
    wheel(-240);
    QCOMPARE(e->text(), QString("2"));
}

// Nine ways to paste or cut are each tried with the control editable, with the editor disabled and
// read-only. In the last two cases the "3" has to stay.
void TstVYKSpinEdit::pasteAndCutRefusedWhenNotEditable_data() {
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The slots are what an application's Edit menu calls, by pointer or by name.
    for (const QString path : {"ctrl+v", "shift+insert", "ctrl+x", "shift+delete", "middle",
                               "paste slot", "cut slot", "paste by name", "cut by name"}) {
        const bool paste = path == "ctrl+v" || path == "shift+insert" || path == "middle" ||
                           path.startsWith("paste");
        // A cut leaves the text empty until the user is done with it (the gauge's paint used to
        // turn it into MinValue at once). The middle button pastes the selection (".") at the
        // pointer, behind the "3".
        const QString pasted = path == "middle" ? "3." : paste ? "5" : "";
        QTest::addRow("%s editable", qPrintable(path)) << true << false << path << pasted;
        QTest::addRow("%s editor disabled", qPrintable(path)) << false << false << path << "3";
        QTest::addRow("%s read-only", qPrintable(path)) << true << true << path << "3";
    }
}

void TstVYKSpinEdit::pasteAndCutRefusedWhenNotEditable() {
    QFETCH(bool, editorEnabled);
    QFETCH(bool, readOnly);
    QFETCH(QString, path);
    QFETCH(QString, text);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setEditorEnabled(editorEnabled);
    e->setReadOnly(readOnly);
    QGuiApplication::clipboard()->setText("5");
    // The two clipboards hold different texts, "5" and ".", so the result shows which of them was
    // pasted.
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(".", QClipboard::Selection);
    form.focusEdit();
    // The middle button pastes at the pointer, so that row leaves the text unselected. The others
    // select it, so that a paste replaces the "3" and a cut has something to take.
    if (path != "middle")
        e->selectAll();
    // The keys go through the window and the slots are called directly. A C++ call to paste() is
    // bound at compile time, whereas a call by name is looked up in the meta-object, so both have
    // to lead to the control's own version.
    if (path == "ctrl+v")
        form.key(Qt::Key_V, Qt::ControlModifier);
    else if (path == "shift+insert")
        form.key(Qt::Key_Insert, Qt::ShiftModifier);
    else if (path == "ctrl+x")
        form.key(Qt::Key_X, Qt::ControlModifier);
    else if (path == "shift+delete")
        form.key(Qt::Key_Delete, Qt::ShiftModifier);
    else if (path == "paste slot")
        e->paste();
    else if (path == "cut slot")
        e->cut();
    else if (path.endsWith("by name"))
        QMetaObject::invokeMethod(e, path.startsWith("paste") ? "paste" : "cut");
    else if (path == "middle") {
        // The offscreen platform keeps no selection clipboard, so there is nothing to paste with
        // the middle button and the row is skipped instead of failing.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection clipboard here: the xcb run of this test covers it");
        QTest::mouseClick(form.handle(), Qt::MiddleButton, {}, form.at(e, QPoint(10, 8)));
    }
    QCOMPARE(e->text(), text);
}

void TstVYKSpinEdit::contextMenuOffersPasteAndCutOnlyWhenEditable_data() {
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("shortcutsShown");
    // Without the shortcuts in the captions (Qt::AA_DontShowShortcutsInContextMenus) the actions
    // are known all the same.
    for (const bool shown : {true, false}) {
        const char* captions = shown ? "" : ", no shortcuts in captions";
        QTest::addRow("editable%s", captions) << true << true << shown;
        QTest::addRow("editor disabled%s", captions) << false << false << shown;
    }
}

void TstVYKSpinEdit::contextMenuOffersPasteAndCutOnlyWhenEditable() {
    QFETCH(bool, editorEnabled);
    QFETCH(bool, offered);
    QFETCH(bool, shortcutsShown);
    // This attribute holds for the whole application. Each row sets it before the menu is built,
    // and the end of the test turns it off again for the tests that follow.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, !shortcutsShown);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setEditorEnabled(editorEnabled);
    QGuiApplication::clipboard()->setText("5");
    form.focusEdit();
    e->selectAll();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 8),
                              e->mapToGlobal(QPoint(10, 8)));
    QCoreApplication::sendEvent(e, &request);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    int checked = 0;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Qt puts the shortcut behind a tab in the action's text, as in "&Paste", tab, "Ctrl+V".
        // Cutting at the tab gives the same caption with and without shortcuts.
        const QString caption = action->text().section('\t', 0, 0);
        if (caption != "&Paste" && caption != "Cu&t")
            continue;
        QCOMPARE(action->isEnabled(), offered);
        QCOMPARE(action->text().contains('\t'), shortcutsShown);
        paste = caption == "&Paste" ? action : paste;
        ++checked;
    }
    // Without this count the loop would also pass for a menu that had neither action.
    QCOMPARE(checked, 2);
    // The menu's Paste is the control's: held to what typing accepts.
    QGuiApplication::clipboard()->setText("5x");
    // Both kinds of row leave "3", for different reasons: an enabled Paste runs and refuses "5x"
    // whole, while a disabled action does nothing when triggered.
    paste->trigger();
    QCOMPARE(e->text(), QString("3"));
    menu->close();
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
}

// With EditorEnabled off the menu's Delete, Undo and Redo are no way around it: only Copy and
// Select All stay.
void TstVYKSpinEdit::contextMenuEditsNothingWhenNotEditable() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.focusEdit();
    // Typing over the selected text leaves something to undo. Otherwise Undo would be disabled for
    // want of history and the test would show nothing about EditorEnabled.
    form.key(Qt::Key_A, Qt::ControlModifier);
    form.type('5');
    QVERIFY(e->isUndoAvailable());
    e->setEditorEnabled(false);
    // Copy is Qt's to offer while some text is selected, Select All while not all is.
    for (const bool allSelected : {true, false}) {
        if (allSelected)
            e->selectAll();
        else
            e->deselect();
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 8),
                                  e->mapToGlobal(QPoint(10, 8)));
        QCoreApplication::sendEvent(e, &request);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QStringList offered;
        QAction* erase = nullptr;
        for (QAction* action : menu->actions()) {
            const QString caption = action->text().section('\t', 0, 0);
            if (action->isEnabled() && !action->isSeparator())
                offered << caption;
            erase = caption == "Delete" ? action : erase;
        }
        // The whole list of enabled entries is compared, so any other entry left enabled makes the
        // test fail, whatever its name.
        QCOMPARE(offered, QStringList{allSelected ? "&Copy" : "Select All"});
        QVERIFY(erase != nullptr);
        // trigger() does nothing for a disabled action. The "5" has to survive in both rounds, and
        // in the first one it is selected and so within reach of Delete.
        erase->trigger();
        QCOMPARE(e->text(), QString("5"));
        menu->close();
        // The next round looks for the active popup, so it has to wait until this menu is gone, or
        // it could pick up the old one.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
}

void TstVYKSpinEdit::dropRefusedWhenNotEditable() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setEditorEnabled(false);
    QMimeData data;
    data.setText("5");
    QDragEnterEvent enter(QPoint(10, 8), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e, &enter);
    QVERIFY(!enter.isAccepted());
    // The drop is sent although the drag was turned away, since the drop has to be refused on its
    // own account as well.
    QDropEvent drop(QPointF(10, 8), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e, &drop);
    QCOMPARE(e->text(), QString("3"));

    // The same drag is accepted once the editor is on, which shows that the refusal above came
    // from EditorEnabled and not from the event or its data.
    e->setEditorEnabled(true);
    QDragEnterEvent accepted(QPoint(10, 8), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e, &accepted);
    QVERIFY(accepted.isAccepted());
}

void TstVYKSpinEdit::enterSelectsAllWithAutoSelect_data() {
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("selected");
    QTest::newRow("tab, auto-select") << true << false << "3";
    QTest::newRow("tab, no auto-select") << false << false << "";
    // A click says where the caret should go, so AutoSelect gives way to it and nothing is
    // selected.
    QTest::newRow("click, auto-select: caret placed") << true << true << "";
}

void TstVYKSpinEdit::enterSelectsAllWithAutoSelect() {
    QFETCH(bool, autoSelect);
    QFETCH(bool, byMouse);
    QFETCH(QString, selected);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setAutoSelect(autoSelect);
    // With the focus on the second field, Shift+Tab leads back to the edit, which was made before
    // it. The click row takes the same starting point.
    form.other->setFocus();
    QCoreApplication::processEvents();
    if (byMouse)
        QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(e, QPoint(6, 8)));
    else
        QTest::keyClick(form.handle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(e->hasFocus());
    QCOMPARE(e->selectedText(), selected);
}

void TstVYKSpinEdit::exitClamp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("above the range") << "50"
                                     << "8";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("minus alone") << "-"
                                 << "1";
    // Precision is 0 here, yet "4.5" is not rounded. Leaving the field corrects only what is
    // unreadable or out of range, not the number of decimals.
    QTest::newRow("readable in range stays as typed") << "4.5"
                                                      << "4.5";
}

void TstVYKSpinEdit::exitClamp() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.focusEdit();
    e->selectAll();
    form.key(Qt::Key_Backspace);
    for (const QChar c : typed)
        form.type(c);
    // Checked before leaving, so that the test tells a correction on leaving from one made while
    // the user was still typing.
    QCOMPARE(e->text(), typed);
    QTest::keyClick(form.handle(), Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    QCOMPARE(e->text(), text);
}

void TstVYKSpinEdit::textWriteRunsChangeBeforeReturning() {
    TVYKSpinEdit edit;
    edit.setValueUnit("mm");
    QCOMPARE(edit.text(), QString("0.00 mm"));
    // A text the program writes is brought to the control's precision before setText() returns:
    // 3.456 has three decimals and becomes 3.46. "3. mm", further down, has fewer and stays as
    // written.
    edit.setText("3.456 mm");
    QCOMPARE(edit.text(), QString("3.46 mm")); // Change already reformatted it
    QSignalSpy onChange(&edit, &TVYKSpinEdit::OnChange);
    // Equal to the text already there, so there is no change and OnChange stays silent.
    edit.setText("3.46 mm");
    QCOMPARE(onChange.count(), 0);
    edit.setText("3. mm");
    QCOMPARE(edit.text(), QString("3. mm"));
    QCOMPARE(onChange.count(), 1);
}

// textChanged runs once per different text, before setText returns.
void TstVYKSpinEdit::textWriteNotifiesOnlyOnChangeBeforeReturning() {
    TVYKSpinEdit edit;
    int changes = 0;
    QString seen;
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& t) {
        ++changes;
        seen = t;
    });
    edit.setText("3");
    // The count is read right after the call, without running the event loop, so a notification
    // posted for later would fail here.
    QCOMPARE(changes, 1); // already run when setText returned
    QCOMPARE(seen, QString("3"));
    edit.setText("3");
    QCOMPARE(changes, 1);
    edit.setText("4");
    QCOMPARE(changes, 2);
}

void TstVYKSpinEdit::noChangeNotificationWhileLoading() {
    QWidget window;
    int changes = 0;
    int valueChanges = 0;
    {
        // The handlers are connected while the form is loading, and the writes below would raise
        // them otherwise. They show that loading suppresses both signals and does not merely delay
        // them until the guard ends.
        const TVYKSpinEdit::FormLoading loading;
        auto* edit = new TVYKSpinEdit(&window);
        QVERIFY(edit->isLoading());
        connect(edit, &TVYKSpinEdit::OnChange, [&] { ++changes; });
        connect(edit, &TVYKSpinEdit::valueChanged, [&] { ++valueChanges; });
        edit->setText("3");
        edit->setMaxValue(8);
        edit->setValue(5);
    }
    auto* edit = window.findChild<TVYKSpinEdit*>();
    QVERIFY(!edit->isLoading());
    QCOMPARE(changes, 0);
    QCOMPARE(valueChanges, 0);
    // Loading raised no signal, yet the control has to know 5 as its last value. If it still
    // compared with the value it was made with, this write would be announced as a change.
    edit->setValue(5); // the loaded value is no change
    QCOMPARE(valueChanges, 0);
    edit->setValue(6);
    QVERIFY(changes > 0);
    QCOMPARE(valueChanges, 1);
}

// A handler of the program's that throws, in a program with a plain QApplication: whatever the
// user did, the exception is reported once, the operation ends there, and the control goes on.
void TstVYKSpinEdit::exceptionInHandlerIsReportedOnce_data() {
    // Each row pairs the signal whose handler throws with the way the user causes it. Every one of
    // these inputs reaches the control through Qt's event handling, where no caller of the
    // program's could catch the exception.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("input");
    QTest::newRow("OnChange, Up key") << "OnChange"
                                      << "key";
    QTest::newRow("OnChange, typed digit") << "OnChange"
                                           << "typed";
    QTest::newRow("OnChange, arrow clicked") << "OnChange"
                                             << "arrow";
    QTest::newRow("OnChange, wheel") << "OnChange"
                                     << "wheel";
    QTest::newRow("valueChanged, Up key") << "valueChanged"
                                          << "key";
    QTest::newRow("valueChanged, typed digit") << "valueChanged"
                                               << "typed";
}

void TstVYKSpinEdit::exceptionInHandlerIsReportedOnce() {
    QFETCH(QString, signal);
    QFETCH(QString, input);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    int calls = 0;
    const auto thrower = [&] {
        ++calls;
        throw std::runtime_error("Range check error");
    };
    const QMetaObject::Connection connection =
        signal == "OnChange" ? connect(e, &TVYKSpinEdit::OnChange, thrower)
                             : connect(e, &TVYKSpinEdit::valueChanged, thrower);
    form.focusEdit();
    if (input == "key") {
        form.key(Qt::Key_Up);
    } else if (input == "typed") {
        e->selectAll();
        form.type('5');
    } else if (input == "arrow") {
        QTest::mouseClick(form.handle(), Qt::LeftButton, {}, form.at(Part::Up, QPoint(8, 3)));
    } else {
        QWheelEvent wheel(QPointF(5, 5), e->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(e, &wheel);
    }
    QCOMPARE(calls, 1);
    QCOMPARE(reported, QStringList{"Range check error"});
    QObject::disconnect(connection);
    form.key(Qt::Key_Up);
    QVERIFY(e->Value() > 3);
    QCOMPARE(reported.size(), 1);
}

// The program's own call raised it: the exception leaves that call, as in any C++ code, with the
// text already written; nothing is reported.
void TstVYKSpinEdit::ownCallGetsItsHandlersException() {
    Form form;
    TVYKSpinEdit* e = form.edit;
    connect(e, &TVYKSpinEdit::OnChange, [] { throw std::runtime_error("Range check error"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, e->setValue(5));
    // The text is written before the handlers run, so it is already "5" when the exception leaves
    // setValue().
    QCOMPARE(e->text(), QString("5"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, e->setText("7"));
    // A read that rewrites an unreadable text rewrites it to the bound, whatever the handler does.
    QObject::disconnect(e, &TVYKSpinEdit::OnChange, nullptr, nullptr);
    // With no handler connected the write goes through and "40" stays, since a text out of range
    // is corrected only by a read. The read below then writes the maximum, 8, before the handler
    // throws.
    e->setText("40");
    connect(e, &TVYKSpinEdit::OnChange, [] { throw std::runtime_error("Range check error"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, e->Value());
    QCOMPARE(e->text(), QString("8"));
    QVERIFY(reported.isEmpty());
}

// What fails inside Qt's processing is reported there; the C++ calls keep their errors.
void TstVYKSpinEdit::errorsInsideQtAreReported() {
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMaxValue(1e10);
    e->setValue(3e9);
    // 3e9 is beyond INT_MAX, which is 2147483647. The property read stops at the limit, while the
    // C++ getter throws, because a caller in C++ can catch it.
    QCOMPARE(e->property("Position").toInt(), INT_MAX);
    QCOMPARE(e->property("Value").toDouble(), 3e9);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, e->Position());
    // The lower bound has to move first: with the minimum at 0, -3e9 would be clamped before
    // Position could overflow downwards.
    e->setMinValue(-1e10);
    e->setValue(-3e9);
    QCOMPARE(e->property("Position").toInt(), INT_MIN);
    QVERIFY(reported.isEmpty());

    try {
        e->setGaugeHeight(INT_MAX);
        QFAIL("no overflow");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString(error.what()), QString("Integer overflow"));
    }
    // The failed setter has still stored its value, so any later layout meets the overflow again.
    // A resize runs inside Qt's event handling, so this time the error is reported instead of
    // thrown.
    e->resize(e->width(), e->height() + 1); // a resize lays out with that height: reported
    QCOMPARE(reported, QStringList{"Integer overflow"});
    // The hint stops at the largest size Qt allows a widget instead of overflowing with the stored
    // gauge height.
    QCOMPARE(e->sizeHint().height(), QWIDGETSIZE_MAX);
    // Through the meta-object (Designer's property editor) the same writes are reported.
    const qsizetype before = reported.size();
    // INT_MAX - 1 differs from the stored value, so it counts as a real write. setProperty() still
    // returns true, as the failure goes to the handler and not to the caller.
    QVERIFY(e->setProperty("GaugeHeight", INT_MAX - 1));
    QVERIFY(e->setProperty("TrackBarEnabled", false));
    QVERIFY(reported.size() > before);
    QVERIFY(e->setProperty("GaugeHeight", 5));
    reported.clear();
    // Back at a normal gauge height the control recovers: asking for a height of 1 gives the
    // minimum and reports nothing.
    e->resize(e->width(), 1);
    QVERIFY2(reported.isEmpty(), qPrintable(reported.join(", ")));
    QCOMPARE(e->height(), e->MinimumHeight());
}

void TstVYKSpinEdit::accessibleAsSpinBox() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    // QAccessible keeps the interface and owns it, so the test does not delete it. The same holds
    // for the other queries below.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    QVERIFY(a != nullptr);
    QCOMPARE(a->role(), QAccessible::SpinBox);
    QCOMPARE(a->text(QAccessible::Value), QString("3"));
    QAccessibleValueInterface* value = a->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->minimumValue().toDouble(), 1.0);
    QCOMPARE(value->maximumValue().toDouble(), 8.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 1.0);
    QCOMPARE(value->currentValue().toDouble(), 3.0);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions != nullptr);
    // The actions step like the arrows, by one increment each: 3 goes to 4, and two steps back
    // give 2.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(e->text(), QString("4"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(e->text(), QString("2"));
    value->setCurrentValue(7);
    QCOMPARE(e->text(), QString("7"));
}

// The arrows and the drop button are parts of the edit, not widgets, yet a screen reader finds them
// as the spin box's children: where they are, whether they show, what pressing them does.
void TstVYKSpinEdit::accessibleArrowsAndDropButton() {
    Form form; // no drop button
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    QCOMPARE(a->childCount(), 3);
    QAccessibleInterface* up = a->child(0);
    QAccessibleInterface* down = a->child(1);
    QAccessibleInterface* drop = a->child(2);
    QVERIFY(up != nullptr && down != nullptr && drop != nullptr);
    for (QAccessibleInterface* part : {up, down, drop})
        QCOMPARE(part->parent(), a);
    QCOMPARE(a->indexOfChild(up), 0);
    QCOMPARE(a->indexOfChild(down), 1);
    QCOMPARE(a->indexOfChild(drop), 2);
    QCOMPARE(up->role(), QAccessible::Button);
    QCOMPARE(drop->role(), QAccessible::ButtonDropDown);
    QCOMPARE(up->text(QAccessible::Name), QString("Step up"));
    QCOMPARE(down->text(QAccessible::Name), QString("Step down"));
    const QRect arrows = spintest::toRect(d(e)->parts.FUpDown);
    // The upper half of the vertical arrows.
    QCOMPARE(up->rect(),
             QRect(e->mapToGlobal(arrows.topLeft()), QSize(arrows.width(), arrows.height() / 2)));
    QCOMPARE(down->rect().top(), up->rect().bottom() + 1);
    QCOMPARE(a->childAt(down->rect().center().x(), down->rect().center().y()), down);
    QVERIFY(drop->state().invisible); // TrackBarEnabled off
    QVERIFY(!up->state().invisible);
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(e->text(), QString("4"));
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(e->text(), QString("2"));
    QVERIFY(drop->actionInterface()->actionNames().isEmpty());
    e->setTrackBarEnabled(true);
    QVERIFY(!drop->state().invisible);
    const QRect button = d(e)->partRect(Part::Drop);
    QCOMPARE(drop->rect(), QRect(e->mapToGlobal(button.topLeft()), button.size()));
}

// ---- Qt's own conventions ----

void TstVYKSpinEdit::pageKeysStepTenIncrements_data() {
    // The test sets an increment of 2, so a page is 20: 50 goes to 70 or to 30. 95 + 20 = 115
    // stops at 100, and 15 - 20 = -5 stops at 0.
    QTest::addColumn<QString>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("PageUp") << "50" << Qt::Key_PageUp << true << "70";
    QTest::newRow("PageDown") << "50" << Qt::Key_PageDown << true << "30";
    QTest::newRow("PageUp stops at the maximum") << "95" << Qt::Key_PageUp << true << "100";
    QTest::newRow("PageDown stops at the minimum") << "15" << Qt::Key_PageDown << true << "0";
    QTest::newRow("editor disabled still steps") << "50" << Qt::Key_PageUp << false << "70";
}

void TstVYKSpinEdit::pageKeysStepTenIncrements() {
    QFETCH(QString, start);
    QFETCH(Qt::Key, key);
    QFETCH(bool, editorEnabled);
    QFETCH(QString, text);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setPrecision(0);
    e->setIncrement(2);
    e->setText(start);
    e->setEditorEnabled(editorEnabled);
    form.focusEdit();
    form.key(key);
    QCOMPARE(e->text(), text);
    QCOMPARE(e->selectedText(), text); // AutoSelect, as after every step
}

namespace {

// The steps of a valueChanged row, on the seAddY form (1..8, no decimals, text "3"):
// "type:DIGITS", "key:Up|Down|PageUp|Backspace", "selectAll", "setValue:V", "setText:T",
// "max:V", "min:V", "hex:1", "precision:N", "read", "paste:T".
void runSteps(Form& form, const QStringList& steps) {
    TVYKSpinEdit* e = form.edit;
    for (const QString& step : steps) {
        const QString what = step.section(':', 0, 0);
        const QString arg = step.section(':', 1);
        if (what == "type") {
            for (const QChar c : arg)
                form.type(c);
        } else if (what == "key") {
            const Qt::Key key = arg == "Up"       ? Qt::Key_Up
                                : arg == "Down"   ? Qt::Key_Down
                                : arg == "PageUp" ? Qt::Key_PageUp
                                                  : Qt::Key_Backspace;
            form.key(key);
        } else if (what == "selectAll") {
            e->selectAll();
        } else if (what == "setValue") {
            e->setValue(arg.toDouble());
        } else if (what == "setText") {
            e->setText(arg);
        } else if (what == "max") {
            e->setMaxValue(arg.toDouble());
        } else if (what == "min") {
            e->setMinValue(arg.toDouble());
        } else if (what == "hex") {
            e->setHexaDecimal(arg == "1");
        } else if (what == "precision") {
            e->setPrecision(arg.toInt());
        } else if (what == "read") {
            (void)e->Value();
        } else if (what == "paste") {
            QGuiApplication::clipboard()->setText(arg);
            e->paste();
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

} // namespace

// valueChanged: once per change of what a read gives, however many times the text was written;
// OnChange keeps its own counts.
void TstVYKSpinEdit::valueChangedOncePerRealChange_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("onChanges");
    using L = QList<double>;
    using S = QStringList;
    QTest::newRow("typing a digit over the text") << S{"selectAll"} << S{"type:5"} << L{5} << 1;
    // The text stays "47" while the user types (the gauge's paint used to rewrite it to 8, one
    // OnChange more); it reads as 8 all the same.
    QTest::newRow("typing beyond the maximum") << S{"selectAll"} << S{"type:47"} << L{4, 8} << 2;
    QTest::newRow("a refused letter") << S{} << S{"type:a"} << L{} << 0;
    // The emptied text stays empty until the user is done, and tells no value meanwhile, as a
    // spin box's Intermediate text; a read of the program that rewrites it tells the minimum.
    QTest::newRow("emptied: no value") << S{"selectAll"} << S{"key:Backspace"} << L{} << 1;
    QTest::newRow("a read rewriting the emptied text")
        << S{"selectAll", "key:Backspace"} << S{"read"} << L{1} << 1;
    QTest::newRow("Up") << S{} << S{"key:Up"} << L{4} << 2;
    QTest::newRow("PageUp to the maximum") << S{} << S{"key:PageUp"} << L{8} << 2;
    QTest::newRow("Up at the maximum") << S{"setValue:8"} << S{"key:Up"} << L{} << 0;
    QTest::newRow("Down twice") << S{} << S{"key:Down", "key:Down"} << L{2, 1} << 4;
    QTest::newRow("setValue") << S{} << S{"setValue:6"} << L{6} << 2;
    QTest::newRow("setValue, the same") << S{} << S{"setValue:3"} << L{} << 0;
    QTest::newRow("setValue beyond, clamped to the text there")
        << S{"setValue:8"} << S{"setValue:20"} << L{} << 1;
    QTest::newRow("a text that reads the same") << S{} << S{"setText:03"} << L{} << 1;
    QTest::newRow("MaxValue below the value") << S{} << S{"max:2"} << L{2} << 1;
    QTest::newRow("MaxValue above the value") << S{} << S{"max:20"} << L{} << 0;
    QTest::newRow("MinValue above the value") << S{} << S{"min:5"} << L{5} << 1;
    QTest::newRow("HexaDecimal reads the same text anew")
        << S{"max:20", "setText:12"} << S{"hex:1"} << L{18} << 0;
    QTest::newRow("Precision rewrites the text only") << S{} << S{"precision:2"} << L{} << 1;
    QTest::newRow("paste") << S{} << S{"selectAll", "paste:6"} << L{6} << 1;
}

void TstVYKSpinEdit::valueChangedOncePerRealChange() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, steps);
    QFETCH(QList<double>, values);
    QFETCH(int, onChanges);
    Form form;
    QVERIFY(form.shown());
    form.focusEdit();
    runSteps(form, setup);
    QSignalSpy valueChanged(form.edit, &TVYKSpinEdit::valueChanged);
    QSignalSpy onChange(form.edit, &TVYKSpinEdit::OnChange);
    runSteps(form, steps);
    // Each spy entry is a list of the signal's arguments, and the first is the new value.
    // Comparing whole lists also catches a value sent twice or in the wrong order.
    QList<double> emitted;
    for (const QList<QVariant>& arguments : valueChanged)
        emitted.append(arguments.at(0).toDouble());
    QCOMPARE(emitted, values);
    QCOMPARE(onChange.count(), onChanges);
}

// What Qt's Designer, item views and QML expect of a value widget, reached by name.
void TstVYKSpinEdit::valueIsTheNotifyingUserPropertyWithSlots() {
    Form form;
    TVYKSpinEdit* e = form.edit;
    // Qt's data mappers and item delegates find the property to edit through this mark, without
    // knowing the class.
    const QMetaProperty user = e->metaObject()->userProperty();
    QCOMPARE(user.name(), "Value");
    QVERIFY(user.hasNotifySignal());
    QCOMPARE(user.notifySignal().methodSignature(), QByteArray("valueChanged(double)"));
    // The macro compares the signature as a string at run time, so this fails if the parameter is
    // anything but a plain double.
    QSignalSpy valueChanged(e, SIGNAL(valueChanged(double)));
    QVERIFY(QMetaObject::invokeMethod(e, "setValue", Q_ARG(double, 6)));
    QVERIFY(QMetaObject::invokeMethod(e, "stepUp"));
    QVERIFY(QMetaObject::invokeMethod(e, "stepDown"));
    QVERIFY(QMetaObject::invokeMethod(e, "stepDown"));
    QCOMPARE(e->text(), QString("5"));
    // The value runs 3, 6, 7, 6, 5, which makes four changes, one for each call.
    QCOMPARE(valueChanged.count(), 4);
    QCOMPARE(valueChanged.last().at(0).toDouble(), 5.0);
    QCOMPARE(e->metaObject()->indexOfSlot("setValue(double)") >= 0, true);
}

void TstVYKSpinEdit::dataWidgetMapperBindsValue() {
    Form form;
    TVYKSpinEdit* e = form.edit;
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), 6.0);
    model.setData(model.index(1, 0), 40.0);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    // With manual submission the model is written only in submit(). Moving from row to row
    // therefore does not store the clamped 8 over the 40.
    mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    // Given no property name, the mapper uses the user property, which is Value.
    mapper.addMapping(e, 0);
    mapper.toFirst();
    QCOMPARE(e->text(), QString("6"));
    mapper.toNext();
    QCOMPARE(e->text(), QString("8")); // clamped to the range
    e->setValue(2);
    QVERIFY(mapper.submit());
    // The mapper stands on the second row, so that is where the 2 goes.
    QCOMPARE(model.data(model.index(1, 0)).toDouble(), 2.0);
}

// In a QFormLayout and in a QGridLayout without spacing, at several font sizes: the layout gives
// the control the height it needs (the gauge strip whole inside it), it does not grow over the
// next row, and the row above takes its own clicks (no empty label lies over it).
void TstVYKSpinEdit::inLayoutsItNeverOverlapsItsNeighbours_data() {
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("points");
    for (const int points : {9, 12, 16}) {
        QTest::addRow("form layout, %d pt", points) << false << points;
        QTest::addRow("grid layout with spacing 0, %d pt", points) << true << points;
    }
}

void TstVYKSpinEdit::inLayoutsItNeverOverlapsItsNeighbours() {
    QFETCH(bool, grid);
    QFETCH(int, points);
    QWidget window;
    QFont font = window.font();
    font.setPointSize(points);
    window.setFont(font);
    auto* above = new QLineEdit(&window);
    auto* edit = new TVYKSpinEdit(&window);
    auto* below = new QDoubleSpinBox(&window);
    if (grid) {
        auto* layout = new QGridLayout(&window);
        layout->setSpacing(0);
        layout->addWidget(above, 0, 0);
        layout->addWidget(edit, 1, 0);
        layout->addWidget(below, 2, 0);
    } else {
        auto* layout = new QFormLayout(&window);
        layout->addRow("Above", above);
        layout->addRow("&Thickness", edit);
        layout->addRow("Below", below);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    QVERIFY2(edit->height() >= edit->MinimumHeight(), qPrintable(QString::number(edit->height())));
    QVERIFY(!edit->geometry().intersects(above->geometry()));
    QVERIFY(!edit->geometry().intersects(below->geometry()));
    QVERIFY(edit->rect().contains(d(edit)->partRect(Part::Gauge)));
    QVERIFY(window.findChildren<QLabel*>("SubLabel").isEmpty());
    // The lowest row of the field above and the highest of the field below take their clicks.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      above->mapTo(&window, QPoint(above->width() / 2, above->height() - 1)));
    QVERIFY(above->hasFocus());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      below->mapTo(&window, QPoint(below->width() / 4, 0)));
    QVERIFY(below->hasFocus());
    // The layout keeps the control's height through a font change.
    font.setPointSize(points + 4);
    edit->setFont(font);
    QCoreApplication::processEvents();
    QVERIFY(edit->height() >= edit->MinimumHeight());
    QVERIFY(!edit->geometry().intersects(below->geometry()));
}

// ---- What the user types stays typed ----

namespace {

// A key sequence as a list: "ctrl+a", "delete", "backspace", "end", "home", "tab", "return",
// "paste", or "type:TEXT"; keys carry the texts the xcb platform gives them.
void press(Form& form, const QStringList& keys) {
    for (const QString& k : keys) {
        // The five characters of "type:" are cut off and the rest is typed one key at a time, so
        // the control handles each character as a separate edit.
        if (k.startsWith("type:")) {
            for (const QChar c : k.mid(5))
                form.type(c);
        } else if (k == "ctrl+a") {
            form.key(Qt::Key_A, Qt::ControlModifier);
        } else if (k == "paste") {
            form.key(Qt::Key_V, Qt::ControlModifier);
        } else if (k == "cut") {
            form.key(Qt::Key_X, Qt::ControlModifier);
        } else if (k == "undo") {
            form.key(Qt::Key_Z, Qt::ControlModifier);
        } else if (k == "shift+left") {
            form.key(Qt::Key_Left, Qt::ShiftModifier);
        } else if (k == "shift+end") {
            form.key(Qt::Key_End, Qt::ShiftModifier);
        } else {
            // A name that matches none of these is pressed as Tab, so a new key name needs its own
            // branch.
            const Qt::Key key = k == "delete"      ? Qt::Key_Delete
                                : k == "backspace" ? Qt::Key_Backspace
                                : k == "end"       ? Qt::Key_End
                                : k == "home"      ? Qt::Key_Home
                                : k == "return"    ? Qt::Key_Return
                                : k == "left"      ? Qt::Key_Left
                                : k == "right"     ? Qt::Key_Right
                                                   : Qt::Key_Tab;
            form.key(key);
        }
    }
}

// A control of the given range, precision, unit and value, laid out as the plain control is.
void setUp(TVYKSpinEdit* e, double min, double max, int precision, const QString& unit,
           double value) {
    // The range goes first, since a value outside the old bounds would be clamped on writing.
    // Precision and unit come before the value so that it is written in its final form, such as
    // "3.00 mm".
    e->setRange(min, max);
    e->setPrecision(precision);
    e->setValueUnit(unit);
    e->setValue(value);
}

} // namespace

// Ordinary typing on the offscreen platform: what is typed stays typed while the user types,
// and leaving the field corrects only what is empty, unreadable or out of range.
void TstVYKSpinEdit::typedNumbersStayAsTyped_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<double>("valueLeft");
    using S = QStringList;
    QTest::newRow("over a value inside the range")
        << 10.0 << 100.0 << 2 << "" << 20.0 << S{"ctrl+a", "type:50"} << "50"
        << "50" << 50.0;
    QTest::newRow("after Delete") << 0.0 << 100.0 << 2 << "" << 5.0
                                  << S{"ctrl+a", "delete", "type:42"} << "42"
                                  << "42" << 42.0;
    QTest::newRow("with a unit") << 0.0 << 100.0 << 2 << "mm" << 3.0 << S{"ctrl+a", "type:12.5"}
                                 << "12.5 mm"
                                 << "12.5 mm" << 12.5;
    QTest::newRow("after Backspace")
        << 0.0 << 100.0 << 2 << "" << 5.0
        << S{"end", "backspace", "backspace", "backspace", "backspace", "type:7"} << "7"
        << "7" << 7.0;
    QTest::newRow("ADD Y's range")
        << 1.0 << 8.0 << 0 << "" << 3.0 << S{"ctrl+a", "delete", "type:5"} << "5"
        << "5" << 5.0;
    QTest::newRow("below the minimum, corrected on leaving")
        << 10.0 << 100.0 << 2 << "" << 20.0 << S{"ctrl+a", "type:5"} << "5"
        << "10.00" << 10.0;
    QTest::newRow("above the maximum, corrected on leaving")
        << 0.0 << 100.0 << 2 << "" << 20.0 << S{"ctrl+a", "type:150"} << "150"
        << "100.00" << 100.0;
    QTest::newRow("emptied, corrected on leaving")
        << 1.0 << 8.0 << 0 << "mm" << 3.0 << S{"ctrl+a", "delete"} << ""
        << "1 mm" << 1.0;
    // A sign or a separator alone is corrected on leaving: '-', '.' and '-.' read as 0, '+' as
    // no number (the minimum).
    for (const char* alone : {"-", "+", ".", "-."}) {
        const QString keys = QStringLiteral("type:") + alone;
        const bool plus = qstrcmp(alone, "+") == 0;
        QTest::addRow("%s alone, corrected on leaving", alone)
            << -10.0 << 10.0 << 2 << "" << 5.0 << S{"ctrl+a", keys} << alone
            << (plus ? "-10.00" : "0.00") << (plus ? -10.0 : 0.0);
    }
    // The unit is no part of what the user edits: the caret stops at the number's end.
    const auto unitRow = [](const char* name, const S& keys, const char* typed, const char* left,
                            double valueLeft) {
        QTest::newRow(name) << 0.0 << 100.0 << 2 << "mm" << 3.0 << keys << typed << left
                            << valueLeft;
    };
    unitRow("unit: End, Backspace", S{"end", "backspace"}, "3.0 mm", "3.0 mm", 3.0);
    unitRow("unit: End, Backspace twice", S{"end", "backspace", "backspace"}, "3. mm", "3. mm",
            3.0);
    unitRow("unit: End, a digit", S{"end", "type:5"}, "3.005 mm", "3.005 mm", 3.005);
    unitRow("unit: End, Delete", S{"end", "delete"}, "3.00 mm", "3.00 mm", 3.0);
    unitRow("unit: typed over a selection into the unit",
            S{"end", "shift+left", "shift+left", "type:5"}, "3.5 mm", "3.5 mm", 3.5);
    unitRow("unit: right past the number", S{"end", "left", "right", "right", "type:7"}, "3.007 mm",
            "3.007 mm", 3.007);
    unitRow("unit: Shift+End from the start", S{"home", "shift+end", "type:9"}, "9 mm", "9 mm",
            9.0);
    unitRow("unit: Delete beyond the number",
            S{"home", "delete", "delete", "delete", "delete", "delete", "delete", "type:7"}, "7 mm",
            "7 mm", 7.0);
}

void TstVYKSpinEdit::typedNumbersStayAsTyped() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, precision);
    QFETCH(QString, unit);
    QFETCH(double, value);
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(double, valueLeft);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    setUp(e, min, max, precision, unit, value);
    form.focusEdit();
    press(form, keys);
    QCOMPARE(e->text(), typed);
    press(form, {"tab"});
    QVERIFY(form.other->hasFocus());
    QCOMPARE(e->text(), left);
    // Read last on purpose: Value() may itself correct a text, so the text left in the field has
    // to be compared before it.
    QCOMPARE(e->Value(), valueLeft);
}

// editingFinished comes whenever the focus leaves the field (but for the edit's own context
// menu): the program hears the corrected text also when another window takes the front or the
// dialog closes.
void TstVYKSpinEdit::everyEditingFinishedHearsTheCorrectedText_data() {
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("corrected");
    QTest::newRow("another window to the front") << "window"
                                                 << "50"
                                                 << "8";
    QTest::newRow("the dialog closed with Escape") << "escape"
                                                   << "50"
                                                   << "8";
    QTest::newRow("emptied, another window to the front") << "window"
                                                          << ""
                                                          << "1";
}

void TstVYKSpinEdit::everyEditingFinishedHearsTheCorrectedText() {
    QFETCH(QString, leaving);
    QFETCH(QString, typed);
    QFETCH(QString, corrected);
    // Heard until the dialog goes, which takes the focus away once more.
    QStringList heard;
    QDialog dialog;
    auto* e = new TVYKSpinEdit(&dialog);
    setUp(e, 1, 8, 0, "", 3);
    new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    e->setFocus(Qt::OtherFocusReason);
    connect(e, &QLineEdit::editingFinished, [&] { heard << e->text(); });
    QWindow* window = dialog.windowHandle();
    xcbkeys::click(window, Qt::Key_A, Qt::ControlModifier);
    xcbkeys::click(window, Qt::Key_Delete);
    for (const QChar c : typed)
        QTest::keyClick(window, c.toLatin1());
    QCOMPARE(e->text(), typed);
    QWidget other;
    if (leaving == "window") {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        xcbkeys::click(window, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isHidden());
    }
    QTRY_COMPARE(heard, QStringList{corrected});
    QCOMPARE(e->text(), corrected);
}

// The demo reads ADD Y's Position every frame while the animation runs: a read that corrects an
// emptied text leaves the bound it wrote selected, so that the digit typed next replaces it.
void TstVYKSpinEdit::programReadWhileTheUserTypes_data() {
    QTest::addColumn<QStringList>("emptying");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    using S = QStringList;
    QTest::newRow("Delete") << S{"ctrl+a", "delete"} << "5" << 5;
    QTest::newRow("Backspace") << S{"ctrl+a", "backspace"} << "2" << 2;
    // 9 lies above 8, so the read writes "8" and selects it. The 4 typed next then gives "4" and
    // not "84".
    QTest::newRow("above the maximum") << S{"ctrl+a", "type:9"} << "4" << 4;
}

void TstVYKSpinEdit::programReadWhileTheUserTypes() {
    QFETCH(QStringList, emptying);
    QFETCH(QString, typed);
    QFETCH(int, position);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    form.focusEdit();
    press(form, emptying);
    const int corrected = e->Position(); // a frame's read
    QVERIFY(corrected == 1 || corrected == 8);
    // If the written bound were not selected, a 5 typed after the corrected "1" would make "15",
    // which reads as 8 instead of 5.
    QCOMPARE(e->selectedText(), e->text());
    press(form, {"type:" + typed});
    QCOMPARE(e->text(), typed);
    QCOMPARE(e->Position(), position);

    // Without the focus, a read corrects and selects nothing.
    press(form, {"ctrl+a", "delete", "tab"});
    // The focus is on the other field now. Selecting here would mark text in a field the user is
    // not working in, so only the correction is wanted.
    e->setText(QString());
    QCOMPARE(e->Position(), 1);
    QVERIFY(!e->hasSelectedText());
}

// Return is the user done with the text as leaving the field is: the program hears of it with the
// text already corrected.
void TstVYKSpinEdit::returnCorrectsBeforeTheProgramHears() {
    // Heard until the form goes, which takes the focus away once more.
    QStringList heard;
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    connect(e, &QLineEdit::returnPressed, [&] { heard << "return " + e->text(); });
    connect(e, &QLineEdit::editingFinished, [&] { heard << "finished " + e->text(); });
    form.focusEdit();
    press(form, {"ctrl+a", "type:50"});
    QCOMPARE(e->text(), QString("50"));
    press(form, {"return"});
    QCOMPARE(heard, (QStringList{"return 8", "finished 8"}));
    press(form, {"ctrl+a", "type:4.5", "return"});
    QCOMPARE(e->text(), QString("4.5")); // readable and in range: stays as typed
}

// Undo brings back what the user had before an edit: the unit the field keeps is no edit of its
// own in the undo history.
void TstVYKSpinEdit::undoReachesTheTextBeforeTheEdit_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("undone");
    using S = QStringList;
    QTest::newRow("typed") << "mm"
                           << "" << S{"ctrl+a", "type:12"} << "12 mm"
                           << "3.00 mm";
    QTest::newRow("typed at the end") << "mm"
                                      << "" << S{"end", "type:5"} << "3.005 mm"
                                      << "3.00 mm";
    // The pasted text carries the unit already, so the control must neither add a second one nor
    // leave an extra entry in the undo history.
    QTest::newRow("pasted with the unit") << "mm"
                                          << "12.5 mm" << S{"ctrl+a", "paste"} << "12.5 mm"
                                          << "3.00 mm";
    QTest::newRow("no unit") << ""
                             << "" << S{"ctrl+a", "type:42"} << "42"
                             << "3.00";
}

void TstVYKSpinEdit::undoReachesTheTextBeforeTheEdit() {
    QFETCH(QString, unit);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, keys);
    QFETCH(QString, edited);
    QFETCH(QString, undone);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    setUp(e, 0, 100, 2, unit, 3);
    QGuiApplication::clipboard()->setText(clipboard);
    form.focusEdit();
    press(form, keys);
    QCOMPARE(e->text(), edited);
    QVERIFY(e->isUndoAvailable());
    // Two undos are sent in each row. Where the first has already taken back the whole edit, the
    // second must find nothing more and must not return to a text from before setUp().
    press(form, {"undo", "undo"});
    QCOMPARE(e->text(), undone);
}

// A paste or drop that brings in what typing would refuse is refused whole, so that the field
// shows what it reads; the unit may come along with a number copied from a field of that unit.
void TstVYKSpinEdit::pasteAndDropHeldToWhatTypingAccepts_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    // The digits at the start are not saved from a mixed text: "12abc" leaves the old "5.00" and
    // does not become "12".
    QTest::newRow("junk refused") << false << ""
                                  << "12abc"
                                  << "5.00";
    // The white space around a pasted number goes, as QAbstractSpinBox drops it; a control
    // character inside refuses the paste.
    QTest::newRow("a number") << false << ""
                              << " 12.5 "
                              << "12.5";
    QTest::newRow("a spreadsheet cell") << false << ""
                                        << "12.5\n"
                                        << "12.5";
    QTest::newRow("a terminal line") << false << ""
                                     << "\t12.5\r\n"
                                     << "12.5";
    QTest::newRow("a tab inside refused") << false << ""
                                          << "1\t2"
                                          << "5.00";
    QTest::newRow("a line break inside refused") << false << ""
                                                 << "1\n2"
                                                 << "5.00";
    QTest::newRow("a cell with the unit") << false << "mm"
                                          << "12.5 mm\n"
                                          << "12.5 mm";
    // The same text that is junk in decimal consists of hexadecimal digits only, so here it is
    // taken as it stands.
    QTest::newRow("hexadecimal digits") << true << ""
                                        << "12abc"
                                        << "12abc";
    QTest::newRow("a letter beyond F") << true << ""
                                       << "12g"
                                       << "5.00";
    QTest::newRow("a hexadecimal minus refused") << true << ""
                                                 << "-5"
                                                 << "5.00";
    QTest::newRow("the number, the unit put back") << false << "mm"
                                                   << "12.5"
                                                   << "12.5 mm";
    QTest::newRow("with the same unit") << false << "mm"
                                        << "12.5 mm"
                                        << "12.5 mm";
    // Only the field's own unit may come along. Taking the 12.5 and showing it as millimetres
    // would change the quantity that was copied.
    QTest::newRow("another unit refused") << false << "mm"
                                          << "12.5 cm"
                                          << "5.00 mm";
    QTest::newRow("the unit twice refused") << false << "mm"
                                            << "1 mm 2 mm"
                                            << "5.00 mm";
}

void TstVYKSpinEdit::pasteAndDropHeldToWhatTypingAccepts() {
    QFETCH(bool, hex);
    QFETCH(QString, unit);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setValueUnit(unit);
    e->setValue(5);
    e->setHexaDecimal(hex);
    // Taken after the unit, the value and the mode are set, as this is what a refused paste
    // leaves. Switching to hexadecimal does not rewrite "5.00".
    const QString start = e->text();
    form.focusEdit();
    QGuiApplication::clipboard()->setText(pasted);
    press(form, {"ctrl+a", "paste"});
    QCOMPARE(e->text(), text);

    // Dropped into the emptied field: taken or refused as the paste was.
    e->setText(QString());
    QMimeData data;
    data.setText(pasted);
    QDragEnterEvent enter(QPoint(2, 8), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e, &enter);
    // The drag is accepted for any text, refusable ones included. Whether the content fits is
    // decided at the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 8), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e, &drop);
    // An expected text equal to the starting one marks a row as refused, and then the emptied
    // field stays empty. A row whose accepted paste gave the starting text could not be told
    // apart, so none does.
    QCOMPARE(e->text(), text == start ? QString() : text);
}

// After every operation the last text a receiver of textChanged got is the text; valueChanged
// comes after the text it reports reached them.
void TstVYKSpinEdit::textChangedEndsWithTheText_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    // The write leaves "150" in the field and the read replaces it with the maximum, so receivers
    // get two texts and the second has to be the final one.
    QTest::newRow("written out of range, then read") << ""
                                                     << "write 150, read"
                                                     << "100.00";
    QTest::newRow("written with a unit") << "mm"
                                         << "write 3.456 mm"
                                         << "3.46 mm";
    QTest::newRow("a value out of range") << ""
                                          << "setValue 150"
                                          << "100.00";
    QTest::newRow("typed over a unit text") << "mm"
                                            << "type 5"
                                            << "5 mm";
    QTest::newRow("typed") << ""
                           << "type 42"
                           << "42";
    QTest::newRow("pasted without the unit") << "mm"
                                             << "paste 12.5"
                                             << "12.5 mm";
    // Starts from the default value 0, so one step gives 1.00 with the unit.
    QTest::newRow("stepped") << "mm"
                             << "up"
                             << "1.00 mm";
    QTest::newRow("left emptied") << "mm"
                                  << "empty, leave"
                                  << "0.00 mm";
}

void TstVYKSpinEdit::textChangedEndsWithTheText() {
    QFETCH(QString, unit);
    QFETCH(QString, action);
    QFETCH(QString, text);
    Form form(false);
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setValueUnit(unit);
    QString last;
    QStringList late;
    connect(e, &QLineEdit::textChanged, [&](const QString& now) { last = now; });
    // Compares the last text announced with the text in the field at the moment valueChanged
    // arrives. Any difference means the value was announced ahead of its text, and it is kept for
    // the failure message.
    connect(e, &TVYKSpinEdit::valueChanged, [&] {
        if (last != e->text())
            late << e->text();
    });
    form.focusEdit();
    if (action == "write 150, read") {
        e->setText("150");
        (void)e->Value();
    } else if (action == "write 3.456 mm") {
        e->setText("3.456 mm");
    } else if (action == "setValue 150") {
        e->setValue(150);
    } else if (action.startsWith("type ")) {
        // Drops the five characters of "type " and types the rest over the selected text.
        press(form, {"ctrl+a", "type:" + action.mid(5)});
    } else if (action == "paste 12.5") {
        QGuiApplication::clipboard()->setText("12.5");
        press(form, {"ctrl+a", "paste"});
    } else if (action == "up") {
        form.key(Qt::Key_Up);
    } else {
        press(form, {"ctrl+a", "delete", "tab"});
    }
    QCOMPARE(e->text(), text);
    QCOMPARE(last, text);
    QVERIFY2(late.isEmpty(), qPrintable("valueChanged before the text: " + late.join(", ")));
}

// One edit of the user raises one OnChange, and a throwing handler is reported once.
void TstVYKSpinEdit::oneEditOneChange_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("keys");
    // Each edit is tried with and without a unit. With one, the control also has to add or remove
    // the unit, and that must not show as a second change.
    for (const QString unit : {"", "mm"}) {
        const QString with = unit.isEmpty() ? "" : ", with a unit";
        QTest::addRow("Delete over the whole text%s", qPrintable(with))
            << unit << QStringList{"delete"};
        QTest::addRow("Backspace over the whole text%s", qPrintable(with))
            << unit << QStringList{"backspace"};
        QTest::addRow("Ctrl+X over the whole text%s", qPrintable(with))
            << unit << QStringList{"cut"};
        QTest::addRow("a digit over the whole text%s", qPrintable(with))
            << unit << QStringList{"type:5"};
    }
}

void TstVYKSpinEdit::oneEditOneChange() {
    QFETCH(QString, unit);
    QFETCH(QStringList, keys);
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    // The unit rewrites the text, so it is set before the handler is connected and is not counted.
    e->setValueUnit(unit);
    form.focusEdit();
    e->selectAll();
    int calls = 0;
    connect(e, &TVYKSpinEdit::OnChange, [&] {
        ++calls;
        throw std::runtime_error("Range check error");
    });
    press(form, keys);
    QCOMPARE(calls, 1);
    QCOMPARE(reported, QStringList{"Range check error"});
}

// Every control's text is written anew under a new separator, from the value it read under the
// old one (a text read under the new one would give another number: 3.5 would read 350).
void TstVYKSpinEdit::separatorChangeKeepsTheValues_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("from");
    QTest::addColumn<QChar>("to");
    for (const double v : {3.5, 7.25, -1.5}) {
        QTest::addRow("%g, '.' to ','", v) << v << QChar('.') << QChar(',');
        QTest::addRow("%g, ',' to '.'", v) << v << QChar(',') << QChar('.');
    }
}

void TstVYKSpinEdit::separatorChangeKeepsTheValues() {
    QFETCH(double, value);
    QFETCH(QChar, from);
    QFETCH(QChar, to);
    // The separator is shared by all edits. It is set before these two are made, so their first
    // texts are already written with it.
    TVYKSpinEdit::setDecimalSeparator(from);
    TVYKSpinEdit plain;
    TVYKSpinEdit withUnit;
    withUnit.setValueUnit("mm");
    withUnit.setPrecision(1);
    for (TVYKSpinEdit* e : {&plain, &withUnit}) {
        // -1.5 lies below the default minimum of 0 and would be clamped without this.
        e->setMinValue(-10);
        e->setValue(value);
    }
    QSignalSpy plainChanged(&plain, &TVYKSpinEdit::valueChanged);
    QSignalSpy unitChanged(&withUnit, &TVYKSpinEdit::valueChanged);
    // Rewrites both edits in one call. Each has to read its old text before the new separator
    // applies, otherwise 3.5 in the form "3.50" would lose its decimal point and read as 350.
    TVYKSpinEdit::setDecimalSeparator(to);
    // QString::number() writes a point, which is swapped for the new separator. When that is the
    // point itself, nothing changes.
    const auto written = [&](const QString& text) { return QString(text).replace('.', to); };
    QCOMPARE(plain.text(), written(QString::number(value, 'f', 2)));
    QCOMPARE(withUnit.text(), written(QString::number(value, 'f', 1) + " mm"));
    QCOMPARE(plain.Value(), value);
    // This edit has one decimal, so it holds the rounded value: for 7.25 that is 72.5, rounded to
    // 73 and divided to 7.3. The plain edit keeps two decimals and the exact value.
    QCOMPARE(withUnit.Value(), std::round(value * 10) / 10);
    QCOMPARE(plainChanged.count(), 0);
    QCOMPARE(unitChanged.count(), 0);
    // Puts the shared separator back, since the other tests write and expect the point.
    TVYKSpinEdit::setDecimalSeparator('.');
}

// Both bounds in one call: one valueChanged, for the value at the end.
void TstVYKSpinEdit::setRangeNotifiesOnce() {
    Form form(false);
    TVYKSpinEdit* e = form.edit;
    e->setValue(50);
    QSignalSpy valueChanged(e, &TVYKSpinEdit::valueChanged);
    // 50 lies below the new minimum and has to become 200, which also lies above the old maximum
    // of 100. The signal must not come with a value that holds only between the two bounds.
    e->setRange(200, 300);
    QCOMPARE(valueChanged.count(), 1);
    QCOMPARE(valueChanged.at(0).at(0).toDouble(), 200.0);
    QCOMPARE(e->text(), QString("200.00"));
}

// A form's children freed by a list of them (qDeleteAll, as a program tears a form down): each
// once, labels included; only captioned controls have a label.
void TstVYKSpinEdit::formChildrenFreedByTheirList() {
    auto* window = new QWidget;
    auto* captioned = new TVYKSpinEdit(window);
    captioned->setEditLabelCaption("&Width");
    new TVYKSpinEdit(window);
    new QDoubleSpinBox(window);
    window->show();
    QCOMPARE(window->findChildren<QLabel*>().size(), 1);
    // The accessible tree is counted as well as the QLabel list, so a label that existed only for
    // a screen reader would show up.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
    int labels = 0;
    for (int i = 0; i < a->childCount(); ++i)
        labels += a->child(i)->role() == QAccessible::StaticText ? 1 : 0;
    QCOMPARE(labels, 1);
    // The list is taken before anything is deleted and names the captioned edit as well as its
    // label, both children of the window. An edit that freed its label at once would have the list
    // free it a second time.
    qDeleteAll(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // Carries out whatever was handed to deleteLater(), so that the check below sees the final
    // state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->children().isEmpty());
    delete window;
}

// Queries of an accessibility client only look: an unreadable text stays as it is.
void TstVYKSpinEdit::accessibilityQueriesWriteNothing() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setMinValue(20); // reversed bounds: a rewriting read would flip the text between them
    e->setText("abc");
    // The spy starts after the text is written and must stay empty through three rounds of
    // queries, the value queries included.
    QSignalSpy changed(e, &QLineEdit::textChanged);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    for (int poll = 0; poll < 3; ++poll) {
        for (const auto t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            (void)a->text(t);
        (void)a->state();
        (void)a->valueInterface()->currentValue();
        (void)a->valueInterface()->minimumValue();
        (void)a->valueInterface()->maximumValue();
        QAccessibleTextInterface* text = a->textInterface();
        (void)text->text(0, text->characterCount());
        (void)text->cursorPosition();
        (void)text->characterRect(0);
    }
    // Value() is not called here, because a read through it would replace "abc" and hide what the
    // queries did.
    QCOMPARE(e->text(), QString("abc"));
    QCOMPARE(changed.count(), 0);
}

// A screen reader reads the typed characters, the caret and the unit, and edits like the user.
void TstVYKSpinEdit::accessibleTextAndEditableText() {
    Form form;
    QVERIFY(form.shown());
    TVYKSpinEdit* e = form.edit;
    e->setValueUnit("px");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e);
    QAccessibleTextInterface* text = a->textInterface();
    QAccessibleEditableTextInterface* editable = a->editableTextInterface();
    QVERIFY(text != nullptr);
    QVERIFY(editable != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), e->text());
    // The unit is part of the text a screen reader gets, just as it is shown on the screen.
    QCOMPARE(text->text(0, text->characterCount()), QString("3 px"));
    form.focusEdit();
    e->setCursorPosition(1);
    QCOMPARE(text->cursorPosition(), 1);
    text->setSelection(0, 0, 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 1));
    QVERIFY(text->characterRect(0).isValid());

    // Replaces the first character only; the unit keeps its place behind the new digit.
    editable->replaceText(0, 1, "5");
    QCOMPARE(e->text(), QString("5 px"));
    // Edits from an assistive tool pass the same filter as typed ones, so the letter is refused
    // and the text stays.
    editable->insertText(1, "x"); // what typing refuses
    QCOMPARE(e->text(), QString("5 px"));
    // Turning the editor off closes this way in as well, and the digit cannot be deleted.
    e->setEditorEnabled(false);
    editable->deleteText(0, 1);
    QCOMPARE(e->text(), QString("5 px"));
}

// A plain QApplication with no event handling of its own, which exceptionInHandlerIsReportedOnce
// relies on: nothing but the control can catch what a handler throws. The test object is made
// after the application and destroyed before it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TstVYKSpinEdit test;
    // qExec() returns the number of failed tests, so the process exits with 0 only when all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vykspinedit.moc"
