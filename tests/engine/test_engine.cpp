#include "engineprobe.h"
#include "enginerig.h"

#include "qiro/qiroinput.h"
#include "testhome.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// The engine playing real ".qiro" files through the real audio output (the null sink).
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsToEndThenStandsPausedAtStart();
    void audioOnlyStartsWithoutVideoAndSeeksOnAudio();
    void resumePosition_data();
    void resumePosition();
    void seekRequests_data();
    void seekRequests();
    void pauseStopsWritesAndResumeContinues();
    void framesLeaveOneByOneAsTheyFallDue();
    void pictureMeetsSoundWhateverTheSampleRate_data();
    void pictureMeetsSoundWhateverTheSampleRate();
    void everyFrameShownFromStartAndAfterSeek();
    void lowAudioSkipsFramesWhenDecodingFallsBehind();
    void seekWhilePausedShowsOneFrame();
    void scaleBox_data();
    void scaleBox();
    void rateDropsFrames_data();
    void rateDropsFrames();
    void openFailures_data();
    void openFailures();
    void damagedPacketCostsOnlyThatPacket();
    void unplayableFileEndsWithAnError_data();
    void unplayableFileEndsWithAnError();
    void stopWhileWaitingForFirstChunkIsSilent();
    void outputFailureEndsItemWithCode4();
    void startQueuedBeforeStopIsDropped();

private:
    TestHome home;
    QString video;  // 4 s, 320x180
    QString audio;  // 8 s, audio only
    QString longAudio; // 40 s, audio only
};

namespace {
const int kWaitMs = 20000;

bool Saw(const QSignalSpy &spy, int seconds, bool seeked)
{
    for (const QList<QVariant> &args : spy) {
        if (args.at(0).toInt() == seconds && args.at(1).toBool() == seeked)
            return true;
    }
    return false;
}

// Offset of the audio packet count in a ".qiro" header.
const int kAudioCountAt = 10;

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The clip with every audio (or every video) packet, flags byte included, rewritten by `change`.
QByteArray Damaged(const QByteArray &clip, bool audio, const std::function<void(char *, int)> &change)
{
    QByteArray source = clip;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    QiroInput input(&buffer);
    if (input.open() < 0)
        return {};
    QByteArray bytes = clip;
    const QiroDemuxContext *q = input.reader();
    for (uint32_t j = 0; j < q->nb_packets; ++j) {
        const AVIndexEntry *entry = q->packets[j];
        if ((qiro_entry_flags(entry) == 0) == audio)
            change(bytes.data() + entry->pos, entry->size);
    }
    return bytes;
}

// The clip with one byte of its packet index flipped, a sixth of the way into the index.
QByteArray DamagedIndex(const QByteArray &clip)
{
    QByteArray source = clip;
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    QiroInput input(&buffer);
    if (input.open() < 0)
        return {};
    // The index lies between the header and the first packet.
    const qint64 payload = input.reader()->packets[0]->pos;
    QByteArray bytes = clip;
    const int at = int(payload / 6);
    bytes[at] = char(bytes[at] ^ 0x40);
    return bytes;
}

void Zero(char *data, int size)
{
    memset(data, 0, size_t(size));
}

int Count(const QSignalSpy &spy, int seconds)
{
    int count = 0;
    for (const QList<QVariant> &args : spy)
        count += args.at(0).toInt() == seconds;
    return count;
}
}

void TestEngine::initTestCase()
{
    video = Media::Clip(4, 320, 180);
    audio = Media::Clip(8);
    longAudio = Media::Clip(40);
    QVERIFY(!video.isEmpty() && !audio.isEmpty() && !longAudio.isEmpty());
}

