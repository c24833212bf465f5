#include "platform/qt/LabeledEdit.h"

#include <QEvent>
#include <QLabel>

namespace platform {

TLabeledEdit::TLabeledEdit(QWidget* parent)
    : QLineEdit(parent)
    , FEditLabel(new QLabel(parentWidget())) {
    FEditLabel->setObjectName(QStringLiteral("SubLabel"));
    FEditLabel->setBuddy(this);
    updateLabelPosition();
}

// The label lives in the parent, not in the edit: it goes with the edit.
TLabeledEdit::~TLabeledEdit() {
    delete FEditLabel.data();
}

QLabel* TLabeledEdit::EditLabel() const {
    return FEditLabel.data();
}

QString TLabeledEdit::EditLabelCaption() const {
    return FEditLabel ? FEditLabel->text() : QString();
}

void TLabeledEdit::setEditLabelCaption(const QString& caption) {
    if (!FEditLabel || FEditLabel->text() == caption)
        return;
    FEditLabel->setText(caption);
    updateLabelPosition();
}

void TLabeledEdit::setLabelSpacing(int spacing) {
    if (spacing == FLabelSpacing)
        return;
    FLabelSpacing = spacing;
    updateLabelPosition();
}

void TLabeledEdit::updateLabelPosition() {
    if (!FEditLabel)
        return;
    FEditLabel->adjustSize();
    FEditLabel->move(x(), y() - FEditLabel->height() - FLabelSpacing);
}

bool TLabeledEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    if (!FEditLabel)
        return handled;
    switch (event->type()) {
    case QEvent::Move:
        updateLabelPosition();
        break;
    case QEvent::ParentChange:
        FEditLabel->setParent(parentWidget());
        updateLabelPosition();
        if (parentWidget() != nullptr && !isHidden())
            FEditLabel->show();
        break;
    case QEvent::Show:
    case QEvent::ShowToParent:
        updateLabelPosition();
        FEditLabel->show();
        break;
    case QEvent::Hide:
    case QEvent::HideToParent:
        FEditLabel->hide();
        break;
    default:
        break;
    }
    return handled;
}

} // namespace platform
