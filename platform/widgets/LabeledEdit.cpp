#include "platform/widgets/LabeledEdit.h"

#include "platform/widgets/Metrics.h"

#include <QEvent>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace platform {

// --- TBoundLabel ------------------------------------------------------------------------------

TBoundLabel::TBoundLabel(QWidget* edit)
    : QObject(edit)
    , FEdit(edit) {
    edit->installEventFilter(this);
}

// The label lives in the parent, not in the edit: it goes with the edit. A program may hold it in
// a list of the parent's children that it frees (qDeleteAll) along with the edit: it goes only
// once control is back in the event loop, and a delete before that is the only one. A label
// without a parent is in no one's list.
TBoundLabel::~TBoundLabel() {
    if (!FLabel)
        return;
    if (FLabel->parent() == nullptr) {
        delete FLabel.data();
        return;
    }
    FLabel->hide();
    FLabel->deleteLater();
}

QString TBoundLabel::Caption() const {
    return FLabel ? FLabel->text() : QString();
}

QLabel* TBoundLabel::Label() {
    if (!FLabel) {
        FLabel = new QLabel(FEdit->parentWidget());
        FLabel->setObjectName(QStringLiteral("SubLabel"));
        FLabel->setBuddy(FEdit);
        FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        FLabel->hide();
        update();
    }
    return FLabel.data();
}

void TBoundLabel::setCaption(const QString& caption) {
    if (Caption() == caption)
        return;
    Label()->setText(caption);
    update();
}

void TBoundLabel::setSpacing(int spacing) {
    if (spacing == FSpacing)
        return;
    FSpacing = spacing;
    update();
}

void TBoundLabel::setPosition(Side side) {
    if (side == FPosition)
        return;
    FPosition = side;
    update();
}

void TBoundLabel::update() {
    if (!FLabel)
        return;
    FLabel->adjustSize();
    const QRect edit = FEdit->geometry();
    const QSize label = FLabel->size();
    const int besideTop = edit.top() + (edit.height() - label.height()) / 2;
    switch (FPosition) {
    case Side::Above:
        FLabel->move(edit.left(), edit.top() - label.height() - FSpacing);
        break;
    case Side::Below:
        FLabel->move(edit.left(), edit.top() + edit.height() + FSpacing);
        break;
    case Side::Left:
        FLabel->move(edit.left() - label.width() - FSpacing, besideTop);
        break;
    case Side::Right:
        FLabel->move(edit.left() + edit.width() + FSpacing, besideTop);
        break;
    }
    // An empty label would still lie over whatever is beside the edit.
    const bool shown =
        FLabel->parentWidget() != nullptr && !FEdit->isHidden() && !FLabel->text().isEmpty();
    FLabel->setVisible(shown);
}

bool TBoundLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit || !FLabel)
        return false;
    switch (event->type()) {
    case QEvent::ParentChange:
        FLabel->setParent(FEdit->parentWidget());
        update();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::Hide:
    case QEvent::HideToParent:
        update();
        break;
    default:
        break;
    }
    return false;
}

// --- TLengthLimit -----------------------------------------------------------------------------

void TLengthLimit::setLimit(int limit) {
    FLimit = std::max(limit, 0);
}

void TLengthLimit::written(const QString& text) {
    FHeld.clear();
    held(text);
}

void TLengthLimit::held(const QString& text) {
    FText = text;
    FHeld.insert(qHash(text));
}

// Refuses an edit by the user that the owner's check refuses, or that makes the text longer than
// the limit; a text already longer (the program's own) may be edited but not lengthened.
QValidator::State TLengthLimit::validate(QString& input, int& pos) const {
    const bool held = FHeld.contains(qHash(input));
    if (!held && FCheck && !FCheck(FText, input))
        return Invalid;
    const auto counted = [this](const QString& text) {
        return text.size() - (FUncounted ? FUncounted(text) : 0);
    };
    const bool lengthened =
        FLimit > 0 && counted(input) > FLimit && counted(input) > counted(FText);
    if (lengthened && !held)
        return Invalid;
    return FInner ? FInner->validate(input, pos) : Acceptable;
}

void TLengthLimit::fixup(QString& input) const {
    if (FInner)
        FInner->fixup(input);
}

// --- AutoSize ---------------------------------------------------------------------------------

int EditAutoHeight(const QFont& font) {
    return TextHeight(font) + 8 * SystemBorderHeight();
}

} // namespace platform
