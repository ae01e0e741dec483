/*
 * Shows key answers, the seek preview and the countdown over the playing item, taking each off
 * before the next kind so that none shows up in a later picture.
 */
#include "playingshots.h"
#include "settle.h"

#include "app/keyfeedback.h"
#include "app/win.h"
#include "player/keytable.h"
#include "player/mindicator.h"
#include "player/seekpreview.h"
#include "player/wfoot.h"
#include "player/wmain.h"
#include "playback/playback.h"

void PlayingShots(Win &win, const QString &prefix,
                  const std::function<void(const QString &, QWidget *)> &save)
{
    win.main->Controls(true);
    win.Controller()->SetVolume(70);
    KeyFeedback::Show(win.main, *win.Controller(), KeyAction::VolumeUp);
    Settle();
    save(prefix + "key-volume", &win);
    KeyFeedback::Show(win.main, *win.Controller(), KeyAction::StepForward);
    Settle();
    save(prefix + "key-step-forward", &win);
    win.main->indicator->hide();

    // The pointer over the seek bar: the time and the chapter there (the shots' item has no file).
    WSlider *seek = win.main->foot->seek;
    // Three tenths of the bar: in the 600 s item that is 180 s, inside the second chapter (140 to
    // 390 s).
    win.main->preview->Hover(seek->width() * 3 / 10);
    Settle();
    save(prefix + "seek-preview", &win);
    win.main->preview->hide();

    // An empty prefix means the English run; any other takes the Farsi title.
    win.main->CountDown(prefix.isEmpty() ? "Lesson 4: Lines and curves" : "درس ۴: خط‌ها و منحنی‌ها");
    Settle();
    save(prefix + "next-item-countdown", &win);
    win.main->CancelCountDown();
    Settle();
}
