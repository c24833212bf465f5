#include "platform/widgets/LookCache.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace platform {

// Found by QHash through the argument's namespace.
size_t qHash(const Look& look, size_t seed = 0) {
    return qHashMulti(seed, look.style, look.styleClass, look.palette, look.state, look.direction,
                      look.size.width(), look.size.height(), look.ratio, look.kind, look.a, look.b,
                      look.c, look.partState, look.d, look.e, look.f, look.part.x(), look.part.y(),
                      look.part.width(), look.part.height(), look.third.x(), look.third.y(),
                      look.third.width(), look.third.height(), look.g);
}

namespace {

// The looks in QPixmapCache, which may drop any of them; the user-interface thread only.
QHash<Look, QPixmapCache::Key>& lookKeys() {
    static QHash<Look, QPixmapCache::Key> keys;
    // Looks of sizes long gone do not pile up.
    if (keys.size() > 1024)
        keys.clear();
    return keys;
}

Look lookOfPainted(const QWidget& painted, quint64 state, QSize size) {
    const qreal ratio = painted.devicePixelRatio();
    if (ratio != std::round(ratio) || size.isEmpty())
        return {};
    Look look;
    look.style = painted.style();
    look.styleClass = painted.style()->metaObject();
    look.palette = painted.palette().cacheKey();
    look.state = state;
    look.direction = static_cast<int>(painted.layoutDirection());
    look.size = size;
    look.ratio = ratio;
    return look;
}

QPixmap cachedLookPainted(const Look& look, const std::function<void(QPainter&)>& prepare,
                          const std::function<bool(QPainter&)>& paint);

} // namespace

Look lookOf(const QWidget& widget, quint64 state, QSize size) {
    return lookOfPainted(widget, state, size);
}

QPixmap cachedLook(const Look& look, const QWidget& widget,
                   const std::function<bool(QPainter&)>& paint) {
    return cachedLookPainted(
        look, [&](QPainter& painter) { paintLike(painter, widget); }, paint);
}

namespace {

// The look found last: a form of many controls of one look asks for it again and again.
struct LastLook {
    Look look;
    QPixmap pixmap;
};

LastLook& lastLook() {
    static LastLook last;
    // Its pixmap goes with the application, as QPixmapCache's own pixmaps do.
    static const bool released = (qAddPostRoutine([] { lastLook() = {}; }), true);
    (void)released;
    return last;
}

QPixmap cachedLookPainted(const Look& look, const std::function<void(QPainter&)>& prepare,
                          const std::function<bool(QPainter&)>& paint) {
    if (look.style == nullptr)
        return {};
    LastLook& last = lastLook();
    if (!last.pixmap.isNull() && last.look == look)
        return last.pixmap;
    // A look that cannot be cached is remembered as a pixmap of another size.
    const QSize pixels = (QSizeF(look.size) * look.ratio).toSize();
    QPixmapCache::Key& key = lookKeys()[look];
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        if (pixmap.size() != pixels)
            return {};
        last = {look, pixmap};
        return pixmap;
    }
    pixmap = QPixmap(pixels);
    pixmap.setDevicePixelRatio(look.ratio);
    pixmap.fill(Qt::transparent);
    bool cacheable = false;
    {
        QPainter painter(&pixmap);
        prepare(painter);
        cacheable = paint(painter);
    }
    if (!cacheable) {
        QPixmap marker(pixels == QSize(1, 1) ? QSize(2, 2) : QSize(1, 1));
        marker.fill(Qt::transparent);
        key = QPixmapCache::insert(marker);
        return {};
    }
    key = QPixmapCache::insert(pixmap);
    last = {look, pixmap};
    return pixmap;
}

} // namespace

void paintLike(QPainter& painter, const QWidget& widget) {
    const QPalette& palette = widget.palette();
    painter.setPen(QPen(palette.brush(widget.foregroundRole()), 1));
    painter.setBackground(palette.brush(widget.backgroundRole()));
    painter.setFont(widget.font());
    painter.setLayoutDirection(widget.layoutDirection());
}

void forgetLooks() {
    lookKeys().clear();
    lastLook() = {};
}

bool isStyleSheetStyle(const QStyle& style) {
    // Two classes seen last, one of each answer: a program has one style or two.
    static const QMetaObject* plain = nullptr;
    static const QMetaObject* sheet = nullptr;
    const QMetaObject* type = style.metaObject();
    if (type == plain)
        return false;
    if (type == sheet)
        return true;
    const bool isSheet = style.inherits("QStyleSheetStyle");
    (isSheet ? sheet : plain) = type;
    return isSheet;
}

} // namespace platform
