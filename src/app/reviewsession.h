#pragma once

#include "review/studyclock.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class Win;

// What review and study ask of the window: a review card's moment replayed as an A-B loop
// (opening the card's course first when another one is open), a new note made a card or not,
// the study log written with every watched record, and the once-a-day desktop reminder of the
// cards due. It holds no widget; the window calls it at those points and it uses the window's
// own session methods.
class ReviewSession : public QObject
{
    Q_OBJECT
public:
    explicit ReviewSession(Win *win);

    // A note was stored from the editor, with its "Review" check.
    void NoteKept(qint64 note, bool review);
    // The course that a card asked for is open, or could not be opened.
    void CourseReady();
    void CourseFailed();
    // The item on screen failed: a card that was playing says so.
    void Failed();
    // A key for the Review pane while it is shown.
    bool Key(int key);
    // Adds what was studied since the last call, up to second `end` of the item, to the study log
    // (every watched record).
    void Log(int end);
    // Shows the desktop reminder when it is on, cards are due and none was shown today.
    void Remind();

private:
    void Play(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int from, int to);
    void StartCard();
    void SetLoop();
    // An item begins or ends: a card's item keeps its pending loop, any other ends the card.
    void ItemChanged();

    Win *win;
    struct Card
    {
        QByteArray lid;
        QByteArray cid;
        QByteArray item;
        int from = 0;
        int to = 0;
    } card;
    bool waitingCourse = false; // the card's course is being opened
    bool loopPending = false;   // the card's loop is set when its item begins
    QByteArray cardItem;        // the item a card last played, until another item begins

    StudyClock clock;
    QByteArray loggedItem;
    int loggedTo = -1;        // the second of the item logged up to (-1: from its stretch's start)
    double silenceLogged = 0; // of the item's silence saved
    QTimer reminder;
};
