#include "platform/qt/LabeledEdit.h"

#include "platform/qt/Metrics.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace platform {

// --- TBoundLabel ------------------------------------------------------------------------------

TBoundLabel::TBoundLabel(QWidget* edit)
    : QObject(edit)
    , FEdit(edit)
    , FLabel(new QLabel(edit->parentWidget())) {
    FLabel->setObjectName(QStringLiteral("SubLabel"));
    FLabel->setBuddy(edit);
    FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLabel->hide();
    edit->installEventFilter(this);
    update();
}

// The label lives in the parent, not in the edit: it goes with the edit.
TBoundLabel::~TBoundLabel() {
    delete FLabel.data();
}

QString TBoundLabel::Caption() const {
    return FLabel ? FLabel->text() : QString();
}

void TBoundLabel::setCaption(const QString& caption) {
    if (!FLabel || FLabel->text() == caption)
        return;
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
    FLength = text.size();
    FHeld.insert(qHash(text));
}

// Refuses an edit by the user that makes the text longer than the limit; a text already longer
// (the program's own) may be edited but not lengthened.
QValidator::State TLengthLimit::validate(QString& input, int& pos) const {
    const bool lengthened = FLimit > 0 && input.size() > FLimit && input.size() > FLength;
    if (lengthened && !FHeld.contains(qHash(input)))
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
