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

// A button face with a one-pixel frame and its glyph: an arrow up or down, or the drop button's
// triangle over a bar (pointing down, or right when the slider opens to the right).
class SpinEditButtonFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY lookChanged)
    Q_PROPERTY(QColor glyphColor READ glyphColor WRITE setGlyphColor NOTIFY lookChanged)

public:
    enum Glyph { ArrowUp, ArrowDown, DropDown, DropRight };
    Q_ENUM(Glyph)

    explicit SpinEditButtonFace(QQuickItem* parent = nullptr);
    Glyph glyph() const { return glyph_; }
    void setGlyph(Glyph glyph);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QColor frameColor() const { return frameColor_; }
    void setFrameColor(const QColor& c);
    QColor glyphColor() const { return glyphColor_; }
    void setGlyphColor(const QColor& c);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void restyle(QColor& field, const QColor& c);
    Glyph glyph_ = ArrowUp;
    QColor color_{Qt::lightGray};
    QColor frameColor_{Qt::gray};
    QColor glyphColor_{Qt::black};
};

// The gauge strip as the widget paints it: the background, the bar in its blended colour, the
// around-centre marker and a one-pixel frame over them; columns and colour from the core.
class SpinEditStrip : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpinEditCore* core READ core WRITE setCore NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY lookChanged)
    Q_PROPERTY(QColor markerColor READ markerColor WRITE setMarkerColor NOTIFY lookChanged)
    // Right to left the strip fills from the right, as Qt's own sliders do.
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged)

public:
    explicit SpinEditStrip(QQuickItem* parent = nullptr);
    SpinEditCore* core() const { return core_; }
    void setCore(SpinEditCore* core);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    QColor frameColor() const { return frameColor_; }
    void setFrameColor(const QColor& c);
    QColor markerColor() const { return markerColor_; }
    void setMarkerColor(const QColor& c);
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool on);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void restyle(QColor& field, const QColor& c);
    QPointer<SpinEditCore> core_;
    QMetaObject::Connection coreConnection_;
    QColor color_{Qt::white};
    QColor frameColor_{Qt::lightGray};
    QColor markerColor_{Qt::black};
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
