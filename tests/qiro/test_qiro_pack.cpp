// kaverlon-qiro's packer: files made from generated media are decoded back with FFmpeg's
// decoders and compared with their sources, and the video is played against the audio the
// way the player does it to check where the packer put each video packet.

#include "qiro/qiroinput.h"
#include "qiro/qirointerleave.h"
#include "qiro/qiropacker.h"
#include "qiro/qirowriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
}

namespace {

// What decoding a file gives.
struct Decoded
{
    // The totals run over all decoded streams. Width and height are those of the last video frame
    // and stay 0 without video, which the audio-only rows expect.
    int videoFrames = 0;
    int64_t audioSamples = 0;
    int width = 0;
    int height = 0;
};

// The caller owns the returned context. If avcodec_open2 fails, avcodec_free_context also resets
// ctx, so the caller gets nullptr, which decodeInto takes as a decoder that has nothing to give.
AVCodecContext *openDecoder(const AVStream *st, int threads)
{
    const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, st->codecpar);
    ctx->pkt_timebase = st->time_base;
    ctx->thread_count = threads;
    // With frame threading each extra thread delays output by one frame, on top of any reordering:
    // four threads hold back three frames, one thread none. playAgainstAudio depends on that
    // delay.
    ctx->thread_type = FF_THREAD_FRAME;
    if (avcodec_open2(ctx, codec, nullptr) < 0)
        avcodec_free_context(&ctx);
    return ctx;
}

// Sends one packet (nullptr drains) and counts every frame that comes out.
void decodeInto(AVCodecContext *ctx, const AVPacket *packet, Decoded &out)
{
    if (!ctx || avcodec_send_packet(ctx, packet) < 0)
        return;
    AVFrame *frame = av_frame_alloc();
    // Emptying the decoder after each send keeps the next send from being refused because output
    // is waiting. The loop ends when the decoder wants more input or, after a drain, at its end of
    // stream.
    while (avcodec_receive_frame(ctx, frame) >= 0) {
        if (ctx->codec_type == AVMEDIA_TYPE_VIDEO) {
            out.videoFrames++;
            out.width = frame->width;
            out.height = frame->height;
        } else {
            out.audioSamples += frame->nb_samples;
        }
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
}

// Decodes every packet of an open format context to the end.
Decoded decodeAll(AVFormatContext *format)
{
    Decoded out;
    // Slots stay null for streams that are neither audio nor video; streams after the eighth have
    // no slot and are skipped.
    AVCodecContext *decoders[8] = {};
    const unsigned streams = std::min(format->nb_streams, 8u);
    for (unsigned i = 0; i < streams; i++) {
        const AVMediaType type = format->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO)
            decoders[i] = openDecoder(format->streams[i], 1);
    }
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        // The cast turns a negative index into a large number, so one comparison guards both ends
        // of the array.
        if (unsigned(packet->stream_index) < streams)
            decodeInto(decoders[packet->stream_index], packet, out);
        av_packet_unref(packet);
    }
    for (unsigned i = 0; i < streams; i++) {
        // Frames held back for reordering come out only now; without the drain, a file with
        // B-frames would be counted short.
        decodeInto(decoders[i], nullptr, out);
        avcodec_free_context(&decoders[i]);
    }
    av_packet_free(&packet);
    return out;
}

// Counts the source with the same code as the packed file, so roundTrip compares like with like. A
// source that cannot be opened gives all zeros.
Decoded decodeSource(const QString &path)
{
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    avformat_find_stream_info(format, nullptr);
    const Decoded out = decodeAll(format);
    avformat_close_input(&format);
    return out;
}

// Source presentation times (microseconds) of the video packets in decoding order, and the
// first audio packet's.
struct SourceTimes
{
    // Element n belongs to the nth video packet read; playAgainstAudio looks times up by that
    // number.
    std::vector<int64_t> video;
    int64_t audioStart = 0;
};

