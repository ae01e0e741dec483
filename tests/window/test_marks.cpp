#include "appboot.h"
#include "courserows.h"
#include "playbackprobe.h"

#include "base/configs.h"
#include "base/courseplay.h"
#include "base/courselibrary.h"
#include "base/metas.h"
#include "base/watched.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/wcontent.h"
#include "library/wcourse.h"
#include "library/wexam.h"
#include "library/wmedia.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");

static QString Id(int n) { return QString("%1").arg(n, 24, 16, QChar('0')); }

static QJsonObject Row(const char *type, int n)
{
    QJsonObject row{{"type", type}, {"_id", Id(n)}, {"name", QString("Row %1").arg(n)}, {"stat", 1},
                    {"time", 100000}, {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{1000, 0}}};
    if (QString(type) == "exm")
        row.insert("exam", QJsonObject{{"preq", 1}, {"mark", 50}});
    return row;
}

// The rows' marks: what was watched, opened and passed, and the lock of what an exam holds back.
class TestMarks : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir folder;

    static QJsonArray Data()
    {
        return {Row("vid", 1), Row("vid", 2), Row("vid", 3), Row("txt", 4), Row("exm", 5), Row("vid", 6)};
    }

    QList<WContent *> Open()
    {
        const QJsonArray data = Data();
        auto *view = win->findChild<SCourse *>();
        view->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Marks"}}, data, QJsonObject());
        win->Open()->Begin(win->Open()->Lid(), win->Open()->Cid());
        return AllRows(view);
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }
    void init()
    {
        QSqlQuery("DELETE FROM watched").exec();
        QSqlQuery("DELETE FROM courseplay").exec();
        QSqlQuery("DELETE FROM courses").exec();
        QSqlQuery("DELETE FROM course_list").exec();
        win = std::make_unique<Win>();
    }
    void cleanup() { win.reset(); }

    void marksFollowWhatWasDone()
    {
        const auto id = [](int n) { return QByteArray::fromHex(Id(n).toLatin1()); };
        Watched::Add(id(1), {0, 30});
        Watched::Add(id(1), {60, 80});
        Watched::Add(id(2), {0, 90});
        // Watched past the end of an item that was republished shorter: done, not beyond 100%.
        Watched::Add(id(3), {0, 500});
        // An item no longer in the document changes nothing.
        Watched::Add(id(99), {0, 40});
        const QList<WContent *> rows = Open();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0]->progress, WContent::STARTED);
        QCOMPARE(rows[0]->progressLabel->text(), QString("50%"));
        QCOMPARE(rows[1]->progress, WContent::DONE);
        QCOMPARE(rows[2]->progress, WContent::DONE);
        QCOMPARE(rows[3]->progress, WContent::NOT_STARTED);
        QVERIFY(!rows[3]->progressLabel);
        QCOMPARE(rows[4]->progress, WContent::NOT_STARTED);
        QVERIFY(rows[5]->locked);
        QVERIFY(rows[5]->progressLabel->isVisibleTo(rows[5]));

        win->Start(rows[3]);
        QCOMPARE(rows[3]->progress, WContent::DONE);

        auto *exam = static_cast<WExam *>(rows[4]);
        exam->passed = true;
        win->ExamPassed(Id(5).toLatin1());
        QCOMPARE(rows[4]->progress, WContent::DONE);
        QVERIFY(!rows[5]->locked);
        QVERIFY(!rows[5]->progressLabel->isVisibleTo(rows[5]));

        // Playing on: the row follows the stretches as they are stored.
        win->content = win->media = static_cast<WMedia *>(rows[0]);
        PlaybackProbe::Report(*win->Controller(), 30, true);
        PlaybackProbe::Report(*win->Controller(), 60, false);
        QCOMPARE(rows[0]->progressLabel->text(), QString("80%"));
        PlaybackProbe::Report(*win->Controller(), 80, true);
        PlaybackProbe::Report(*win->Controller(), 95, false);
        QCOMPARE(rows[0]->progress, WContent::DONE);
        win->content = win->media = nullptr;

        // The marks come back with the course.
        const QList<WContent *> again = Open();
        QCOMPARE(again[0]->progress, WContent::DONE);
        QCOMPARE(again[3]->progress, WContent::DONE);
    }

    // "Continue" goes to the item played last until it is done, then to the next one not done.
    void continueEntry()
    {
        const auto id = [](int n) { return QByteArray::fromHex(Id(n).toLatin1()); };
        Watched::Add(id(1), {0, 50});
        Watched::Add(id(2), {0, 100});
        Watched::Add(id(3), {0, 100});
        const QList<WContent *> rows = Open();
        auto *view = win->findChild<SCourse *>();
        view->Continue(QByteArray());
        QCOMPARE(view->ContinueRow(), rows[0]);
        QVERIFY(view->continueButton->text().contains("1. Row 1"));
        view->Continue(id(2));
        QCOMPARE(view->ContinueRow(), rows[3]);
        QTest::mouseClick(view->continueButton, Qt::LeftButton);
        QCOMPARE(win->content, rows[3]);
        QCOMPARE(rows[3]->progress, WContent::DONE);
        // The item that has just started is named at once, though it was done before.
        const auto third = std::find_if(rows.begin(), rows.end(), [&](WContent *row) { return row->id == id(3); });
        QVERIFY(third != rows.end());
        view->Continue(id(3));
        QVERIFY(view->ContinueRow() != *third);
        view->Continue(id(3), true);
        QCOMPARE(view->ContinueRow(), *third);
        QVERIFY(view->continueButton->text().contains((*third)->name));
        // A last item that is no longer in the document: the first row not done.
        view->Continue(id(99));
        QCOMPARE(view->ContinueRow(), rows[0]);
    }

    // The courses list shows the share of the media length watched and the exams passed.
    void coursesListProgress()
    {
        const auto id = [](int n) { return QByteArray::fromHex(Id(n).toLatin1()); };
        QSqlQuery insert;
        insert.prepare("INSERT INTO courses (lid, cid, info, data, path, last) VALUES (?, ?, ?, ?, ?, ?)");
        const QJsonArray textOnly{Row("txt", 7)};
        const QList<std::pair<QJsonArray, QByteArray>> courses{{Data(), kCid}, {textOnly, kLid}};
        for (const auto &[data, cid] : courses) {
            insert.addBindValue(kLid);
            insert.addBindValue(cid);
            insert.addBindValue(QString("{\"name\":\"Course\"}"));
            insert.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
            insert.addBindValue(folder.path());
            insert.addBindValue(cid == kCid ? 2 : 1);
            QVERIFY(insert.exec());
        }
        Metas::SetUser(kLid, QJsonObject{{"exams", QJsonArray{Id(5)}}});
        Watched::Add(id(1), {0, 100});
        Watched::Add(id(2), {0, 50});
        Watched::Add(id(6), {0, 500}); // beyond the item's end: counts its length only
        auto *list = win->findChild<SCourses *>();
        QVERIFY(list->Fill());
        const QList<WCourse *> rows = list->findChildren<WCourse *>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->percent, 62); // 250 of 400 seconds
        QCOMPARE(rows[0]->progressLabel->text().mid(1), QString("62% watched · exams passed: 1 of 1"));
        QVERIFY(!rows[1]->progressLabel); // a course with no media and no exams
        // The figures are kept: the list reads no document again.
        QVERIFY(QSqlQuery("UPDATE courses SET data = 'not a document'").exec());
        QVERIFY(list->Fill());
        QCOMPARE(list->findChildren<WCourse *>()[0]->percent, 62);
        // A new document from the course service drops them; they are worked out again.
        QJsonObject info;
        QJsonArray data;
        QJsonObject user;
        const QJsonObject answer{{"crs", QJsonObject{{"info", QJsonObject{{"name", "Course"}}},
                                                     {"data", QJsonArray{Row("vid", 1)}}}}};
        CourseLibrary::Answer(kLid, kCid, QJsonDocument(answer).toJson(), info, data, user);
        QVERIFY(list->Fill());
        QCOMPARE(list->findChildren<WCourse *>()[0]->percent, 100);
        Metas::SetUser(kLid, QJsonObject());
    }

    // Leaving a course keeps the figures of what was done in it for the courses list.
    void leavingKeepsTheFigures()
    {
        QSqlError error;
        QVERIFY(CourseLibrary::Add(kLid, kCid, "{\"name\":\"Marks\"}", folder.path(), &error));
        win->Open()->SetKey(kLid, kCid);
        const QList<WContent *> rows = Open();
        win->content = win->media = static_cast<WMedia *>(rows[0]);
        PlaybackProbe::Report(*win->Controller(), 0, true);
        PlaybackProbe::Report(*win->Controller(), 50, false);
        QVERIFY(win->CloseCourse());
        CourseLibrary::Figures figures;
        QVERIFY(CourseLibrary::Progress(kLid, kCid, figures));
        QCOMPARE(figures.mediaSeconds, qint64(400));
        QCOMPARE(figures.watchedSeconds, qint64(50));
        QCOMPARE(figures.exams, 1);
        QCOMPARE(figures.passed, 0);
    }

    // The rate set while a course's item plays is that course's, in the next session too; a
    // course never set takes the global rate.
    void rateKeptPerCourse()
    {
        CONFS->prate = 5;
        win->Open()->SetKey(kLid, kCid);
        const QList<WContent *> rows = Open();
        win->Start(rows[0]);
        win->Controller()->SetRateStep(10);
        QCOMPARE(CoursePlay::Rate(kLid, kCid), 10);
        win->Stop(false, false);
        win.reset();
        CONFS->prate = 7;
        win = std::make_unique<Win>();
        win->Open()->SetKey(kLid, kCid);
        const QList<WContent *> again = Open();
        win->Start(again[1]);
        QCOMPARE(win->decoder->Rate(), 10 * 0.1 + 0.5);
        QCOMPARE(CoursePlay::LastItem(kLid, kCid), again[1]->id);
        QCOMPARE(CONFS->prate, 7); // the course's rate is not the global one
        win->Stop(false, false);
        win->Open()->SetKey(win->Open()->Lid(), kLid); // another course, never set
        win->Start(again[2]);
        QCOMPARE(win->decoder->Rate(), 7 * 0.1 + 0.5);
        win->Stop(false, false);
    }
};

QTEST_MAIN(TestMarks)
#include "test_marks.moc"
