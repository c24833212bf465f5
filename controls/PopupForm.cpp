#include "controls/PopupForm.h"

#include "platform/widgets/Panel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The panel's raised outer bevel, inside which its border starts.
constexpr int kBevelWidth = 1;

} // namespace

void TTrackBar::initStyleOption(QStyleOptionSlider* option) const {
    QSlider::initStyleOption(option);
    // Qt's vertical slider runs from the bottom: mirrored positions put 0 at the top while its
    // groove stays filled from the bottom.
    if (option->orientation == Qt::Vertical) {
        option->sliderPosition = option->maximum + option->minimum - option->sliderPosition;
        option->sliderValue = option->maximum + option->minimum - option->sliderValue;
    }
}

// The tick marks get a paint of their own: Fusion's groove changes the colour they are drawn in
// whenever it draws its highlight for the first time, which made the first opening's ticks blue.
void TTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    if (tickPosition() == NoTicks)
        return;
    option.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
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