SourceTimes sourceTimes(const QString &path)
{
    SourceTimes times;
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return times;
    avformat_find_stream_info(format, nullptr);
    bool audioSeen = false;
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        const AVStream *st = format->streams[packet->stream_index];
        // For instance, pts 512 in a time base of 1/15360 becomes 512 * 1000000 / 15360 = 33333
        // us, the second frame at 30 fps.
        const int64_t pts = av_rescale_q(packet->pts, st->time_base, { 1, 1000000 });
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            times.video.push_back(pts);
        else if (!audioSeen)
            times.audioStart = pts;
        // Updated after the test above, so the first audio packet still stores its time and later
        // ones leave it alone.
        audioSeen = audioSeen || st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return times;
}

// The player's tempo filter at rate 1, which holds some audio back.
struct TempoFilter
{
    // Chains abuffer, atempo and abuffersink. The source has to be described as the decoder's
    // frames really are, so rate, sample format and channel mask come from the opened decoder.
    // Only `ok` reports a failure; when it is false, playAgainstAudio reads no packets and shows
    // no frames.
    explicit TempoFilter(const AVCodecContext *audio)
    {
        char args[128];
        snprintf(args, sizeof(args), "time_base=1/%d:sample_rate=%d:sample_fmt=%s:channel_layout=0x%llx",
                 audio->sample_rate, audio->sample_rate, av_get_sample_fmt_name(audio->sample_fmt),
                 static_cast<unsigned long long>(audio->ch_layout.u.mask));
        AVFilterContext *tempo = nullptr;
        avfilter_graph_create_filter(&in, avfilter_get_by_name("abuffer"), "ain", args, nullptr, graph);
        avfilter_graph_create_filter(&tempo, avfilter_get_by_name("atempo"), "atempo", "tempo=1", nullptr, graph);
        avfilter_graph_create_filter(&out, avfilter_get_by_name("abuffersink"), "aout", nullptr, nullptr, graph);
        avfilter_link(in, 0, tempo, 0);
        avfilter_link(tempo, 0, out, 0);
        ok = avfilter_graph_config(graph, nullptr) >= 0;
    }
    // The graph owns its filters, so `in` and `out` need no release of their own.
    ~TempoFilter() { avfilter_graph_free(&graph); }

    // Adds a decoded frame and returns the samples that come out.
    int64_t add(AVFrame *frame)
    {
        int64_t samples = 0;
        if (av_buffersrc_add_frame(in, frame) < 0)
            return 0;
        AVFrame *got = av_frame_alloc();
        // A frame put in may bring out nothing or several frames, so the result can be 0 while the
        // filter collects input. Samples still inside it do not count as played.
        while (av_buffersink_get_frame(out, got) >= 0) {
            samples += got->nb_samples;
            av_frame_unref(got);
        }
        av_frame_free(&got);
        return samples;
    }

    // Allocated by its initialiser, before the constructor body adds filters to it.
    AVFilterGraph *graph = avfilter_graph_alloc();
    AVFilterContext *in = nullptr;
    AVFilterContext *out = nullptr;
    bool ok = false;
};

// How far from its presentation time each video frame is shown when a ".qiro" file is played
// as the player plays it: the video decoder runs four frame threads and is given one packet
// and asked for one frame at a time, the audio goes through the tempo filter, and a frame is
// shown once the audio queued before it has been played.
struct SyncResult
{
    int shown = 0;
    // Both limits start at 0 and only widen, so this one is never positive and `latest` never
    // negative.
    int64_t earliest = 0; // most negative (shown early) difference from the frame's time
    int64_t latest = 0;
};

