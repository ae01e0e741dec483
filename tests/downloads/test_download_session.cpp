#include "appboot.h"
#include "courserows.h"
#include "part.h"
#include "simulator.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "app/win.h"
#include "base/wallclock.h"
#include "downloads/nightdownloader.h"
#include "downloads/sdownloads.h"
#include "downloads/wdonelist.h"
#include "downloads/wdownload.h"
#include "engine/decoder.h"
#include "library/scourse.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wmain.h"
#include "testpaths.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QString kAccess = "0123456789abcdef0123456789abcdef";
const QString kMid = "00112233445566778899aabb";
// The committed two-second clip, served at this many bytes per second so that its transfer is
// still running when playback starts.
constexpr int kRate = 12000;
// A weekday without a clock change: half an hour, then three seconds, before a window from 1
// till 5.
const QDate kDay(2026, 3, 10);
const QDateTime kLongBefore(kDay, QTime(0, 30));
const QDateTime kJustBefore(kDay, QTime(0, 59, 57));
// Longest wait for the window, the transfer or the playback on a loaded machine.
constexpr int kWaitMs = 30000;

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Requests of the scheduled downloader (its query begins with the attempt number), not of the
// progressive fetcher.
QList<Simulator::Request> Scheduled(Simulator &sim)
{
    QList<Simulator::Request> out;
    for (const Simulator::Request &request : sim.requests())
        if (request.query.startsWith("r="))
            out << request;
    return out;
}
}

// A file queued from the course view in the real window: it waits for the night window, is
// fetched by the scheduled downloader, and is taken over by playback.
class TestDownloadSession : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<Win> win;
    QTemporaryDir service;
    QTemporaryDir storage;
    QByteArray clip;

    QString Local() const { return storage.filePath("course/" + kMid + ".qiro"); }

