#include "controls/PopupForm.h"

#include "platform/qt/Panel.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The panel's raised outer bevel, inside which its border starts.
constexpr int kBevelWidth = 1;

} // namespace

QRect TTrackBar::ThumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect TTrackBar::ChannelRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

TPopupForm::TPopupForm(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
    , FPanel(new platform::TPanel(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TPopupForm::setVisible(bool visible) {
    if (visible && isHidden()) {
        ensurePolished();
        AlignClients();
        emit OnShow();
    }
    QWidget::setVisible(visible);
}

void TPopupForm::resizeEvent(QResizeEvent* event) {
    AlignClients();
    QWidget::resizeEvent(event);
}

void TPopupForm::AlignClients() {
    FPanel->setGeometry(rect());
    const int inset = kBevelWidth + kBorderWidth;
    const QRect client = FPanel->rect().adjusted(inset, inset, -inset, -inset);
    const auto children = FPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        child->setGeometry(client);
}
