/*
 * Plays items through the engine against a local HTTP simulator and checks how playback and
 * downloading share one file on disk. One group of tests calls Start() on a missing, partial or
 * complete file and judges the run by the signals the rig records, the bytes on disk and the
 * simulator's request log. The other group opens the decoder's file by hand through EngineProbe
 * and calls Decoder::Read on the test's own thread, so that the wait at the edge of the data can
 * be timed. The simulator is created before the rig, because the rig is built with its host
 * pattern.
 */
#include "engineprobe.h"
#include "enginerig.h"
#include "simulator.h"
#include "testhome.h"

#include "engine/fetcher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QtTest>
#include <memory>

#include <thread>

extern "C" {
#include <libavutil/error.h>
}

namespace {
const int kWaitMs = 30000;
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks through the whole recorded list and not just the last entry, so a signal that later ones
// have followed still counts. Both the second and the seek flag must match in the same signal.
bool saw(const QSignalSpy &spy, int seconds, bool seeked)
{
    for (const QList<QVariant> &args : spy)
        if (args.at(0).toInt() == seconds && args.at(1).toBool() == seeked)
            return true;
    return false;
}

// Loading signals that report a wait in progress (a fraction below 1).
int waits(const QSignalSpy &loading)
{
    int n = 0;
    // The comparison adds 1 or 0. A signal with fraction 1.0 marks the end of a wait and is not
    // counted.
    for (const QList<QVariant> &args : loading)
        n += args.at(0).toDouble() < 1.0;
    return n;
}
}

// Six MiB of patterned bytes served as one file at about 4 MB/s, so that a read's wait lasts
// a while and is seen in steps.
struct SlowFile
{
    QByteArray bytes;
    QTemporaryDir dir;
    // Declared after dir and therefore destroyed before it, so the simulator object is gone when
    // the folder it serves is removed.
    std::unique_ptr<Simulator> sim;
    const QString name = "00112233445566778899aabb.qiro";

    bool Serve()
    {
        // At 4,000,000 bytes a second the 6,291,456 bytes take about 1.6 seconds, or about 0.26
        // seconds for each MiB.
        bytes.resize(6 * 1048576);
        // The i / 4096 term shifts the pattern from one 4096-byte block to the next. With i * 7
        // alone the bytes would repeat every 256, and a read from a wrong offset could still
        // compare equal.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 4096);
        QFile source(dir.filePath(name));
        if (!source.open(QIODevice::WriteOnly) || source.write(bytes) != bytes.size())
            return false;
        // Closing flushes what QFile still buffers, so the full file is on disk before the
        // simulator starts.
        source.close();
        sim = std::make_unique<Simulator>(
            QStringList{"--course", dir.path(), "--hosts", "0-1", "--scenario", "*:rate=4000000"});
        if (sim->start())
            return true;
        qWarning() << sim->error();
        return false;
    }

    // The tests call this after openForReading, whose Reset has by then handed the downloader the
    // file to work on.
    void Begin(EngineRig &rig) const
    {
        rig.downloader.Begin(1, Fetcher::CoursePrefix(kLid, QString(32, '0'), kCid) + name, bytes.size());
    }
};

// The engine playing items whose files are fetched from the simulator while they play, and the
// read callback's waits near the end of the bytes on disk.
class TestFetchPlay : public QObject
{
    Q_OBJECT

private:
    TestHome home;
    QTemporaryDir served;
    QString clip;        // 12 s of 640x360 video with audio
    QByteArray clipBytes;

    // A rig whose fetcher asks the simulator, and an item of the clip that holds `have` bytes
    // locally (none: the file is missing). The simulator serves the clip under the item's name.
    MediaItem prepare(EngineRig &rig, int have, int mask = 1)
    {
        // A negative `have` passes an empty array, which stands for no file at all. The item's
        // size is the full clip size in either case, so a partial file is seen as incomplete.
        MediaItem item = rig.ItemWithBytes(have < 0 ? QByteArray() : clipBytes.left(have), clipBytes.size());
        item.prefix = Fetcher::CoursePrefix(kLid, QString(32, '0'), kCid);
        item.cdn[0] = mask;
        // QFile::copy refuses to overwrite, and the folder is shared by all tests of the class, so
        // a copy left under the same name has to go first.
        QFile::remove(served.filePath(item.fileNames[0]));
        QFile::copy(clip, served.filePath(item.fileNames[0]));
        return item;
    }

