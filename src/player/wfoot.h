#pragma once

#include "widgets/wslider.h"

#include <QFrame>
#include <QIcon>

class BButton;
class LTime;
class QLabel;
class WGain;
class WRate;

// Foot bar of the player area: time, title and chapter, the seek slider, and the transport row.
class WFoot : public QFrame
{
    Q_OBJECT
public:
    explicit WFoot(QWidget *parent = nullptr);

    // Sets the bar up for a new item of the given length and chapters.
    void Start(const QString &name, int seconds, const Chapters &chapters);
    // Moves the slider (unless it is held), the time and the chapter to a new position.
    void Playing(int seconds);
    // Shows the pause icon while playing, the play icon otherwise.
    void Play(bool playing);
    // Marks the part of the item on disk, from its start to `seconds`.
    void Loaded(int seconds);
    // Shows the volume (0 to 100) and the rate (its step, tenths above 0.5x, and what it is).
    void ShowVolume(int volume);
    void ShowRate(int step, double rate);
    // Shows the parts of the item already watched under the seek slider, cut to its length.
    void Watched(const Spans &spans);
    // The ticks of the item's notes on the seek slider.
    void SetTicks(const Ticks &ticks);
    // The A-B loop on the seek slider, in seconds (WSlider::loopFrom, loopTo).
    void SetLoop(double from, double to);
    // The skip-silence toggle, and the time it saved in the item playing (shown while skipping is
    // on, and after it while not 0).
    void SetQuiet(bool on);
    void SetSaved(double seconds);
    // The captions button: shown when the item has captions, marked while they show.
    void SetCaptions(bool available, bool on);

signals:
    void PlayClicked();
    // The learner moved the seek slider to `seconds`.
    void SeekMoved(int seconds);
    // The learner moved the volume or the rate slider, or clicked the mute button.
    void VolumeMoved(int step);
    void MuteClicked();
    void RateMoved(int step);
    void SideClicked();
    void NoteClicked();
    void QuietClicked();
    // The captions button was clicked, or its menu asked for (right click, the menu key) at a
    // point on the screen.
    void CaptionsClicked();
    void CaptionsMenu(const QPoint &globalPos);

public:

    bool dragging = false;
    Chapters marks;
    int chapter = -1;
    BButton *sideButton;
    BButton *playButton;
    BButton *noteButton;
    BButton *quietButton;
    BButton *captionsButton;
    QLabel *saved;
    int savedSeconds = 0; // time skipping silence saved in the item playing
    WSlider *seek;
    LTime *time;
    WRate *rate;
    WGain *gain;
    QIcon iconPlay{":/img/play.svg"};
    QIcon iconPause{":/img/pause.svg"};
    QLabel *title;
    QLabel *chapterLabel;

private:
    void Connect();
    void Chapter(int seconds);
    void ShowSaved();
};
