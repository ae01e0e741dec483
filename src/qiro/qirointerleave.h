#pragma once

#include "qiro/qirospool.h"

#include <cstdint>
#include <vector>

// One packet of the file order: a stream (false audio, true video) and its number there.
struct QiroSlot
{
    bool video;
    uint32_t index;
};

// Decides where each video packet is stored among the audio packets.
//
// The player shows a video frame when the audio queued before it has been played. Its
// decoder runs kFrameThreads frame threads and so gives out frame k - d right after taking
// packet k (decoding order), d being kFrameThreads - 1 plus the stream's reordering delay;
// its tempo filter holds back between one and two audio packets, depending on the sound.
// So video packet k goes where the audio stored before it, less kAudioHeldPackets packets,
// ends closest to the presentation time of the (k - d)-th frame in presentation order.
class QiroInterleave
{
public:
    // Frame threads of the player's video decoder.
    static constexpr int kFrameThreads = 4;
    // Audio packets that the player's tempo filter holds back, on average.
    static constexpr double kAudioHeldPackets = 1.5;

    // The packets that a video decoder takes in before it gives out its first frame, for a
    // stream that reorders reorderDelay frames.
    static int decoderDelay(int reorderDelay);
    // For every video packet (decoding order), the number of audio packets stored before it.
    static std::vector<uint32_t> place(const std::vector<QiroSpoolPacket> &audio,
                                       const std::vector<QiroSpoolPacket> &video, int delay);
    // The file order: the audio packets with each video packet put in its place.
    static std::vector<QiroSlot> order(uint32_t audioCount, const std::vector<uint32_t> &places);

private:
    // The presentation time up to which the audio of the first n packets has been played.
    static int64_t audioClock(const std::vector<QiroSpoolPacket> &audio, size_t n);
};