    // Callers' arguments are appended after the defaults. If the start fails, this only warns and
    // still returns the object, so the failure shows up in the caller's own checks. The tests then
    // call prepare() to put the clip into the served folder before they start the decoder.
    std::unique_ptr<Simulator> simulator(const QStringList &args = {})
    {
        auto sim = std::make_unique<Simulator>(QStringList{"--course", served.path(), "--hosts", "0-7"} + args);
        if (!sim->start())
            qWarning() << sim->error();
        return sim;
    }

    // Calls the read callback on this thread at `readPos`, with `count` bytes counted on disk.
    int readAt(EngineRig &rig, qint64 readPos, QByteArray &out)
    {
        EngineProbe::SetReadPos(rig.decoder, readPos);
        // The buffer keeps its 4096 bytes after a short read, so only as many leading bytes as the
        // returned count are meaningful. A negative result is an AVERROR code.
        out.resize(4096);
        return Decoder::Read(&rig.decoder, reinterpret_cast<unsigned char *>(out.data()), out.size());
    }

    // Opens the engine's file on `bytes` of which `have` are on disk, as START does before reading.
    void openForReading(EngineRig &rig, const QByteArray &bytes, qint64 have)
    {
        const QString path = rig.folder.filePath("direct.qiro");
        QFile f(path);
        // A failing QVERIFY returns from this helper alone. The test is recorded as failed, but
        // its body continues after the call.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.left(have));
        f.close();
        QFile &file = EngineProbe::File(rig.decoder);
        file.setFileName(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The decoder is told the full size although only `have` bytes were written. That
        // difference is what makes a read near the end of the file's data wait.
        EngineProbe::SetSize(rig.decoder, bytes.size());
        EngineProbe::Open(rig.engine, 0);
        rig.downloader.Reset(&file);
        EngineProbe::TakeSettings(rig.decoder);
    }

private slots:
    void initTestCase()
    {
        clip = Media::Clip(12, 640, 360);
        QVERIFY(!clip.isEmpty());
        clipBytes = readAll(clip);
        // The tests use fixed offsets up to 700,000 (a read at 500,000 with 200,000 bytes ahead)
        // and must still find the clip incomplete there, so a smaller clip would make them
        // meaningless.
        QVERIFY(clipBytes.size() > 1000000);
    }

    void completeFileNeverRequests()
    {
        auto sim = simulator();
        EngineRig rig(sim->cdnHost());
        MediaItem item = prepare(rig, clipBytes.size());
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(1), kWaitMs);
        QVERIFY(rig.loading.isEmpty() || waits(rig.loading) == 0);
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
        // Compared only after the engine is idle, so that a request made late in playback or
        // during the stop would be counted too.
        QCOMPARE(sim->requests().size(), 0);
        QCOMPARE(rig.errors.size(), 0);
    }

