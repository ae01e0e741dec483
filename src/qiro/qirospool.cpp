/*
 * Keeps packets in a temporary file until they can be written in their final order. append writes
 * at the current file position and records where the bytes went in the list it is given; read
 * fetches them back from such a record. Appending must be over before the first read, because read
 * moves the position that append writes at.
 */
#include "qiro/qirospool.h"

#include <QDir>
#include <QFileInfo>

extern "C" {
#include <libavcodec/packet.h>
}

// Source packet flags kept in the stored flags byte: damage and disposability are worth
// telling the decoder; the rest is decided by the index.
static constexpr int kKeptPacketFlags = AV_PKT_FLAG_CORRUPT | AV_PKT_FLAG_DISPOSABLE;

// QTemporaryFile replaces the XXXXXX with a unique part and removes the file when the spool is
// destroyed.
QiroSpool::QiroSpool(const QString &besidePath)
    : file(QFileInfo(besidePath).absoluteDir().filePath(QStringLiteral(".qiro-spool-XXXXXX")))
{
}

bool QiroSpool::open(QString *error)
{
    if (file.open())
        return true;
    *error = QStringLiteral("cannot create a spool file: %1").arg(file.errorString());
    return false;
}

bool QiroSpool::append(std::vector<QiroSpoolPacket> &stream, const AVPacket *packet, int64_t pts,
                       int64_t duration, QString *error)
{
    const char flags = char(packet->flags & kKeptPacketFlags);
    if (file.write(&flags, 1) != 1
        || file.write(reinterpret_cast<const char *>(packet->data), packet->size) != packet->size) {
        *error = QStringLiteral("cannot write the spool file: %1").arg(file.errorString());
        return false;
    }
    QiroSpoolPacket stored;
    // Both streams share one file and one end offset: a 100-byte payload at offset 0 is stored as
    // 101 bytes, so the next packet, of either stream, starts at 101.
    stored.offset = end;
    stored.size = uint32_t(packet->size) + 1;
    stored.key = packet->flags & AV_PKT_FLAG_KEY;
    stored.pts = pts;
    stored.duration = duration;
    stream.push_back(stored);
    end += stored.size;
    return true;
}

bool QiroSpool::read(const QiroSpoolPacket &packet, std::vector<char> &buffer, QString *error)
{
    buffer.resize(packet.size);
    if (!file.flush() || !file.seek(packet.offset)
        || file.read(buffer.data(), packet.size) != qint64(packet.size)) {
        *error = QStringLiteral("cannot read the spool file: %1").arg(file.errorString());
        return false;
    }
    return true;
}
