#pragma once

#include "qiro/qirospool.h"
#include "qiro/qirotrack.h"

#include <QString>
#include <memory>

struct AVFormatContext;

// Turns any media file that FFmpeg reads into a ".qiro" file: H.264 video and AAC audio are
// stored as they are, other codecs are re-encoded (the low-complexity variant always
// re-encodes its video). An input without video gives an audio-only file; one without sound
// gets a silent audio track, since the player times video against the audio.
class QiroPacker
{
public:
    QiroPacker(const QString &input, const QString &output, bool low);
    ~QiroPacker();
    QiroPacker(const QiroPacker &) = delete;
    QiroPacker &operator=(const QiroPacker &) = delete;

    bool run(QString *error);

private:
    bool openInput(QString *error);
    bool openTracks(QString *error);
    bool openAudio(QString *error);
    bool openVideo(QString *error);
    bool demux(QString *error);
    bool write(QString *error);
    int64_t videoLength() const;

    QString inputPath;
    QString outputPath;
    bool low;
    AVFormatContext *input = nullptr;
    int audioIndex = -1;
    int videoIndex = -1;
    QiroSpool spool;
    std::unique_ptr<QiroTrack> audio;
    std::unique_ptr<QiroTrack> video;
};
