/*
 * Turns a spool and a file order into bytes: headerBytes and indexBytes build everything before
 * the first packet in memory, checkLimits adds up that head and the packets, and write then copies
 * the packets out. Numbers wider than a byte are big-endian. The index holds sizes but no
 * positions, so a packet's place follows from the head's length and the sizes before it, and the
 * copy must walk the same order as the index. That order has to name each spooled packet once,
 * because the header's counts come from the spool.
 */
#include "qiro/qirowriter.h"

#include <QSaveFile>

// The magic at the start of every file.
static const char kMagic[] = "mp4s";
// Positions are 32-bit: the file ends at or before this size.
static constexpr qint64 kFileLimit = qint64(1) << 32;
// Largest packet an index entry can announce.
static constexpr uint32_t kPacketLimit = (1u << 29) - 1;
// Low nibble of an index entry's lead byte: audio, video delta frame, video key frame.
static constexpr int kKindAudio = 0;
static constexpr int kKindDelta = 1;
static constexpr int kKindKey = 2;

static void putBigEndian(QByteArray &out, uint64_t value, int width)
{
    // Highest byte first: 0x1234 with width 2 takes shifts 8 and 0, giving 12 then 34. Bits above
    // the width are dropped.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

QByteArray QiroWriter::headerBytes(const QiroHeader &header, uint32_t audioCount,
                                   uint32_t videoCount)
{
    QByteArray out(kMagic, 4);
    out.append(char(header.headerByte));
    out.append(char(header.hasVideo ? 1 : 0));
    putBigEndian(out, header.seconds, 4);
    putBigEndian(out, audioCount, 4);
    putBigEndian(out, uint16_t(header.sampleFormat), 2);
    putBigEndian(out, uint16_t(header.audioExtradata.size()), 2);
    out.append(header.audioExtradata);
    putBigEndian(out, uint16_t(header.channels), 2);
    putBigEndian(out, uint16_t(header.sampleRate), 2);
    // Without video the header ends here, at 22 bytes plus the audio extradata; the flag after the
    // header byte tells the two forms apart.
    if (!header.hasVideo)
        return out;
    putBigEndian(out, videoCount, 4);
    putBigEndian(out, uint16_t(header.pixelFormat), 2);
    putBigEndian(out, uint16_t(header.videoExtradata.size()), 2);
    out.append(header.videoExtradata);
    putBigEndian(out, uint16_t(header.width), 2);
    putBigEndian(out, uint16_t(header.height), 2);
    return out;
}

QByteArray QiroWriter::indexBytes(const QiroSpool &spool, const std::vector<QiroSlot> &order)
{
    QByteArray out;
    out.reserve(int(order.size()) * 3);
    for (const QiroSlot &slot : order) {
        const QiroSpoolPacket &packet = slot.video ? spool.video[slot.index] : spool.audio[slot.index];
        // The fewest bytes that hold the size, announced in the lead byte's high nibble: a video
        // key frame of 300 bytes gives 0x22, then 01 2C.
        const int width = packet.size < 0x100 ? 1 : packet.size < 0x10000 ? 2 : packet.size < 0x1000000 ? 3 : 4;
        const int kind = !slot.video ? kKindAudio : packet.key ? kKindKey : kKindDelta;
        out.append(char(width << 4 | kind));
        putBigEndian(out, packet.size, width);
    }
    return out;
}

bool QiroWriter::checkLimits(const QiroHeader &header, const QiroSpool &spool, qint64 start,
                             QString *error)
{
    if (header.audioExtradata.size() > 0xFFFF || header.videoExtradata.size() > 0xFFFF) {
        *error = QStringLiteral("codec extradata longer than 65535 bytes");
        return false;
    }
    qint64 end = start;
    for (const auto *stream : { &spool.audio, &spool.video }) {
        for (const QiroSpoolPacket &packet : *stream) {
            if (packet.size > kPacketLimit) {
                *error = QStringLiteral("a packet of %1 bytes is too large").arg(packet.size);
                return false;
            }
            end += packet.size;
        }
    }
    if (end > kFileLimit) {
        *error = QStringLiteral("the result would be %1 bytes; the format stops at 4 GiB").arg(end);
        return false;
    }
    return true;
}

bool QiroWriter::write(const QString &path, const QiroHeader &header, QiroSpool &spool,
                       const std::vector<QiroSlot> &order, QString *error)
{
    // Built before the check because its size is where the packets start. An overlong extradata
    // has its length cut to 16 bits here, but checkLimits then refuses and this head is never
    // written.
    const QByteArray head = headerBytes(header, uint32_t(spool.audio.size()), uint32_t(spool.video.size()))
        + indexBytes(spool, order);
    if (!checkLimits(header, spool, head.size(), error))
        return false;
    // QSaveFile gathers the bytes in a temporary file and replaces the target on commit, so an
    // early return below leaves an existing file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(head) != head.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    std::vector<char> buffer;
    for (const QiroSlot &slot : order) {
        const QiroSpoolPacket &packet = slot.video ? spool.video[slot.index] : spool.audio[slot.index];
        if (!spool.read(packet, buffer, error))
            return false;
        if (out.write(buffer.data(), qint64(buffer.size())) != qint64(buffer.size())) {
            *error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
            return false;
        }
    }
    if (!out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}
