#include "engine/decoder.h"

#include "app/configs.h"
#include "engine/downloader.h"
#include "engine/player.h"
#include "library/wmedia.h"

#include <QSqlQuery>
#include <QVariant>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

Decoder::Decoder()
{
    qRegisterMetaType<AVFrame *>("AVFrame*");
    qRegisterMetaType<WMedia *>("WMedia*");
    av_log_set_level(AV_LOG_QUIET);
    packet = av_packet_alloc();
    videoFrame = av_frame_alloc();
    audioFrame = av_frame_alloc();
    moveToThread(this);
    start(QThread::TimeCriticalPriority);
}

Decoder::~Decoder()
{
    Stop();
    quit();
    wait();
    av_packet_free(&packet);
    av_frame_free(&videoFrame);
    av_frame_free(&audioFrame);
}

void Decoder::Start(WMedia *item)
{
    ++starts;
    int position = 0;
    if (CONFS->pcont) {
        QSqlQuery query;
        query.prepare(QStringLiteral("SELECT num FROM metas WHERE id=? AND key=0"));
        query.addBindValue(item->id);
        if (query.exec() && query.next())
            position = query.value(0).toInt();
    }
    const int queued = stops;
    QMetaObject::invokeMethod(
        this,
        [this, item, position, queued] {
            ticket = queued;
            if (queued == stops)
                START(item, position);
            --starts;
        },
        Qt::QueuedConnection);
}

void Decoder::START(WMedia *item, int startSeconds)
{
    Reset();
    try {
        Play(item, startSeconds);
    } catch (const EX &ex) {
        if (!stopping)
            emit Error(ex.code, ex.number, ex.detail);
    }
    CleanUp();
}

void Decoder::Reset()
{
    seekPending = false;
    seeked = false;
    stopping = false;
    readPos = 0;
    timeIndex = 0;
    videoCount = 0;
    repeatedKey = false;
    audioFrames = 0;
    decodeError = AVERROR_INVALIDDATA; // reported when the decoders took everything without a frame
    maxTime = -1;
    lastSecond = -1;
    duration = -1;
    decodedFrames = 0;
    droppedFrames = 0;
    lowAudioDrops = 0;
    ioError.reset();
    if (ticket != stops)
        stopping = true; // stopped after this start was queued
    emit Playing(-1);
}

void Decoder::Play(WMedia *item, int startSeconds)
{
    OpenFile(item);
    OpenFormat();
    if (!PrepareStreams(item))
        return;
    Resume(startSeconds);
    Loop();
}

void Decoder::CleanUp()
{
    player->Stop();
    downloader->Stop();
    file.close();
    opened = false;
    audioStream = nullptr;
    videoStream = nullptr;
    avcodec_free_context(&videoCodec);
    avcodec_free_context(&audioCodec);
    avfilter_graph_free(&videoGraph);
    avfilter_graph_free(&audioGraph);
    videoIn = videoOut = audioIn = audioOut = nullptr;
    if (format)
        format->pb = nullptr; // the I/O context is ours, freed below
    avformat_close_input(&format);
    if (io)
        av_freep(&io->buffer);
    avio_context_free(&io);
    av_freep(&ioBuffer);
    av_packet_unref(packet);
    av_frame_unref(videoFrame);
    av_frame_unref(audioFrame);
}

void Decoder::SeekTo(int seconds, int flags)
{
    if (seekPending || !opened)
        return;
    seekTarget = seconds;
    if (maxTime < seconds)
        return;
    seekFlags = flags;
    seekPending = true;
    player->Flush();
}

void Decoder::SetRate(double value)
{
    rate = value;
    tempoPending = true;
}

void Decoder::SetGain(double value)
{
    gain = value;
    volumePending = true;
}

void Decoder::SetScale(int width, int height)
{
    scaleWidth = width;
    scaleHeight = height;
    scalePending = true;
}

void Decoder::Stop()
{
    ++stops;
    stopping = true;
    if (player)
        player->Stop();
}

void Decoder::RaiseIo()
{
    if (!ioError)
        return;
    const EX failure = *ioError;
    ioError.reset();
    throw failure;
}
