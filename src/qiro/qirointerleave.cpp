/*
 * Works out the file order from packet times and counts alone. place gives each video packet the
 * number of audio packets that go before it, using the delay from decoderDelay, and order merges
 * both streams by those numbers.
 */
#include "qiro/qirointerleave.h"

#include <algorithm>

int QiroInterleave::decoderDelay(int reorderDelay)
{
    return kFrameThreads - 1 + std::max(reorderDelay, 0);
}

int64_t QiroInterleave::audioClock(const std::vector<QiroSpoolPacket> &audio, size_t n)
{
    const int64_t start = audio.front().pts;
    if (n == 0)
        return start;
    const QiroSpoolPacket &last = audio[n - 1];
    // With 20000 microsecond packets from 0 and n = 3, the audio ends at 60000 and the clock reads
    // 60000 - 30000 = 30000.
    return std::max(start, last.pts + last.duration - int64_t(kAudioHeldPackets * double(last.duration)));
}

std::vector<uint32_t> QiroInterleave::place(const std::vector<QiroSpoolPacket> &audio,
                                            const std::vector<QiroSpoolPacket> &video, int delay)
{
    std::vector<int64_t> shown;
    shown.reserve(video.size());
    for (const QiroSpoolPacket &packet : video)
        shown.push_back(packet.pts);
    std::sort(shown.begin(), shown.end());

    std::vector<uint32_t> places(video.size(), 0);
    size_t n = 0;
    // The first `delay` packets keep place 0, ahead of all audio. Targets are sorted and n never
    // goes back, so places never decrease, which order relies on.
    for (size_t k = size_t(delay); k < video.size(); k++) {
        const int64_t target = shown[k - size_t(delay)];
        // The first audio count whose clock, rounded to the nearest packet, reaches the target.
        while (n < audio.size()
               && audioClock(audio, n) + audio[std::min(n, audio.size() - 1)].duration / 2 < target)
            n++;
        places[k] = uint32_t(n);
    }
    return places;
}

std::vector<QiroSlot> QiroInterleave::order(uint32_t audioCount, const std::vector<uint32_t> &places)
{
    std::vector<QiroSlot> fileOrder;
    fileOrder.reserve(audioCount + places.size());
    size_t k = 0;
    // The extra round at n == audioCount lets out video placed after the last audio packet: 2
    // audio packets and places 0, 1, 2 give V0 A0 V1 A1 V2.
    for (uint32_t n = 0; n <= audioCount; n++) {
        while (k < places.size() && places[k] <= n)
            fileOrder.push_back({ true, uint32_t(k++) });
        if (n < audioCount)
            fileOrder.push_back({ false, n });
    }
    return fileOrder;
}