// Walks the packets in file order, which is what the packer decided. Audio packets advance
// `played`, the number of samples out of the tempo filter; a video packet that yields a frame is
// timed against that clock. A file that cannot be opened gives no shown frames.
SyncResult playAgainstAudio(const QString &qiro, const SourceTimes &source)
{
    SyncResult result;
    // Declared before `input`, which points to it, so it is destroyed after it.
    QFile file(qiro);
    file.open(QIODevice::ReadOnly);
    QiroInput input(&file);
    if (input.open() < 0)
        return result;
    AVFormatContext *format = input.format();
    // Stream 0 is the audio and stream 1 the video; the file must have both.
    AVCodecContext *audio = openDecoder(format->streams[0], 1);
    AVCodecContext *video = openDecoder(format->streams[1], 4);
    TempoFilter tempo(audio);
    int64_t played = 0;
    int64_t sent = 0;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    while (tempo.ok && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == 0) {
            if (avcodec_send_packet(audio, packet) >= 0 && avcodec_receive_frame(audio, frame) >= 0)
                played += tempo.add(frame);
        } else {
            // Numbers the packets in decoding order. With B-frames the frames may come out as
            // packets 0, 2, 1, and the number carried by each still finds its own time in
            // source.video.
            packet->pts = sent++; // comes back on the frame decoded from this packet
            // One packet in, at most one frame out. The first packets give none while the threads
            // fill up, and nothing is drained at the end, so the last few frames are never shown.
            if (avcodec_send_packet(video, packet) >= 0 && avcodec_receive_frame(video, frame) >= 0) {
                // 48000 samples played at 48 kHz after an audio start of 0 make 1000000 us. A
                // frame due at 966667 us then has off = 33333: one frame late at 30 fps.
                const int64_t shownAt = source.audioStart + played * 1000000 / audio->sample_rate;
                const int64_t off = shownAt - source.video[size_t(frame->pts)];
                if (result.shown++ > 0) { // the first frame is shown at once
                    result.earliest = std::min(result.earliest, off);
                    result.latest = std::max(result.latest, off);
                }
            }
        }
        av_frame_unref(frame);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    return result;
}

} // namespace

// Tests the index entries and packet order by themselves, then whole packed files. Qt Test runs
// the slots in the order declared. They share one temporary directory, where make() keeps the
// generated sources for later rows and tests.
class TestQiroPack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void indexEntryWidths_data();
    void indexEntryWidths();
    void fileOrder();
    void roundTrip_data();
    void roundTrip();
    void videoShownWithItsAudio_data();
    void videoShownWithItsAudio();
    void failuresLeaveNoFile();

private:
    QString make(const QString &name, const QStringList &args);

    QTemporaryDir dir;
};

void TestQiroPack::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
}

// The sizes lie on the borders between widths: 255 still fits one byte, 256 needs two, 65536 three
// and 2^24 four. The high nibble is the width and the low one the kind, so 22 ff ff is a key
// packet with a two-byte size. Explicit lengths keep the zero bytes, at which a plain C string
// would end.
void TestQiroPack::indexEntryWidths_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("key");
    QTest::addColumn<uint>("size");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("audio, 255") << false << false << 255u << QByteArray("\x10\xff", 2);
    QTest::newRow("audio, 256") << false << false << 256u << QByteArray("\x20\x01\x00", 3);
    QTest::newRow("key, 65535") << true << true << 65535u << QByteArray("\x22\xff\xff", 3);
    QTest::newRow("delta, 65536") << true << false << 65536u << QByteArray("\x31\x01\x00\x00", 4);
    QTest::newRow("key, 2^24") << true << true << (1u << 24) << QByteArray("\x42\x01\x00\x00\x00", 5);
}

void TestQiroPack::indexEntryWidths()
{
    QFETCH(bool, video);
    QFETCH(bool, key);
    QFETCH(uint, size);
    QFETCH(QByteArray, entry);
    QiroSpool spool(dir.filePath("unused"));
    QiroSpoolPacket packet;
    packet.size = size;
    packet.key = key;
    (video ? spool.video : spool.audio).push_back(packet);
    // The single slot picks packet 0 of whichever list the packet was put in above.
    QCOMPARE(QiroWriter::indexBytes(spool, { { video, 0 } }), entry);
}

// Each number given to order() is how many audio packets precede that video packet: the 1 puts v2
// right after a0, and the two 2s put v3 and v4 after a1. Video packets with equal numbers keep
// their own order.
void TestQiroPack::fileOrder()
{
    // Video packets placed before any audio, between audio packets and after the last one.
    const std::vector<QiroSlot> order = QiroInterleave::order(2, { 0, 0, 1, 2, 2 });
    QString written;
    for (const QiroSlot &slot : order)
        written += QStringLiteral("%1%2 ").arg(slot.video ? 'v' : 'a').arg(slot.index);
    QCOMPARE(written, QStringLiteral("v0 v1 a0 v2 a1 v3 v4 "));
}