void TestEngine::playsToEndThenStandsPausedAtStart()
{
    EngineRig rig;
    rig.decoder.SetRate(2.0);
    MediaItem item = rig.Item(video);
    rig.decoder.Start(item);
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    QCOMPARE(rig.playing.first().at(0).toInt(), -1);
    QCOMPARE(rig.started.size(), 1);
    QCOMPARE(rig.started.first().at(1).toInt(), 320);
    QCOMPARE(rig.started.first().at(2).toInt(), 180);
    QList<int> positions;
    for (int i = 0; rig.playing.at(i).at(0).toInt() != -2; ++i)
        positions.append(rig.playing.at(i).at(0).toInt());
    QCOMPARE(positions.takeFirst(), -1);
    QVERIFY(positions.contains(0) && positions.contains(3));
    QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    // The rewind: a seek back to 0, reported as such, and the audio paused there.
    QTRY_VERIFY_WITH_TIMEOUT(Saw(rig.playing, 0, true), kWaitMs);
    QVERIFY(!rig.decoder.AudioPlaying());
    QTest::qWait(500);
    QCOMPARE(Count(rig.playing, -2), 1);
    QVERIFY(rig.decoder.Opened());
    // Play again from the start without reopening.
    rig.decoder.Resume();
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 2, kWaitMs);
    QCOMPARE(rig.started.size(), 1);
    QCOMPARE(rig.errors.size(), 0);
}

void TestEngine::audioOnlyStartsWithoutVideoAndSeeksOnAudio()
{
    EngineRig rig;
    MediaItem item = rig.Item(audio, true);
    rig.decoder.Start(item);
    QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kWaitMs);
    QCOMPARE(rig.started.first().at(1).toInt(), 0);
    QCOMPARE(rig.started.first().at(2).toInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(1), kWaitMs);
    // The reader lands on the audio packet at or just before the target.
    rig.decoder.SeekTo(6);
    QTRY_VERIFY_WITH_TIMEOUT(Saw(rig.playing, 5, true) || Saw(rig.playing, 6, true), kWaitMs);
    QVERIFY(!rig.player.Seeking());
    QCOMPARE(rig.painted.load(), 0);
    QCOMPARE(rig.errors.size(), 0);
}

void TestEngine::resumePosition_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("seeked");
    QTest::newRow("0: no seek") << 0 << 0 << false;
    QTest::newRow("5: resumed") << 5 << 5 << true;
    QTest::newRow("within the last 30 s") << 20 << 0 << false;
    QTest::newRow("beyond the playable limit") << 50 << 0 << false;
}

void TestEngine::resumePosition()
{
    QFETCH(int, stored);
    EngineRig rig;
    MediaItem item = rig.Item(longAudio, true);
    rig.decoder.Start(item, stored);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.Positions().isEmpty(), kWaitMs);
    // A resumed item lands on the audio packet at or just before the stored second.
    const QList<QVariant> report = rig.playing.at(1);
    QFETCH(int, first);
    const int landed = report.at(0).toInt();
    QVERIFY2(landed == first || (first > 0 && landed == first - 1), qPrintable(report.at(0).toString()));
    QTEST(report.at(1).toBool(), "seeked");
}

void TestEngine::seekRequests_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("seekTarget");
    QTest::addColumn<int>("seekFlags");
    const int forward = Decoder::SEEK_FORWARD;
    const int backward = Decoder::SEEK_BACKWARD;
    QTest::newRow("accepted") << true << false << 7 << true << 7 << forward;
    QTest::newRow("at the limit") << true << false << 10 << true << 10 << forward;
    QTest::newRow("before the file is open") << false << false << 7 << false << 0 << 0;
    QTest::newRow("while another is pending") << true << true << 7 << true << 3 << backward;
    QTest::newRow("beyond the playable limit") << true << false << 11 << false << 11 << 0;
}

void TestEngine::seekRequests()
{
    QFETCH(bool, opened);
    QFETCH(bool, pending);
    QFETCH(int, target);
    EngineRig rig;
    if (opened)
        EngineProbe::Open(rig.engine, 10);
    if (pending)
        rig.decoder.SeekTo(3, Decoder::SEEK_BACKWARD);
    rig.decoder.SeekTo(target, Decoder::SEEK_FORWARD);
    QTEST(rig.decoder.SeekPending(), "accepted");
    QTEST(rig.decoder.SeekTarget(), "seekTarget");
    QTEST(rig.decoder.SeekFlags(), "seekFlags");
    EngineProbe::Close(rig.engine);
}

