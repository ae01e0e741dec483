#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;

// The countdown to the next item, over the picture of an item that played to its end: the next
// item's title, the seconds left, "Play Now" and "Cancel". Due is emitted when the count reaches
// zero or "Play Now" is clicked; Cancel (its button, a new item, the player area cleared) hides
// the overlay and ends the count.
class MNext : public QFrame
{
    Q_OBJECT
public:
    // Seconds counted before the next item starts.
    static constexpr int kSeconds = 5;

    explicit MNext(QWidget *parent = nullptr);

    // Shows the overlay for the item titled `title` and counts down from kSeconds.
    void Start(const QString &title);
    void Cancel();
    bool Counting() const { return timer.isActive(); }
    int Left() const { return left; }
    // One second of the count has passed (the overlay's timer calls it every second).
    void Tick();
    // Places the overlay centred above a foot bar whose top edge is at `bottom`.
    void Place(int areaWidth, int bottom);

signals:
    void Due();

private:
    void ShowLeft();

    QLabel *heading;
    QLabel *title;
    QLabel *count;
    QPushButton *now;
    QPushButton *cancel;
    QTimer timer;
    int left = 0;
};
