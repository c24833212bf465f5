#pragma once
// Looks of widgets painted once and kept in QPixmapCache, as Qt's styles keep theirs: a form of
// many controls paints each look once. A look is found by a few plain values, not by a string
// built for every paint.

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;
class QStyle;
class QWidget;

namespace platform {

// What a look's pixels depend on. The style is known by its address and its class (a new style
// may sit where an old one of another class was): forgetLooks() when a style changes.
struct Look {
    const void* style = nullptr;
    const void* styleClass = nullptr;
    qint64 palette = 0;
    quint64 state = 0;
    int direction = 0;
    QSize size;
    qreal ratio = 1;
    // Which kind of look (one value for each kind of widget), and its own values (which arrow is
    // down, ...).
    int kind = 0;
    int a = 0;
    int b = 0;
    int c = 0;
    // A second part painted into the same look (a panel into a frame): its state, its values and
    // where it lies.
    quint64 partState = 0;
    int d = 0;
    int e = 0;
    int f = 0;
    QRect part;
    // A third part, and the widget's background role it is painted in.
    QRect third;
    int g = 0;
    bool operator==(const Look&) const = default;
};

enum LookKind { lkEditFrame = 1, lkButtonPanel, lkEditFrameWithPanel };

// The look for widget with these values (its style, palette, direction and pixel ratio filled
// in); empty at a fractional pixel ratio, where a pixmap's pixels would not fall where the style
// puts them.
Look lookOf(const QWidget& widget, quint64 state, QSize size);

// The look's pixmap: painted by paint on a transparent pixmap, its painter set up as one on the
// widget, when it is not in the cache. A paint that returns false means this look cannot be
// cached: remembered, and null is returned for it from then on.
QPixmap cachedLook(const Look& look, const QWidget& widget,
                   const std::function<bool(QPainter&)>& paint);

// Sets up painter as QPainter sets up one on the widget, for a style that reads the painter's
// pen, background, font or direction.
void paintLike(QPainter& painter, const QWidget& widget);

// Forgets every look found so far: a new style may sit where an old one was.
void forgetLooks();

// Whether a style is Qt's style sheet style (which paints by rules that may read anything of the
// widget, so nothing it paints is cached); known by its class.
bool isStyleSheetStyle(const QStyle& style);

} // namespace platform
