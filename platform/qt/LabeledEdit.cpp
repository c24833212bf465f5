#include "platform/qt/LabeledEdit.h"

#include "platform/qt/Metrics.h"

#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace platform {

// Refuses an edit by the user that makes the text longer than the limit; a text already longer
// (the program's own) may be edited but not lengthened. Undo and redo go back to texts the edit
// has held since the program last wrote it, and are never refused. A validator set on the edit is
// asked after it.
class TLabeledEdit::LengthLimit final : public QValidator {
public:
    using QValidator::QValidator;

    int limit = 0;
    QPointer<const QValidator> inner;

    // The program writes this text: the undo history starts again from it.
    void written(const QString& text) {
        held_.clear();
        held(text);
    }
    // The edit now holds this text.
    void held(const QString& text) {
        length_ = text.size();
        held_.insert(qHash(text));
    }

    State validate(QString& input, int& pos) const override {
        const bool lengthened = limit > 0 && input.size() > limit && input.size() > length_;
        if (lengthened && !held_.contains(qHash(input)))
            return Invalid;
        return inner ? inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (inner)
            inner->fixup(input);
    }

private:
    qsizetype length_ = 0;
    QSet<std::size_t> held_;
};

TLabeledEdit::TLabeledEdit(QWidget* parent)
    : QLineEdit(parent)
    , FEditLabel(new QLabel(parentWidget()))
    , FLengthLimit(new LengthLimit(this)) {
    FEditLabel->setObjectName(QStringLiteral("SubLabel"));
    FEditLabel->setBuddy(this);
    updateLabelPosition();
    // QLineEdit's own limit (32767 by default) would cut every text, written or pasted.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    QLineEdit::setValidator(FLengthLimit);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& now) { FLengthLimit->held(now); });
    if (hasFrame())
        resize(width(), AutoHeight());
}

// The label lives in the parent, not in the edit: it goes with the edit.
TLabeledEdit::~TLabeledEdit() {
    delete FEditLabel.data();
}

void TLabeledEdit::setText(const QString& text) {
    // QLineEdit would move the caret to the end, drop the selection and clear undo even for the
    // text it already holds.
    if (text == QLineEdit::text())
        return;
    FLengthLimit->written(text);
    QLineEdit::setText(text);
}

int TLabeledEdit::maxLength() const {
    return FLengthLimit->limit;
}

void TLabeledEdit::setMaxLength(int length) {
    FLengthLimit->limit = std::max(length, 0);
}

const QValidator* TLabeledEdit::validator() const {
    return FLengthLimit->inner;
}

void TLabeledEdit::setValidator(const QValidator* validator) {
    FLengthLimit->inner = validator;
}

void TLabeledEdit::setAutoSize(bool on) {
    if (on == FAutoSize)
        return;
    FAutoSize = on;
    if (on && hasFrame())
        AdjustHeight();
}

int TLabeledEdit::AutoHeight() const {
    return TextHeight(font()) + 8 * SystemBorderHeight();
}

void TLabeledEdit::AdjustHeight() {
    resize(width(), AutoHeight());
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

void TLabeledEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && FAutoSize && hasFrame())
        AdjustHeight();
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
