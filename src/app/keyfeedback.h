#pragma once

class Playback;
class WMain;
enum class KeyAction;

// What a playing key shows over the picture once it has acted: the volume, muted, the rate or the
// step through the item, as the playback controller now has it. Other keys show nothing.
class KeyFeedback
{
public:
    static void Show(WMain *main, const Playback &playback, KeyAction action);
};
