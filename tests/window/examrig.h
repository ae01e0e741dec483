#pragma once

#include "appboot.h"
#include "simulator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTranslator>
#include <memory>

class MExam;
class Win;
class WExam;
class WQuestion;

// The real window with exam rows made from course-document entries, for the exam tests. The
// course service is a simulator started with `simArgs`.
class ExamRig
{
public:
    explicit ExamRig(const QStringList &simArgs = {});
    ~ExamRig();

    // An exam entry of the course document.
    static QJsonObject Entry(const QString &id, const QJsonObject &settings, const QJsonArray &items,
                             const QString &name = "Quiz");
    // A question whose first option is the correct one.
    static QJsonObject Question(const QString &id, const QJsonArray &opts, const QString &desc = "Q");
    // Four questions of four options with ids "q1".."q4" (padded to 24 hex digits).
    static QJsonArray FourQuestions();

    // A row made from the entry; the rig owns it.
    WExam *Row(const QJsonObject &entry, WExam *gate = nullptr);
    // Opens the row as a click on it does.
    void Open(WExam *row);
    MExam *Runner() const;
    // Clicks option `option` of question `index`; returns whether it is chosen afterwards.
    bool Choose(int index, int option);
    void ClickStart();
    void ClickEnd();
    // Processes events for ms milliseconds.
    static void Pump(int ms);
    // Processes events until the predicate holds or ms pass; returns the predicate.
    template <class F> static bool PumpUntil(F done, int ms);
    // The stored wait start of an exam id, -1 without a row.
    static qint64 StoredWait(const QByteArray &id);
    // Payloads of the exam results the simulator has accepted, in arrival order.
    QList<QByteArray> Results();
    // Records waiting in the outbound queue.
    static int Queued();

    // The exam page's texts as the Farsi interface shows them, which the exam suites read; every
    // other text stays as the rig's interface has it.
    class ExamTexts : public QTranslator
    {
    public:
        ExamTexts();
        ~ExamTexts() override;
        QString translate(const char *context, const char *source, const char *disambiguation,
                          int n) const override;
    };

    std::unique_ptr<AppBoot> boot;
    ExamTexts texts; // after the rig's own catalogue, so that it is asked first
    Simulator sim;
    std::unique_ptr<Win> win;
    QList<WExam *> rows;
};

template <class F> bool ExamRig::PumpUntil(F done, int ms)
{
    for (int waited = 0; !done() && waited < ms; waited += 10)
        Pump(10);
    return done();
}
