#include "engine/decoder.h"

#include "engine/errorcode.h"
#include "engine/graphs.h"
#include "engine/audiooutput.h"
#include "engine/starttrace.h"
#include "engine/wakeup.h"

#include <QDeadlineTimer>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
}

namespace {
const int kSourceFlags = AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_NO_CHECK_FORMAT; // 9
const int kPollMs = 50;      // longest sleep of a wait before it looks again
const int kEndWaitMs = 1000; // longest wait at the end for the last video frames to fall due
// An item that ends more than this many seconds before its length, after decoder failures, ends
// with an error instead of as played to its end.
const int kEarlyEndSeconds = 3;
const int64_t kMicrosPerSecond = 1000000;
}

void Decoder::Loop()
{
    while (!stopping) {
        TakeLiveSettings();
        HandleSeek();
        HandleScale();
        HandleTempoVolume();
        HandleLoop();
        if (!HandleRead())
            continue;
        if (audioStream && packet->stream_index == audioStream->index)
            AudioPacket();
        else if (videoStream && packet->stream_index == videoStream->index)
            VideoPacket();
    }
}

void Decoder::HandleSeek()
{
    if (!seekPending)
        return;
    const int flags = seekFlags;
    AVStream *stream = videoCodec ? videoStream : audioStream;
    if (!stream) {
        seekPending = false;
        return;
    }
    if (flags & SEEK_EXACT) {
        SeekExact(stepTarget);
    } else {
        const int *base = videoCodec ? videoTimeBase : audioTimeBase;
        const int64_t target = qBound<int64_t>(0, int64_t(seekTarget) * base[1] / base[0],
                                               qMax<int64_t>(stream->duration, 0));
        av_seek_frame(format, stream->index, target, videoCodec ? flags : AVSEEK_FLAG_ANY);
        FlushDecoders();
        audioFrom = videoFrom = kNoTime;
    }
    if (videoCodec)
        audio->Seek();
    clock.AudioFlush();
    silence.Reset();
    motion.Reset();
    seekPending = false;
    seeked = true;
}

void Decoder::SeekExact(int64_t micros)
{
    AVStream *stream = videoCodec ? videoStream : audioStream;
    const int *base = videoCodec ? videoTimeBase : audioTimeBase;
    // A video packet is stored about as late as the audio of the frame the decoder gives out
    // `keyDelay` frames after taking it: a key frame stored before the moment may show after it.
    const int64_t lead = frameRate > 0 ? int64_t((keyDelay + 2) * kMicrosPerSecond / frameRate) : 0;
    const int64_t target = av_rescale(micros - lead, base[1], int64_t(base[0]) * kMicrosPerSecond);
    av_seek_frame(format, stream->index, qMax<int64_t>(target, 0),
                  videoCodec ? AVSEEK_FLAG_BACKWARD : AVSEEK_FLAG_ANY);
    FlushDecoders();
    audioFrom = micros;
    // A picture counts as at the moment when its estimated time lies within half a frame of it.
    videoFrom = frameRate > 0 ? micros - int64_t(kMicrosPerSecond / frameRate / 2) : micros;
}

void Decoder::FlushDecoders()
{
    if (videoCodec)
        avcodec_flush_buffers(videoCodec);
    if (audioCodec)
        avcodec_flush_buffers(audioCodec);
    avformat_flush(format);
    avio_flush(format->pb);
    repeatedKey = false;
    videoCount = 0;
}

void Decoder::HandleScale()
{
    // Taken before the size is read: a size asked for meanwhile leaves the request pending for
    // the next turn instead of being cleared unseen.
    if (!videoCodec || settings.gpu || !scalePending.exchange(false))
        return;
    if (avfilter_graph_get_filter(videoGraph, "vscale")) {
        SendCommand(videoGraph, "vscale", "w", QString::number(scaleWidth), kErrScaleWidth);
        SendCommand(videoGraph, "vscale", "h", QString::number(scaleHeight), kErrScaleHeight);
    }
}

void Decoder::HandleTempoVolume()
{
    if (!audioGraph)
        return;
    if (tempoPending.exchange(false))
        SendCommand(audioGraph, "atempo", "tempo", Graphs::Command(rate), kErrTempo);
    if (volumePending.exchange(false))
        SendCommand(audioGraph, "avolume", "volume", Graphs::Command((settings.amplify + 1) * gain),
                    kErrVolume);
}

void Decoder::SendCommand(AVFilterGraph *graph, const char *target, const char *command,
                          const QString &value, int code)
{
    const QByteArray text = value.toLatin1();
    const int result =
        avfilter_graph_send_command(graph, target, command, text.constData(), nullptr, 0, 0);
    if (result < 0)
        throw EX(code, result);
}

bool Decoder::HandleRead()
{
    av_packet_unref(packet);
    const int result = av_read_frame(format, packet);
    RaiseIo();
    if (result >= 0) {
        trace->Mark(StartTrace::kFirstPacket);
        return true;
    }
    if (stopping || result == AVERROR(EAGAIN))
        return false;
    if (result != AVERROR_EOF)
        throw EX(kErrReadPacket, result);
    DrainVideo();
    // A loop that ends at the item's last moment or beyond it returns from the end of the file,
    // as long as its start lies before what was fed (else it would find the end again at once).
    if (activeTo != kNoTime && fedTo > activeFrom) {
        LoopBack();
        return false;
    }
    HandleEnd();
    return false;
}

