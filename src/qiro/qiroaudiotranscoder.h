#pragma once

#include "qiro/qirotrack.h"

struct AVAudioFifo;
struct AVStream;
struct SwrContext;

// Audio that is not AAC, re-encoded to AAC: decoded, resampled to planar float (48 kHz at
// most, mono or stereo) and encoded in whole AAC frames. Without an input stream it makes
// silence of a given length, so that a video without sound still has an audio clock.
class QiroAudioTranscoder : public QiroTrack
{
public:
    QiroAudioTranscoder(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets);
    ~QiroAudioTranscoder() override;

    bool open(AVStream *stream, QString *error);
    bool openSilence(int64_t microseconds, QString *error);
    bool push(AVPacket *packet, QString *error) override;
    bool finish(QString *error) override;
    const AVCodecParameters *parameters() const override;

private:
    bool openEncoder(int sampleRate, const AVChannelLayout &layout, QString *error);
    bool decodeAll(QString *error);
    bool openResampler(const AVFrame *frame, QString *error);
    // Resamples a decoded frame into the queue; nullptr drains the resampler.
    bool resample(const AVFrame *frame, QString *error);
    bool writeSilence(QString *error);
    bool encodeFrames(bool all, QString *error);
    bool sendFrame(AVFrame *frame, QString *error);

    AVStream *stream = nullptr;
    AVCodecContext *decoder = nullptr;
    AVCodecContext *encoder = nullptr;
    SwrContext *resampler = nullptr;
    AVAudioFifo *fifo = nullptr;
    AVCodecParameters *output = nullptr;
    AVFrame *decoded = nullptr;
    int64_t nextSample = 0;
    int64_t silentSamples = 0;
    bool started = false;
};
