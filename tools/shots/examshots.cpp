/*
 * Drives the exam page through five states, once with an English exam and once with a Farsi one,
 * and saves pictures of each. For every state a fresh exam row is built from JSON and started in
 * the window; the code then presses start, picks options and presses end through the page's own
 * widgets. The last state points the course service at a refusing address for a while. The window
 * is stopped before the rows are freed.
 */
#include "examshots.h"
#include "settle.h"

#include "base/globals.h"
#include "base/hosts.h"
#include "app/win.h"
#include "library/wexam.h"
#include "widgets/bload.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wquestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <vector>

namespace {
// Longest wait for the failed online check.
constexpr int kCheckMs = 5000;
// A course-service address that refuses every connection.
const char kRefusingOrigin[] = "http://127.0.0.1:1";

// The questions of an exam in an English course.
QJsonArray EnglishQuestions()
{
    // The right answer, green, stands first in each question, and the states below choose by
    // position. Reordering the options would change which exams pass.
    const QJsonArray items{
        QJsonObject{{"_id", "6a0000000000000000000011"},
                    {"desc", "<p>Which colour do <b>blue</b> and <b>yellow</b> make together?</p>"},
                    {"opts", QJsonArray{"Green", "Orange", "Purple", "Brown"}}},
        QJsonObject{{"_id", "6a0000000000000000000012"},
                    {"desc", "On a colour wheel, which colour is opposite red?"},
                    {"opts", QJsonArray{"Green", "Blue", "<i>Yellow</i>"}}},
        QJsonObject{{"_id", "6a0000000000000000000013"},
                    {"desc", "Which of these is not a primary colour?"},
                    {"opts", QJsonArray{"Green", "Red", "Blue", "Yellow"}}},
    };
    return items;
}

// The questions of an exam in a Farsi course.
QJsonArray FarsiQuestions()
{
    // Same questions and option order as in English, so that one set of choices serves both
    // languages; only the ids differ.
    const QJsonArray items{
        QJsonObject{{"_id", "6a0000000000000000000001"},
                    {"desc", "کدام رنگ از ترکیب آبی و زرد به دست می‌آید؟"},
                    {"opts", QJsonArray{"سبز", "نارنجی", "بنفش", "قهوه‌ای"}}},
        QJsonObject{{"_id", "6a0000000000000000000002"},
                    {"desc", "در یک دایره‌ی رنگ، رنگ مکمل قرمز کدام است؟"},
                    {"opts", QJsonArray{"سبز", "آبی", "زرد"}}},
        QJsonObject{{"_id", "6a0000000000000000000003"},
                    {"desc", "کدام یک از رنگ‌های زیر رنگ اصلی نیست؟"},
                    {"opts", QJsonArray{"سبز", "قرمز", "آبی", "زرد"}}},
    };
    return items;
}

class ExamStates
{
public:
    ExamStates(Win &win, const QString &prefix, bool farsi, int run,
               const std::function<void(const QString &, QWidget *)> &save)
        : win(win), prefix(prefix), farsi(farsi), run(run), save(save)
    {
    }

    void Run()
    {
        Ready();
        Running();
        Passed();
        Failed();
        ServerFailed();
        win.Stop(false, false);
    }

private:
    // An exam row of its own for every state of every run, so that no stored wait carries over.
    WExam *Row(int state, const QJsonObject &settings)
    {
        // Run and state share one number: run 1, state 1 gives 17, hex 11, padded to 22 digits
        // after "6b" to make a 24-digit id. States must stay below 16, or the ids of neighbouring
        // runs would meet.
        const QString id = QString("6b%1").arg(run * 16 + state, 22, 16, QChar('0'));
        const QJsonObject entry{{"_id", id}, {"type", "exm"},
                                {"name", farsi ? "آزمون فصل دوم: رنگ‌ها" : "Chapter 2 quiz: colours"},
                                {"exam", settings}, {"items", farsi ? FarsiQuestions() : EnglishQuestions()}};
        rows.push_back(std::make_unique<WExam>(int(rows.size()) + 1, entry, nullptr, nullptr, QDir()));
        return rows.back().get();
    }

    void Open(WExam *row)
    {
        win.Start(row);
        Settle();
    }

    void Choose(int question, int option)
    {
        // Both indexes count from 0. QButtonGroup::button() returns null for an id it lacks, so
        // the option must exist: question 1 has only options 0 to 2.
        win.main->exam->questions.at(question)->group->button(option)->click();
    }

    void Ready()
    {
        WExam *row = Row(1, {{"mark", 70}, {"time", 20}, {"wait", 90}, {"preq", 1}, {"online", 1}});
        Open(row);
        save(prefix + "ready", &win);
    }

    void Running()
    {
        WExam *row = Row(2, {{"mark", 70}, {"time", 20}});
        Open(row);
        emit win.main->exam->start->Clicked();
        Choose(0, 0);
        Choose(1, 2);
        Settle(1200);
        save(prefix + "running", &win);
        // The focus frame on the second question's chosen option.
        FocusAsByTab(win.main->exam->questions.at(1)->group->button(2));
        save(prefix + "running-focus-option", &win);
        emit win.main->exam->end->Clicked();
    }

    void Passed()
    {
        WExam *row = Row(3, {{"mark", 60}, {"preq", 1}});
        Open(row);
        emit win.main->exam->start->Clicked();
        // Two right answers and a wrong one: 2 of 3 is about 67 percent, enough for the mark of
        // 60, and the picture shows a mistake as well.
        Choose(0, 0);
        Choose(1, 0);
        Choose(2, 1);
        emit win.main->exam->end->Clicked();
        Settle();
        save(prefix + "passed", &win);
    }

    void Failed()
    {
        // With a mark of 100 the single wrong answer below is enough to fail, and the wait of 90
        // then applies.
        WExam *row = Row(4, {{"mark", 100}, {"wait", 90}});
        Open(row);
        emit win.main->exam->start->Clicked();
        Choose(0, 1);
        emit win.main->exam->end->Clicked();
        Settle();
        save(prefix + "failed-waiting", &win);
    }

    void ServerFailed()
    {
        const QString origin = Hosts::apiOrigin;
        // BuildApi() follows each change of the origin, here and at the end, so that the service's
        // addresses are built from the new value.
        Hosts::apiOrigin = kRefusingOrigin;
        BuildApi();
        WExam *row = Row(5, {{"mark", 50}, {"online", 1}});
        Open(row);
        MExam *exam = win.main->exam;
        emit exam->start->Clicked();
        QElapsedTimer clock;
        clock.start();
        // The refusal arrives through the event loop, so events are processed until the button
        // stops being busy. After five seconds the picture is taken regardless.
        while (exam->start->busy && clock.elapsed() < kCheckMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        Settle();
        save(prefix + "server-failed", &win);
        Hosts::apiOrigin = origin;
        BuildApi();
    }

    Win &win;
    const QString prefix; // of the pictures' names
    const bool farsi;     // the course is written in Farsi, else in English
    const int run;
    std::function<void(const QString &, QWidget *)> save;
    // Owns the rows given to win.Start(), so they must outlive their use there: Run() stops the
    // window before this object goes.
    std::vector<std::unique_ptr<WExam>> rows;
};
}

void ExamShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save)
{
    static int runs = 0; // every run's exams have ids of their own
    // The first call uses runs 1 and 2, the next 3 and 4.
    ExamStates(win, prefix + "exam-en-", false, ++runs, save).Run();
    ExamStates(win, prefix + "exam-fa-", true, ++runs, save).Run();
}
