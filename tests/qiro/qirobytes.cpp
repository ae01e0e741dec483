/*
 * Turns a list of packets into the bytes of a test file: stream settings and counts, then one
 * entry per packet, then the packet data. The header, index and payload builders each read the
 * same fields on their own, so a test can change a field, or join parts of different objects, to
 * get parts that disagree. No value is checked on the way.
 */
#include "qirobytes.h"

// Big-endian; bits above the width are dropped. 48000 in two bytes gives BB 80.
static void put(QByteArray &out, uint64_t value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

QiroBytes QiroBytes::pattern(const char *kinds, uint32_t seconds)
{
    QiroBytes file;
    file.seconds = seconds;
    for (const char *p = kinds; *p; p++) {
        const int kind = *p == 'a' ? 0 : *p == 'd' ? 1 : 2;
        file.video = file.video || kind != 0;
        file.packets.push_back({ kind });
    }
    return file;
}

QByteArray QiroBytes::header() const
{
    int64_t audio = 0, pictures = 0;
    for (const Packet &p : packets)
        (p.kind ? pictures : audio)++;
    QByteArray out("mp4s");
    out.append(char(headerByte));
    out.append(char(video ? 1 : 0));
    put(out, seconds, 4);
    put(out, uint64_t(audioCount >= 0 ? audioCount : audio), 4);
    put(out, 8, 2);                 // planar float
    put(out, 2, 2);                 // extradata length
    out.append("\x11\x90", 2);      // AAC-LC, 48 kHz, stereo
    put(out, 2, 2);
    put(out, 48000, 2);
    if (video) {
        put(out, uint64_t(videoCount >= 0 ? videoCount : pictures), 4);
        put(out, 0, 2);             // 4:2:0 planar
        put(out, 0, 2);
        put(out, 320, 2);
        put(out, 180, 2);
    }
    return out;
}

QByteArray QiroBytes::index() const
{
    QByteArray out;
    for (const Packet &p : packets) {
        out.append(char(p.widthCode << 4 | p.kind));
        // Codes outside 1 to 3 mean four bytes, so code 0 with size 300 writes 00 00 01 2C.
        const int width = p.widthCode >= 1 && p.widthCode <= 3 ? p.widthCode : 4;
        put(out, p.size, width);
    }
    return out;
}

QByteArray QiroBytes::payload() const
{
    QByteArray out;
    for (size_t j = 0; j < packets.size(); j++) {
        const Packet &p = packets[j];
        out.append(char(p.flagsByte));
        // The size includes the flags byte, so size 3 adds two bytes here; size 0 still leaves one
        // flags byte.
        for (uint32_t i = 1; i < p.size; i++)
            out.append(char((j + i) & 0xFF));
    }
    return out;
}
