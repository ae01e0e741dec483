#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Builds ".qiro" files byte by byte for the reader's tests.
struct QiroBytes
{
    // One packet: kind (0 audio, 1 video delta, 2 video key), stored size, the high nibble of
    // its lead byte (the size field's width code) and its first payload byte.
    struct Packet
    {
        int kind;
        uint32_t size = 3;
        int widthCode = 1;
        uint8_t flagsByte = 0;
    };

    std::vector<Packet> packets;
    uint32_t seconds = 1;
    bool video = false;
    // Counts announced in the header; -1 counts the packets.
    int64_t audioCount = -1;
    int64_t videoCount = -1;
    uint8_t headerByte = 7;

    // A file of audio packets and of video packets given as a pattern: 'a' audio, 'k' video
    // key frame, 'd' video delta frame.
    static QiroBytes pattern(const char *kinds, uint32_t seconds = 1);

    QByteArray header() const;
    QByteArray index() const;
    QByteArray payload() const;
    QByteArray file() const { return header() + index() + payload(); }
};
