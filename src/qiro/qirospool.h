#pragma once

#include <QString>
#include <QTemporaryFile>
#include <cstdint>
#include <vector>

struct AVPacket;

// One packet waiting in the spool: where its stored bytes are, and its source timing in
// microseconds.
struct QiroSpoolPacket
{
    qint64 offset = 0;    // of the stored bytes (flags byte first) in the spool file
    uint32_t size = 0;    // stored size: the flags byte plus the codec payload
    bool key = false;     // a video key frame
    int64_t pts = 0;      // presentation time
    int64_t duration = 0; // length of the packet's content
};

// A temporary file beside the output that keeps each stream's packets, as a ".qiro" stores
// them (flags byte, then payload), until the file order is known.
class QiroSpool
{
public:
    explicit QiroSpool(const QString &besidePath);

    bool open(QString *error);
    // Stores a packet whose timing the caller has already turned into microseconds.
    bool append(std::vector<QiroSpoolPacket> &stream, const AVPacket *packet, int64_t pts,
                int64_t duration, QString *error);
    // Reads the stored bytes of a packet back into buffer.
    bool read(const QiroSpoolPacket &packet, std::vector<char> &buffer, QString *error);

    std::vector<QiroSpoolPacket> audio;
    std::vector<QiroSpoolPacket> video;

private:
    QTemporaryFile file;
    qint64 end = 0;
};
