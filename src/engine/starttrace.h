#pragma once

#include <atomic>
#include <cstdint>

// When each step of an item's start was first reached, in nanoseconds after Decoder::Start, for
// the bench's trace: where the time to the first picture and the first sound goes.
//
// Threads: Begin runs on the main thread (Decoder::Start); Mark on the thread that reaches the
// step (engine or audio thread); At on any thread. Each step keeps its first mark after Begin;
// a mark that comes before any Begin is dropped.
class StartTrace
{
public:
    // In the order they are usually reached.
    enum Step {
        kTaken,       // the engine thread takes the start
        kFileOpen,    // the media file is open and its first bytes are on disk
        kFormatOpen,  // the reader has the header and the packet index
        kDeviceFound, // the output device and its format are chosen
        kAudioBuilt,  // audio decoder and graph built, the output asked to start
        kVideoBuilt,  // video decoder (its frame threads) and graph built
        kFirstPacket, // the packet loop has its first packet
        kKeyDecoded,  // the first video frame is decoded (alone)
        kAudioPushed, // the first audio frame leaves the graph for the audio thread
        kThreadsOut,  // the frame threads give out their first frame
        kOutputOpen,  // audio thread: the output is open
        kFirstWrite,  // audio thread: the first audio is written to the output
        kFirstPaint,  // audio thread: the first picture is released
        kFirstStamp,  // audio thread: the first frame is released on its stamp
        kSteps
    };

    StartTrace();

    // Main thread: a start is queued; every step is unreached again.
    void Begin();
    // The step is reached now (kept only the first time after Begin).
    void Mark(Step step);
    // Nanoseconds from Begin to the step's first mark; -1 while unreached.
    int64_t At(Step step) const;
    static const char *Name(Step step);

private:
    static int64_t Now();

    // Written by Begin (main thread), read by every marking thread.
    std::atomic<int64_t> origin{-1};
    // Written once per start by the thread that reaches each step (compare-exchange from -1).
    std::atomic<int64_t> marks[kSteps];
};