// Generates a source file with the ffmpeg command line tool from lavfi test sources.
QString TestQiroPack::make(const QString &name, const QStringList &args)
{
    const QString path = dir.filePath(name);
    // An existing file is returned whatever the arguments are, so one name must stand for one set
    // of arguments.
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{ "-v", "error", "-nostdin", "-y" } + args + QStringList{ path });
    // A run that fails or takes over two minutes only warns. The path is returned regardless, and
    // the trouble shows in the test that uses the file.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        qWarning() << ffmpeg.readAllStandardError();
    return path;
}

static const QStringList kPicture = { "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=30" };
static const QStringList kTone = { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100" };
// Comes after the inputs and so limits the output; the lavfi sources have no end of their own.
static const QStringList kThreeSeconds = { "-t", "3" };

// All sources are generated while this table is built, before the first row runs. Width, height
// and stream count are those expected of the packed file, not of the source.
void TestQiroPack::roundTrip_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("low");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("streams");
    QTest::newRow("H.264 with B-frames and AAC, stored as they are")
        << make("h264.mp4", kPicture + kTone + kThreeSeconds + QStringList{ "-c:v", "libx264", "-c:a", "aac" })
        << false << 320 << 180 << 2;
    QTest::newRow("MPEG-4 and PCM, re-encoded")
        << make("mpeg4.mkv", kPicture + kTone + kThreeSeconds + QStringList{ "-c:v", "mpeg4", "-c:a", "pcm_s16le" })
        << false << 320 << 180 << 2;
    // 1280x720 brought down to 480 lines would be 853.3 wide; the expected 852 is even, as 4:2:0
    // video needs.
    QTest::newRow("low-complexity variant")
        << make("hd.mp4", QStringList{ "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30" } + kTone + kThreeSeconds
                + QStringList{ "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac" })
        << true << 852 << 480 << 2;
    QTest::newRow("audio only") << make("tone.m4a", kTone + kThreeSeconds + QStringList{ "-c:a", "aac" })
                                << false << 0 << 0 << 1;
    // ADTS puts the AAC settings in each frame's header instead of in a container record, yet
    // roundTrip asks for extradata in the packed file here too.
    QTest::newRow("AAC with ADTS headers") << make("tone.aac", kTone + kThreeSeconds + QStringList{ "-c:a", "aac" })
                                           << false << 0 << 0 << 1;
    QTest::newRow("video without sound, given silence")
        << make("silent.mp4", kPicture + kThreeSeconds + QStringList{ "-c:v", "libx264" }) << false << 320 << 180 << 2;
}

void TestQiroPack::roundTrip()
{
    QFETCH(QString, source);
    QFETCH(bool, low);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, streams);
    // tone.m4a and tone.aac both lead to tone.qiro, so the later row runs with the earlier row's
    // output already in place.
    const QString out = dir.filePath(QFileInfo(source).baseName() + (low ? "L.qiro" : ".qiro"));
    QString error;
    QVERIFY2(QiroPacker(source, out, low).run(&error), qPrintable(error));

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QiroInput input(&file);
    QCOMPARE(input.open(), 0);
    AVFormatContext *format = input.format();
    QCOMPARE(int(format->nb_streams), streams);
    QCOMPARE(format->duration, int64_t(3000000));
    QCOMPARE(format->streams[0]->codecpar->codec_id, AV_CODEC_ID_AAC);
    QVERIFY(format->streams[0]->codecpar->extradata_size > 0);
    if (streams == 2)
        QCOMPARE(format->streams[1]->codecpar->codec_id, AV_CODEC_ID_H264);
    const Decoded packed = decodeAll(format);
    const Decoded original = decodeSource(source);
    QCOMPARE(packed.width, width);
    QCOMPARE(packed.height, height);
    // Exact, unlike the audio check: no picture may be lost or doubled, re-encoded or not.
    QCOMPARE(packed.videoFrames, original.videoFrames);
    // A source without sound counts as three seconds of silence at 48 kHz, 144000 samples. The
    // tolerance below equals two AAC frames of 1024 samples.
    const int64_t expectedSamples = original.audioSamples ? original.audioSamples : 3 * 48000;
    // Re-encoding adds at most the encoder's priming and one partial frame.
    QVERIFY2(std::abs(packed.audioSamples - expectedSamples) <= 2048,
             qPrintable(QStringLiteral("%1 vs %2").arg(packed.audioSamples).arg(expectedSamples)));
}

