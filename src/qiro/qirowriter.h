#pragma once

#include "qiro/qirointerleave.h"
#include "qiro/qirospool.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The stream description at the head of a ".qiro" file.
struct QiroHeader
{
    uint8_t headerByte = 1; // free for writers; ours marks the first revision of the packer
    uint32_t seconds = 1;   // whole seconds, at least 1
    int sampleFormat = 0;
    QByteArray audioExtradata;
    int channels = 0;
    int sampleRate = 0;
    bool hasVideo = false;
    int pixelFormat = 0;
    QByteArray videoExtradata;
    int width = 0;
    int height = 0;
};

// Writes a ".qiro" file: the header, the packet index in file order, then the packets back to
// back, copied from the spool. The file appears complete or not at all.
class QiroWriter
{
public:
    static bool write(const QString &path, const QiroHeader &header, QiroSpool &spool,
                      const std::vector<QiroSlot> &order, QString *error);

    // The bytes of the header, and of the index for the given file order.
    static QByteArray headerBytes(const QiroHeader &header, uint32_t audioCount,
                                  uint32_t videoCount);
    static QByteArray indexBytes(const QiroSpool &spool, const std::vector<QiroSlot> &order);

private:
    static bool checkLimits(const QiroHeader &header, const QiroSpool &spool, qint64 start,
                            QString *error);
};
