#pragma once

#include "engine/mediaitem.h"

#include <QByteArray>
#include <QObject>

class Decoder;

// What plays and how: the item the engine plays, its position and whether it plays, the rate,
// the volume and mute, the A-B loop and skipping silence. Every control (the foot bar, the keys,
// MPRIS, notes, the speed kept per course) asks this object and shows what it announces; it
// alone hands these values to the engine's decoder and stores the learner's rate and volume.
//
// Rates are steps of a tenth from 0.5x (step 0) to 4.0x (step 35); RateOf and StepOf are the
// one conversion between the two.
//
// Threads: main thread only; the decoder's reports arrive queued.
class Playback : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasItem READ HasItem NOTIFY ItemChanged)
    Q_PROPERTY(bool playing READ Playing NOTIFY PlayingChanged)
    Q_PROPERTY(int position READ Position NOTIFY PositionChanged)
    Q_PROPERTY(int rateStep READ RateStep WRITE SetRateStep NOTIFY RateChanged)
    Q_PROPERTY(int volume READ Volume WRITE SetVolume NOTIFY VolumeChanged)
    Q_PROPERTY(bool muted READ Muted WRITE SetMuted NOTIFY MutedChanged)
    Q_PROPERTY(bool skipSilence READ SkipSilence WRITE SetSkipSilence NOTIFY SkipSilenceChanged)
public:
    static constexpr int kSlowestStep = 0;
    static constexpr int kNormalStep = 5;
    static constexpr int kFastestStep = 35;
    static constexpr int kLoudest = 100;
    // Unmuting returns to this volume.
    static constexpr int kHalfVolume = 50;
    // The rate of a step, and the step nearest a rate (bounded to the slowest and the fastest).
    static double RateOf(int step);
    static int StepOf(double rate);

    // What a loop mark did.
    enum class LoopMark { None, Start, Set, Cleared, TooShort };

    // Takes the stored rate and volume and hands them to the decoder.
    explicit Playback(Decoder *decoder, QObject *parent = nullptr);

    // The item: set when it starts, cleared when it stops.
    bool HasItem() const { return !item.id.isEmpty(); }
    const MediaItem &Item() const { return item; }
    // Starts the item from `seconds`. An item of a course (lid, cid not empty) plays at the rate
    // kept for that course, or at the learner's rate when none was kept; the rate set while it
    // plays is kept for the course.
    void Begin(const MediaItem &value, const QByteArray &lid, const QByteArray &cid, int seconds);
    // Pauses the sound and leaves the decoder's later reports of this item out.
    void Halt();
    // Stops the engine on the item and forgets it.
    void End();

    bool Playing() const { return playing; }
    // Play/pause; nothing once the item's sound has ended.
    void Toggle();
    void Pause();
    // Plays on, unless the item's sound has ended.
    void Resume();
    // Whether the item's audio run has ended.
    bool Finished() const;

    int Position() const { return position; }
    // Seeks to `seconds`.
    void Seek(int seconds);
    // Seeks by `seconds` from the position, as far as the file is there; false when it did not.
    bool Step(int seconds);
    // Goes to `lead` seconds before the item's end, as far as the file is there.
    void ToEnd(int lead);
    // The next (1) or previous (-1) frame while paused.
    void StepFrame(int frames);

    int RateStep() const { return rateStep; }
    double Rate() const { return RateOf(rateStep); }
    // The learner's rate: applied, stored as theirs and kept for the playing item's course.
    void SetRateStep(int step);
    void SetRate(double rate) { SetRateStep(StepOf(rate)); }
    void StepRate(int steps) { SetRateStep(rateStep + steps); }

    int Volume() const { return volume; }
    // 0 to 100, bounded; stored as the learner's.
    void SetVolume(int value);
    void StepVolume(int steps) { SetVolume(volume + steps); }
    bool Muted() const { return volume <= 0; }
    // Mutes, or unmutes to half volume.
    void SetMuted(bool on);
    void ToggleMute() { SetMuted(!Muted()); }

    // The loop as the engine has it, in seconds: from < 0 without a loop; to < 0 while only its
    // start is marked.
    double LoopFrom() const { return loopFrom; }
    double LoopTo() const { return loopTo; }
    // `l`: the loop's start at the moment heard (or the frame shown while paused), then its end,
    // then no loop.
    LoopMark MarkLoop();
    // A loop from `from` to `to` seconds of the item playing (a review card's moment); false when
    // none can be set.
    bool SetLoop(double from, double to);
    // Seconds of silence skipped in the item playing.
    double Saved() const { return saved; }

    bool SkipSilence() const;
    // Stored as the setting, which the engine takes from the next item on.
    void SetSkipSilence(bool on);

signals:
    void ItemChanged();
    void PlayingChanged(bool playing);
    // The position reported by the engine; `from` is where it was before, `seeked` a seek landed.
    void PositionChanged(int seconds, int from, bool seeked);
    void Seeked(int seconds);
    void RateChanged(int step, double rate);
    // The learner chose a rate (not the one kept for a course).
    void RateChosen(int step);
    void VolumeChanged(int volume);
    void MutedChanged(bool muted);
    void LoopChanged(double from, double to);
    void SavedChanged(double seconds);
    void SkipSilenceChanged(bool on);
    // The engine reported a change of state (begun, ended, stopped), whatever it changed.
    void StateReported();
    // The item played to its end (not stopped).
    void Ended();

private:
    friend class PlaybackProbe; // the window tests' stand-in for an item the engine plays

    // The decoder's report of a position (seconds >= 0) or of a state (Decoder::ITEM_BEGINS,
    // ITEM_ENDS).
    void Report(int seconds, bool seeked);
    void SetPlaying(bool on);
    void ApplyRate(int step);
    // Reads the loop and the time saved from the engine and announces what changed.
    void ShowPractice();

    Decoder *decoder;
    MediaItem item;
    QByteArray lid;
    QByteArray cid;
    bool playing = false;
    int position = 0;
    // The engine's position reports belong to the item started: cleared at every halt, set when
    // the engine begins the last item started. Reports that the previous item sent before it saw
    // its stop are left out.
    bool reportsCurrent = false;
    int rateStep = kNormalStep;
    int volume = kHalfVolume;
    // Media time of a loop's start while its end is not set (-1: none).
    qint64 loopStart = -1;
    double loopFrom = -1;
    double loopTo = -1;
    double saved = 0;
};
