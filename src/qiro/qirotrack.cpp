/*
 * Converts packet times to microseconds and passes the packets to the spool. Tracks that copy call
 * store directly; those that encode reach it through encodeAndStore, which collects the encoder's
 * packets.
 */
#include "qiro/qirotrack.h"

extern "C" {
#include <libavutil/mathematics.h>
}

// Microseconds, the unit of every stored time.
static constexpr AVRational kMicroseconds = { 1, 1000000 };

QiroTrack::QiroTrack(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets)
    : spool(spool), packets(packets)
{
}

bool QiroTrack::store(const AVPacket *packet, AVRational timeBase, QString *error)
{
    const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    const int64_t pts = stamp != AV_NOPTS_VALUE ? av_rescale_q(stamp, timeBase, kMicroseconds) : nextPts;
    const int64_t duration = packet->duration > 0
        ? av_rescale_q(packet->duration, timeBase, kMicroseconds) : fallbackDuration;
    // The latest duration serves the next packet that lacks one. After a packet at 40000 lasting
    // 40000, a packet with neither time nor duration is stored at 80000, lasting 40000.
    fallbackDuration = duration;
    nextPts = pts + duration;
    return spool.append(packets, packet, pts, duration, error);
}

bool QiroTrack::encodeAndStore(AVCodecContext *encoder, const AVFrame *frame, const char *failure,
                               QString *error)
{
    if (avcodec_send_frame(encoder, frame) < 0) {
        *error = QString::fromUtf8(failure);
        return false;
    }
    AVPacket *packet = av_packet_alloc();
    bool ok = true;
    // A negative code ends the loop, be it EAGAIN when the encoder wants another frame or
    // AVERROR_EOF after a drain.
    while (ok && avcodec_receive_packet(encoder, packet) >= 0) {
        ok = store(packet, encoder->time_base, error);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return ok;
}
