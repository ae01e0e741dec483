#pragma once

#include <QDateTime>

// What one night window's downloads came to: the files finished and failed since the window
// opened, told to the desktop once a night, when the queue has nothing left to fetch (all done,
// or stopped on files that failed).
class NightSummary
{
public:
    // The window that opened at `start` runs; a window other than the last one starts afresh
    // (and answers true).
    bool Begin(const QDateTime &start);
    void Finished() { ++finished; }
    void Failed() { ++failed; }
    // The queue has nothing left to fetch: shows the desktop notification, once a night, when
    // the night fetched or failed anything.
    void Ended();

private:
    QDateTime night;
    int finished = 0;
    int failed = 0;
    bool told = false;
};
