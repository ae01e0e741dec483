#include "examrig.h"
#include "courserows.h"
#include "part.h"

#include "app/win.h"
#include "base/wallclock.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wside.h"
#include "library/wtext.h"
#include "widgets/bbutton.h"
#include "widgets/bload.h"
#include "player/limage.h"
#include "player/merror.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wquestion.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kLid = QByteArray::fromHex("aaaaaaaaaaaaaaaaaaaaaaaa");
const QByteArray kCid = QByteArray::fromHex("cccccccccccccccccccccccc");
const QString kExamId = "0000000000000000000000c1";
const QString kFirstQuestion = "0000000000000000000000d1";
const QString kSecondQuestion = "0000000000000000000000d2";
// The shortest wait a course document can ask for: one minute.
const QJsonObject kSettings{{"preq", 1}, {"online", 1}, {"mark", 100}, {"wait", 1}};
const QString kWaitPrefix = "‹ شرکت مجدد در آزمون پس از: ";

QJsonArray Document()
{
    QJsonObject pictured = ExamRig::Question(kFirstQuestion, {"right", "wrong"}, "Which?");
    pictured.insert("img", "q.png");
    QJsonObject exam = ExamRig::Entry(kExamId, kSettings,
                                      {pictured, ExamRig::Question(kSecondQuestion, {"yes", "no"})},
                                      "Gate");
    exam.insert("stat", 1);
    return {exam, QJsonObject{{"type", "txt"}, {"_id", "0000000000000000000000c2"}, {"name", "After"},
                              {"stat", 1}, {"text", "Unlocked"}}};
}

bool WriteCourse(const QString &service)
{
    QDir(service).mkpath("data");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(service + "/data/q.png"))
        return false;
    const QJsonObject course{{"lid", QString(kLid.toHex())}, {"cid", QString(kCid.toHex())}, {"sync", 5},
                             {"info", QJsonObject{{"name", "Served exam"}}}, {"data", Document()},
                             {"user", QJsonObject{{"exams", QJsonArray{}}}}};
    QFile file(service + "/course.json");
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(course).toJson()) > 0;
}

bool StoreCourse(const QString &path)
{
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, '{}', '[]', ?, 0, 1)");
    query.addBindValue(kLid);
    query.addBindValue(kCid);
    query.addBindValue(path);
    return query.exec();
}

// The result record of the served exam: its id, the number correct, then each answer.
QByteArray Record(int correct, int first, int second)
{
    return QByteArray::fromHex(kExamId.toLatin1()) + char(correct) +
           QByteArray::fromHex(kFirstQuestion.toLatin1()) + char(first) +
           QByteArray::fromHex(kSecondQuestion.toLatin1()) + char(second);
}
}

// An exam of a course opened from the course service, taken through the window's own paths:
// started from its row, failed, waited out, retaken and passed, after which the item it gates
// opens. The minute of the wait passes on the wall clock, which the test moves.
class TestExamCourse : public QObject
{
    Q_OBJECT
    QTemporaryDir service;
    QTemporaryDir storage;
    std::unique_ptr<ExamRig> rig;

    MExam *Runner() const { return rig->Runner(); }
    MError *Error() const { return Part<MError>(rig->win); }

    int Checks()
    {
        int checks = 0;
        for (const Simulator::Request &request : rig->sim.requests())
            checks += request.method == "POST" && request.body.startsWith('\x32') ? 1 : 0;
        return checks;
    }

    // Starts an attempt from the Start button; the service's check comes first.
    bool Begin()
    {
        rig->ClickStart();
        // The answers of a finished attempt stay on the page: an attempt has begun once its End shows.
        return ExamRig::PumpUntil([&] { return Runner()->box->isVisible() && Runner()->end->isVisible(); }, 5000);
    }

    QList<QByteArray> Results(int n)
    {
        ExamRig::PumpUntil([&] { return rig->Results().size() >= n; }, 5000);
        return rig->Results();
    }