private slots:
    void initTestCase()
    {
        QVERIFY2(Simulator::dlNamesResolve(), "dl<N> names do not resolve: run under ctest (nss_wrapper)");
        boot = std::make_unique<AppBoot>();
        clip = Read(QString(KAVERLON_TEST_DATA) + "/qiro/clip.qiro");
        QVERIFY(!clip.isEmpty());
        QFile served(service.filePath(kMid + ".qiro"));
        QVERIFY(served.open(QIODevice::WriteOnly));
        served.write(clip);
        served.close();
        const QJsonArray data{
            QJsonObject{{"type", "seg"}, {"name", "One"}, {"stat", 1}},
            QJsonObject{{"type", "vid"}, {"_id", kMid}, {"name", "Two seconds"}, {"time", 2000}, {"stat", 1},
                        {"size", QJsonArray{double(clip.size()), 0}}, {"cdn", QJsonArray{2, 0}}},
        };
        const QJsonObject course{{"lid", QString(kLid.toHex())}, {"cid", QString(kCid.toHex())}, {"sync", 5},
                                 {"info", QJsonObject{{"name", "Served"}}}, {"data", data},
                                 {"user", QJsonObject{{"access", kAccess}}}};
        QFile document(service.filePath("course.json"));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(QJsonDocument(course).toJson());
        document.close();

        sim = std::make_unique<Simulator>(QStringList{"--course", service.path(), "--hosts", "0-3", "--scenario",
                                                      "*:rate=" + QString::number(kRate)}
                                          + Simulator::dlArgs());
        QVERIFY2(sim->start(), qPrintable(sim->error()));
        QVERIFY(sim->pointDlHosts());
        sim->pointHosts();
        BuildApi();

        QSqlQuery query;
        query.prepare("INSERT INTO courses (lid, cid, info, path, last) VALUES (?, ?, '{}', ?, 1)");
        query.addBindValue(kLid);
        query.addBindValue(kCid);
        query.addBindValue(storage.filePath("course"));
        QVERIFY(query.exec());
        CONFS->pcont = false;
        CONFS->dlfrom = 1;
        CONFS->dltill = 5;
        WallClock::Set(kLongBefore);
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    void cleanupTestCase()
    {
        win.reset();
        sim.reset();
        WallClock::Reset();
        boot.reset();
    }

    void queuedFileDownloadsInTheWindowAndPlaybackTakesItOver()
    {
        SDownloads *list = win->side->downloads;
        QVERIFY(!list->inWindow);
        win->Course(kLid, kCid);
        QTRY_VERIFY_WITH_TIMEOUT(Part<SCourse>(win)->isVisible() && win->side->isEnabled(), kWaitMs);
        const QList<WMedia *> rows = RowsOf<WMedia>(Part<SCourse>(win));
        QCOMPARE(rows.size(), 1);
        WMedia *row = rows.first();

        // The row's menu queues the file; outside the window nothing is fetched.
        std::unique_ptr<QMenu> menu(row->MakeMenu());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 4);
        menu->actions().at(1)->trigger();
        QCOMPARE(list->Rows().size(), 1);
        QVERIFY(list->empty->isHidden());
        menu->actions().first()->trigger();
        QCOMPARE(list->Rows().size(), 1);
        QVERIFY(!list->downloader->busy);
        QVERIFY(Scheduled(*sim).isEmpty());

        // At 01:00:01 the window opens and the downloader takes the file, from its first byte.
        // The clock moves to just before it and the pane looks at it again, as its timer does.
        WallClock::Set(kJustBefore);
        list->Schedule();
        QVERIFY(!list->inWindow);
        QTRY_VERIFY_WITH_TIMEOUT(list->inWindow, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Local()).size() > 10000, kWaitMs);
        const Simulator::Request first = Scheduled(*sim).first();
        QCOMPARE(first.path, "/" + kLid.toHex() + "/" + kAccess + "/" + kCid.toHex() + "/" + kMid + ".qiro");
        QCOMPARE(first.param("bytes"), QString("0"));
        QVERIFY(list->downloader->busy);

        // Playback of that file: the downloader has let go before the engine is asked to open it.
        std::atomic<bool> busyAtStart{true};
        // Dropped with this scope, whichever way the test leaves it.
        QObject probe;
        connect(
            win->decoder, &Decoder::Playing, &probe,
            [&](int seconds) {
                if (seconds == Decoder::ITEM_BEGINS)
                    busyAtStart = list->downloader->busy.load();
            },
            Qt::DirectConnection);
        win->Start(row);
        QVERIFY(!list->downloader->busy);
        QVERIFY(list->paused);
        const int scheduled = Scheduled(*sim).size();
        QTRY_VERIFY_WITH_TIMEOUT(win->main->active, kWaitMs);
        QVERIFY(!busyAtStart);
        QCOMPARE(list->Rows().first()->error, nullptr);
        QVERIFY(list->Rows().first()->state < 0);

        // The engine's own fetch completes the file; stopping playback resumes the queue, which
        // finds the file complete and removes its row.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(Local()).size(), qint64(clip.size()), kWaitMs);
        win->Stop(false, false);
        QVERIFY(!list->paused);
        QTRY_VERIFY_WITH_TIMEOUT(list->Rows().isEmpty(), kWaitMs);
        QCOMPARE(list->done->Count(), 1);
        QVERIFY(list->empty->isHidden());
        QCOMPARE(Scheduled(*sim).size(), scheduled);
        QCOMPARE(Read(Local()), clip);
        QSqlQuery count("SELECT count(*) FROM downloads");
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 0);
    }

    // "Delete File" on the file being downloaded: the downloader lets go before the file goes,
    // then fetches it afresh, so the row never ends as complete with nothing on disk.
    void deletingTheFileBeingDownloadedFetchesItAfresh()
    {
        SDownloads *list = win->side->downloads;
        QVERIFY(list->inWindow);
        WMedia *row = RowsOf<WMedia>(Part<SCourse>(win)).first();
        win->Remove(row);
        QVERIFY(!QFile::exists(Local()));
        std::unique_ptr<QMenu> menu(row->MakeMenu());
        menu->actions().at(1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Local()).size() > 10000, kWaitMs);
        QVERIFY(list->downloader->busy);

        win->Remove(row);
        QVERIFY(!list->paused);
        QTRY_VERIFY_WITH_TIMEOUT(list->Rows().isEmpty(), kWaitMs);
        QCOMPARE(Read(Local()), clip);
    }
};

QTEST_MAIN(TestDownloadSession)
#include "test_download_session.moc"
