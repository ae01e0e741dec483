#include "examshots.h"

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
// Time given to the page to settle before a picture is taken, in milliseconds.
constexpr int kSettleMs = 300;
// Longest wait for the failed online check.
constexpr int kCheckMs = 5000;
// A course-service address that refuses every connection.
const char kRefusingOrigin[] = "http://127.0.0.1:1";

void Settle(int ms = kSettleMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QJsonArray Questions()
{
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
    ExamStates(Win &win, const std::function<void(const QString &, QWidget *)> &save)
        : win(win), save(save)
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
    WExam *Row(const QString &id, const QJsonObject &settings)
    {
        const QJsonObject entry{{"_id", id}, {"type", "exm"}, {"name", "آزمون فصل دوم: رنگ‌ها"},
                                {"exam", settings}, {"items", Questions()}};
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
        win.main->exam->questions.at(question)->group->button(option)->click();
    }

    void Ready()
    {
        WExam *row = Row("6b0000000000000000000001",
                         {{"mark", 70}, {"time", 20}, {"wait", 90}, {"preq", 1}, {"online", 1}});
        Open(row);
        save("exam-ready", &win);
    }

    void Running()
    {
        WExam *row = Row("6b0000000000000000000002", {{"mark", 70}, {"time", 20}});
        Open(row);
        emit win.main->exam->start->Clicked();
        Choose(0, 0);
        Choose(1, 2);
        Settle(1200);
        save("exam-running", &win);
        emit win.main->exam->end->Clicked();
    }

    void Passed()
    {
        WExam *row = Row("6b0000000000000000000003", {{"mark", 60}, {"preq", 1}});
        Open(row);
        emit win.main->exam->start->Clicked();
        Choose(0, 0);
        Choose(1, 0);
        Choose(2, 1);
        emit win.main->exam->end->Clicked();
        Settle();
        save("exam-passed", &win);
    }

    void Failed()
    {
        WExam *row = Row("6b0000000000000000000004", {{"mark", 100}, {"wait", 90}});
        Open(row);
        emit win.main->exam->start->Clicked();
        Choose(0, 1);
        emit win.main->exam->end->Clicked();
        Settle();
        save("exam-failed-waiting", &win);
    }

    void ServerFailed()
    {
        const QString origin = Hosts::apiOrigin;
        Hosts::apiOrigin = kRefusingOrigin;
        BuildApi();
        WExam *row = Row("6b0000000000000000000005", {{"mark", 50}, {"online", 1}});
        Open(row);
        MExam *exam = win.main->exam;
        emit exam->start->Clicked();
        QElapsedTimer clock;
        clock.start();
        while (exam->start->busy && clock.elapsed() < kCheckMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        Settle();
        save("exam-server-failed", &win);
        Hosts::apiOrigin = origin;
        BuildApi();
    }

    Win &win;
    std::function<void(const QString &, QWidget *)> save;
    std::vector<std::unique_ptr<WExam>> rows;
};
}

void ExamShots(Win &win, const std::function<void(const QString &, QWidget *)> &save)
{
    ExamStates(win, save).Run();
}
