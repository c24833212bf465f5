#include "platform/widgets/GraphicControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

QWidget* hostOf(TGraphicControl* parent) {
    return parent != nullptr ? parent->host() : nullptr;
}

// The windowless controls that lie directly in object, bottom to top: in the order they came,
// those raised above the others.
template <class Visit> void forEachControl(const QObject& object, Visit&& visit) {
    for (const bool raised : {false, true})
        for (QObject* child : object.children())
            if (auto* control = qobject_cast<TGraphicControl*>(child);
                control != nullptr && control->isRaised() == raised)
                visit(control);
}

// The topmost shown control at p, the deepest where they nest.
TGraphicControl* controlAtIn(const QObject& parent, QPoint p) {
    const QObjectList& children = parent.children();
    for (const bool raised : {true, false})
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* control = qobject_cast<TGraphicControl*>(*it);
            if (control == nullptr || control->isRaised() != raised || control->isHidden() ||
                !control->geometry().contains(p))
                continue;
            TGraphicControl* inner = controlAtIn(*control, p - control->pos());
            return inner != nullptr ? inner : control;
        }
    return nullptr;
}

} // namespace

TGraphicControl::TGraphicControl(QWidget* host)
    : QObject(host)
    , FHost(host) {}

TGraphicControl::TGraphicControl(TGraphicControl* parent)
    : QObject(parent)
    , FHost(hostOf(parent))
    , FParentControl(parent) {}

// A control that goes leaves the update of its area to whom it lay in, at their ChildRemoved event:
// a host being destroyed deletes its children after it left its window's repaint, where no update
// of it may follow, and sends no such event.
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::raise() {
    if (std::exchange(FRaised, true))
        return;
    update();
}

QStyle* TGraphicControl::style() const {
    return FHost->style();
}

QPalette TGraphicControl::palette() const {
    QPalette palette = FHost->palette();
    if (!isEnabled())
        palette.setCurrentColorGroup(QPalette::Disabled);
    return palette;
}

Qt::LayoutDirection TGraphicControl::layoutDirection() const {
    return FHost->layoutDirection();
}

qreal TGraphicControl::devicePixelRatio() const {
    return FHost->devicePixelRatio();
}

// As initFrom() fills it for a child widget without focus of its own: the host's window state
// and looks, this control's place, enabled state and hover.
void TGraphicControl::initStyleOption(QStyleOption& option) const {
    option.initFrom(FHost);
    option.rect = rect();
    option.palette = palette();
    option.styleObject = const_cast<TGraphicControl*>(this);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Enabled);
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    if (FUnderMouse)
        option.state |= QStyle::State_MouseOver;
}

void TGraphicControl::paintLike(QPainter& painter) const {
    const QPalette look = palette();
    painter.setPen(QPen(look.brush(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(look.brush(QPalette::Window));
    painter.setFont(FHost->font());
    painter.setLayoutDirection(layoutDirection());
}

bool TGraphicControl::event(QEvent* event) {
    if (event->type() == QEvent::ChildRemoved)
        update();
    return QObject::event(event);
}

void TGraphicControl::paint(QPainter&) {}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
    event->ignore();
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// --- The host ---------------------------------------------------------------------------------

void TGraphicHost::paintIn(const QObject& parent, QPainter& painter, QPoint origin,
                           const QRegion& region) {
    forEachControl(parent, [&](TGraphicControl* control) {
        if (control->isHidden())
            return;
        const QRect area(origin + control->pos(), control->size());
        if (!region.intersects(area))
            return;
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        painter.translate(area.topLeft());
        control->paintLike(painter);
        control->paint(painter);
        painter.restore();
        // The controls inside it, clipped to it, from a painter as it was before.
        if (control->children().isEmpty())
            return;
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        paintIn(*control, painter, area.topLeft(), region);
        painter.restore();
    });
}

void TGraphicHost::paint(const QRegion& region) const {
    bool any = false;
    forEachControl(FHost, [&](TGraphicControl*) { any = true; });
    if (!any)
        return;
    QPainter painter(&FHost);
    paintIn(FHost, painter, QPoint(0, 0), region);
}

TGraphicControl* TGraphicHost::controlAt(QPoint hostPoint) const {
    return controlAtIn(FHost, hostPoint);
}

// The control and then the ones it lies in, each in its own coordinates, until one accepts; an
// enabled control only, as a disabled widget passes the mouse on.
bool TGraphicHost::deliver(TGraphicControl* control, QMouseEvent* event) {
    for (; control != nullptr; control = control->parentControl()) {
        if (!control->isEnabled())
            continue;
        const QPointF local = event->position() - QPointF(control->mapToHost(QPoint(0, 0)));
        QMouseEvent inControl(event->type(), local, event->scenePosition(), event->globalPosition(),
                              event->button(), event->buttons(), event->modifiers(),
                              event->pointingDevice());
        inControl.setTimestamp(event->timestamp());
        const QPointer<TGraphicControl> alive = control;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            control->mousePressEvent(&inControl);
            break;
        case QEvent::MouseButtonDblClick:
            control->mouseDoubleClickEvent(&inControl);
            break;
        case QEvent::MouseButtonRelease:
            control->mouseReleaseEvent(&inControl);
            break;
        default:
            control->mouseMoveEvent(&inControl);
            break;
        }
        if (inControl.isAccepted()) {
            const bool pressed = event->type() == QEvent::MouseButtonPress ||
                                 event->type() == QEvent::MouseButtonDblClick;
            if (pressed && alive && !FHolder)
                FHolder = control;
            event->accept();
            return true;
        }
        // A handler that deleted its control (and with it the controls it lies in) took the event.
        if (!alive) {
            event->accept();
            return true;
        }
    }
    return false;
}

bool TGraphicHost::mousePress(QMouseEvent* event) {
    TGraphicControl* target = FHolder ? FHolder.data() : controlAt(event->position().toPoint());
    return target != nullptr && deliver(target, event);
}

bool TGraphicHost::mouseDoubleClick(QMouseEvent* event) {
    return mousePress(event);
}

bool TGraphicHost::mouseMove(QMouseEvent* event) {
    if (FHolder)
        return deliver(FHolder, event);
    // Moves without a held control only change which control the pointer is over: the host takes
    // them as it takes them over its own area.
    hover(event->buttons() == Qt::NoButton ? controlAt(event->position().toPoint()) : nullptr);
    return false;
}

bool TGraphicHost::mouseRelease(QMouseEvent* event) {
    if (!FHolder)
        return false;
    const bool taken = deliver(FHolder, event);
    if (event->buttons() == Qt::NoButton) {
        FHolder = nullptr;
        hover(controlAt(event->position().toPoint()));
    }
    return taken;
}

void TGraphicHost::leave() {
    if (!FHolder)
        hover(nullptr);
}

void TGraphicHost::hover(TGraphicControl* control) {
    if (control == FHovered)
        return;
    const QPointer<TGraphicControl> before = FHovered;
    FHovered = control;
    if (before) {
        before->FUnderMouse = false;
        before->leaveEvent();
    }
    if (FHovered) {
        FHovered->FUnderMouse = true;
        FHovered->enterEvent();
    }
}

} // namespace platform