    QByteArray StoredUser()
    {
        QSqlQuery query;
        query.prepare("SELECT buf FROM metas WHERE id=? AND key=1");
        query.addBindValue(kLid);
        return query.exec() && query.next() ? query.value(0).toByteArray() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WriteCourse(service.path()));
        rig = std::make_unique<ExamRig>(QStringList{"--course", service.path(), "--exam-check", "0"});
        QVERIFY(StoreCourse(storage.path()));
        rig->win->Course(kLid, kCid);
        QTRY_VERIFY_WITH_TIMEOUT(rig->win->side->isEnabled(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storage.filePath("data/q.png")), 5000);
    }

    void cleanupTestCase() { rig.reset(); }

    void failWaitRetakePassUnlock()
    {
        WExam *exam = RowsOf<WExam>(Part<SCourse>(rig->win)).value(0);
        WText *after = RowsOf<WText>(Part<SCourse>(rig->win)).value(0);
        QVERIFY(exam && after);
        QCOMPARE(after->Gate(), exam);

        // The gated item is refused until the exam is passed; the exam opens from its row.
        QTest::mouseClick(after, Qt::LeftButton);
        QVERIFY(Error()->isVisible());
        QVERIFY(Error()->exam->isVisible());
        QTest::mouseClick(exam, Qt::LeftButton);
        QVERIFY(!Error()->isVisible());
        QVERIFY(Runner()->isVisible());
        QCOMPARE(Runner()->exam.data(), exam);
        QCOMPARE(rig->win->content, exam);
        QCOMPARE(rig->win->pendingItem, exam);
        QVERIFY(rig->win->main->SideButtonShown());
        QVERIFY(Runner()->start->isVisible());
        // Question pictures come from the course's own data folder.
        QVERIFY(Runner()->questions.at(0)->findChild<LImage *>("image"));

        QVERIFY(Begin());
        QCOMPARE(Checks(), 1);
        QVERIFY(rig->Choose(0, 1));
        QVERIFY(rig->Choose(1, 0));
        rig->ClickEnd();
        QVERIFY(!exam->passed);
        QVERIFY(Runner()->result->text().contains("به نمرهٔ قبولی نرسیدید"));
        QVERIFY(!Runner()->start->isVisible());
        QCOMPARE(Runner()->waiting->text(), kWaitPrefix + "1:00");
        QCOMPARE(Results(1), QList<QByteArray>{Record(1, 1, 0)});

        // Leaving the exam for the gated item and coming back through "Go to Exam" keeps the wait.
        QTest::mouseClick(after, Qt::LeftButton);
        QVERIFY(Error()->isVisible());
        QTest::mouseClick(Error()->exam, Qt::LeftButton);
        QCOMPARE(rig->win->content, exam);
        QVERIFY(Runner()->waiting->isVisible());
        QVERIFY(!Runner()->start->isVisible());
        QVERIFY(Runner()->waitTimer->isActive());

        // The wait runs on the wall clock: a second before its end the exam is still closed.
        const QDateTime failedAt = WallClock::Now();
        const struct ClockBack {
            ~ClockBack() { WallClock::Reset(); }
        } clockBack;
        WallClock::Set(failedAt.addSecs(59));
        Runner()->WaitTick();
        QVERIFY(Runner()->waiting->isVisible());
        QVERIFY(!Runner()->start->isVisible());
        WallClock::Set(failedAt.addSecs(60));
        QVERIFY(ExamRig::PumpUntil([&] { return Runner()->start->isVisible(); }, 5000));
        QVERIFY(!Runner()->waiting->isVisible());
        QVERIFY(Begin());
        QCOMPARE(Checks(), 2);
        QVERIFY(rig->Choose(0, 0));
        QVERIFY(rig->Choose(1, 0));
        rig->ClickEnd();
        QVERIFY(exam->passed);
        QVERIFY(Runner()->result->text().contains("به نمرهٔ قبولی رسیدید"));
        QCOMPARE(Results(2).value(1), Record(2, 0, 0));
        QCOMPARE(rig->win->Open()->User().value("exams").toArray(), QJsonArray{kExamId});
        QCOMPARE(QJsonDocument::fromJson(StoredUser()).object().value("exams").toArray(), QJsonArray{kExamId});

        // The gated item now opens.
        QTest::mouseClick(after, Qt::LeftButton);
        QVERIFY(!Error()->isVisible());
        QCOMPARE(rig->win->content, after);
    }
};

QTEST_MAIN(TestExamCourse)
#include "test_exam_course.moc"
