/*
 * Makes the media that engine tests play and records what an engine does with it. A clip is
 * rendered by ffmpeg from generated sources, packed, and kept in the build folder under a fixed
 * name, so a later request finds it there; BeepOnsets decodes such a clip to learn where its beeps
 * start. The rig writes clips or raw bytes into its own folder as items and listens to the decoder
 * in two ways: direct handlers note painted frames and the end of the file on the emitting thread,
 * while EngineReports relays signals to the spies.
 */
#include "enginerig.h"

#include "qiro/qiroinput.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace {
const int kRate = 30;          // video frames per second of every clip
const int kSampleRate = 44100; // audio sample rate of every clip
const int kToolMs = 120000;    // time allowed to make one clip
const int kFlashSeconds = 6;   // length of a flash clip
const int kFlashRate = 25;     // its video frames per second
const unsigned char kBright = 128; // a pixel byte above this is part of a white frame
const float kBeepLevel = 0.1f; // a sample above this (of 1) is part of a beep

// True only for a normal exit with code 0 within kToolMs; a program that cannot be started gives
// false as well. Its error output is forwarded, so the reason shows in the test log.
bool Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    return process.waitForFinished(kToolMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Renders name.qiro with ffmpeg (args without the output) and kaverlon-qiro. Suites, and shares of
// a suite, that run at once may make the same clip: each writes files of its own, and the first
// to finish puts its clip in place.
bool Pack(const QString &name, QStringList args)
{
    const QString own = QStringLiteral("%1.%2").arg(name).arg(QCoreApplication::applicationPid());
    const QString tool = QStringLiteral(KAVERLON_BUILD_DIR "/tools/qiro/kaverlon-qiro");
    args << own + ".mp4";
    const bool made = Run("ffmpeg", args) && Run(tool, {"pack", own + ".mp4", own + ".qiro"});
    QFile::remove(own + ".mp4");
    // The rename fails when another process's clip is in place already, which is as good.
    const bool placed = made && (QFile::rename(own + ".qiro", name + ".qiro") || QFile::exists(name + ".qiro"));
    // Clears what is left when the rename lost to another process; after a successful rename there
    // is nothing under this name.
    QFile::remove(own + ".qiro");
    return placed;
}
}

QString Media::Clip(int seconds, int width, int height)
{
    const QString folder = QStringLiteral(KAVERLON_BUILD_DIR "/tests/media");
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1/clip_%2s_%3x%4").arg(folder).arg(seconds).arg(width).arg(height);
    const QString packed = name + ".qiro";
    // Existence alone decides, so changed ffmpeg arguments take effect only once the old clip is
    // deleted or the name changes.
    if (QFile::exists(packed))
        return packed;
    QStringList args{"-y", "-v", "error"};
    if (width > 0)
        args << "-f" << "lavfi" << "-i"
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(width).arg(height).arg(kRate);
    // Both generated sources are endless. The length limit follows the inputs and so applies to
    // the output, ending picture and sound together.
    args << "-f" << "lavfi" << "-i"
         << QStringLiteral("sine=frequency=440:sample_rate=%1").arg(kSampleRate) << "-t"
         << QString::number(seconds);
    if (width > 0)
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-g" << QString::number(kRate)
             << "-pix_fmt" << "yuv420p";
    args << "-c:a" << "aac" << "-ac" << "2";
    return Pack(name, args) ? packed : QString();
}

namespace {
// The first sample of the frame above the beep level, or -1.
int FirstLoud(const AVFrame *frame)
{
    const int channels = frame->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame->format));
    for (int i = 0; i < frame->nb_samples; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Planar audio has one plane per channel, indexed by i; packed audio interleaves them
            // in plane 0, so sample 3 of the second stereo channel is at 3 * 2 + 1 = 7. The cast
            // needs a float sample format, which FFmpeg's AAC decoder delivers.
            const float *data = reinterpret_cast<const float *>(frame->extended_data[planar ? c : 0]);
            if (std::abs(data[planar ? i : i * channels + c]) > kBeepLevel)
                return i;
        }
    }
    return -1;
}
}

QString Media::FlashClip(int sampleRate, int channels)
{
    const QString folder = QStringLiteral(KAVERLON_BUILD_DIR "/tests/media");
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1/flash_%2_%3").arg(folder).arg(sampleRate).arg(channels);
    if (QFile::exists(name + ".qiro"))
        return name + ".qiro";
    // Frames are 0.04 s apart at 25 per second, so only the one at the start of each second falls
    // below 0.02 and turns white.
    const QString picture =
        QStringLiteral("color=c=black:s=160x90:r=%1,drawbox=c=white:t=fill:enable='lt(mod(t,1),0.02)'")
            .arg(kFlashRate);
    // The beep's amplitude of 0.5 is well above kBeepLevel, which leaves room for what AAC coding
    // changes.
    const QString sound =
        QStringLiteral("aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=%1").arg(sampleRate);
    const QStringList args{"-y", "-v", "error", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound,
                           "-t", QString::number(kFlashSeconds), "-c:v", "libx264", "-preset", "ultrafast",
                           "-g", QString::number(kFlashRate), "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac",
                           QString::number(channels), "-ar", QString::number(sampleRate)};
    return Pack(name, args) ? name + ".qiro" : QString();
}

