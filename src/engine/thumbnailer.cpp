/*
 * Makes small pictures of a video's key frames on a low-priority thread. Request leaves the wanted
 * second under the worker's lock and queues Wake, which starts a timer that spaces out decodes;
 * the timer runs Serve, which takes the newest request, looks in the cache or decodes, and emits
 * Ready. Requests made meanwhile overwrite one another, so only the latest is served. The lock
 * covers the wanted file and second; the decoder, the cache and the timer are used on the worker
 * thread alone.
 */
#include "engine/thumbnailer.h"

#include "qiro/qiroinput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTimer>

#include <atomic>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// Packets read after a seek before the key frame's packet must have come.
static constexpr int kMaxPackets = 64;

// Lives on the worker thread: the open file, its video decoder and the pictures made.
class Thumbnailer::Worker : public QObject
{
public:
    explicit Worker(Thumbnailer *owner) : owner(owner)
    {
        timer.setParent(this); // moves to the worker thread with it
        timer.setSingleShot(true);
        // With the worker as context object, Serve runs on the thread the worker has been moved
        // to.
        connect(&timer, &QTimer::timeout, this, [this] { Serve(); });
    }
    ~Worker() override { Close(); }

    // Owner's thread: the latest request and the file, handed over under the lock.
    QMutex lock;
    QString wantedFile;
    int wanted = -1;
    std::atomic<qint64> cpuNs{0};

