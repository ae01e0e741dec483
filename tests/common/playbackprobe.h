#pragma once

#include "playback/playback.h"

// What the engine's reports set up in the playback controller, for window tests that drive a
// step without playing an item. Use with EngineProbe, which sets up the engine's side.
class PlaybackProbe
{
public:
    // The engine's report of a position (or of a state, Decoder::ITEM_BEGINS / ITEM_ENDS) of the
    // item on screen.
    static void Report(Playback &playback, int seconds, bool seeked = false)
    {
        playback.reportsCurrent = true;
        playback.Report(seconds, seeked);
    }
    // The item plays at `seconds`, as the engine's start and reports leave it.
    static void Play(Playback &playback, const MediaItem &item, int seconds)
    {
        playback.item = item;
        playback.position = seconds;
        playback.reportsCurrent = true;
        playback.SetPlaying(true);
    }
    // Nothing plays, as a stop leaves it.
    static void Clear(Playback &playback)
    {
        playback.item = MediaItem();
        playback.position = 0;
        playback.SetPlaying(false);
    }
};
