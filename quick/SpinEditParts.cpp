#include "quick/SpinEditParts.h"

#include "quick/SpinEditCore.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <cmath>
#include <mutex>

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

// --- The control's palette --------------------------------------------------------------------

SpinEditPart::SpinEditPart(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

QColor SpinEditPart::paletteColor(const char* role) const {
    const QQuickItem* control = parentItem();
    QObject* palette = control ? control->property("palette").value<QObject*>() : nullptr;
    return palette ? palette->property(role).value<QColor>() : QColor(Qt::gray);
}

void SpinEditPart::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemParentHasChanged) {
        for (QMetaObject::Connection& c : controlConnections_)
            disconnect(c);
        if (QQuickItem* control = parentItem()) {
            controlConnections_[0] =
                connect(control, &QQuickItem::paletteChanged, this, &QQuickItem::update);
            controlConnections_[1] =
                connect(control, &QQuickItem::enabledChanged, this, &QQuickItem::update);
        }
    }
    QQuickItem::itemChange(change, data);
}

// --- The button face --------------------------------------------------------------------------

SpinEditButtonFace::SpinEditButtonFace(QQuickItem* parent)
    : SpinEditPart(parent) {
    connect(this, &SpinEditButtonFace::lookChanged, this, &QQuickItem::update);
}

void SpinEditButtonFace::setGlyph(Glyph glyph) {
    if (glyph == glyph_)
        return;
    glyph_ = glyph;
    emit lookChanged();
}

void SpinEditButtonFace::showState(SpinEditButton* button) {
    if (button == button_)
        return;
    if (button_)
        disconnect(button_, nullptr, this, nullptr);
    button_ = button;
    if (button) {
        connect(button, &SpinEditButton::pressedChanged, this, &QQuickItem::update);
        connect(button, &SpinEditButton::hoveredChanged, this, &QQuickItem::update);
    }
    update();
}

namespace {

// The picture of a button face, drawn once for each look and size and shared by every face of the
// window: a thousand spin edits show three textures.
QImage facePicture(SpinEditButtonFace::Glyph glyph, QSize size, const QColor& color,
                   const QColor& frame, const QColor& glyphColor) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(frame);
    QPainter painter(&image);
    painter.fillRect(QRect(1, 1, size.width() - 2, size.height() - 2), color);
    // The glyph on whole pixels in the middle: rows of a triangle (3 for an arrow, 4 for the drop
    // button's, which has a bar below it), one pixel apart.
    const bool drop =
        glyph == SpinEditButtonFace::DropDown || glyph == SpinEditButtonFace::DropRight;
    const int rows = drop ? 4 : 3;
    const int width = 2 * rows - 1;
    const int height = drop ? rows + 2 : rows;
    // Pointing right: the same rows turned a quarter, the bar at the right.
    const bool across = glyph == SpinEditButtonFace::DropRight;
    const int left = (size.width() - (across ? height : width)) / 2;
    const int top = (size.height() - (across ? width : height)) / 2;
    const auto fill = [&](int x, int y, int w, int h) {
        painter.fillRect(across ? QRect(left + y, top + x, h, w) : QRect(left + x, top + y, w, h),
                         glyphColor);
    };
    for (int i = 0; i < rows; ++i) {
        // Row i from the glyph's top is 2 * k + 1 pixels long.
        const int k = glyph == SpinEditButtonFace::ArrowUp ? i : rows - 1 - i;
        fill(rows - 1 - k, i, 2 * k + 1, 1);
    }
    if (drop)
        fill(0, rows + 1, width, 1);
    return image;
}

struct FaceKey {
    int glyph;
    QSize size;
    QRgb color, frame, glyphColor;
    bool operator==(const FaceKey&) const = default;
};

size_t qHash(const FaceKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.glyph, k.size.width(), k.size.height(), k.color, k.frame,
                      k.glyphColor);
}

