#include "enginerig.h"

#include "engine/mediaclock.h"
#include "engine/silenceskip.h"
#include "testhome.h"

#include <QtTest>

#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

// The engine's practice tools on real clips through the null sink: the A-B loop, the frame
// step, and the quiet stretches played faster.
class TestPractice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loopReturnsToItsStart_data();
    void loopReturnsToItsStart();
    void loopClearedOrRefused();
    void frameStepAcrossKeyFrame();
    void quietSamplesCut_data();
    void quietSamplesCut();
    void quietStretchesSaveTheirTime_data();
    void quietStretchesSaveTheirTime();
    void skipOnItemWithoutQuiet_data();
    void skipOnItemWithoutQuiet();

private:
    TestHome home;
    QString video; // 4 s, 320x180, 30 frames per second
    QString flash; // 6 s, a white frame (a key frame) at every second, 25 frames per second
};

namespace {
const int kWaitMs = 20000;
const int64_t kSecond = 1000000;

// Painted media times of the rig, in order.
QList<qint64> PaintedMedia(EngineRig &rig)
{
    QMutexLocker lock(&rig.paintLock);
    return rig.paintMedia;
}
}

void TestPractice::initTestCase()
{
    video = Media::Clip(4, 320, 180);
    flash = Media::FlashClip(44100, 2);
    QVERIFY(!video.isEmpty() && !flash.isEmpty());
}

void TestPractice::loopReturnsToItsStart_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("behind"); // set once the sound heard is past its end
    QTest::addColumn<double>("rate");
    QTest::newRow("ahead of playback") << 1200000LL << 2000000LL << false << 1.0;
    QTest::newRow("behind what was decoded") << 300000LL << 1000000LL << true << 1.0;
    QTest::newRow("faster, rate changed while looping") << 1200000LL << 2000000LL << false << 1.5;
    // The clip is 4 s long: the end of the file is the loop's end.
    QTest::newRow("ending at the last moment") << 3000000LL << 4000000LL << false << 1.0;
    QTest::newRow("ending after the end") << 3000000LL << 6000000LL << false << 1.0;
}

void TestPractice::loopReturnsToItsStart()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, behind);
    QFETCH(double, rate);
    EngineRig rig;
    rig.decoder.Start(rig.Item(video));
    if (behind)
        QTRY_VERIFY_WITH_TIMEOUT(rig.decoder.Heard() > to + 200000, kWaitMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 0, kWaitMs);
    const int before = PaintedMedia(rig).size();
    QVERIFY(rig.decoder.SetLoop(from, to));
    rig.decoder.SetRate(rate);
    // Three returns, the rate changed after the first.
    const auto returns = [&] {
        int count = 0;
        const QList<qint64> media = PaintedMedia(rig).mid(before);
        for (int i = 1; i < media.size(); ++i)
            count += media.at(i) < media.at(i - 1);
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(returns() >= 1, kWaitMs);
    rig.decoder.SetRate(rate == 1.0 ? 1.0 : 1.2);
    QTRY_VERIFY_WITH_TIMEOUT(returns() >= 3, kWaitMs);
    const QList<qint64> media = PaintedMedia(rig).mid(before);
    const qint64 period = kSecond / 30;
    bool returned = false;
    for (int i = 1; i < media.size(); ++i) {
        if (media.at(i) < media.at(i - 1)) {
            returned = true;
            QVERIFY2(std::abs(media.at(i) - from) <= period, qPrintable(QString::number(media.at(i))));
        }
        // No picture beyond the end once the loop has returned once (before it, a loop set
        // behind playback may still show what was already due).
        if (returned)
            QVERIFY2(media.at(i) <= to, qPrintable(QString::number(media.at(i))));
    }
    QCOMPARE(rig.player.Underruns(), 0);
    QCOMPARE(rig.errors.size(), 0);
    QVERIFY(rig.decoder.Playable() >= 0);
}

