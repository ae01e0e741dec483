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

    bool dragging = false;
    Chapters marks;
    int chapter = -1;
    BButton *sideButton;
    BButton *playButton;
    WSlider *seek;
    LTime *time;
    WRate *rate;
    WGain *gain;
    QIcon iconPlay{":/img/play.svg"};
    QIcon iconPause{":/img/pause.svg"};
    QLabel *title;
    QLabel *chapterLabel;

private:
    void Chapter(int seconds);
};
