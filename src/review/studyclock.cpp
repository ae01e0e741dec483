#include "review/studyclock.h"

#include "base/wallclock.h"

void StudyClock::Run(bool playing)
{
    const long long now = WallClock::SteadyMs();
    // A clock moved back by a test gives no time, never less than none.
    if (running && now > since)
        gathered += now - since;
    running = playing;
    since = now;
}

double StudyClock::Take()
{
    Run(running);
    const double seconds = gathered / 1000.0;
    gathered = 0;
    return seconds;
}
