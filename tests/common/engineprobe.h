#pragma once

#include "engine/engine.h"

#include <QFile>

// What the engine's own steps set up, for tests that drive one step (a request, the read
// callback, a window gesture) without playing an item. Each method leaves the engine as the
// step it names does; no engine thread runs meanwhile.
class EngineProbe
{
public:
    // As START leaves it once an item is open with `playable` seconds on disk and its audio
    // output is playing (without a file, a device or an audio thread).
    static void Open(Engine &engine, int playable)
    {
        Decoder &decoder = engine.decoder();
        decoder.stopping = false;
        decoder.opened = true;
        decoder.maxTime = playable;
        engine.audio().running = true;
        engine.audio().playing = true;
    }
    // As the item's clean-up leaves it: nothing pending, closed, the output ended, stopped.
    static void Close(Engine &engine)
    {
        Decoder &decoder = engine.decoder();
        decoder.seekPending = false;
        decoder.opened = false;
        engine.audio().running = false;
        decoder.stopping = true;
    }
    // The engine thread takes the pending seek.
    static void TakeSeek(Decoder &decoder) { decoder.seekPending = false; }

    // The read callback's state, as START sets it up before FFmpeg reads: the file, its size,
    // the read position, the settings.
    static void TakeSettings(Decoder &decoder) { decoder.TakeSettings(); }
    static QFile &File(Decoder &decoder) { return decoder.file; }
    static void SetSize(Decoder &decoder, qint64 size) { decoder.size = size; }
    static void SetReadPos(Decoder &decoder, qint64 position) { decoder.readPos = position; }
};
