#include "controls/PopupForm.h"

#include "platform/qt/Panel.h"

#include <QVBoxLayout>

TPopupForm::TPopupForm(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FPanel(new platform::TPanel(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    auto* inner = new QVBoxLayout(FPanel);
    inner->setContentsMargins(0, 0, 0, 0);
}

void TPopupForm::setVisible(bool visible) {
    if (visible && isHidden())
        emit OnShow();
    QWidget::setVisible(visible);
}