    void missingFileIsFetchedAndPlayedAsBytesArrive()
    {
        // About five seconds to fetch twelve seconds of media.
        auto sim = simulator({"--scenario", QString("*:rate=%1").arg(clipBytes.size() / 5)});
        EngineRig rig(sim->cdnHost());
        // At double speed the clip plays in about 6 seconds while it arrives in about 5. On
        // average 2.4 seconds of media come in for each 2 played, so playback follows closely
        // behind the download.
        rig.decoder.SetRate(2.0);
        MediaItem item = prepare(rig, -1);
        QVERIFY(!QFile::exists(rig.FilePath(item)));
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(11), kWaitMs);
        QCOMPARE(rig.errors.size(), 0);
        QCOMPARE(rig.loading.first().at(0).toDouble(), 0.0);
        QCOMPARE(rig.started.size(), 1);
        QCOMPARE(readAll(rig.FilePath(item)), clipBytes);
        const auto reqs = sim->requests();
        // One request from offset 0 must bring the whole file. A reconnect or a second range would
        // show up as another entry in the log.
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].param("bytes"), QString("0"));
        const QList<int> positions = rig.Positions();
        // Waiting for bytes must not move playback backwards, so the reported seconds never
        // decrease.
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
    }

    void playableLimitGrowsWithTheBytes()
    {
        // A quarter of the file is already there, so the other three quarters take about 4.5
        // seconds at this rate, long enough for the limit to be reported in several steps.
        auto sim = simulator({"--scenario", QString("*:rate=%1").arg(clipBytes.size() / 6)});
        EngineRig rig(sim->cdnHost());
        QSignalSpy grown(&rig.decoder, &Decoder::Downloading);
        MediaItem item = prepare(rig, clipBytes.size() / 4);
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(!grown.isEmpty() && grown.last().at(0).toInt() == 12, kWaitMs);
        QVERIFY(grown.size() >= 2);
        // Strictly greater: the same whole second must not be reported twice, nor may the limit
        // shrink.
        for (int i = 1; i < grown.size(); ++i)
            QVERIFY(grown.at(i).at(0).toInt() > grown.at(i - 1).at(0).toInt());
        // A quarter of twelve seconds is about 3, so a first report of 6 or more would mean that
        // the limit ran ahead of the bytes.
        QVERIFY(grown.first().at(0).toInt() < 6);
        QCOMPARE(rig.decoder.Playable(), 12);
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
    }

    void seekDuringTheWaitReturnsAtOnceAndPlaysFromTheTarget()
    {
        auto sim = simulator({"--scenario", "*:stall=0"});
        EngineRig rig(sim->cdnHost());
        // Sixty percent is about 7 of the 12 seconds. That is enough to play past second 3 and
        // then run into a wait that the stalled host does not end.
        MediaItem item = prepare(rig, clipBytes.size() * 6 / 10);
        rig.decoder.Start(item);
        QTRY_VERIFY_WITH_TIMEOUT(rig.started.size() == 1 && waits(rig.loading) >= 3, kWaitMs);
        const QList<int> before = rig.Positions();
        QVERIFY(!before.isEmpty() && before.last() >= 3);
        QElapsedTimer timer;
        timer.start();
        rig.decoder.SeekTo(2);
        // A nearest seek lands on the key frame at or just before the target.
        QTRY_VERIFY_WITH_TIMEOUT(saw(rig.playing, 2, true) || saw(rig.playing, 1, true), kWaitMs);
        // The target's bytes are on disk, so the seek has to break off the wait without help from
        // the network.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        // The interrupted wait must still finish with 1.0, or a listener would go on showing it as
        // loading.
        QCOMPARE(rig.loading.last().at(0).toDouble(), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().last() >= 4, kWaitMs);
        QCOMPARE(rig.errors.size(), 0);
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
    }

    void fetcherErrorsEndTheItemWithTheirCode_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("have");
        QTest::addColumn<int>("code");
        QTest::newRow("583 before the first chunk") << "*:status=583" << -1 << 583;
        // With 600,000 bytes on disk the item starts before the error arrives, hence one started
        // signal. The rows with -1 fail before anything can play and expect none.
        QTest::newRow("583 while a read waits") << "*:status=583" << 600000 << 583;
        QTest::newRow("every host redirects") << "*:status=302" << -1 << 580;
    }
    void fetcherErrorsEndTheItemWithTheirCode()
    {
        QFETCH(QString, scenario);
        QFETCH(int, have);
        QFETCH(int, code);
        auto sim = simulator({"--scenario", scenario});
        EngineRig rig(sim->cdnHost());
        MediaItem item = prepare(rig, have, 0b11);
        rig.decoder.Start(item);
        QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, kWaitMs);
        QCOMPARE(rig.errors.first().at(0).toInt(), code);
        QCOMPARE(rig.errors.first().at(1).toInt(), 0);
        QCOMPARE(rig.started.size(), have < 0 ? 0 : 1);
        QVERIFY(rig.WaitIdle());
    }

    void loadingCarriesTheFetcherStatusWhileItRetries()
    {
        auto sim = simulator({"--scenario", "*:status=404"});
        EngineRig rig(sim->cdnHost());
        MediaItem item = prepare(rig, -1);
        rig.decoder.Start(item);
        // Reads the spy anew at each call, so the polling check below sees signals that arrive
        // while it waits.
        const auto texts = [&rig] {
            QStringList out;
            for (const QList<QVariant> &args : rig.loading)
                out << args.at(1).toString();
            return out;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!texts().isEmpty() && !texts().last().isEmpty(), kWaitMs);
        // 203 is Qt's QNetworkReply::ContentNotFoundError, the form in which a 404 is reported
        // here, and not an HTTP status.
        QVERIFY2(texts().last().startsWith("Error 203 while downloading from http://127.0.0."),
                 qPrintable(texts().last()));
        // The first signal comes before any attempt has failed, so it carries no text yet.
        QCOMPARE(texts().first(), QString());
        QCOMPARE(rig.loading.last().at(0).toDouble(), 0.0);
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
        QCOMPARE(rig.errors.size(), 0);
    }

    void tooLittleFreeSpaceGivesCode14BeforeAnyRequest()
    {
        auto sim = simulator();
        EngineRig rig(sim->cdnHost());
        MediaItem item = prepare(rig, 1000);
        // Measured after prepare() has written its files, since those can take up space on the
        // same volume.
        const QStorageInfo volume(rig.folder.path());
        // With 1000 bytes already local, the rest exceeds the free space by 5 MiB and 10 bytes.
        // The reported shortfall is in MiB, and 4 is accepted as well because free space can
        // change between this measurement and the engine's own.
        item.sizes[0] = volume.bytesAvailable() + 1000 + 5 * 1048576 + 10;
        rig.decoder.Start(item);
        QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, kWaitMs);
        QCOMPARE(rig.errors.first().at(0).toInt(), 14);
        const int shortfall = rig.errors.first().at(1).toInt();
        QVERIFY2(shortfall >= 4 && shortfall <= 5, qPrintable(QString::number(shortfall)));
        // The volume's name is followed by U+200E, the left-to-right mark, which is invisible when
        // printed but counts in the comparison.
        QCOMPARE(rig.errors.first().at(2).toString(), volume.displayName() + QChar(0x200E));
        QVERIFY(rig.WaitIdle());
        QCOMPARE(sim->requests().size(), 0);
    }

    void stopWhileTheFetcherRetriesIsSilentAndKeepsThePartialFile()
    {
        auto sim = simulator({"--scenario", "*:status=404,times=4"});
        EngineRig rig(sim->cdnHost());
        const int have = clipBytes.size() / 2;
        MediaItem item = prepare(rig, have, 0b11);
        rig.decoder.Start(item);
        QVERIFY(sim->waitForRequests(2, kWaitMs));
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
        // Gives signals that arrive late a chance to show up before the error count is checked.
        QTest::qWait(200);
        QCOMPARE(rig.errors.size(), 0);
        QCOMPARE(readAll(rig.FilePath(item)), clipBytes.left(have));
        // The first start may have made a third request before the stop reached it; the new
        // start's requests are numbered from 0 again and meet the 404s that are left.
        const int refused = 4 - sim->requests().size();
        rig.decoder.Start(item);
        QTRY_COMPARE_WITH_TIMEOUT(readAll(rig.FilePath(item)), clipBytes, kWaitMs);
        // The resumed request starts at the end of the kept bytes, which shows that the partial
        // file is continued and not fetched again.
        QCOMPARE(sim->requests().last().param("bytes"), QString::number(have));
        QCOMPARE(sim->requests().last().param("r"), QString::number(qMax(refused, 0)));
        rig.decoder.Stop();
        QVERIFY(rig.WaitIdle());
    }

    void readWaitsOnlyWithinTheMarginOfTheData_data()
    {
        QTest::addColumn<int>("ahead");
        QTest::addColumn<bool>("waits");
        QTest::newRow("100,000 bytes ahead") << 100000 << true;
        QTest::newRow("131,071 bytes ahead") << 131071 << true;
        QTest::newRow("131,072 bytes ahead") << 131072 << false;
        QTest::newRow("200,000 bytes ahead") << 200000 << false;
    }
    void readWaitsOnlyWithinTheMarginOfTheData()
    {
        QFETCH(int, ahead);
        // This local bool hides the helper function waits() for the rest of the test.
        QFETCH(bool, waits);
        EngineRig rig;
        openForReading(rig, clipBytes, 500000 + ahead);
        // A wait ends only through a seek request, made from another thread after 300 ms.
        std::thread seeker([&rig] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            rig.decoder.SeekTo(0);
        });
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        const int got = readAt(rig, 500000, out);
        const qint64 elapsed = timer.elapsed();
        // The join has to come before the checks: a failing one returns at once, and destroying a
        // thread that is still joinable terminates the program.
        seeker.join();
        if (waits) {
            QCOMPARE(got, AVERROR(EAGAIN));
            // The seek comes after 300 ms. The limit of 250 leaves room for timing, and in the
            // other branch a time below 250 shows that the read returned before the seek.
            QVERIFY(elapsed >= 250);
            QCOMPARE(rig.loading.first().at(0).toDouble(), 0.0);
            QCOMPARE(rig.loading.last().at(0).toDouble(), 1.0);
            QCOMPARE(rig.loading.last().at(1).toString(), QString());
        } else {
            QCOMPARE(got, 4096);
            QCOMPARE(out, clipBytes.mid(500000, 4096));
            QVERIFY(elapsed < 250);
            QVERIFY(rig.loading.isEmpty());
        }
        EngineProbe::File(rig.decoder).close();
    }

    void readNearTheEndOfACompleteFileReadsAtOnce()
    {
        EngineRig rig;
        openForReading(rig, clipBytes, clipBytes.size());
        QByteArray out;
        // This position lies well within 131,072 bytes of the end of the data, but nothing more is
        // to come, so the read returns the 1000 bytes that are left without waiting.
        QCOMPARE(readAt(rig, clipBytes.size() - 1000, out), 1000);
        QCOMPARE(out.left(1000), clipBytes.right(1000));
        QVERIFY(rig.loading.isEmpty());
        // At the very end the result is AVERROR_EOF and not a count of 0.
        QCOMPARE(readAt(rig, clipBytes.size(), out), AVERROR_EOF);
        EngineProbe::File(rig.decoder).close();
    }

    void readWaitsForPcacheOrTheRestOfTheFile_data()
    {
        QTest::addColumn<int>("pcache");
        QTest::addColumn<int>("have");
        QTest::addColumn<int>("need");
        const int total = 6 * 1048576;
        QTest::newRow("pcache 2 with plenty to come") << 2 << 1000000 << 2 * 1048576;
        // The setting asks for 2 MiB but only 1 MiB is missing, so the wait must end with the
        // file. Waiting for the full amount would never finish.
        QTest::newRow("pcache 2 with 1 MiB left") << 2 << total - 1048576 << 1048576;
        QTest::newRow("pcache 1") << 1 << 1000000 << 1048576;
    }
    void readWaitsForPcacheOrTheRestOfTheFile()
    {
        QFETCH(int, pcache);
        QFETCH(int, have);
        QFETCH(int, need);
        SlowFile slow;
        QVERIFY(slow.Serve());
        const QByteArray &bytes = slow.bytes;
        EngineRig rig(slow.sim->cdnHost());
        EngineSettings settings;
        settings.cacheMiB = pcache;
        rig.Configure(settings);
        openForReading(rig, bytes, have);
        slow.Begin(rig);
        QByteArray out;
        QCOMPARE(readAt(rig, have, out), 4096);
        QVERIFY2(rig.downloader.Bytes() >= have + need,
                 qPrintable(QString("%1 < %2").arg(rig.downloader.Bytes()).arg(have + need)));
        // The upper bound shows that the read returned soon after its goal instead of waiting for
        // the whole file. For pcache 2 at 1,000,000 the goal is 3,097,152 and the limit 4,145,728.
        // When the goal is the end of the file, the second condition applies.
        QVERIFY(rig.downloader.Bytes() < have + need + 1048576 || have + need == bytes.size());
        QCOMPARE(out, bytes.mid(have, 4096));
        QVERIFY(waits(rig.loading) >= 2);
        // Starts below 0 so that a first fraction of 0.0 passes. From there the fractions may
        // repeat but not fall, and the last must be 1.0.
        double last = -1;
        for (const QList<QVariant> &args : rig.loading) {
            QVERIFY(args.at(0).toDouble() >= last);
            last = args.at(0).toDouble();
        }
        QCOMPARE(last, 1.0);
        // The downloader holds a pointer to the decoder's file, so it is stopped before that file
        // is closed.
        rig.downloader.Stop();
        EngineProbe::File(rig.decoder).close();
    }

    // A buffer size handed in while an item plays is what the next wait asks for.
    void bufferChangedWhilePlayingAppliesAtTheNextWait()
    {
        SlowFile slow;
        QVERIFY(slow.Serve());
        const QByteArray &bytes = slow.bytes;
        EngineRig rig(slow.sim->cdnHost());
        EngineSettings settings;
        settings.cacheMiB = 1;
        rig.Configure(settings);
        const int have = 1000000;
        openForReading(rig, bytes, have);
        slow.Begin(rig);
        QByteArray out;
        QCOMPARE(readAt(rig, have, out), 4096);
        const qint64 frontier = rig.downloader.Bytes();
        // Shows that the first wait used 1 MiB, and keeps the second in range: at most 3,097,152
        // plus 3 MiB is 6,242,880, still below the file's 6,291,456 bytes, so the end of the file
        // cannot cut the wait short.
        QVERIFY(frontier < have + 2 * 1048576);

        settings.cacheMiB = 3;
        rig.Configure(settings);
        // Reading where the data ended a moment ago puts the position close to the newest bytes,
        // which forces another wait, now under the new setting.
        QCOMPARE(readAt(rig, frontier, out), 4096);
        QCOMPARE(out, bytes.mid(frontier, 4096));
        QVERIFY2(rig.downloader.Bytes() >= frontier + 3 * 1048576,
                 qPrintable(QString("%1 < %2").arg(rig.downloader.Bytes()).arg(frontier + 3 * 1048576)));
        rig.downloader.Stop();
        EngineProbe::File(rig.decoder).close();
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file.
QTEST_MAIN(TestFetchPlay)
#include "test_fetchplay.moc"