void TestPractice::loopClearedOrRefused()
{
    EngineRig rig;
    rig.decoder.Start(rig.Item(video));
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 0, kWaitMs);
    // Shorter than one frame: refused.
    QVERIFY(!rig.decoder.SetLoop(1000000, 1000000 + kSecond / 30 - 1));
    QCOMPARE(rig.decoder.LoopTo(), Decoder::kNoTime);
    QVERIFY(rig.decoder.SetLoop(1000000, 3000000));
    // A seek inside keeps it, one outside ends it.
    rig.decoder.SeekTo(2);
    QCOMPARE(rig.decoder.LoopTo(), int64_t(3000000));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.decoder.SeekPending(), kWaitMs);
    rig.decoder.SeekTo(0);
    QCOMPARE(rig.decoder.LoopTo(), Decoder::kNoTime);
    QCOMPARE(rig.decoder.LoopFrom(), Decoder::kNoTime);
    // Cleared, the item plays on to its end.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.decoder.SeekPending(), kWaitMs);
    QVERIFY(rig.decoder.SetLoop(1000000, 1500000));
    QVERIFY(rig.decoder.SetLoop(Decoder::kNoTime, Decoder::kNoTime));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(3), kWaitMs);
    QCOMPARE(rig.errors.size(), 0);
}

void TestPractice::frameStepAcrossKeyFrame()
{
    EngineRig rig;
    rig.decoder.Start(rig.Item(flash));
    QTRY_VERIFY_WITH_TIMEOUT(rig.painted > 0, kWaitMs);
    rig.decoder.Pause();
    QTest::qWait(200);
    const qint64 period = kSecond / 25;
    // One step at a time: each shows one picture, one frame on.
    const auto step = [&](int frames) {
        const int painted = rig.painted;
        const qint64 shown = rig.decoder.Shown();
        rig.decoder.StepFrame(frames);
        if (!QTest::qWaitFor([&] { return rig.painted == painted + 1; }, kWaitMs))
            return false;
        QTest::qWait(50);
        return rig.painted == painted + 1 && std::abs(rig.decoder.Shown() - shown - frames * period) < period / 2;
    };
    // Forward to the white key frame at 1 s (or the next one), then across it both ways.
    QVERIFY(step(1));
    int steps = 0;
    while (!rig.paintBright.last() && steps++ < 60)
        QVERIFY(step(1));
    QVERIFY(rig.paintBright.last());
    const qint64 key = rig.decoder.Shown();
    // Its estimated time lies within one audio packet of the second's start.
    QVERIFY2(std::abs(key % kSecond) < period || kSecond - key % kSecond < period,
             qPrintable(QString::number(key)));
    QVERIFY(step(1));
    QVERIFY(!rig.paintBright.last());
    QVERIFY(step(-1));
    QVERIFY(rig.paintBright.last());
    QVERIFY(step(-1)); // the frame before the key frame: decoded from the key frame before it
    QVERIFY(!rig.paintBright.last());
    QVERIFY(std::abs(rig.decoder.Shown() - (key - period)) < period / 2);
    // The sound waited: nothing was written while paused.
    QVERIFY(!rig.decoder.AudioPlaying());
    QCOMPARE(rig.errors.size(), 0);
}

namespace {
// A stereo float frame of `samples` at 1 kHz: loud (0.5) from each listed sample on for 10 samples.
AVFrame *Frame(int samples, const QList<int> &loud)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = 1000;
    frame->nb_samples = samples;
    av_channel_layout_default(&frame->ch_layout, 2);
    av_frame_get_buffer(frame, 0);
    for (int c = 0; c < 2; ++c) {
        float *data = reinterpret_cast<float *>(frame->extended_data[c]);
        for (int i = 0; i < samples; ++i)
            data[i] = 0.004f; // -48 dBFS
        for (int at : loud)
            for (int i = at; i < qMin(at + 10, samples); ++i)
                data[i] = c == 1 ? -0.5f : 0.005f; // loud on one channel only
    }
    return frame;
}
}

