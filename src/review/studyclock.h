#pragma once

// The learner's time with an item: it runs while the item plays and stops while it is paused,
// stopped or loading nothing, on the steady clock that tests move (WallClock::SteadyMs), so a
// change of the system time neither adds nor takes time.
class StudyClock
{
public:
    // The item plays (true) or not, from now on.
    void Run(bool playing);
    // The seconds run since the last Take, and starts counting afresh.
    double Take();

private:
    bool running = false;
    long long since = 0;    // steady milliseconds when it last started or was taken
    long long gathered = 0; // milliseconds run before that and not taken yet
};
