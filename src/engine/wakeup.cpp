/*
 * Wakes are not counted: several that come before a sleep set one flag and end one sleep.
 */
#include "engine/wakeup.h"

#include <chrono>

void Wakeup::Sleep(int boundMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    condition.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return woken; });
    woken = false;
}

void Wakeup::Wake()
{
    std::lock_guard<std::mutex> lock(mutex);
    woken = true;
    condition.notify_all();
}
