#pragma once
// The calling thread's timer slack: how much later than asked the kernel may end the thread's
// sleeps, so that it can group wake-ups (50 us by default on Linux). A loop whose pause is its
// clock asks for less while it runs.

#include <chrono>

namespace platform {

// Sets the calling thread's timer slack for the object's life, and gives the thread its earlier
// slack back when it ends (also when an exception ends the scope). Where the system has no timer
// slack to set, does nothing.
class ScopedTimerSlack {
public:
    explicit ScopedTimerSlack(std::chrono::nanoseconds slack);
    ~ScopedTimerSlack();
    ScopedTimerSlack(const ScopedTimerSlack&) = delete;
    ScopedTimerSlack& operator=(const ScopedTimerSlack&) = delete;

    // The calling thread's timer slack now; zero where there is none to read.
    static std::chrono::nanoseconds current();

    // Told on the thread concerned each time a scope has changed its slack, as the thread reads
    // it itself: a program's log can show it, where another process may not read it
    // (/proc/PID/timerslack_ns needs CAP_SYS_NICE). One for the process; nullptr for none.
    using Observer = void (*)(std::chrono::nanoseconds was, std::chrono::nanoseconds now) noexcept;
    static void setObserver(Observer observer);

private:
    std::chrono::nanoseconds FPrevious;
    bool FSet = false;
};

} // namespace platform
