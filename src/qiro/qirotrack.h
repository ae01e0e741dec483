#pragma once

#include "qiro/qirospool.h"

#include <QString>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

// One stream of the file being packed: takes the input stream's packets and stores the
// packets that the ".qiro" file will hold, with their timing in microseconds, in the spool.
class QiroTrack
{
public:
    QiroTrack(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets);
    virtual ~QiroTrack() = default;
    QiroTrack(const QiroTrack &) = delete;
    QiroTrack &operator=(const QiroTrack &) = delete;

    // Takes one packet of the input stream.
    virtual bool push(AVPacket *packet, QString *error) = 0;
    // Gives out whatever is still held once the input has ended.
    virtual bool finish(QString *error) = 0;
    // The parameters of the stored stream (complete once finish has run).
    virtual const AVCodecParameters *parameters() const = 0;
    // Frames by which the stored video stream's decoder reorders its output.
    virtual int reorderDelay() const { return 0; }

protected:
    // Frame rate assumed for a video stream that gives none (and for its packets' durations).
    static constexpr AVRational kDefaultFrameRate = {25, 1};

    // Stores one output packet whose timestamps are in timeBase. Missing timestamps and
    // durations continue from the previous packet.
    bool store(const AVPacket *packet, AVRational timeBase, QString *error);
    // Sends one frame (nullptr drains) to an encoder and stores every packet it gives back;
    // `failure` names the encoder in the error text.
    bool encodeAndStore(AVCodecContext *encoder, const AVFrame *frame, const char *failure,
                        QString *error);

    // Length of a packet whose duration is unknown, in microseconds.
    int64_t fallbackDuration = 0;

private:
    QiroSpool &spool;
    std::vector<QiroSpoolPacket> &packets;
    int64_t nextPts = 0;
};