void TestPractice::quietSamplesCut_data()
{
    // Frames of 200 samples at 1 kHz (200 ms) scanned in turn; loud spots in each; the cut of the
    // last frame: from, to and kept at the given rate.
    QTest::addColumn<QList<QList<int>>>("frames");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QList<int>>("cut");
    QTest::newRow("under half a second: nothing") << QList<QList<int>>{{}, {}} << 1.0 << QList<int>{200, 200, 0};
    QTest::newRow("crosses half a second: from the sample after it")
        << QList<QList<int>>{{}, {}, {}} << 1.0 << QList<int>{100, 200, 25};
    QTest::newRow("ends at the first loud sample")
        << QList<QList<int>>{{}, {}, {}, {150}} << 1.0 << QList<int>{0, 150, 37};
    QTest::newRow("sound resets the count")
        << QList<QList<int>>{{}, {}, {190}, {}, {}} << 1.0 << QList<int>{200, 200, 0};
    QTest::newRow("at 2x keeps half") << QList<QList<int>>{{}, {}, {}, {}} << 2.0 << QList<int>{0, 200, 100};
    QTest::newRow("at 5x keeps all") << QList<QList<int>>{{}, {}, {}, {}} << 5.0 << QList<int>{0, 200, 200};
}

void TestPractice::quietSamplesCut()
{
    QFETCH(QList<QList<int>>, frames);
    QFETCH(double, rate);
    QFETCH(QList<int>, cut);
    SilenceSkip skip;
    SilenceSkip::Cut last{};
    for (const QList<int> &loud : frames) {
        AVFrame *frame = Frame(200, loud);
        last = skip.Scan(frame, 0, 200, rate);
        // No loud sample is ever inside a cut.
        for (int i = last.from; i < last.to; ++i)
            QVERIFY(!SilenceSkip::Loud(frame, i));
        av_frame_free(&frame);
    }
    QCOMPARE((QList<int>{last.from, last.to, last.keep}), cut);
}

void TestPractice::quietStretchesSaveTheirTime_data()
{
    QTest::addColumn<QString>("picture"); // a lavfi video source, or none
    QTest::addColumn<bool>("skipped");
    QTest::newRow("sound alone") << QString() << true;
    QTest::newRow("over a still picture") << "color=c=gray:size=320x180:rate=25" << true;
    // A silent demonstration: its quiet stretches play at the chosen rate.
    QTest::newRow("over a moving picture") << "testsrc2=size=320x180:rate=25" << false;
}

void TestPractice::quietStretchesSaveTheirTime()
{
    QFETCH(QString, picture);
    QFETCH(bool, skipped);
    const QString clip = Media::QuietClip(picture);
    QVERIFY(!clip.isEmpty());
    EngineRig rig;
    EngineSettings settings;
    settings.skipSilence = true;
    rig.Configure(settings);
    rig.decoder.Start(rig.Item(clip, picture.isEmpty()));
    const auto ended = [&] {
        for (const QList<QVariant> &args : rig.playing)
            if (args.at(0).toInt() == Decoder::ITEM_ENDS)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), kWaitMs);
    // Each stretch beyond its first half-second passes at 4x: three quarters of it saved.
    double expected = 0;
    for (const auto &stretch : Media::QuietStretches())
        expected += qMax<double>(0, stretch.second / 1e6 - 0.5) * 0.75;
    const double saved = rig.decoder.SilenceSaved();
    if (skipped)
        QVERIFY2(std::abs(saved - expected) <= expected * 0.1, qPrintable(QString::number(saved)));
    else
        QCOMPARE(saved, 0.0);
    QCOMPARE(rig.errors.size(), 0);
}

void TestPractice::skipOnItemWithoutQuiet_data()
{
    QTest::addColumn<QString>("clip");
    QTest::newRow("sound that never goes quiet") << video;
    QTest::newRow("a video made without sound") << Media::MuteClip();
}

void TestPractice::skipOnItemWithoutQuiet()
{
    // Such a video plays as it would without skipping.
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    EngineRig rig;
    EngineSettings settings;
    settings.skipSilence = true;
    rig.Configure(settings);
    rig.decoder.Start(rig.Item(clip));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Positions().contains(2), kWaitMs);
    QCOMPARE(rig.decoder.SilenceSaved(), 0.0);
    QCOMPARE(rig.errors.size(), 0);
}

QTEST_MAIN(TestPractice)
#include "test_practice.moc"
