#include "examrig.h"

#include "base/wallclock.h"
#include "library/wexam.h"
#include "player/mexam.h"
#include "player/wquestion.h"

#include <QLabel>
#include <QtTest>

// The countdown of a one-minute exam, run by its own timer. Kept apart from the other exam tests
// because it takes a minute.
class TestExamTimer : public QObject
{
    Q_OBJECT
    std::unique_ptr<ExamRig> rig;

private slots:
    void initTestCase() { rig = std::make_unique<ExamRig>(); }
    void cleanupTestCase() { rig.reset(); }

    void oneMinuteEndsAfterShowingZero()
    {
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000d1", {{"time", 1}, {"mark", 75}},
                                             ExamRig::FourQuestions()));
        rig->Open(row);
        MExam *runner = rig->Runner();
        QVERIFY(!runner->timer->isVisible());
        rig->ClickStart();
        QVERIFY(runner->timer->isVisible());
        QCOMPARE(runner->timer->text(), QString("00:01:00"));
        QCOMPARE(runner->timer->geometry().topLeft(), QPoint(18, runner->height() - 48));
        for (int i = 0; i < 3; ++i)
            QVERIFY(rig->Choose(i, 0));

        // Every second from 00:01:00 down to 00:00:00 is on screen for a tick; the tick a second
        // after 00:00:00 ends the attempt. The seconds are the wall clock's, moved by the test.
        const struct ClockBack {
            ~ClockBack() { WallClock::Reset(); }
        } clockBack;
        const QDateTime begun = WallClock::Now();
        QStringList shown{runner->timer->text()};
        int second = 0;
        while (row->running && second < 70) {
            WallClock::Set(begun.addSecs(++second));
            runner->Tick();
            if (runner->timer->isVisible() && runner->timer->text() != shown.last())
                shown << runner->timer->text();
        }
        QVERIFY(!row->running);
        QCOMPARE(second, 61);
        QCOMPARE(shown.size(), 61);
        QCOMPARE(shown.first(), QString("00:01:00"));
        QCOMPARE(shown.at(1), QString("00:00:59"));
        QCOMPARE(shown.last(), QString("00:00:00"));
        QVERIFY(!runner->timer->isVisible());
        QVERIFY(runner->timeUp->isVisible());
        QVERIFY(runner->result->isVisible());
        QVERIFY(row->passed); // the answers given before the time ran out count
    }

    void untimedRunsUntilEnd()
    {
        WExam *row = rig->Row(ExamRig::Entry("0000000000000000000000d2", {}, ExamRig::FourQuestions()));
        rig->Open(row);
        rig->ClickStart();
        ExamRig::Pump(2500);
        QVERIFY(row->running);
        QVERIFY(!rig->Runner()->timer->isVisible());
        rig->ClickEnd();
        QVERIFY(!row->running);
        QVERIFY(!rig->Runner()->timeUp->isVisible());
    }
};

QTEST_MAIN(TestExamTimer)
#include "test_exam_timer.moc"
