/*
 * Times the Review and Study panes over generated rows. Each function stores its rows, times
 * showing and repainting the pane, then empties the table and returns the side panel to its home
 * view outside the timed span. The emptying deletes every row of the table, not just those added
 * here.
 */
#include "reviewbench.h"

#include "app/win.h"
#include "base/notes.h"
#include "base/wallclock.h"
#include "library/wside.h"
#include "review/studylog.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

// Courses the cards are spread over, and items per course.
static constexpr int kCourses = 50;
static constexpr int kItems = 40;
static constexpr int kLoggedDays = 365;

static QByteArray Id(int n, int kind)
{
    return QByteArray::fromHex(QString("%1%2").arg(kind, 2, 16, QChar('0')).arg(n, 22, 16, QChar('0')).toLatin1());
}

double ReviewPaneMs(Win &win, int cards)
{
    QSqlDatabase::database().transaction();
    for (int n = 0; n < cards; ++n) {
        Note note;
        // Both 50 and 40 divide the 2000 items, so an item keeps the same course and number each
        // time it recurs: cards 41 and 2041 both give item 41, course 41, number 2.
        note.item = Id(n % (kCourses * kItems), 3);
        note.number = n % kItems + 1;
        note.title = QString("Lesson %1").arg(note.number);
        note.seconds = n % 600;
        note.text = QString("What lesson %1 says at this moment, in a line or two.").arg(note.number);
        Notes::Add(Id(n % kCourses, 1), Id(n % kCourses, 2), note);
    }
    QSqlDatabase::database().commit();
    // The pane asks nothing of the window while it is measured.
    win.side->blockSignals(true);
    QElapsedTimer clock;
    clock.start();
    win.side->ShowReview();
    win.repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    // Unblocked before Home(), so that signals from the return home are delivered again.
    win.side->blockSignals(false);
    QSqlQuery().exec("DELETE FROM notes");
    win.side->Home();
    return ms;
}

double StudyPaneMs(Win &win)
{
    const QDate today = WallClock::Now().date();
    QSqlDatabase::database().transaction();
    // Counts back from today, four entries a day, 1460 in all.
    for (int day = 0; day < kLoggedDays; ++day)
        for (int item = 0; item < 4; ++item)
            StudyLog::Add({today.addDays(-day), Id(day % kCourses, 1), Id(day % kCourses, 2), Id(item, 3), 600, 900, 30});
    QSqlDatabase::database().commit();
    QElapsedTimer clock;
    clock.start();
    win.side->ShowStudy();
    win.repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    QSqlQuery().exec("DELETE FROM study_log");
    win.side->Home();
    return ms;
}
