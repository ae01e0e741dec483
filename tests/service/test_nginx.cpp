/*
 * Checks delivery of one generated clip from a chosen byte to its end. Setup starts the service
 * first, because nginx is started on the cdn folder inside the service's data folder. The tests
 * call prepare, which puts the full clip into the served course folder and leaves a chosen part of
 * it in the rig's own storage. They then fetch over plain HTTP, through the decoder or through the
 * night downloader, and compare the result with the bytes read at setup.
 */
#include "enginerig.h"
#include "nginxprocess.h"
#include "serviceprocess.h"
#include "testhome.h"

#include "downloads/nightdownloader.h"
#include "engine/fetcher.h"
#include "testpaths.h"

#include <httplib.h>

#include <QFile>
#include <QMutex>
#include <QtTest>

#include <memory>

namespace {
const QByteArray kLid = "0a0b0c0d0e0f101112131415";
const QByteArray kCid = "a1a2a3a4a5a6a7a8a9aaabac";
const QString kNoAccess(32, '0');
constexpr int kWaitMs = 30000;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

// A course folder served by a real nginx with the configuration in dist/nginx, in front of the
// links kaverlon-service keeps: the engine plays an item fetched through it, the night
// downloader downloads one, and both take up a file where it ends on disk.
class TestNginx : public QObject
{
    Q_OBJECT

    TestHome home;
    QTemporaryDir course;
    std::unique_ptr<ServiceProcess> service;
    // Declared after the service, so it is destroyed first, while the service whose folder it
    // serves still exists.
    NginxProcess nginx;
    int port = 0;
    QString clip;
    QByteArray clipBytes;
    QMutex lock;
    QList<double> progress;
    // Has to follow lock and progress: members are destroyed in reverse order, and this callback
    // uses both.
    NightDownloader downloader{[this](double p, int, int) {
        QMutexLocker hold(&lock);
        progress << p;
    }};

    // An item of the clip with `have` of its bytes on disk, served from the course folder.
    MediaItem prepare(EngineRig &rig, int have)
    {
        // A negative count passes a null array, 0 the empty start of the clip; the full size goes
        // along in either case.
        MediaItem item = rig.ItemWithBytes(have < 0 ? QByteArray() : clipBytes.left(have), clipBytes.size());
        item.prefix = Fetcher::CoursePrefix(QByteArray::fromHex(kLid), kNoAccess, QByteArray::fromHex(kCid));
        const QString served = course.filePath(item.fileNames[0]);
        // QFile::copy does not overwrite, so a file left by an earlier test must go first.
        QFile::remove(served);
        QFile::copy(clip, served);
        return item;
    }

    httplib::Result get(const QString &path)
    {
        httplib::Client client("127.0.0.3", port);
        return client.Get(path.toStdString().c_str());
    }

private slots:
    void initTestCase()
    {
        if (!NginxProcess::installed())
            QSKIP("nginx is not installed (Debian package nginx)");
        clip = Media::Clip(8, 320, 240);
        QVERIFY(!clip.isEmpty());
        clipBytes = readAll(clip);
        QVERIFY(ServiceProcess::writeCourse(course.path(), kLid, kCid));
        service = std::make_unique<ServiceProcess>(QStringList{"--course", course.path()});
        QVERIFY2(service->start(), qPrintable(service->error()));
        QVERIFY2(nginx.start(service->dataFolder() + "/cdn"), qPrintable(nginx.error()));
        port = nginx.port();
    }

    // GET /LID/ACCESS/CID/FILE?bytes=N: the file from byte N, nothing else of the folder.
    void answersAsTheContentDeliveryHosts()
    {
        EngineRig rig;
        const MediaItem item = prepare(rig, -1);
        const QString path = "/" + kLid + "/" + kNoAccess + "/" + kCid + "/" + item.fileNames[0];
        const qint64 size = clipBytes.size();
        const auto rest = get(path + "?bytes=1000&r=0&f=3&v=31");
        QVERIFY(rest);
        QCOMPARE(rest->status, 206);
        // The last position is inclusive: of 10000 bytes, offset 1000 gives "bytes
        // 1000-9999/10000" and a body of 9000 bytes.
        QCOMPARE(QString::fromStdString(rest->get_header_value("Content-Range")),
                 QString("bytes 1000-%1/%2").arg(size - 1).arg(size));
        QCOMPARE(QByteArray::fromStdString(rest->body), clipBytes.mid(1000));
        const auto whole = get(path);
        QVERIFY(whole);
        QCOMPARE(QByteArray::fromStdString(whole->body), clipBytes);
        // An offset equal to the size is what a complete file on disk would ask for: success with
        // an empty body, not a range error.
        const auto end = get(path + "?bytes=" + QString::number(size));
        QVERIFY(end);
        QCOMPARE(end->status, 200);
        QVERIFY(end->body.empty());
        for (const QString &refused : {"/" + kLid + "/" + QString(32, 'f') + "/" + kCid + "/" + item.fileNames[0],
                                       "/" + kLid + "/" + kNoAccess + "/" + kCid + "/course.json",
                                       "/" + kLid + "/" + kNoAccess + "/" + kCid + "/../course.json"}) {
            const auto answer = get(refused + "?bytes=0");
            QVERIFY(answer);
            QVERIFY2(answer->status == 404 || answer->status == 400, qPrintable(refused));
        }
    }

    void playsAnItemFetchedThroughNginx_data()
    {
        QTest::addColumn<int>("have");
        QTest::newRow("nothing on disk") << -1;
        QTest::newRow("half on disk") << int(clipBytes.size() / 2);
    }

    void playsAnItemFetchedThroughNginx()
    {
        QFETCH(int, have);
        // The %1 stays in the host pattern for the engine to fill; only the port is added here.
        EngineRig rig(QStringLiteral("127.0.0.%1:") + QString::number(port));
        const MediaItem item = prepare(rig, have);
        rig.decoder.SetRate(4.0);
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(6), kWaitMs);
        QCOMPARE(rig.errors.size(), 0);
        // Compared as soon as position 6 is seen, so the whole file must be on disk by then. With
        // half there at the start, this also shows that the fetched bytes joined on at the right
        // offset.
        QCOMPARE(readAll(rig.FilePath(item)), clipBytes);
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
    }

    void downloadsAnItemAtNightThroughNginx_data()
    {
        QTest::addColumn<int>("have");
        QTest::newRow("new file") << 0;
        QTest::newRow("a third on disk") << int(clipBytes.size() / 3);
    }

    void downloadsAnItemAtNightThroughNginx()
    {
        QFETCH(int, have);
        EngineRig rig;
        const MediaItem item = prepare(rig, have);
        // Joined with + rather than arg, so that %1 and %2 remain in the address handed to the
        // downloader.
        const QString at = "http%1://dl%2.kaverlon.test:" + QString::number(port) + "/" + kLid + "/" + kNoAccess + "/"
            + kCid + "/" + item.fileNames[0];
        const QString local = rig.FilePath(item);
        progress.clear();
        // Set before the call is queued; otherwise the wait below could see an idle downloader and
        // pass before Start had run.
        downloader.busy = true;
        downloader.running = true;
        QMetaObject::invokeMethod(&downloader, [&] { downloader.Start(at, local, clipBytes.size()); }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!downloader.busy, kWaitMs);
        QCOMPARE(readAll(local), clipBytes);
        QMutexLocker hold(&lock);
        // The last report must be the whole file, also when a third was there at the start.
        QCOMPARE(progress.last(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestNginx)
#include "test_nginx.moc"