void TestEngine::pauseStopsWritesAndResumeContinues()
{
    EngineRig rig;
    MediaItem item = rig.Item(longAudio, true);
    rig.decoder.Start(item);
    QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(1), kWaitMs);
    rig.decoder.Pause();
    QTest::qWait(300); // the write in progress may finish
    const long long paused = rig.player.Writes();
    QTest::qWait(600);
    QCOMPARE(rig.player.Writes(), paused);
    rig.decoder.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(rig.player.Writes() > paused + 10, kWaitMs);
    QCOMPARE(rig.errors.size(), 0);
}

void TestEngine::framesLeaveOneByOneAsTheyFallDue()
{
    // The output takes audio in bursts; frames released on what it has taken would leave in
    // clumps, several at once and then none for a whole burst.
    EngineRig rig;
    rig.decoder.Start(rig.Item(video));
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    QMutexLocker lock(&rig.paintLock);
    const QList<qint64> times = rig.paintTimes;
    QVERIFY(times.size() > 60);
    std::vector<qint64> gaps;
    for (int i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const qint64 median = gaps[gaps.size() / 2];
    QVERIFY2(median >= 20 && median <= 50, qPrintable(QString::number(median)));
}

void TestEngine::pictureMeetsSoundWhateverTheSampleRate_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("gpu");
    QTest::newRow("8 kHz mono") << 8000 << 1 << true;
    QTest::newRow("16 kHz mono") << 16000 << 1 << true;
    QTest::newRow("16 kHz mono, painter") << 16000 << 1 << false;
    QTest::newRow("22.05 kHz stereo") << 22050 << 2 << true;
    QTest::newRow("48 kHz mono") << 48000 << 1 << true;
}

// Picture and sound change together at every whole second of the clip: each white frame must
// be shown as its beep is heard, within a frame interval, whatever an audio packet lasts.
void TestEngine::pictureMeetsSoundWhateverTheSampleRate()
{
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(bool, gpu);
    const QString clip = Media::FlashClip(sampleRate, channels);
    QVERIFY(!clip.isEmpty());
    const QList<qint64> onsets = Media::BeepOnsets(clip);
    QCOMPARE(onsets.size(), 6);
    EngineRig rig;
    EngineSettings settings;
    settings.gpu = gpu;
    rig.Configure(settings);
    rig.decoder.Start(rig.Item(clip));
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    QMutexLocker lock(&rig.paintLock);
    // The white frames after the first (which is shown at once) and before the rewind at the
    // end, against the beep of their second: the media time the engine gives each, and the
    // sound heard as each is painted. The media time decides when a frame falls due; the
    // audio thread then releases it within a wait of 2 ms, unless the machine holds that thread
    // back, which is why the release lag is judged over all the frames (its median) and the
    // media time frame by frame.
    std::vector<qint64> offsets;
    std::vector<qint64> lags;
    for (int i = 1; i < rig.paintedAtEnd; ++i) {
        lags.push_back(rig.paintHeard[i] - rig.paintMedia[i]);
        if (rig.paintBright[i] && !rig.paintBright[i - 1])
            offsets.push_back(rig.paintMedia[i] - onsets.value(int(offsets.size()) + 1));
    }
    QCOMPARE(offsets.size(), size_t(5));
    std::sort(offsets.begin(), offsets.end());
    std::sort(lags.begin(), lags.end());
    QString text;
    for (qint64 offset : offsets)
        text += QString::number(offset / 1000) + " ms ";
    text += QStringLiteral("(release lag: median %1 ms)").arg(lags[lags.size() / 2] / 1000);
    // Sound ahead of the picture is positive; 40 ms is one frame interval. A frame is released
    // 3 ms after its time.
    qDebug("%s", qPrintable(text));
    QVERIFY2(std::abs(offsets[2]) <= 20000 && std::abs(offsets.front()) <= 40000 &&
                 std::abs(offsets.back()) <= 40000,
             qPrintable(text));
    QVERIFY2(lags[lags.size() / 2] >= 0 && lags[lags.size() / 2] <= 10000, qPrintable(text));
}

