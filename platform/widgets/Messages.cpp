/*
 * Wraps a numbered message in an event, queues it through Qt and recognises it again on arrival.
 * All messages share one registered event type, so the number inside is what tells them apart.
 */
#include "platform/widgets/Messages.h"

#include <QCoreApplication>

namespace platform {

TMessageEvent::TMessageEvent(int message, long long wParam, long long lParam)
    : QEvent(type())
    , FMessage(message)
    , FWParam(wParam)
    , FLParam(lParam) {}

QEvent::Type TMessageEvent::type() {
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

void PostMessage(QObject* receiver, int message, long long wParam, long long lParam) {
    // The queue owns the event and deletes it after delivery, so a handler must not keep the
    // pointer.
    QCoreApplication::postEvent(receiver, new TMessageEvent(message, wParam, lParam));
}

const TMessageEvent* asMessage(const QEvent* event, int message) {
    if (event->type() != TMessageEvent::type())
        return nullptr;
    // The type test above is what makes this cast valid.
    const auto* posted = static_cast<const TMessageEvent*>(event);
    return posted->Message() == message ? posted : nullptr;
}

} // namespace platform