void Decoder::HandleEnd()
{
    RaiseUndecodable();
    while (!stopping && audio->Running() && audio->Queued() > 0)
        wakeup->Sleep(kPollMs);
    // The last video frames are shown as the last audio is heard.
    const QDeadlineTimer shown(kEndWaitMs);
    while (!stopping && audio->Running() && audio->Pending() && !shown.hasExpired())
        wakeup->Sleep(kPollMs);
    emit Playing(ITEM_ENDS);
    if (!stopping && audio->Running())
        audio->Pause();
    if (seekPending)
        return;
    seekTarget = 0;
    if (maxTime >= 0) {
        seekFlags = 0;
        seekPending = true;
        audio->Flush();
    }
}

void Decoder::RaiseUndecodable()
{
    if (audioCodec && audioFrames == 0)
        throw EX(kErrNoAudioFrame, decodeError);
    if (videoCodec && decodedFrames == 0)
        throw EX(kErrNoVideoFrame, decodeError);
    // Damaged media that decoded for a while (a damaged index, say) did not play to its end.
    const int length = item.seconds > 0 ? item.seconds : int(duration);
    if (decodeError != 0 && lastSecond >= 0 && lastSecond < length - kEarlyEndSeconds)
        throw EX(kErrEndsEarly, decodeError);
}

int Decoder::Decoded(int result)
{
    if (result < 0 && result != AVERROR(EAGAIN))
        decodeError = result;
    return result;
}

void Decoder::VideoPacket()
{
    if (ReceiveVideo())
        FilterVideo(packet->pts);
}

void Decoder::DrainVideo()
{
    // The frame threads hold the last few frames of the file until they are told that no
    // packet follows.
    if (!videoCodec || avcodec_send_packet(videoCodec, nullptr) < 0)
        return;
    while (!stopping && avcodec_receive_frame(videoCodec, videoFrame) >= 0) {
        if (repeatedKey) {
            repeatedKey = false;
            av_frame_unref(videoFrame);
            continue;
        }
        FilterVideo(MediaClock::kUnknown);
    }
}

void Decoder::FilterVideo(int64_t sentPts)
{
    // The first frame after a start or a seek is decoded alone and shown at once; the others,
    // and every frame after an exact seek, take their media time from the packet that let them
    // out. Pictures before an exact seek's moment and beyond a loop's end are not shown.
    const bool exact = videoFrom != kNoTime;
    const bool first = videoCount == 0;
    trace->Mark(first ? StartTrace::kKeyDecoded : StartTrace::kThreadsOut);
    if (first)
        clock.VideoRestart();
    const bool alone = first && !exact;
    const int64_t time = alone ? clock.VideoAlone(sentPts, keyDelay) : clock.VideoNext(sentPts);
    if (alone) {
        aloneTurn = MediaClock::kUnknown;
        aloneAt = time;
    }
    videoCount += 1;
    ++decodedFrames;
    if (settings.skipSilence)
        motion.Take(videoFrame);
    const bool known = time != MediaClock::kUnknown;
    const bool early = exact && known && time < videoFrom;
    const bool late = activeTo != kNoTime && known && time > activeTo;
    if (early || late || (!alone && !exact && !ShowVideo())) {
        av_frame_unref(videoFrame);
        return;
    }
    videoFrom = kNoTime;
    const int result = av_buffersrc_add_frame_flags(videoIn, videoFrame, kSourceFlags);
    av_frame_unref(videoFrame);
    if (result < 0)
        throw EX(kErrVideoFilter, result);
    AVFrame *frame = av_frame_alloc();
    if (frame && av_buffersink_get_frame(videoOut, frame) >= 0) {
        // Frames leave the decoder in display order: this is the frame's number since the start.
        frame->display_picture_number = decodedFrames - 1;
        frame->pts = time;
        audio->Push(frame);
    } else {
        av_frame_free(&frame);
    }
}

bool Decoder::ReceiveVideo()
{
    if (videoCount == 0 && videoFrom == kNoTime && (packet->flags & AV_PKT_FLAG_KEY))
        return DecodeKeyAlone();
    if (Decoded(avcodec_send_packet(videoCodec, packet)) < 0 ||
        Decoded(avcodec_receive_frame(videoCodec, videoFrame)) < 0)
        return false;
    if (!repeatedKey)
        return true;
    repeatedKey = false; // the key frame shown already, decoded again for the frames after it
    aloneTurn = clock.VideoNext(packet->pts);
    av_frame_unref(videoFrame);
    return false;
}

bool Decoder::DecodeKeyAlone()
{
    // The frame threads give a frame only once several packets are in: the first frame after a
    // start or a seek would wait for them. The key frame is decoded alone (a drain), then the
    // decoder is reset and given the key frame again for the frames that refer to it.
    if (Decoded(avcodec_send_packet(videoCodec, packet)) < 0)
        return false;
    avcodec_send_packet(videoCodec, nullptr);
    const bool got = Decoded(avcodec_receive_frame(videoCodec, videoFrame)) >= 0;
    avcodec_flush_buffers(videoCodec);
    repeatedKey = avcodec_send_packet(videoCodec, packet) >= 0 && got;
    return got;
}

bool Decoder::ShowVideo()
{
    // At rates above 1 (and through a quiet stretch skipped) only about one frame in `speed` is
    // shown.
    if (std::fmod(videoCount, speed) >= 1) {
        ++droppedFrames;
        return false;
    }
    // When decoding falls behind, the audio ahead runs short: frames are skipped until it recovers.
    if (!audio->Seeking() && audio->AudioLow()) {
        ++droppedFrames;
        ++lowAudioDrops;
        return false;
    }
    return true;
}
