#include "quick/SpinEditParts.h"

#include "quick/SpinEditCore.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <cmath>

namespace {

// The paint node of an item: a plain node whose children are rectangles. The nodes of the last
// paint are set anew in order and the ones left over emptied, never deleted: Qt 6.4's software
// renderer keeps placing a node where it was when it was added, if the item moved meanwhile.
class Rectangles {
public:
    Rectangles(QQuickWindow& window, QSGNode* old)
        : window_(window)
        , root_(old ? old : new QSGNode)
        , next_(root_->firstChild()) {}
    ~Rectangles() {
        for (; next_; next_ = next_->nextSibling())
            static_cast<QSGRectangleNode*>(next_)->setRect(QRectF());
    }
    Rectangles(const Rectangles&) = delete;
    Rectangles& operator=(const Rectangles&) = delete;

    void add(const QRectF& r, const QColor& color) {
        if (r.width() <= 0 || r.height() <= 0 || color.alpha() == 0)
            return;
        QSGRectangleNode* node = nullptr;
        if (next_) {
            node = static_cast<QSGRectangleNode*>(next_);
            next_ = next_->nextSibling();
        } else {
            node = window_.createRectangleNode();
            root_->appendChildNode(node);
        }
        if (node->rect() != r)
            node->setRect(r);
        if (node->color() != color)
            node->setColor(color);
    }
    QSGNode* node() const { return root_; }

private:
    QQuickWindow& window_;
    QSGNode* root_;
    QSGNode* next_;
};

} // namespace

// --- The button face --------------------------------------------------------------------------

SpinEditButtonFace::SpinEditButtonFace(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &SpinEditButtonFace::lookChanged, this, &QQuickItem::update);
}

void SpinEditButtonFace::restyle(QColor& field, const QColor& c) {
    if (c == field)
        return;
    field = c;
    emit lookChanged();
}

void SpinEditButtonFace::setGlyph(Glyph glyph) {
    if (glyph == glyph_)
        return;
    glyph_ = glyph;
    emit lookChanged();
}

void SpinEditButtonFace::setColor(const QColor& c) {
    restyle(color_, c);
}

void SpinEditButtonFace::setFrameColor(const QColor& c) {
    restyle(frameColor_, c);
}

void SpinEditButtonFace::setGlyphColor(const QColor& c) {
    restyle(glyphColor_, c);
}

QSGNode* SpinEditButtonFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    Rectangles paint(*window(), old);
    const QRectF r = boundingRect();
    paint.add(r, frameColor_);
    paint.add(r.adjusted(1, 1, -1, -1), color_);
    // The glyph on whole pixels in the middle: rows of a triangle (3 for an arrow, 4 for the drop
    // button's, which has a bar below it), one pixel apart.
    const bool drop = glyph_ == DropDown || glyph_ == DropRight;
    const int rows = drop ? 4 : 3;
    const int width = 2 * rows - 1;
    const int height = drop ? rows + 2 : rows;
    const bool across = glyph_ == DropRight;
    const double left = std::floor((r.width() - (across ? height : width)) / 2);
    const double top = std::floor((r.height() - (across ? width : height)) / 2);
    for (int i = 0; i < rows; ++i) {
        // Row i from the glyph's top is 2 * k + 1 pixels long.
        const int k = glyph_ == ArrowUp ? i : rows - 1 - i;
        const QRectF row(left + rows - 1 - k, top + i, 2 * k + 1, 1);
        // Pointing right: the same rows turned a quarter, the bar at the right.
        paint.add(across ? QRectF(left + row.top() - top, top + row.left() - left, 1, row.width())
                         : row,
                  glyphColor_);
    }
    if (drop)
        paint.add(across ? QRectF(left + rows + 1, top, 1, width)
                         : QRectF(left, top + rows + 1, width, 1),
                  glyphColor_);
    return paint.node();
}

// --- The gauge strip --------------------------------------------------------------------------

SpinEditStrip::SpinEditStrip(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &SpinEditStrip::lookChanged, this, &QQuickItem::update);
}

void SpinEditStrip::setCore(SpinEditCore* core) {
    if (core == core_)
        return;
    disconnect(coreConnection_);
    core_ = core;
    if (core)
        coreConnection_ = connect(core, &SpinEditCore::gaugeChanged, this, &QQuickItem::update);
    emit lookChanged();
}

void SpinEditStrip::restyle(QColor& field, const QColor& c) {
    if (c == field)
        return;
    field = c;
    emit lookChanged();
}

void SpinEditStrip::setColor(const QColor& c) {
    restyle(color_, c);
}

void SpinEditStrip::setFrameColor(const QColor& c) {
    restyle(frameColor_, c);
}

void SpinEditStrip::setMarkerColor(const QColor& c) {
    restyle(markerColor_, c);
}

void SpinEditStrip::setMirrored(bool on) {
    if (on == mirrored_)
        return;
    mirrored_ = on;
    emit lookChanged();
}

QSGNode* SpinEditStrip::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    Rectangles paint(*window(), old);
    const QRectF r = boundingRect();
    paint.add(r, frameColor_);
    paint.add(r.adjusted(1, 1, -1, -1), color_);
    if (core_) {
        const double w = r.width();
        const auto column = [&](double x, double span) { return mirrored_ ? w - x - span : x; };
        paint.add({column(core_->barLeft(), core_->barWidth()), 1, double(core_->barWidth()),
                   r.height() - 2},
                  core_->barColor());
        if (const int x = core_->markerX(); x >= 0)
            paint.add({column(x, 1), 1, 1, r.height() - 2}, markerColor_);
    }
    // The frame over the bar's ends, as the widget's strip draws it over the bar.
    paint.add({r.left(), r.top(), 1, r.height()}, frameColor_);
    paint.add({r.right() - 1, r.top(), 1, r.height()}, frameColor_);
    return paint.node();
}
