#pragma once

#include <QDateTime>

// The daily night window of the scheduled downloads, from one whole hour to another. An end at or
// before the start runs past midnight (22 to 6 is eight hours, ending the next morning); 24 is the
// midnight that ends the day, so 0 to 24 is always open. Hours are local wall-clock hours: on a
// day whose clocks skip an hour, an edge that falls in the skipped hour is where the clocks
// resume; on a day that repeats an hour, it is the first of the two.
class NightWindow
{
public:
    // The window that holds a moment, or the next one when none does.
    struct Span {
        bool open = false;
        QDateTime start;
        QDateTime end;
    };

    // Whether `from` (0-23) and `till` (1-24, another hour than `from`) make a window.
    static bool Valid(int from, int till);
    // The window at `now`: open and its edges, or the next window's edges.
    static Span At(int from, int till, const QDateTime &now);
    // The hours offered as the end of a window that starts at `from`, in the order they follow it.
    static QList<int> Ends(int from);

private:
    // The moment a window edge at `hour` of `day` falls on (24 is the next day's 00:00).
    static QDateTime Edge(const QDate &day, int hour);
};
