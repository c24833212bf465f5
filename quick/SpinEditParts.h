#pragma once
// The default look of the SpinEdit's arrows, drop button and gauge strip, each one item that
// draws a few rectangles, as Qt's styles draw their spin box arrows: a control of these costs
// little more than a SpinBox. Replacing up.indicator, down.indicator, drop.indicator or gauge
// with any item of your own works as for SpinBox.

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class SpinEditCore;

// A part drawn in the colours of the control it stands in (its parent item): it repaints when
// the control's palette or its enabled state changes.
class SpinEditPart : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SpinEditPart(QQuickItem* parent);

protected:
    // A colour of the control's palette by its QML name ("button", "mid", ...).
    QColor paletteColor(const char* role) const;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    QMetaObject::Connection controlConnections_[2];
};

class SpinEditButton;

// A button face in the control's palette (button, light when hovered, mid when pressed), with a
// one-pixel frame and its glyph: an arrow up or down, or the drop button's triangle over a bar
// (pointing down, or right when the slider opens to the right). As the indicator of up, down or
// drop it shows that button's state.
class SpinEditButtonFace : public SpinEditPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY lookChanged)

public:
    enum Glyph { ArrowUp, ArrowDown, DropDown, DropRight };
    Q_ENUM(Glyph)

    explicit SpinEditButtonFace(QQuickItem* parent = nullptr);
    Glyph glyph() const { return glyph_; }
    void setGlyph(Glyph glyph);
    // The button whose indicator this is, set by the button.
    void showState(SpinEditButton* button);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    Glyph glyph_ = ArrowUp;
    QPointer<SpinEditButton> button_;
};

// The gauge strip as the widget paints it, in the control's palette: the background (base), the
// bar in its blended colour, the around-centre marker (shadow) and a one-pixel frame over them
// (button); columns and colour from the core.
class SpinEditStrip : public SpinEditPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpinEditCore* core READ core WRITE setCore NOTIFY lookChanged)
    // Right to left the strip fills from the right, as Qt's own sliders do.
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged)

public:
    explicit SpinEditStrip(QQuickItem* parent = nullptr);
    SpinEditCore* core() const { return core_; }
    void setCore(SpinEditCore* core);
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool on);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QPointer<SpinEditCore> core_;
    QMetaObject::Connection coreConnection_;
    bool mirrored_ = false;
};

// What a screen reader reads of the SpinEdit: a spin box with the value and the range (the names
// Qt Quick's accessibility reads them by), over the whole control.
class SpinEditReader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpinEditCore* core READ core WRITE setCore NOTIFY coreChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double minimumValue READ minimumValue NOTIFY rangeChanged)
    Q_PROPERTY(double maximumValue READ maximumValue NOTIFY rangeChanged)
    Q_PROPERTY(double stepSize READ stepSize NOTIFY rangeChanged)

public:
    using QQuickItem::QQuickItem;
    SpinEditCore* core() const { return core_; }
    void setCore(SpinEditCore* core);
    double value() const;
    double minimumValue() const;
    double maximumValue() const;
    double stepSize() const;

Q_SIGNALS:
    void coreChanged();
    void valueChanged();
    void rangeChanged();

private:
    QPointer<SpinEditCore> core_;
};