    // Worker thread: serves the latest request once the gap since the last decode has passed.
    void Wake()
    {
        // The pending Serve will read the newest request anyway, so a burst of wakes costs one
        // run.
        if (timer.isActive())
            return;
        // Before the first decode the gap counts as already passed, giving a wait of 0.
        const qint64 since = lastDecode.isValid() ? lastDecode.elapsed() : kGapMs;
        timer.start(int(qMax<qint64>(0, kGapMs - since)));
    }

private:
    void Serve()
    {
        QString file;
        int seconds;
        {
            // Held only for the copy, so the owner's thread is not blocked while a picture is
            // decoded.
            QMutexLocker hold(&lock);
            file = wantedFile;
            seconds = wanted;
            wanted = -1;
        }
        // Nothing wanted: the request was already served, or SetFile withdrew it.
        if (seconds < 0)
            return;
        // Pictures are keyed by second alone, so the cache has to go with the file it was made
        // from.
        if (file != path) {
            Close();
            path = file;
            pictures.clear();
        }
        QImage picture = pictures.value(seconds);
        if (picture.isNull() && !path.isEmpty()) {
            timespec begin{}, end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begin);
            picture = Decode(seconds);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            cpuNs += (end.tv_sec - begin.tv_sec) * 1000000000LL + (end.tv_nsec - begin.tv_nsec);
            lastDecode.start();
            // A failed decode is not cached, so asking for that second again tries again.
            if (!picture.isNull())
                pictures.insert(seconds, picture);
        }
        // Sent without the lock, since a directly connected slot may call Request, which takes it.
        // The picture is null when decoding failed.
        emit owner->Ready(seconds, picture);
        QMutexLocker hold(&lock);
        // A request that came in during the decode gets its own timer run, after the gap.
        if (wanted >= 0)
            Wake();
    }

    bool Open()
    {
        // The open decoder is kept between requests for the same file.
        if (codec)
            return true;
        if (path.isEmpty())
            return false;
        file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly))
            return false;
        input = new QiroInput(file);
        if (input->open() < 0)
            return false;
        AVFormatContext *format = input->format();
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                stream = int(i);
        if (stream < 0)
            return false;
        const AVCodecParameters *parameters = format->streams[stream]->codecpar;
        const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
        codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        if (!codec || avcodec_parameters_to_context(codec, parameters) < 0) {
            avcodec_free_context(&codec);
            return false;
        }
        // Decoding stays on this thread, so the thread CPU clock read in Serve includes it.
        codec->thread_count = 1;
        if (avcodec_open2(codec, decoder, nullptr) < 0) {
            avcodec_free_context(&codec);
            return false;
        }
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        return packet && frame;
    }

    void Close()
    {
        // The free calls accept null, so this also works when nothing or only part was opened. The
        // input goes before the file it was built on.
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        delete input;
        input = nullptr;
        delete file;
        file = nullptr;
        stream = -1;
    }

    // The key frame at or before `seconds`, decoded alone and scaled; null when it cannot be.
    QImage Decode(int seconds)
    {
        if (!Open())
            return QImage();
        AVFormatContext *format = input->format();
        const AVRational base = format->streams[stream]->time_base;
        // Seconds to stream ticks: 90 s in a 1/1000 time base is 90000.
        const int64_t target = base.num > 0 ? int64_t(seconds) * base.den / base.num : 0;
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0)
            return QImage();
        avcodec_flush_buffers(codec);
        for (int read = 0; read < kMaxPackets && av_read_frame(format, packet) >= 0; ++read) {
            // After a seek the first packet of the video stream is the key frame's.
            const bool video = packet->stream_index == stream;
            const int sent = video ? avcodec_send_packet(codec, packet) : 0;
            // The decoder keeps its own reference to the data it needs, so the packet can be
            // released and reused at once.
            av_packet_unref(packet);
            if (!video)
                continue;
            if (sent < 0)
                return QImage();
            // The key frame alone: the decoder gives it out once it is told that nothing follows.
            avcodec_send_packet(codec, nullptr);
            const bool decoded = avcodec_receive_frame(codec, frame) >= 0;
            // Also ends the draining state; without it the decoder would refuse the packets of the
            // next request.
            avcodec_flush_buffers(codec);
            if (!decoded)
                return QImage();
            QImage picture = Scale();
            av_frame_unref(frame);
            return picture;
        }
        return QImage();
    }

    QImage Scale()
    {
        if (frame->width <= 0 || frame->height <= 0)
            return QImage();
        // Keeps the frame's proportions; the minimum of 1 covers very wide frames, where the
        // division gives 0.
        const int height = qMax(1, kWidth * frame->height / frame->width);
        // Reuses the scaler while size and format stay the same, and otherwise frees it and
        // returns another, so the result must replace the old pointer.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), kWidth,
                                      height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return QImage();
        QImage picture(kWidth, height, QImage::Format_RGB32);
        // The scaler writes straight into the image's memory, with the image's own line length.
        uint8_t *planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
        const int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
        if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
            return QImage();
        return picture;
    }

    Thumbnailer *owner;
    QTimer timer;
    QElapsedTimer lastDecode;
    QString path;
    QHash<int, QImage> pictures;
    QFile *file = nullptr;
    QiroInput *input = nullptr;
    int stream = -1;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    SwsContext *scaler = nullptr;
};

Thumbnailer::Thumbnailer(QObject *parent) : QObject(parent), worker(new Worker(this))
{
    // Possible only because the worker has no parent; its timer moves along as a child.
    worker->moveToThread(&thread);
    // Deletion happens on the worker's thread as it finishes, so the decoder is closed where it
    // was used.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start(QThread::LowestPriority);
}

Thumbnailer::~Thumbnailer()
{
    thread.quit();
    // Waits out a decode in progress; the worker uses its owner pointer until then.
    thread.wait();
}

void Thumbnailer::SetFile(const QString &path)
{
    QMutexLocker hold(&worker->lock);
    worker->wantedFile = path;
    // A second asked of the previous file must not be served from the new one. The worker itself
    // changes files at its next Serve.
    worker->wanted = -1;
}

void Thumbnailer::Request(int seconds)
{
    {
        QMutexLocker hold(&worker->lock);
        // Negative values mean "no request", so they are raised to 0.
        worker->wanted = qMax(0, seconds);
    }
    // Queued because the timer may be started only from the thread it lives on.
    QMetaObject::invokeMethod(worker, [this] { worker->Wake(); }, Qt::QueuedConnection);
}

qint64 Thumbnailer::WorkerCpuMs() const { return worker->cpuNs / 1000000; }
