#pragma once
// Posted private messages: a control posts a numbered message to itself and handles it in
// event() when the event loop delivers it, after the input being handled now.

#include <QEvent>

class QObject;

namespace platform {

class TMessageEvent : public QEvent {
public:
    TMessageEvent(int message, long long wParam, long long lParam);

    // The one event type all posted messages share.
    static QEvent::Type type();

    int Message() const { return FMessage; }
    long long WParam() const { return FWParam; }
    long long LParam() const { return FLParam; }

private:
    int FMessage;
    long long FWParam;
    long long FLParam;
};

// Queues the message for the receiver; it arrives in the receiver's event() as a TMessageEvent.
void PostMessage(QObject* receiver, int message, long long wParam = 0, long long lParam = 0);

// The message of an event, when it is a posted message with that number; nullptr otherwise.
const TMessageEvent* asMessage(const QEvent* event, int message);

} // namespace platform