// The faces' textures of each window, made and deleted on its render thread: deleted with its
// scene graph.
QSGTexture* faceTexture(QQuickWindow& window, const FaceKey& key, SpinEditButtonFace::Glyph glyph,
                        const QColor& color, const QColor& frame, const QColor& glyphColor) {
    static std::mutex lock;
    static QHash<QQuickWindow*, QHash<FaceKey, QSGTexture*>> windows;
    const std::lock_guard<std::mutex> locked(lock);
    auto found = windows.find(&window);
    if (found == windows.end()) {
        found = windows.insert(&window, {});
        QObject::connect(
            &window, &QQuickWindow::sceneGraphInvalidated, &window,
            [w = &window] {
                const std::lock_guard<std::mutex> lockedToo(lock);
                qDeleteAll(windows.value(w));
                windows.remove(w);
            },
            Qt::DirectConnection);
    }
    QSGTexture*& texture = (*found)[key];
    if (!texture)
        texture =
            window.createTextureFromImage(facePicture(glyph, key.size, color, frame, glyphColor));
    return texture;
}

} // namespace

QSGNode* SpinEditButtonFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QSize size = boundingRect().size().toSize();
    // Too small for a frame: nothing (Qt deletes the old node).
    if (size.width() < 2 || size.height() < 2)
        return nullptr;
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(false);
    }
    const bool pressed = button_ && button_->pressed();
    const bool hovered = button_ && button_->hovered();
    const QColor color = paletteColor(pressed ? "mid" : hovered ? "light" : "button");
    const QColor frame = paletteColor("mid");
    const bool enabled = !parentItem() || parentItem()->isEnabled();
    const QColor glyph = paletteColor(enabled ? "buttonText" : "mid");
    const FaceKey key{glyph_, size, color.rgba(), frame.rgba(), glyph.rgba()};
    node->setTexture(faceTexture(*window(), key, glyph_, color, frame, glyph));
    node->setRect(QRectF(QPointF(0, 0), size));
    return node;
}

// --- The gauge strip --------------------------------------------------------------------------

SpinEditStrip::SpinEditStrip(QQuickItem* parent)
    : SpinEditPart(parent) {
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

void SpinEditStrip::setMirrored(bool on) {
    if (on == mirrored_)
        return;
    mirrored_ = on;
    emit lookChanged();
}

QSGNode* SpinEditStrip::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    Rectangles paint(*window(), old);
    const QRectF r = boundingRect();
    const QColor frame = paletteColor("button");
    paint.add(r, frame);
    paint.add(r.adjusted(1, 1, -1, -1), paletteColor("base"));
    if (core_) {
        const double w = r.width();
        const auto column = [&](double x, double span) { return mirrored_ ? w - x - span : x; };
        paint.add({column(core_->barLeft(), core_->barWidth()), 1, double(core_->barWidth()),
                   r.height() - 2},
                  core_->barColor());
        if (const int x = core_->markerX(); x >= 0)
            paint.add({column(x, 1), 1, 1, r.height() - 2}, paletteColor("shadow"));
    }
    // The frame over the bar's ends, as the widget's strip draws it over the bar.
    paint.add({r.left(), r.top(), 1, r.height()}, frame);
    paint.add({r.right() - 1, r.top(), 1, r.height()}, frame);
    return paint.node();
}

// --- The screen reader's view -----------------------------------------------------------------

void SpinEditReader::setCore(SpinEditCore* core) {
    if (core == core_)
        return;
    if (core_)
        disconnect(core_, nullptr, this, nullptr);
    core_ = core;
    if (core) {
        connect(core, &SpinEditCore::valueChanged, this, &SpinEditReader::valueChanged);
        connect(core, &SpinEditCore::rangeChanged, this, &SpinEditReader::rangeChanged);
        connect(core, &SpinEditCore::stepSizeChanged, this, &SpinEditReader::rangeChanged);
    }
    emit coreChanged();
    emit valueChanged();
    emit rangeChanged();
}

double SpinEditReader::value() const {
    return core_ ? core_->value() : 0;
}

double SpinEditReader::minimumValue() const {
    return core_ ? core_->from() : 0;
}

double SpinEditReader::maximumValue() const {
    return core_ ? core_->to() : 0;
}

double SpinEditReader::stepSize() const {
    return core_ ? core_->stepSize() : 0;
}