// QuietClip builds its sound from this table, so the listed stretches and the audio agree. The
// hum's bounds, 4 and 5.5, are written out there by hand and have to follow the second entry.
const QList<QPair<qint64, qint64>> &Media::QuietStretches()
{
    // Quiet from 1 s for 2 s, from 4 s for 1.5 s (a hum), from 6.5 s for 0.4 s (too short).
    static const QList<QPair<qint64, qint64>> stretches{{1000000, 2000000}, {4000000, 1500000}, {6500000, 400000}};
    return stretches;
}

QString Media::MuteClip()
{
    const QString folder = QStringLiteral(KAVERLON_BUILD_DIR "/tests/media");
    QDir().mkpath(folder);
    const QString name = folder + "/mute";
    if (QFile::exists(name + ".qiro"))
        return name + ".qiro";
    const QStringList args{"-y", "-v", "error", "-f", "lavfi", "-i",
                           QStringLiteral("testsrc2=size=320x180:rate=%1").arg(kRate), "-t", "4",
                           "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    return Pack(name, args) ? name + ".qiro" : QString();
}

QString Media::QuietClip(const QString &picture)
{
    const QString folder = QStringLiteral(KAVERLON_BUILD_DIR "/tests/media");
    QDir().mkpath(folder);
    // Each picture source needs a clip of its own, so a hash of its text goes into the name,
    // zero-padded to at least eight hex digits.
    const QString name = folder + (picture.isEmpty() ? QStringLiteral("/quiet")
                                                     : QStringLiteral("/quiet-%1").arg(qHash(picture), 8, 16, QChar('0')));
    if (QFile::exists(name + ".qiro"))
        return name + ".qiro";
    // The terms add up to a condition that is non-zero inside a stretch: the first entry becomes
    // +between(t,1,3), the second +between(t,4,5.5). The leading plus is cut off below by mid(1).
    QString quiet;
    for (const auto &stretch : QuietStretches())
        quiet += QStringLiteral("+between(t,%1,%2)").arg(stretch.first / 1e6).arg((stretch.first + stretch.second) / 1e6);
    // A hum of 0.003 (-50 dBFS) in the second stretch, tone elsewhere.
    const QString sound = QStringLiteral("aevalsrc='if(%1,0.003*between(t,4,5.5)*sin(2*PI*50*t),0.5*sin(2*PI*440*t))':s=%2")
                              .arg(quiet.mid(1))
                              .arg(kSampleRate);
    QStringList args{"-y", "-v", "error"};
    if (!picture.isEmpty())
        args << "-f" << "lavfi" << "-i" << picture;
    args << "-f" << "lavfi" << "-i" << sound << "-t" << "8";
    if (!picture.isEmpty())
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
    args << "-c:a" << "aac" << "-ac" << "2";
    return Pack(name, args) ? name + ".qiro" : QString();
}

// Takes stream 0 as the audio and counts decoded samples to place each change from quiet to loud.
// A clip that cannot be opened or decoded gives an empty list.
QList<qint64> Media::BeepOnsets(const QString &clip)
{
    QList<qint64> onsets;
    QFile file(clip);
    if (!file.open(QIODevice::ReadOnly))
        return onsets;
    QiroInput input(&file);
    if (input.open() < 0)
        return onsets;
    const AVStream *stream = input.format()->streams[0];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext *decoder = avcodec_alloc_context3(codec);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    if (decoder && avcodec_parameters_to_context(decoder, stream->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        qint64 samples = 0;
        bool loud = false;
        while (av_read_frame(input.format(), packet) >= 0) {
            if (packet->stream_index == 0 && avcodec_send_packet(decoder, packet) >= 0 &&
                avcodec_receive_frame(decoder, frame) >= 0) {
                const int first = FirstLoud(frame);
                // Only a loud frame after a quiet one starts a beep, so a beep spanning several
                // frames is listed once. At 44100 Hz, 44032 samples before the frame and a first
                // loud sample at 68 give 44100 * 1000000 / 44100 = 1000000 microseconds.
                if (!loud && first >= 0)
                    onsets.append((samples + first) * 1000000 / frame->sample_rate);
                loud = first >= 0;
                samples += frame->nb_samples;
            }
            // Every packet read holds a reference, also those of other streams or refused by the
            // decoder, so it is released outside the condition.
            av_packet_unref(packet);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    return onsets;
}

// The connections are automatic: a signal emitted on another thread is queued to the thread this
// object lives in, so that thread's event loop has to run before the spies see it.
EngineReports::EngineReports(Decoder *decoder)
{
    connect(decoder, &Decoder::Started, this, &EngineReports::Started);
    connect(decoder, &Decoder::Playing, this, &EngineReports::Playing);
    connect(decoder, &Decoder::Error, this, &EngineReports::Error);
    connect(decoder, &Decoder::Loading, this, &EngineReports::Loading);
}

EngineRig::EngineRig(const QString &cdnHost) : engine(cdnHost)
{
    // Runs before the handlers are connected, since they stamp painted frames with it.
    clock.start();
    QObject::connect(
        &decoder, &Decoder::Paint, &decoder,
        [this](AVFrame *frame) {
            paintedWidth = frame->width;
            paintedHeight = frame->height;
            // Rises before the lists grow, so a test that sees the new count may still find the
            // lists shorter.
            ++painted;
            // One lock covers all five appends, so entries at the same index describe the same
            // frame.
            QMutexLocker lock(&paintLock);
            paintTimes.append(clock.elapsed());
            paintNumbers.append(frame->display_picture_number);
            paintHeard.append(player.HeardMedia());
            paintBright.append(frame->data[0] && frame->data[0][0] > kBright);
            paintMedia.append(frame->pts);
            // The handler owns the frame and frees it last, after its fields are read. Another
            // direct receiver connected later would get a freed frame.
            av_frame_free(&frame);
        },
        Qt::DirectConnection);
    QObject::connect(
        &decoder, &Decoder::Playing, &decoder,
        [this](int seconds) {
            // Only the first end-of-file report (-2) is recorded. decodedAtEnd doubles as the mark
            // for that and is set last, so once it is no longer -1 the other two values are in
            // place.
            if (seconds != -2 || decodedAtEnd >= 0)
                return;
            droppedAtEnd = decoder.DroppedFrames();
            paintedAtEnd = painted.load();
            decodedAtEnd = decoder.DecodedFrames();
        },
        Qt::DirectConnection);
}

QList<int> EngineRig::PaintNumbers()
{
    QMutexLocker lock(&paintLock);
    return paintNumbers;
}

// Playback is stopped and waited for here because the direct handlers write to members that are
// destroyed before the engine.
EngineRig::~EngineRig()
{
    decoder.Stop();
    WaitIdle();
    player.wait(); // the paint counter below goes before the engine
}

MediaItem EngineRig::ItemWithBytes(const QByteArray &bytes, qint64 size)
{
    MediaItem item;
    // Ids count up as 24 hex digits, or 12 bytes: the first item ends in 01, the tenth in 0a.
    // Items of one rig therefore never share a file.
    item.id = QByteArray::fromHex(QByteArray::number(nextId++, 16).rightJustified(24, '0'));
    item.folder = folder.path();
    item.fileNames[0] = QString::fromLatin1(item.id.toHex()) + ".qiro";
    item.fileNames[1] = QString::fromLatin1(item.id.toHex()) + "L.qiro";
    item.sizes[0] = size;
    item.cdn[0] = 1;
    item.title = QStringLiteral("clip");
    QFile file(FilePath(item));
    // Null bytes create no file, while empty but non-null bytes create an empty one. The announced
    // size is independent of both, so an item can claim more than is on disk.
    if (!bytes.isNull() && file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return item;
}

MediaItem EngineRig::Item(const QString &clip, bool audio)
{
    QFile source(clip);
    source.open(QIODevice::ReadOnly);
    MediaItem item = ItemWithBytes(source.readAll(), source.size());
    item.audio = audio;
    return item;
}

QString EngineRig::FilePath(const MediaItem &item) const
{
    return QDir(item.folder).filePath(item.fileNames[0]);
}

void EngineRig::Configure(const EngineSettings &settings)
{
    decoder.Configure(settings);
}

bool EngineRig::WaitIdle(int ms)
{
    // Polls while processing events, so queued reports reach the spies during the wait. False
    // means the time ran out.
    return QTest::qWaitFor([this] { return decoder.Starts() == 0; }, ms);
}

QList<int> EngineRig::Positions() const
{
    QList<int> positions;
    for (const QList<QVariant> &args : playing) {
        // Negative values are states, such as -2 for the end of the file, so reports of 0, 1, -2
        // give 0, 1.
        if (args.at(0).toInt() >= 0)
            positions.append(args.at(0).toInt());
    }
    return positions;
}
