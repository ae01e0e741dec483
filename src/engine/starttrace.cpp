/*
 * Records how long after Begin each start step was first reached, using atomics so that threads
 * can mark and read without a lock. A negative value stands for "not yet", both for the origin and
 * for the marks.
 */
#include "engine/starttrace.h"

#include <chrono>

namespace {
// Indexed by Step, so the order must follow the enum.
const char *const kNames[StartTrace::kSteps] = {
    "taken",       "file_open",    "format_open", "device_found", "audio_built",
    "video_built", "first_packet", "key_decoded", "audio_pushed", "threads_out",
    "output_open", "first_write",  "first_paint", "first_stamp",
};
}

StartTrace::StartTrace()
{
    for (std::atomic<int64_t> &mark : marks)
        mark = -1;
}

int64_t StartTrace::Now()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void StartTrace::Begin()
{
    // Unreached first, then the origin: a mark sees the new origin only over cleared steps.
    for (std::atomic<int64_t> &mark : marks)
        mark = -1;
    origin = Now();
}

void StartTrace::Mark(Step step)
{
    if (marks[step].load(std::memory_order_relaxed) >= 0)
        return;
    const int64_t from = origin;
    if (from < 0)
        return;
    int64_t unreached = -1;
    // Stores only over -1, so when two threads race for a step the first one in wins.
    marks[step].compare_exchange_strong(unreached, Now() - from);
}

int64_t StartTrace::At(Step step) const
{
    return marks[step];
}

const char *StartTrace::Name(Step step)
{
    return kNames[step];
}
