#include "downloads/nightwindow.h"

namespace {
constexpr int kLastHour = 23;
constexpr int kMidnight = 24;
}

bool NightWindow::Valid(int from, int till)
{
    return from >= 0 && from <= kLastHour && till >= 1 && till <= kMidnight && till != from;
}

QDateTime NightWindow::Edge(const QDate &day, int hour)
{
    if (hour >= kMidnight)
        return Edge(day.addDays(1), 0);
    // A skipped hour has no moment of its own: the edge moves to where the clocks resume.
    for (int h = hour; h <= kLastHour; ++h) {
        const QDateTime moment(day, QTime(h, 0));
        if (moment.isValid())
            return moment;
    }
    return Edge(day.addDays(1), 0);
}

NightWindow::Span NightWindow::At(int from, int till, const QDateTime &now)
{
    const bool pastMidnight = till <= from;
    // Windows follow one another a day apart, each under a day long: the first of yesterday's,
    // today's and tomorrow's that has not ended is the one.
    for (int d = -1; d <= 1; ++d) {
        const QDate day = now.date().addDays(d);
        Span span;
        span.start = Edge(day, from);
        span.end = Edge(pastMidnight ? day.addDays(1) : day, till);
        if (now < span.end) {
            span.open = now >= span.start;
            return span;
        }
    }
    return {};
}

QList<int> NightWindow::Ends(int from)
{
    QList<int> ends;
    for (int h = from + 1; h <= kMidnight; ++h)
        ends << h;
    for (int h = 1; h < from; ++h)
        ends << h;
    return ends;
}
