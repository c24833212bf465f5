#include "platform/widgets/LabeledEdit.h"

#include "platform/widgets/Metrics.h"

#include <QEvent>
#include <QLabel>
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

void TBoundLabel::setCaption(const QString& caption) {
    if (Caption() == caption)
        return;
    if (!FLabel) {
        FLabel = new QLabel(FEdit->parentWidget());
        FLabel->setObjectName(QStringLiteral("SubLabel"));
        FLabel->setBuddy(FEdit);
        FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        FLabel->hide();
    }
    FLabel->setText(caption);
    update();
}

void TBoundLabel::setSpacing(int spacing) {
    if (spacing == FSpacing)
        return;
    FSpacing = spacing;
    update();
}

void TBoundLabel::update() {
    if (!FLabel)
        return;
    FLabel->adjustSize();
    FLabel->move(FEdit->x(), FEdit->y() - FLabel->height() - FSpacing);
    // An empty label would still lie over whatever is above the edit.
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

namespace {

// What turned `before` into `after`, as the one piece of `after` between what both begin and end
// with.
QStringView insertedPart(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return QStringView(after).sliced(head, after.size() - head - tail);
}

} // namespace

// Refuses an edit by the user that the owner's check refuses, or that makes the text longer than
// the limit; a text already longer (the program's own) may be edited but not lengthened.
QValidator::State TLengthLimit::validate(QString& input, int& pos) const {
    const bool held = FHeld.contains(qHash(input));
    if (!held && FCheck && !FCheck(insertedPart(FText, input), input))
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