void TestEngine::everyFrameShownFromStartAndAfterSeek()
{
    // 4 s at 30 frames per second with a key frame every second. Frames are numbered as they
    // are decoded: those decoded before the seek and flushed by it leave a gap in the numbers.
    EngineRig rig;
    EngineSettings settings;
    settings.gpu = true;
    rig.Configure(settings);
    rig.decoder.Start(rig.Item(video));
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted >= 30, kWaitMs);
    rig.decoder.SeekTo(2);
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    QCOMPARE(rig.droppedAtEnd.load(), 0);
    // Shown: frames 0 to 29 at least, then frames 60 to 119 after the seek to the key frame at
    // 2 s, every one of them, the last ones before the end is reported.
    const QList<int> numbers = rig.PaintNumbers().mid(0, rig.paintedAtEnd);
    int gap = 1;
    while (gap < numbers.size() && numbers.at(gap) == gap)
        ++gap;
    QVERIFY2(gap >= 30 && gap < numbers.size(), qPrintable(QString::number(gap)));
    const QList<int> afterSeek = numbers.mid(gap);
    QCOMPARE(afterSeek.size(), 60);
    QCOMPARE(afterSeek.last() - afterSeek.first(), 59);
    QCOMPARE(afterSeek.last(), rig.decodedAtEnd - 1);
}

void TestEngine::lowAudioSkipsFramesWhenDecodingFallsBehind()
{
    // The engine thread stalls for 0.8 s at every new second: the audio ahead runs out and the
    // frames decoded while the engine catches up are skipped.
    EngineRig rig;
    QObject::connect(
        &rig.decoder, &Decoder::Playing, &rig.decoder,
        [](int seconds) {
            if (seconds > 0)
                QThread::msleep(800);
        },
        Qt::DirectConnection);
    rig.decoder.Start(rig.Item(video));
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, 2 * kWaitMs);
    QVERIFY(rig.decoder.LowAudioDrops() > 0);
    QCOMPARE(rig.decoder.LowAudioDrops(), rig.decoder.DroppedFrames());
    QCOMPARE(rig.errors.size(), 0);
}

void TestEngine::seekWhilePausedShowsOneFrame()
{
    EngineRig rig;
    MediaItem item = rig.Item(video);
    rig.decoder.Start(item);
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 5, kWaitMs);
    rig.decoder.Pause();
    QTest::qWait(300);
    const int painted = rig.painted;
    const long long writes = rig.player.Writes();
    rig.decoder.SeekTo(2);
    QTRY_COMPARE_WITH_TIMEOUT(rig.painted.load(), painted + 1, kWaitMs);
    QTest::qWait(500);
    QCOMPARE(rig.painted.load(), painted + 1);
    QCOMPARE(rig.player.Writes(), writes);
    QVERIFY(!rig.decoder.AudioPlaying());
}

void TestEngine::scaleBox_data()
{
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("after");
    QTest::newRow("painter: scaled into the box, then rescaled")
        << false << QSize(160, 90) << QSize(80, 45);
    QTest::newRow("GPU: native size, the request stays pending")
        << true << QSize(320, 180) << QSize(320, 180);
}

void TestEngine::scaleBox()
{
    QFETCH(bool, gpu);
    QFETCH(QSize, first);
    QFETCH(QSize, after);
    EngineRig rig;
    EngineSettings settings;
    settings.gpu = gpu;
    rig.Configure(settings);
    rig.decoder.SetScale(160, 100);
    rig.decoder.Start(rig.Item(video));
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 2, kWaitMs);
    QCOMPARE(QSize(rig.paintedWidth, rig.paintedHeight), first);
    const int painted = rig.painted;
    rig.decoder.SetScale(80, 80);
    // Frames scaled before the command still wait in the queue and for the output's latency.
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted > painted + 15, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QSize(rig.paintedWidth, rig.paintedHeight), after, kWaitMs);
    QCOMPARE(rig.decoder.ScalePending(), gpu);
    QCOMPARE(rig.errors.size(), 0);
}