// Video packets can only go between audio packets, so placement moves in steps of 1024 samples:
// 23.2 ms at 44.1 kHz or 21.3 ms at 48 kHz, against frames of 33.3 ms at 30 fps and 40 ms at 25
// fps.
void TestQiroPack::videoShownWithItsAudio_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("low");
    const QStringList tenSeconds = { "-t", "10" };
    QTest::newRow("stored with B-frames")
        << make("sync.mp4", kPicture + kTone + tenSeconds + QStringList{ "-c:v", "libx264", "-c:a", "aac" }) << false;
    // Uses the file made by the row above. Without arguments make() could not generate it, so this
    // row has to stay after that one.
    QTest::newRow("low-complexity, no B-frames") << make("sync.mp4", {}) << true;
    QTest::newRow("25 fps at 48 kHz")
        << make("sync25.mp4", QStringList{ "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25", "-f", "lavfi", "-i",
                                           "sine=sample_rate=48000" }
                + tenSeconds + QStringList{ "-c:v", "libx264", "-bf", "3", "-c:a", "aac" })
        << false;
    QTest::newRow("noise instead of a tone")
        << make("noise.mp4", kPicture + QStringList{ "-f", "lavfi", "-i", "anoisesrc=color=pink:sample_rate=48000" }
                + tenSeconds + QStringList{ "-c:v", "libx264", "-c:a", "aac" })
        << false;
}

void TestQiroPack::videoShownWithItsAudio()
{
    QFETCH(QString, source);
    QFETCH(bool, low);
    const QString out = dir.filePath(QFileInfo(source).baseName() + (low ? "L" : "") + "-sync.qiro");
    QString error;
    QVERIFY2(QiroPacker(source, out, low).run(&error), qPrintable(error));
    SourceTimes times = sourceTimes(source);
    // Packet n of the re-encoded file is the nth frame in presentation order, so times left in the
    // source's decoding order would be matched to the wrong frames.
    if (low) // re-encoded without B-frames: stored in presentation order
        std::sort(times.video.begin(), times.video.end());
    // Average frame length: 300 sorted times from 0 to 9966667 us give 9966667 / 299 = 33333. The
    // size test avoids a division by zero with a single packet.
    const int64_t frame = times.video.size() > 1 ? (times.video.back() - times.video.front()) / int64_t(times.video.size() - 1) : 0;
    const SyncResult sync = playAgainstAudio(out, times);
    // Up to seven frames may remain in the decoder, which is never drained: of 300 at least 293
    // must be shown. Casting before subtracting keeps a short list from wrapping around.
    QVERIFY(sync.shown > int(times.video.size()) - 8);
    // Printed before the check, so the figures are there when it fails.
    qInfo("%d frames shown, %lld to %lld us from their time (a frame lasts %lld us)", sync.shown,
          static_cast<long long>(sync.earliest), static_cast<long long>(sync.latest), static_cast<long long>(frame));
    QVERIFY(-sync.earliest <= frame && sync.latest <= frame);
}

// Covers a missing source, a source that is not media and an output folder that does not exist.
// Each must return false with a message, and the first two must leave no output file.
void TestQiroPack::failuresLeaveNoFile()
{
    const QString out = dir.filePath("failed.qiro");
    QFile text(dir.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not media at all\n");
    // Closing writes the text out, so the packer finds it on disk.
    text.close();
    const QString sources[] = { dir.filePath("missing.mp4"), text.fileName() };
    for (const QString &source : sources) {
        QString error;
        QVERIFY(!QiroPacker(source, out, false).run(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(out));
    }
    QString error;
    const QString tone = make("tone.m4a", kTone + kThreeSeconds + QStringList{ "-c:a", "aac" });
    // The source is good this time, so the failure comes from the output path alone.
    QVERIFY(!QiroPacker(tone, dir.filePath("no/such/folder/x.qiro"), false).run(&error));
    QVERIFY(!error.isEmpty());
    // The name starts with a dot, so the listing needs QDir::Hidden to see such files. As the last
    // slot, this also covers spools from the packing tests before it.
    QCOMPARE(QDir(dir.path()).entryList({ ".qiro-spool-*" }, QDir::Hidden | QDir::Files).size(), 0);
}

// Creates a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQiroPack)
#include "test_qiro_pack.moc"
