#pragma once

#include <QObject>
#include <QPointer>

class Win;
class WContent;

// What follows an item that played to its end: when the setting is on, the next item of the open
// course that may start by itself is named in a countdown over the picture and then started.
// Only media items start by themselves: pages and exams are passed over, and so is an item
// locked behind an exam not passed yet. Seeking, playing again, another item or Cancel ends the
// countdown.
class AutoNext : public QObject
{
    Q_OBJECT
public:
    explicit AutoNext(Win *win);

    // The row that would start after `from`, null at the course's end.
    WContent *After(WContent *from) const;

private:
    void Ended();
    void Due();

    Win *win;
    QPointer<WContent> next; // the row the countdown names
};
