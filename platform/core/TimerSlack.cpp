/*
 * Lowers or raises the thread's timer slack in the constructor and puts the earlier value back in
 * the destructor, which must therefore run on the same thread.
 */
#include "platform/core/TimerSlack.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace platform {

std::chrono::nanoseconds ScopedTimerSlack::current() {
#ifdef __linux__
    const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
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
    // The slack is changed only if the old value could be read, as the destructor would otherwise
    // have nothing to restore.
    FSet = FPrevious.count() > 0 && prctl(PR_SET_TIMERSLACK, wanted, 0, 0, 0) == 0;
#else
    (void)slack;
#endif
}

ScopedTimerSlack::~ScopedTimerSlack() {
#ifdef __linux__
    if (FSet)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(FPrevious.count()), 0, 0, 0);
#endif
}

} // namespace platform