void TestEngine::rateDropsFrames_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("2.0: one in two") << 2.0 << 0.48 << 0.52;
    QTest::newRow("0.5: all") << 0.5 << 1.0 << 1.0;
}

void TestEngine::rateDropsFrames()
{
    QFETCH(double, rate);
    QFETCH(double, low);
    QFETCH(double, high);
    EngineRig rig;
    rig.decoder.SetRate(rate);
    rig.decoder.Start(rig.Item(video));
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    const double decoded = rig.decodedAtEnd;
    QVERIFY(decoded > 100);
    const double shown = decoded - rig.droppedAtEnd;
    QVERIFY2(shown >= low * decoded && shown <= high * decoded,
             qPrintable(QStringLiteral("%1 of %2 shown").arg(shown).arg(decoded)));
    // The last frames are shown as the last audio is heard, before the item pauses.
    QCOMPARE(rig.paintedAtEnd.load(), int(shown));
    QCOMPARE(rig.decoder.LowAudioDrops(), 0);
}

void TestEngine::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("folder missing") << "nofolder" << 11;
    QTest::newRow("file unreadable") << "directory" << 11;
    QTest::newRow("not a media file") << "garbage" << 602;
    QTest::newRow("no room for the rest") << "huge" << 14;
}

void TestEngine::openFailures()
{
    QFETCH(QString, kind);
    EngineRig rig;
    MediaItem item;
    if (kind == "nofolder") {
        item = rig.ItemWithBytes(QByteArray(), 1000);
        item.folder = rig.folder.filePath("missing");
    } else if (kind == "directory") {
        item = rig.ItemWithBytes(QByteArray(), 1000);
        QVERIFY(QDir().mkpath(rig.FilePath(item)));
    } else if (kind == "garbage") {
        item = rig.ItemWithBytes(QByteArray(300000, 'x'), 300000);
    } else {
        item = rig.ItemWithBytes(QByteArray(1000, 'x'), qint64(1) << 50);
    }
    rig.decoder.Start(item);
    QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, kWaitMs);
    QTEST(rig.errors.first().at(0).toInt(), "code");
    if (kind == "huge") {
        QVERIFY(rig.errors.first().at(1).toInt() > 1000000);
        QVERIFY(rig.errors.first().at(2).toString().endsWith(QChar(0x200E)));
    } else if (kind != "garbage") {
        QVERIFY(rig.errors.first().at(1).toInt() != 0);
    }
    QVERIFY(rig.WaitIdle());
    QCOMPARE(rig.started.size(), 0);
    QVERIFY(!rig.decoder.Opened());
}

void TestEngine::damagedPacketCostsOnlyThatPacket()
{
    EngineRig rig;
    rig.decoder.SetRate(2.0);
    MediaItem item = rig.Item(video);
    QFile file(rig.FilePath(item));
    QVERIFY(file.open(QIODevice::ReadWrite));
    for (qint64 at : {file.size() * 3 / 10, file.size() * 6 / 10}) {
        file.seek(at);
        file.write(QByteArray(400, char(0xA5)));
    }
    file.close();
    rig.decoder.Start(item);
    QTRY_COMPARE_WITH_TIMEOUT(Count(rig.playing, -2), 1, kWaitMs);
    QCOMPARE(rig.errors.size(), 0);
    QVERIFY(rig.Positions().contains(3));
    QVERIFY(rig.decoder.DecodedFrames() > 100);
}

