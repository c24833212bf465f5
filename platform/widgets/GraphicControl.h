#pragma once
// Windowless controls (TGraphicControl's role): a control with its place, visibility and enabled
// state, but no window of its own. The windowed control that hosts it (its host) paints it into
// its own painter and routes the mouse to it through a TGraphicHost. A windowless control is a
// QObject, child of its host or of another windowless control it lies in, so it has a name and an
// owner that frees it; it costs a small part of a QWidget to make and to keep.
//
// Geometry is in the parent's client coordinates: the host's, or the parent control's. The look
// (style, palette, font, direction, pixel ratio) is the host's. The small queries are inline:
// the library's tests, which see nothing of the platform layer's own symbols, ask them too.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class QPainter;
class QRegion;
class QStyle;
class QStyleOption;

namespace platform {

class TGraphicControl : public QObject {
    Q_OBJECT

public:
    // In the client area of host, which must route to it through a TGraphicHost.
    explicit TGraphicControl(QWidget* host);
    // Inside another windowless control, in the same host.
    explicit TGraphicControl(TGraphicControl* parent);
    // Deleted alone, its area is painted anew by what it lay in, at their ChildRemoved event: a
    // windowless control's parent does so, and a host must.
    ~TGraphicControl() override;

    QWidget* host() const { return FHost; }
    TGraphicControl* parentControl() const { return FParentControl; }

    QRect geometry() const { return FGeometry; }
    int x() const { return FGeometry.x(); }
    int y() const { return FGeometry.y(); }
    int width() const { return FGeometry.width(); }
    int height() const { return FGeometry.height(); }
    QPoint pos() const { return FGeometry.topLeft(); }
    QSize size() const { return FGeometry.size(); }
    QRect rect() const { return QRect(QPoint(0, 0), FGeometry.size()); }
    void setGeometry(const QRect& geometry) {
        if (geometry == FGeometry)
            return;
        const QRect before = hostRect();
        FGeometry = geometry;
        updateArea(before);
        updateArea(hostRect());
    }
    void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }
    void resize(int w, int h) { setGeometry(QRect(FGeometry.topLeft(), QSize(w, h))); }
    void move(int x, int y) { setGeometry(QRect(QPoint(x, y), FGeometry.size())); }

    // Hidden by its own setting; visible: shown, and so is every control it lies in.
    bool isHidden() const { return FHidden; }
    bool isVisible() const {
        if (FHidden)
            return false;
        return FParentControl != nullptr ? FParentControl->isVisible()
                                         : FHost != nullptr && FHost->isVisible();
    }
    void setVisible(bool visible) {
        if (visible == !FHidden)
            return;
        FHidden = !visible;
        update();
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Enabled: its own setting, every control it lies in and the host.
    bool isEnabled() const {
        if (FDisabled)
            return false;
        return FParentControl != nullptr ? FParentControl->isEnabled()
                                         : FHost == nullptr || FHost->isEnabled();
    }
    void setEnabled(bool enabled) {
        if (enabled == !FDisabled)
            return;
        FDisabled = !enabled;
        update();
    }

    // Stacks the control above its siblings that are not raised: it is painted after them and
    // takes the mouse where they overlap. Raised siblings keep the order they came in.
    void raise();
    bool isRaised() const { return FRaised; }

    // Points of the control to the host, to an ancestor widget of the host, and to the screen.
    QPoint mapToHost(QPoint p) const {
        for (const TGraphicControl* c = this; c != nullptr; c = c->FParentControl)
            p += c->pos();
        return p;
    }
    QPoint mapFromHost(QPoint p) const { return p - mapToHost(QPoint(0, 0)); }
    QPoint mapTo(const QWidget* ancestor, QPoint p) const {
        return FHost->mapTo(ancestor, mapToHost(p));
    }
    QPoint mapToGlobal(QPoint p) const { return FHost->mapToGlobal(mapToHost(p)); }
    QRect hostRect() const { return QRect(mapToHost(QPoint(0, 0)), FGeometry.size()); }

    // Marks the control's area for painting at the next dispatch, or paints it at once.
    void update() const { updateArea(hostRect()); }
    void repaint() const {
        if (FHost != nullptr && !FGeometry.isEmpty())
            FHost->repaint(hostRect());
    }

    // The host's looks; the palette in the group the control's state selects.
    QStyle* style() const;
    QPalette palette() const;
    Qt::LayoutDirection layoutDirection() const;
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    qreal devicePixelRatio() const;
    // The option QStyleOption::initFrom() fills for a widget of this control's place and state.
    void initStyleOption(QStyleOption& option) const;
    // Sets up a painter as one opened on a plain QWidget of the host's looks.
    void paintLike(QPainter& painter) const;

    // The pointer is over the control (and no other control holds the mouse).
    bool underMouse() const { return FUnderMouse; }

protected:
    friend class TGraphicHost;
    // A control deleted from inside this one leaves its area to be painted anew.
    bool event(QEvent* event) override;
    // Paints the control; the painter stands at the control's origin, clipped to its rectangle
    // and set up by paintLike(). Nothing by default.
    virtual void paint(QPainter& painter);
    // Mouse events in the control's coordinates. A press it accepts holds the mouse until every
    // button is released (the moves and the release come to it wherever the pointer goes); an
    // event it ignores goes on to the control it lies in, and last to the host. The defaults
    // ignore every event; a double click is a press by default, as for a QWidget.
    virtual void mousePressEvent(QMouseEvent* event);
    virtual void mouseMoveEvent(QMouseEvent* event);
    virtual void mouseReleaseEvent(QMouseEvent* event);
    virtual void mouseDoubleClickEvent(QMouseEvent* event);
    // The pointer came over the control, or left it.
    virtual void enterEvent() {}
    virtual void leaveEvent() {}

private:
    // The area the control covers in the host, before and after a change.
    void updateArea(const QRect& hostArea) const {
        if (FHost != nullptr && !hostArea.isEmpty())
            FHost->update(hostArea);
    }

    QWidget* FHost = nullptr;
    TGraphicControl* FParentControl = nullptr;
    QRect FGeometry;
    bool FHidden = false;
    bool FDisabled = false;
    bool FRaised = false;
    bool FUnderMouse = false;
};

// The host's side: a widget that holds windowless controls calls these from its own handlers.
class TGraphicHost {
public:
    explicit TGraphicHost(QWidget& host)
        : FHost(host) {}
    TGraphicHost(const TGraphicHost&) = delete;
    TGraphicHost& operator=(const TGraphicHost&) = delete;

    // Paints every visible control that meets the region, over what the host painted: a control
    // after the one it lies in, siblings in their stacking order.
    void paint(const QRegion& region) const;
    // Each true when a windowless control took the event, which the host then leaves alone.
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    // The pointer left the host.
    void leave();

    // The topmost visible control at a point of the host (the deepest where they nest).
    TGraphicControl* controlAt(QPoint hostPoint) const;
    // The control that holds the mouse between a press and the release of every button.
    TGraphicControl* mouseHolder() const { return FHolder; }

private:
    static void paintIn(const QObject& parent, QPainter& painter, QPoint origin,
                        const QRegion& region);
    bool deliver(TGraphicControl* control, QMouseEvent* event);
    void hover(TGraphicControl* control);

    QWidget& FHost;
    QPointer<TGraphicControl> FHolder;
    QPointer<TGraphicControl> FHovered;
};

} // namespace platform
