#pragma once

#include <functional>

#include <QDir>
#include <QList>
#include <QPointer>
#include <QScrollArea>

class BLoad;
class QLabel;
class QTimer;
class QVBoxLayout;
class WExam;
class WQuestion;

// The exam runner of the player area: the page of one exam row with its questions, the
// countdown of an attempt, the score against the pass mark, the waiting time after a failure
// and the report of the result. The page belongs to the exam shown; showing another exam builds
// a new one. Everything runs on the main thread.
//
// Values of the course document that the page cannot honour are bounded here: the mark to
// 0..100, times and waits to a year, an exam to kMaxQuestions questions; a question without
// options is shown but not scored, and an exam without scored questions passes.
class MExam : public QScrollArea
{
    Q_OBJECT
public:
    // The countdowns' seconds, run every second by the page's tickers: each shows the time left
    // on the wall clock and ends its countdown when none is.
    void Tick();
    void WaitTick();
    // Most questions an exam shows: the result record counts correct answers in a signed byte.
    static constexpr int kMaxQuestions = 127;
    // Longest exam time or wait honoured, in minutes (a year).
    static constexpr int kMaxMinutes = 366 * 24 * 60;

    explicit MExam(QWidget *parent = nullptr);

    // Shows the page of the exam row: the same exam again only clears the chosen options.
    void Show(WExam *row);

    // "hh:mm:ss" of a number of seconds; hours beyond a day keep counting.
    static QString Clock(int seconds);
    // The retake phrase of the head block for a wait in minutes, in the language's plural
    // forms: minutes up to an hour, then rounded hours up to a day, then rounded days
    // ("1 minute", "3 hours", "2 days").
    static QString WaitPhrase(int minutes);
    // The remaining wait as a time: "0:59", "3:05:09", "1 day 1:00:00".
    static QString WaitText(qint64 seconds);
    // Rounded percentage of correct answers, halves away from zero; 100 without questions.
    static int Percent(int correct, int count);
    // The exam's pass mark, time and wait as the page honours them.
    static int Mark(const WExam *row);
    static int Minutes(int minutes);

    QPointer<WExam> exam; // the exam row shown; null once the course view drops it
    QDir folder;          // the open course's picture folder
    QLabel *timer;
    QList<WQuestion *> questions;

    // The page's parts; they live as long as the page.
    QWidget *box = nullptr; // the questions
    BLoad *end = nullptr;
    BLoad *start = nullptr;
    QLabel *failed = nullptr;  // the online check failed
    QLabel *timeUp = nullptr;
    QLabel *result = nullptr;
    QLabel *waiting = nullptr;
    QTimer *examTimer = nullptr;
    QTimer *waitTimer = nullptr;

signals:
    // The attempt asks the window: the online check of the exam (done(network error, seconds to
    // wait) runs with the answer), the result record to send (a record of kind -2), a pass to
    // keep in the course's user state (the exam's id as 24 hex digits).
    void CheckAsked(const QByteArray &examId, const std::function<void(int, int)> &done);
    void ResultReady(const QByteArray &record);
    void Passed(const QByteArray &examHex);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // While the countdown shows, the page scrolls above it, so that it covers no answer.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Answerable(bool on);
    void Build();
    QWidget *Head();
    void Questions(QVBoxLayout *layout);
    void Buttons(QVBoxLayout *layout);
    void Initial();

    // The attempt.
    void Begin();
    void Checked(int error, int wait);
    void Run();
    void End();
    void Report(int correct, bool passedNow);
    QByteArray Record(int correct) const;

    // The waiting time after a failed attempt.
    void Wait(qint64 seconds);
    // Whole seconds from the wall clock's now to `deadline` (ms since the epoch), rounded up,
    // negative once the deadline is a second or more behind.
    static qint64 SecondsTo(qint64 deadline);

    qint64 attemptEnd = 0; // the attempt's last second on the wall clock (ms since the epoch)
    qint64 waitEnd = 0;    // the end of the wait after a failed attempt (ms since the epoch)
};
