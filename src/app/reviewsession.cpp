/*
 * Replays review cards through the window's own start, seek and loop calls, and logs study time
 * beside the watched records. Play either starts the card at once or opens its course and waits
 * for CourseReady or CourseFailed. StartCard then seeks in the playing item, or starts the item
 * and leaves the loop pending until playback begins. The log keeps its own mark of the last second
 * counted, which seeks and item changes reset.
 */
#include "app/reviewsession.h"

#include "app/win.h"
#include "base/configs.h"
#include "base/desktopnotice.h"
#include "base/wallclock.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "playback/playback.h"
#include "library/wside.h"
#include "review/reviewcards.h"
#include "review/studylog.h"

// How often the reminder looks whether cards are due, and how soon after the start it first
// does, in milliseconds.
static constexpr int kRemindEvery = 60 * 60 * 1000;
static constexpr int kFirstRemind = 10 * 1000;

ReviewSession::ReviewSession(Win *win) : QObject(win), win(win)
{
    connect(win->side, &WSide::CardPlayClicked, this, &ReviewSession::Play);
    // A seek starts a new stretch where it lands.
    connect(win->Controller(), &Playback::Seeked, this, [this](int seconds) { loggedTo = seconds; });
    connect(win->Controller(), &Playback::ItemChanged, this, &ReviewSession::ItemChanged);
    connect(win->Controller(), &Playback::PlayingChanged, this, [this](bool playing) {
        clock.Run(playing && this->win->Current());
        // StartCard has only asked for the item, so the loop waits until it really plays. Clearing
        // the flag keeps a later pause and resume from setting the loop again.
        if (playing && loopPending) {
            loopPending = false;
            SetLoop();
        }
    });
    reminder.setInterval(kRemindEvery);
    connect(&reminder, &QTimer::timeout, this, &ReviewSession::Remind);
    reminder.start();
    // The repeating timer first fires after a full hour, so the start needs this single shot.
    QTimer::singleShot(kFirstRemind, this, &ReviewSession::Remind);
    win->side->ShowDueTotal();
}

void ReviewSession::NoteKept(qint64 note, bool review)
{
    // A card is first due the day after its note was written.
    ReviewCards::SetCard(note, review, WallClock::Now().date().addDays(1));
    win->side->ShowDueTotal();
}

void ReviewSession::Play(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int from, int to)
{
    card = {lid, cid, item, from, to};
    if (win->Open()->IsOpen() && win->Open()->Lid() == lid && win->Open()->Cid() == cid) {
        StartCard();
        return;
    }
    // When CloseCourse returns false, the card is given up and nothing is left waiting.
    if (win->Open()->IsOpen() && !win->CloseCourse())
        return;
    // Set before the call, so that an answer arriving during it already finds the card waiting.
    waitingCourse = true;
    win->Course(lid, cid);
}

void ReviewSession::CourseReady()
{
    if (!waitingCourse)
        return;
    waitingCourse = false;
    win->side->ShowReview(false);
    StartCard();
}

void ReviewSession::CourseFailed()
{
    if (!waitingCourse)
        return;
    waitingCourse = false;
    win->side->ShowReview(false);
    win->side->CardUnplayable(tr("The course could not be opened."));
}

void ReviewSession::StartCard()
{
    WMedia *row = win->side->Media(card.item);
    if (!row) {
        win->side->CardUnplayable(tr("The course no longer has this item."));
        return;
    }
    // Set before Start, because ItemChanged compares the new item with it and would otherwise drop
    // the pending loop.
    cardItem = card.item;
    // An item already playing gives no change of state that would set a pending loop, so the loop
    // is set directly.
    if (win->Current() == row && win->Controller()->Playing()) {
        win->Controller()->Seek(card.from);
        SetLoop();
        return;
    }
    if (win->content == row)
        win->Stop(true, false);
    loopPending = true;
    // startAt is lent to this one Start and put back to -1, so a later start does not land on the
    // card's second.
    win->startAt = card.from;
    win->Start(row);
    win->startAt = -1;
}

void ReviewSession::SetLoop() { win->Controller()->SetLoop(card.from, card.to); }

void ReviewSession::ItemChanged()
{
    // The silence the engine counts is the item's since it began.
    silenceLogged = 0;
    loggedTo = -1;
    WMedia *row = win->media;
    // With no item in the controller the card is left alone, so a stop just before the card's own
    // start does not lose it.
    if (win->Controller()->HasItem() && (!row || row->id != cardItem)) {
        cardItem.clear();
        loopPending = false;
    }
}

void ReviewSession::Failed()
{
    if (cardItem.isEmpty())
        return;
    cardItem.clear();
    loopPending = false;
    win->side->CardUnplayable(tr("This moment could not be played: the file is not on disk and could not be fetched."));
}

bool ReviewSession::Key(int key) { return win->side->ReviewKey(key); }

void ReviewSession::Log(int end)
{
    // Taken before the check for an item, so that time from a call without one is not credited to
    // a later item.
    const double learner = clock.Take();
    WMedia *item = win->Current();
    if (!item)
        return;
    if (item->id != loggedItem) {
        loggedItem = item->id;
        loggedTo = -1;
        silenceLogged = 0;
    }
    // Each second played counts once, however often the watched record stores its stretch
    // again; a loop's way back counts nothing.
    if (loggedTo < 0)
        loggedTo = win->intervalStart;
    // With loggedTo at 40, an end of 55 adds 15 seconds and the same end again adds 0. If a loop
    // has gone back and the end is 42, the difference of -13 counts as 0 and counting goes on from
    // 42.
    const int media = qMax(0, end - loggedTo);
    loggedTo = end;
    const double saved = win->Controller()->Saved();
    // Saved() is a running total, so only its growth is logged: 3.5 after 2.0 adds 1.5.
    const double silence = qMax(0.0, saved - silenceLogged);
    silenceLogged = saved;
    StudyLog::Add({WallClock::Now().date(), win->Open()->Lid(), win->Open()->Cid(), item->id, learner, double(media), silence});
}

void ReviewSession::Remind()
{
    const qint64 today = WallClock::Now().date().toJulianDay();
    if (!CONFS->rnotify || CONFS->rnotified == today)
        return;
    int due = 0;
    for (int count : ReviewCards::DueByCourse(WallClock::Now().date()))
        due += count;
    // The day is not marked when nothing is due, so a later check today can still show the
    // reminder.
    if (due == 0)
        return;
    // The day number is kept in memory for the next hourly check and stored for later runs.
    CONFS->rnotified = int(today);
    CONFS->Update(QStringLiteral("rnotified"), int(today));
    DesktopNotice::Show(tr("Cards to Review"), tr("%n review card(s) due today.", nullptr, due));
}
