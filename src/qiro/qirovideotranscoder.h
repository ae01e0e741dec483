#pragma once

#include "qiro/qirotrack.h"

struct AVStream;
struct SwsContext;

// Video re-encoded to H.264 (4:2:0). The low-complexity variant is smaller (at most
// kLowWidth x kLowHeight), uses the baseline profile without B-frames and is tuned for
// cheap decoding.
class QiroVideoTranscoder : public QiroTrack
{
public:
    // The box the low-complexity variant fits in.
    static constexpr int kLowWidth = 854;
    static constexpr int kLowHeight = 480;

    QiroVideoTranscoder(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets);
    ~QiroVideoTranscoder() override;

    bool open(AVStream *stream, bool low, QString *error);
    bool push(AVPacket *packet, QString *error) override;
    bool finish(QString *error) override;
    const AVCodecParameters *parameters() const override;
    int reorderDelay() const override;

    // The stored picture size for a source of width x height: even, and inside the low box
    // for the low-complexity variant.
    static void targetSize(int width, int height, bool low, int *outWidth, int *outHeight);

private:
    bool openEncoder(bool low, QString *error);
    bool decodeAll(QString *error);
    bool encode(AVFrame *frame, QString *error);

    AVStream *stream = nullptr;
    AVCodecContext *decoder = nullptr;
    AVCodecContext *encoder = nullptr;
    SwsContext *scaler = nullptr;
    AVFrame *decoded = nullptr;
    AVCodecParameters *output = nullptr;
    int64_t lastPts = AV_NOPTS_VALUE;
};
