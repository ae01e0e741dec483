#include "enginerig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

extern "C" {
#include <libavutil/frame.h>
}

namespace {
const int kRate = 30;          // video frames per second of every clip
const int kSampleRate = 44100; // audio sample rate of every clip
const int kToolMs = 120000;    // time allowed to make one clip

bool Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    return process.waitForFinished(kToolMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
}

QString Media::Clip(int seconds, int width, int height)
{
    const QString folder = QStringLiteral(KAVERLON_BUILD_DIR "/tests/media");
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1/clip_%2s_%3x%4").arg(folder).arg(seconds).arg(width).arg(height);
    const QString packed = name + ".qiro";
    if (QFile::exists(packed))
        return packed;
    QStringList args{"-y", "-v", "error"};
    if (width > 0)
        args << "-f" << "lavfi" << "-i"
             << QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(width).arg(height).arg(kRate);
    args << "-f" << "lavfi" << "-i"
         << QStringLiteral("sine=frequency=440:sample_rate=%1").arg(kSampleRate) << "-t"
         << QString::number(seconds);
    if (width > 0)
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-g" << QString::number(kRate)
             << "-pix_fmt" << "yuv420p";
    args << "-c:a" << "aac" << "-ac" << "2" << name + ".mp4";
    const QString tool = QStringLiteral(KAVERLON_BUILD_DIR "/tools/qiro/kaverlon-qiro");
    if (!Run("ffmpeg", args) || !Run(tool, {"pack", name + ".mp4", packed + ".part"}))
        return QString();
    QFile::rename(packed + ".part", packed);
    return packed;
}

EngineReports::EngineReports(Decoder *decoder)
{
    connect(decoder, &Decoder::Started, this, &EngineReports::Started);
    connect(decoder, &Decoder::Playing, this, &EngineReports::Playing);
    connect(decoder, &Decoder::Error, this, &EngineReports::Error);
    connect(decoder, &Decoder::Loading, this, &EngineReports::Loading);
}

EngineRig::EngineRig(const QString &cdnHost) : engine(cdnHost)
{
    clock.start();
    QObject::connect(
        &decoder, &Decoder::Paint, &decoder,
        [this](AVFrame *frame) {
            paintedWidth = frame->width;
            paintedHeight = frame->height;
            ++painted;
            QMutexLocker lock(&paintLock);
            paintTimes.append(clock.elapsed());
            paintNumbers.append(frame->display_picture_number);
            av_frame_free(&frame);
        },
        Qt::DirectConnection);
    QObject::connect(
        &decoder, &Decoder::Playing, &decoder,
        [this](int seconds) {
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

EngineRig::~EngineRig()
{
    decoder.Stop();
    WaitIdle();
    player.wait(); // the paint counter below goes before the engine
}

MediaItem EngineRig::ItemWithBytes(const QByteArray &bytes, qint64 size)
{
    MediaItem item;
    item.id = QByteArray::fromHex(QByteArray::number(nextId++, 16).rightJustified(24, '0'));
    item.folder = folder.path();
    item.fileNames[0] = QString::fromLatin1(item.id.toHex()) + ".qiro";
    item.fileNames[1] = QString::fromLatin1(item.id.toHex()) + "L.qiro";
    item.sizes[0] = size;
    item.cdn[0] = 1;
    item.title = QStringLiteral("clip");
    QFile file(FilePath(item));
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
    return QTest::qWaitFor([this] { return decoder.Starts() == 0; }, ms);
}

QList<int> EngineRig::Positions() const
{
    QList<int> positions;
    for (const QList<QVariant> &args : playing) {
        if (args.at(0).toInt() >= 0)
            positions.append(args.at(0).toInt());
    }
    return positions;
}