void TestEngine::unplayableFileEndsWithAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("number");
    const QByteArray clip = Bytes(video);
    QTest::newRow("complete file cut short") << clip.left(clip.size() * 7 / 10) << 706 << int(AVERROR_INVALIDDATA);
    QByteArray surplus = clip;
    // The clips are made by initTestCase, which a listing of the rows (-datatags) does not run.
    if (surplus.size() >= kAudioCountAt + 4)
        qToBigEndian(qFromBigEndian<quint32>(surplus.constData() + kAudioCountAt) + 1, surplus.data() + kAudioCountAt);
    QTest::newRow("one audio entry more than the file holds") << surplus << 706 << int(AVERROR_INVALIDDATA);
    // Number 0 stands for any FFmpeg error: the decoder's own.
    QTest::newRow("audio payloads all zero") << Damaged(clip, true, Zero) << 714 << 0;
    QTest::newRow("audio only, payloads all zero") << Damaged(Bytes(audio), true, Zero) << 714 << 0;
    QTest::newRow("every audio packet flagged to discard")
        << Damaged(clip, true, [](char *data, int) { data[0] = char(0xFF); }) << 714 << 0;
    QTest::newRow("video payloads all zero") << Damaged(clip, false, Zero) << 715 << 0;
    QTest::newRow("one index entry damaged") << DamagedIndex(Bytes(longAudio)) << 717 << 0;
}

// A complete file that cannot be played to its end ends the item with an error, never with the
// end report of a file played through, and never keeps the engine busy.
void TestEngine::unplayableFileEndsWithAnError()
{
    QFETCH(QByteArray, bytes);
    EngineRig rig;
    rig.decoder.SetRate(2.0);
    rig.decoder.Start(rig.ItemWithBytes(bytes, bytes.size()));
    QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, kWaitMs);
    QTEST(rig.errors.first().at(0).toInt(), "code");
    QFETCH(int, number);
    const int reported = rig.errors.first().at(1).toInt();
    QVERIFY2(number ? reported == number : reported < 0, qPrintable(QString::number(reported)));
    QVERIFY(rig.WaitIdle());
    QVERIFY(!rig.decoder.Opened());
    QCOMPARE(Count(rig.playing, -2), 0);
}

void TestEngine::stopWhileWaitingForFirstChunkIsSilent()
{
    EngineRig rig;
    MediaItem item = rig.ItemWithBytes(QByteArray(""), 500000);
    rig.decoder.Start(item);
    QTRY_VERIFY_WITH_TIMEOUT(rig.loading.size() >= 2, kWaitMs);
    QCOMPARE(rig.loading.first().at(0).toDouble(), 0.0);
    rig.decoder.Stop();
    QVERIFY(rig.WaitIdle());
    QTest::qWait(100);
    QCOMPARE(rig.errors.size(), 0);
    QCOMPARE(rig.started.size(), 0);
}

void TestEngine::outputFailureEndsItemWithCode4()
{
    EngineRig rig;
    EngineSettings settings;
    settings.sampleRate = 4000000; // no output device takes this rate
    rig.Configure(settings);
    rig.decoder.Start(rig.Item(audio, true));
    QTRY_COMPARE_WITH_TIMEOUT(rig.errors.size(), 1, kWaitMs);
    QCOMPARE(rig.errors.first().at(0).toInt(), 4);
    QVERIFY(rig.errors.first().at(1).toInt() != 0);
    QVERIFY(rig.WaitIdle());
    QVERIFY(rig.decoder.Stopping());
    QTRY_VERIFY(!rig.player.isRunning());
}

void TestEngine::startQueuedBeforeStopIsDropped()
{
    EngineRig rig;
    rig.decoder.Start(rig.Item(longAudio, true));
    QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 1, kWaitMs);
    // The second start waits in the engine's queue while the first item plays; a stop (the
    // window closing) ends the first and must keep the second from playing unwatched.
    rig.decoder.Start(rig.Item(audio, true));
    QCOMPARE(rig.decoder.Starts(), 2);
    rig.decoder.Stop();
    QVERIFY(rig.WaitIdle());
    QTest::qWait(200);
    QCOMPARE(rig.started.size(), 1);
    QVERIFY(rig.decoder.Stopping());
    QVERIFY(!rig.player.isRunning());
    // A later start plays as usual.
    rig.decoder.Start(rig.Item(audio, true));
    QTRY_COMPARE_WITH_TIMEOUT(rig.started.size(), 2, kWaitMs);
    QCOMPARE(rig.errors.size(), 0);
}

QTEST_MAIN(TestEngine)
#include "test_engine.moc"
