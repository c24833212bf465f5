/*
 * Sets the calling thread's timer slack through prctl on Linux and tells one process-wide observer
 * after a change. The constructor keeps the earlier value and the destructor writes it back, so an
 * object must end on the thread that made it, and nested scopes in reverse order.
 */
#include "platform/core/TimerSlack.h"

#include <atomic>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace platform {

namespace {

// Relaxed loads and stores make only the pointer itself atomic; they order no other data the
// observer reads.
std::atomic<ScopedTimerSlack::Observer> observer{nullptr};

void changed(std::chrono::nanoseconds was) {
    if (const ScopedTimerSlack::Observer told = observer.load(std::memory_order_relaxed))
        told(was, ScopedTimerSlack::current());
}

} // namespace

void ScopedTimerSlack::setObserver(Observer o) {
    observer.store(o, std::memory_order_relaxed);
}

std::chrono::nanoseconds ScopedTimerSlack::current() {
#ifdef __linux__
    const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    // A failed call gives -1, which becomes zero here.
    if (slack > 0)
        return std::chrono::nanoseconds(slack);
#endif
    return std::chrono::nanoseconds(0);
}

ScopedTimerSlack::ScopedTimerSlack(std::chrono::nanoseconds slack)
    : FPrevious(current()) {
#ifdef __linux__
    // 0 would mean "the default", not "none": the least is 1 ns.
    const unsigned long wanted = slack.count() > 0 ? static_cast<unsigned long>(slack.count()) : 1;
    // With no earlier value read, nothing is set: writing 0 back later would select the default.
    FSet = FPrevious.count() > 0 && prctl(PR_SET_TIMERSLACK, wanted, 0, 0, 0) == 0;
    if (FSet)
        changed(FPrevious);
#else
    (void)slack;
#endif
}

ScopedTimerSlack::~ScopedTimerSlack() {
#ifdef __linux__
    if (!FSet)
        return;
    // Read before the restore, or the observer would get the new value twice.
    const std::chrono::nanoseconds was = current();
    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(FPrevious.count()), 0, 0, 0);
    changed(was);
#endif
}

} // namespace platform
