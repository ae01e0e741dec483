#pragma once

#include "qiro/qirotrack.h"

struct AVBSFContext;
struct AVStream;

// A stream stored as it comes: H.264 video, or AAC audio (which loses its ADTS headers when it
// has them, so that the decoder gets its configuration as extradata).
class QiroCopyTrack : public QiroTrack
{
public:
    QiroCopyTrack(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets, AVStream *stream);
    ~QiroCopyTrack() override;

    bool open(QString *error);
    bool push(AVPacket *packet, QString *error) override;
    bool finish(QString *error) override;
    const AVCodecParameters *parameters() const override;
    int reorderDelay() const override;

private:
    bool drain(QString *error);
    // Takes the codec configuration that a packet brings when the stream had none.
    void takeExtradata(const AVPacket *packet);

    AVStream *stream;
    AVBSFContext *filter = nullptr;
    AVCodecParameters *output = nullptr;
};
