#include "appboot.h"
#include "courserows.h"
#include "engineprobe.h"
#include "playbackprobe.h"

#include "base/configs.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "engine/engine.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "player/mnext.h"
#include "player/wmain.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

static QJsonObject Row(const char *type, int n)
{
    QJsonObject row{{"type", type}, {"_id", QString("%1").arg(n, 24, 16, QChar('0'))},
                    {"name", QString("Row %1").arg(n)}, {"stat", 1}, {"time", 100000},
                    {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{1000, 0}}, {"text", "<p>page</p>"}};
    if (QString(type) == "exm")
        row.insert("exam", QJsonObject{{"preq", 1}, {"mark", 50}});
    return row;
}

// What follows an item that played to its end: the countdown over the picture and the item it
// starts.
class TestNextItem : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir folder;
    QList<WContent *> rows;

    MNext *Countdown() const { return win->findChild<MNext *>(); }

    // The row plays to its end, as the engine reports it.
    void PlayToEnd(WContent *row)
    {
        win->content = win->media = static_cast<WMedia *>(row);
        EngineProbe::Open(*win->engine, 100);
        PlaybackProbe::Report(*win->Controller(), Decoder::ITEM_ENDS);
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        CONFS->pnext = true;
        win = std::make_unique<Win>();
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        // A video, a page, a video, the prerequisite exam, two videos behind it.
        const QJsonArray data{Row("vid", 1), Row("txt", 2), Row("vid", 3), Row("exm", 4), Row("vid", 5),
                              Row("vid", 6)};
        auto *view = win->findChild<SCourse *>();
        view->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Next"}}, data, QJsonObject());
        win->Open()->Begin(win->Open()->Lid(), win->Open()->Cid());
        rows = AllRows(view);
    }

    void cleanup()
    {
        EngineProbe::Close(*win->engine);
        win.reset();
    }

    // Which item each end leads to: pages and exams are passed over, so is an item the exam
    // locks, and the course's last item leads nowhere.
    void nextOfEachItem_data()
    {
        QTest::addColumn<int>("ended");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<int>("next"); // -1: no countdown
        QTest::newRow("a page next") << 0 << false << 2;
        QTest::newRow("the next item locked") << 2 << false << -1;
        QTest::newRow("the exam passed") << 2 << true << 4;
        QTest::newRow("the last item") << 5 << true << -1;
    }
    void nextOfEachItem()
    {
        QFETCH(int, ended);
        QFETCH(bool, passed);
        QFETCH(int, next);
        static_cast<WExam *>(rows[3])->passed = passed;
        PlayToEnd(rows[ended]);
        MNext *countdown = Countdown();
        if (next < 0) {
            QVERIFY(!countdown->Counting());
            QVERIFY(countdown->isHidden());
            return;
        }
        QVERIFY(countdown->Counting());
        QVERIFY(countdown->isVisible());
        QVERIFY(countdown->accessibleName().endsWith(rows[next]->name));
        for (int left = MNext::kSeconds; left > 1; --left) {
            QCOMPARE(countdown->Left(), left);
            countdown->Tick();
            QCOMPARE(win->content, rows[ended]);
        }
        countdown->Tick();
        QCOMPARE(win->content, rows[next]);
        QVERIFY(!countdown->Counting());
    }

    // Cancel, seeking and the setting turned off each leave the ended item on screen.
    void countdownEnds()
    {
        const QList<std::function<void()>> stops{
            [this] { Countdown()->findChildren<QPushButton *>().last()->click(); },
            [this] { emit win->Controller()->Seeked(10); },
        };
        for (const auto &stop : stops) {
            PlayToEnd(rows[0]);
            QVERIFY(Countdown()->Counting());
            stop();
            QVERIFY(Countdown()->isHidden());
            for (int i = 0; i < MNext::kSeconds; ++i)
                Countdown()->Tick();
            QCOMPARE(win->content, rows[0]);
        }
        CONFS->pnext = false;
        PlayToEnd(rows[0]);
        QVERIFY(!Countdown()->Counting());
    }

    // "Play Now" starts the next item at once.
    void playNow()
    {
        PlayToEnd(rows[0]);
        Countdown()->findChildren<QPushButton *>().first()->click();
        QCOMPARE(win->content, rows[2]);
    }
};

QTEST_MAIN(TestNextItem)
#include "test_next_item.moc"
