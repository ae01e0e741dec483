/*
 * Takes one attempt at the open exam from the request to begin to the marked result. An online
 * exam that is not yet passed first asks through CheckAsked, and the reply reaches Checked, which
 * shows the failure, starts a wait or calls Run; other exams go to Run at once. Run sets the
 * deadline that Tick counts down to, and End scores the choices, shows them marked and passes the
 * outcome to Report. Checked and End both store the start of a wait under the exam's id, so they
 * must agree on what that number means.
 */
#include "player/mexam.h"

#include "ui/stylesheet.h"
#include "base/metas.h"
#include "base/wallclock.h"
#include "library/wexam.h"
#include "widgets/bload.h"
#include "player/wquestion.h"

#include <QAbstractButton>

#include <QLabel>
#include <QTimer>

namespace {
// Length of the identifiers in the records sent to the course service.
constexpr int kIdBytes = 12;

// The last argument cuts as well as pads, so the result is exactly 12 bytes: a 5-byte id gains
// seven zero bytes, a 15-byte one loses its last three.
QByteArray Id(const QByteArray &id) { return id.leftJustified(kIdBytes, '\0', true); }
}

void MExam::Begin()
{
    if (!exam)
        return;
    if (exam->passed || !exam->online) {
        Run();
        return;
    }
    start->Busy(true);
    failed->hide();
    // The reply may come after the page is gone, so page is tested before exam, which is read
    // through the plain this pointer.
    const QPointer<QWidget> page = widget();
    emit CheckAsked(Id(exam->id), [this, page](int error, int wait) {
        if (page && exam)
            Checked(error, wait);
    });
}

void MExam::Checked(int error, int wait)
{
    start->Busy(false);
    if (error != 0) {
        failed->show();
        return;
    }
    if (wait > 0) {
        // Stores when the full wait would have begun, as End does. With a 30-minute wait and 600
        // seconds left this is now + 600 - 1800, 1200 seconds ago.
        Metas::SetNumber(exam->id, WallClock::Now().toSecsSinceEpoch() + wait - qint64(Minutes(exam->wait)) * 60);
        start->hide();
        Wait(wait);
        return;
    }
    Run();
}

void MExam::Run()
{
    for (WQuestion *question : questions)
        question->Clear();
    exam->running = true;
    // Drops the answer colours that End set for the previous attempt.
    box->setStyleSheet("");
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Answerable(true);
    box->show();
    result->hide();
    timeUp->hide();
    end->show();
    // The answers come next: the first question's options take the keys.
    if (!questions.isEmpty())
        if (QAbstractButton *first = questions.first()->findChild<QAbstractButton *>())
            first->setFocus(Qt::OtherFocusReason);
    start->hide();
    const int minutes = Minutes(exam->time);
    if (minutes == 0)
        return;
    // The deadline is a point in time, so a late tick does not lengthen the attempt.
    attemptEnd = WallClock::Now().toMSecsSinceEpoch() + qint64(minutes) * 60000;
    timer->setText(Clock(minutes * 60));
    timer->show();
    timer->raise();
    examTimer->start();
}

void MExam::Tick()
{
    const qint64 left = SecondsTo(attemptEnd);
    // SecondsTo stays at 0 until a full second past the deadline, so 00:00:00 can be shown before
    // time is up.
    if (left < 0) {
        timeUp->show();
        emit end->Clicked();
        return;
    }
    timer->setText(Clock(int(left)));
}

void MExam::End()
{
    examTimer->stop();
    if (!exam)
        return;
    exam->running = false;
    timer->hide();
    box->hide();
    result->show();
    end->hide();
    int correct = 0;
    int count = 0;
    for (const WQuestion *question : questions) {
        // Choice 0 counts as the right answer. If no question is answerable, Percent gives 100 and
        // the attempt passes.
        count += question->Answerable() ? 1 : 0;
        correct += question->Choice() == 0 ? 1 : 0;
    }
    const bool passedNow = Percent(correct, count) >= Mark(exam);
    const QString line = tr("Exam Result %1 of %n", nullptr, count).arg(correct);
    // The choices stay on show as they were handed in, the right answers and the wrong choices
    // marked.
    for (WQuestion *question : questions)
        question->MarkChoice();
    box->setStyleSheet("#answer {color: " + StyleColours::Right().name() + "} #wrong {color: #B05; text-decoration: line-through}");
    box->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Answerable(false);
    box->show();
    if (passedNow) {
        result->setText("<div style='color:" + StyleColours::Right().name() + "'>" + line + tr("Exam Mark Reached.") + "</div>");
    } else {
        result->setText("<div style='color:#B05'>" + line + tr("Exam Mark Missed.") + "</div>");
        if (!exam->passed && Minutes(exam->wait) != 0) {
            Metas::SetNumber(exam->id, WallClock::Now().toSecsSinceEpoch());
            start->hide();
            Wait(qint64(Minutes(exam->wait)) * 60);
        } else {
            start->show();
        }
    }
    Report(correct, passedNow);
}

void MExam::Report(int correct, bool passedNow)
{
    // What goes out is a first pass, or a failed try at an online exam not yet passed.
    if (exam->passed || !(passedNow || exam->online))
        return;
    exam->passed = passedNow;
    emit ResultReady(Record(correct));
    if (passedNow)
        emit Passed(Id(exam->id).toHex());
}

QByteArray MExam::Record(int correct) const
{
    // Layout: the 12-byte id, one byte for the correct count, then id and choice byte of each
    // answered question. Choices 0, -1 and 2 give two such pairs.
    QByteArray record = Id(exam->id);
    record.append(char(qint8(correct)));
    for (const WQuestion *question : questions) {
        const int choice = question->Choice();
        if (choice < 0)
            continue;
        record.append(question->id);
        record.append(char(qint8(choice)));
    }
    return record;
}

// The options take clicks and keys only while an attempt runs.
void MExam::Answerable(bool on)
{
    for (QAbstractButton *option : box->findChildren<QAbstractButton *>())
        option->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}
