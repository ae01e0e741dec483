#include "appboot.h"
#include "part.h"
#include "playbackprobe.h"
#include "serviceprocess.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/watched.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wtext.h"
#include "player/merror.h"
#include "player/mimage.h"
#include "player/mload.h"
#include "player/mtext.h"
#include "player/wfoot.h"
#include "player/wmain.h"
#include "widgets/wslider.h"
#include "testpaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <utility>

// One report of the engine: a position and whether it is the first after a seek.
using Report = std::pair<int, bool>;
Q_DECLARE_METATYPE(Spans)

static QByteArray Body(const QByteArray &id, const QList<qint16> &units)
{
    QByteArray body = id;
    for (qint16 unit : units)
        body += char(quint16(unit) >> 8) + QByteArray(1, char(unit & 0xff));
    return body;
}

static int StoredRows()
{
    QSqlQuery count("SELECT count(*) FROM uploads");
    return count.next() ? count.value(0).toInt() : -1;
}

static int StoredPosition(const QByteArray &id)
{
    QSqlQuery query;
    query.prepare("SELECT num FROM metas WHERE id=? AND key=0");
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

class TestSession : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    QTemporaryDir served;
    const QByteArray lid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
    const QByteArray cid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");

    std::unique_ptr<WMedia> Item(const QString &id, const QString &type, const QString &image = "")
    {
        return std::make_unique<WMedia>(
            1,
            QJsonObject{{"_id", id}, {"type", type}, {"name", "Lesson"}, {"time", 600000}, {"img", image}},
            nullptr, nullptr, QDir(folder.path()));
    }

    // The window with an item on screen as if it had been started, without the engine.
    static void Open(Win &win, WMedia *item)
    {
        win.content = item;
        win.media = item;
    }

    // Writes a picture of one colour into the course's data folder.
    void Picture(const QString &name, QColor colour)
    {
        QDir(folder.path()).mkpath("data");
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(folder.filePath("data/" + name)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY(ServiceProcess::writeCourse(served.path(), lid.toHex(), cid.toHex()));
        boot = std::make_unique<AppBoot>();
    }
    void cleanupTestCase() { boot.reset(); }
    void init()
    {
        QSqlQuery("DELETE FROM uploads").exec();
        QSqlQuery("DELETE FROM watched").exec();
    }

    void viewReport_data()
    {
        QTest::addColumn<QList<Report>>("reports");
        QTest::addColumn<QList<qint16>>("units"); // empty: no record
        QTest::addColumn<Spans>("watched");       // what the item's watched map keeps
        QTest::newRow("0-40 and 100-130")
            << QList<Report>{{0, true}, {20, false}, {40, false}, {100, true}, {115, false}, {130, false}}
            << QList<qint16>{0, 8, 20, 26} << Spans{{0, 40}, {100, 130}};
        QTest::newRow("5 seconds: nothing") << QList<Report>{{0, true}, {5, false}} << QList<qint16>{}
                                             << Spans{{0, 5}};
        QTest::newRow("6 seconds") << QList<Report>{{0, true}, {6, false}} << QList<qint16>{0, 1}
                                   << Spans{{0, 6}};
        QTest::newRow("0:00-1:00, then 5:00-5:04")
            << QList<Report>{{0, true}, {60, false}, {300, true}, {304, false}} << QList<qint16>{0, 12}
            << Spans{{0, 60}, {300, 304}};
        QTest::newRow("rewind at the end closes the last interval")
            << QList<Report>{{13, true}, {598, false}, {0, true}} << QList<qint16>{3, 120}
            << Spans{{13, 598}};
        QTest::newRow("a seek back into a watched part")
            << QList<Report>{{0, true}, {50, false}, {20, true}, {70, false}} << QList<qint16>{0, 10, 4, 14}
            << Spans{{0, 70}};
    }

    // What the simulator receives when an item stops after these engine reports.
    void viewReport()
    {
        QFETCH(QList<Report>, reports);
        QFETCH(QList<qint16>, units);
        QFETCH(Spans, watched);
        auto service = ServiceProcess::forPlayer(served.path());
        Win win;
        win.Open()->SetKey(lid, cid);
        std::unique_ptr<WMedia> item = Item("00112233445566778899aabb", "vid");
        Open(win, item.get());
        win.main->foot->Start(item->title, item->seconds, {});
        for (const Report &report : reports)
            PlaybackProbe::Report(*win.Controller(), report.first, report.second);
        // The seek bar's map shows the same while the item is still on screen.
        QCOMPARE(win.main->foot->seek->watched, watched);
        win.Stop(false, false);
        QCOMPARE(Watched::Of(item->id), watched);
        if (units.isEmpty()) {
            QCOMPARE(StoredRows(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(service->records(110).size(), 1, 10000);
        const QByteArray envelope = service->records(110)[0];
        QCOMPARE(envelope.left(2 + 16 + 24), QByteArray("\x6e\x02") + CONFS->token + lid + cid);
        QCOMPARE(envelope.mid(2 + 16 + 24), Body(item->id, units));
        QTRY_COMPARE(StoredRows(), 0);
    }

    // The position is written every 10 seconds of playback and at every stop, pcont or not.
    void positionStored()
    {
        CONFS->pcont = false;
        Win win;
        std::unique_ptr<WMedia> item = Item("00112233445566778899aabc", "vid");
        Open(win, item.get());
        win.Stop(false, false);
        QCOMPARE(StoredPosition(item->id), 0); // stopped before any report
        Open(win, item.get());
        const QList<std::pair<int, int>> steps{{0, 0}, {9, 0}, {10, 10}, {19, 10}, {20, 20}, {24, 20}};
        for (const auto &[seconds, stored] : steps) {
            PlaybackProbe::Report(*win.Controller(), seconds, seconds == 0);
            QCOMPARE(StoredPosition(item->id), stored);
        }
        win.Stop(false, false);
        QCOMPARE(StoredPosition(item->id), 24);
        QCOMPARE(win.Controller()->Position(), 0);
        CONFS->pcont = true;
    }

    // A report the previous item's engine sent before it saw its stop reaches the window after
    // the next item was started: it is neither that item's position nor part of its interval.
    void lateReportOfPreviousItem()
    {
        auto service = ServiceProcess::forPlayer(served.path());
        Win win;
        win.Open()->SetKey(lid, cid);
        std::unique_ptr<WMedia> first = Item("00112233445566778899aac1", "vid");
        std::unique_ptr<WMedia> second = Item("00112233445566778899aac2", "vid");
        Open(win, first.get());
        PlaybackProbe::Report(*win.Controller(), 0, true);
        PlaybackProbe::Report(*win.Controller(), 40, false);
        // What Win::Start does for the second item, short of the engine.
        win.Stop(false, false);
        win.content = win.media = second.get();
        emit win.decoder->Playing(41);
        QCOMPARE(StoredPosition(second->id), -1);
        QCOMPARE(Part<WFoot>(&win)->seek->value(), 0);
        emit win.decoder->Playing(Decoder::ITEM_BEGINS);
        PlaybackProbe::Report(*win.Controller(), 0, true);
        PlaybackProbe::Report(*win.Controller(), 7, false);
        win.Stop(false, false);
        QCOMPARE(StoredPosition(second->id), 7);
        QTRY_COMPARE_WITH_TIMEOUT(service->records(110).size(), 2, 10000);
        QList<QByteArray> payloads;
        for (const QByteArray &envelope : service->records(110))
            payloads << envelope.mid(2 + 16 + 24);
        QVERIFY(payloads.contains(Body(first->id, {0, 8})));
        QVERIFY(payloads.contains(Body(second->id, {0, 1})));
    }

    // A loading report reaches the screen only while the media item started last is on it: a
    // late one of a stopped item leaves the text page after it alone.
    void lateLoadingReportOfAStoppedItem()
    {
        Win win;
        std::unique_ptr<WMedia> item = Item("00112233445566778899aac3", "vid");
        Open(win, item.get());
        emit win.decoder->Loading(0.5, QString());
        QVERIFY(!Part<MLoad>(&win)->hidden);
        win.Stop(false, false);
        WText page(3, QJsonObject{{"_id", "00112233445566778899aad3"}, {"type", "txt"}, {"name", "Notes"}},
                   nullptr, nullptr, QDir(folder.path()));
        win.Start(&page);
        QVERIFY(Part<MLoad>(&win)->hidden);
        emit win.decoder->Loading(0.3, "Error 99 while downloading");
        QVERIFY(Part<MLoad>(&win)->hidden);
        QVERIFY(Part<MText>(&win)->isVisible());
        win.Stop(false, false);
        emit win.decoder->Loading(0.3, "Error 99 while downloading");
        QVERIFY(Part<MLoad>(&win)->hidden);
    }

    // Closing keeps the report for the next start and returns once the engine thread ended.
    void closingStoresOnly()
    {
        auto service = ServiceProcess::forPlayer(served.path());
        auto win = std::make_unique<Win>();
        std::unique_ptr<WMedia> item = Item("00112233445566778899aabd", "vid");
        Open(*win, item.get());
        PlaybackProbe::Report(*win->Controller(), 0, true);
        PlaybackProbe::Report(*win->Controller(), 30, false);
        win->Stop(true, true);
        QVERIFY(win->decoder->isFinished());
        QCOMPARE(StoredRows(), 1);
        QCOMPARE(StoredPosition(item->id), 30);
        win.reset();
        QTest::qWait(300);
        QCOMPARE(service->records(110).size(), 0);
        QCOMPARE(StoredRows(), 1);
    }

    // A process killed while an item plays keeps what was watched up to the last 10-second save.
    void watchedSurvivesKill()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(KAVERLON_BUILD_DIR) + "/tests/window/session_child", {"play"});
        QVERIFY(child.waitForStarted());
        QElapsedTimer line;
        line.start();
        QByteArray said;
        while (!said.contains("playing") && line.elapsed() < 30000)
            if (child.waitForReadyRead(100))
                said += child.readAllStandardOutput();
        QVERIFY2(said.contains("playing"), said.constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(Watched::Of(QByteArray::fromHex("00112233445566778899aabf")),
                 (Spans{{0, 40}, {100, 120}}));
    }

    // A record queued at a stop survives the process being killed right after; the next
    // start posts it, once.
    void recordSurvivesKill()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(KAVERLON_BUILD_DIR) + "/tests/window/session_child", {"stop"});
        QVERIFY(child.waitForStarted());
        QElapsedTimer line;
        line.start();
        QByteArray said;
        while (!said.contains("stopped") && line.elapsed() < 30000)
            if (child.waitForReadyRead(100))
                said += child.readAllStandardOutput();
        QVERIFY2(said.contains("stopped"), said.constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(StoredRows(), 1);
        auto service = ServiceProcess::forPlayer(served.path());
        Win win;
        QTRY_COMPARE_WITH_TIMEOUT(service->records(110).size(), 1, 10000);
        QTRY_COMPARE(StoredRows(), 0);
        QCOMPARE(service->records(110)[0].mid(2 + 16 + 24),
                 Body(QByteArray::fromHex("00112233445566778899aabe"), {0, 8, 20, 26}));
        QTest::qWait(200);
        QCOMPARE(service->records(110).size(), 1);
    }

    // The course picture after a stop; an audio item's own picture, or the course's.
    void pictures()
    {
        Picture("cover.png", Qt::red);
        Picture("voice.png", Qt::blue);
        Win win;
        Part<MImage>(&win)->folder = QDir(folder.filePath("data"));
        win.main->cover = "cover.png";
        win.Stop(false, false);
        QVERIFY(Part<MImage>(&win)->isVisible());
        QCOMPARE(Part<MImage>(&win)->picture.toImage().pixelColor(5, 5), QColor(Qt::red));
        std::unique_ptr<WMedia> own = Item("00112233445566778899aac0", "aud", "voice.png");
        std::unique_ptr<WMedia> none = Item("00112233445566778899aac1", "aud");
        for (const auto &[item, colour] : {std::pair{own.get(), QColor(Qt::blue)}, std::pair{none.get(), QColor(Qt::red)}}) {
            Part<MImage>(&win)->hide();
            win.Started(item->Value(), 0, 0);
            QVERIFY(Part<MImage>(&win)->isVisible());
            QCOMPARE(Part<MImage>(&win)->picture.toImage().pixelColor(5, 5), colour);
        }
    }

    // A text row shows its page under its name, the row stays marked while it is on screen, and a
    // row behind an exam not passed is refused with the exam's button and no row marked.
    void textPageAndGate()
    {
        Picture("page.png", Qt::green);
        Win win;
        Part<MImage>(&win)->folder = QDir(folder.filePath("data"));
        WText page(3, QJsonObject{{"_id", "00112233445566778899aad0"}, {"type", "txt"}, {"name", "Reading Notes"},
                                  {"text", "<p>first</p><br> <img src='/img/page.png'>"}},
                   nullptr, nullptr, QDir(folder.path()));
        win.Start(&page);
        QCOMPARE(win.content, &page);
        QVERIFY(Part<MText>(&win)->isVisible());
        QVERIFY(Part<MText>(&win)->toPlainText().startsWith("Reading Notes\nfirst"));
        QCOMPARE(Part<MText>(&win)->images.size(), 1);
        QVERIFY(!page.styleSheet().isEmpty());
        win.Stop(false, false);
        QVERIFY(page.styleSheet().isEmpty());
        QVERIFY(!Part<MText>(&win)->isVisible());

        WExam exam(4, QJsonObject{{"_id", "00112233445566778899aad1"}, {"type", "exm"}, {"name", "Check"}},
                   nullptr, nullptr, QDir());
        WText gated(5, QJsonObject{{"_id", "00112233445566778899aad2"}, {"type", "txt"}, {"name", "After"}},
                    nullptr, &exam, QDir(folder.path()));
        win.Start(&gated);
        QVERIFY(!win.content);
        QCOMPARE(win.pendingItem, &exam);
        QVERIFY(Part<MError>(&win)->isVisible() && Part<MError>(&win)->exam->isVisible());
        QVERIFY(gated.styleSheet().isEmpty());
        QVERIFY(!Part<MText>(&win)->isVisible());
    }

    // Removing an item deletes both variants of its file, passing over a missing one.
    void removeDeletesBothVariants()
    {
        std::unique_ptr<WMedia> item = Item("00112233445566778899aac2", "vid");
        QFile low(folder.filePath("00112233445566778899aac2L.qiro"));
        QVERIFY(low.open(QIODevice::WriteOnly));
        low.close();
        Win win;
        win.Remove(item.get());
        QVERIFY(!low.exists());
        QVERIFY(!QFile::exists(folder.filePath("00112233445566778899aac2.qiro")));
    }
};

QTEST_MAIN(TestSession)
#include "test_session.moc"
