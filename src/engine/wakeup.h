#pragma once

#include <condition_variable>
#include <mutex>

// A bounded sleep that the events a thread waits for can end early. The sleeper re-checks its
// own condition after every return, so the bound only limits how late a missed event is seen.
// A wake that comes while nobody sleeps is kept and ends the next sleep at once, so an event
// between the sleeper's check and its sleep is never lost. (Standard primitives, so that the
// thread sanitizer sees the hand-over.)
class Wakeup
{
public:
    // Sleeps until the next Wake, or for at most `boundMs`.
    void Sleep(int boundMs);
    // Any thread: ends the current or the next Sleep.
    void Wake();

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool woken = false; // guarded by `mutex`
};
