/*
 * Puts a loop, quiet skipping and saved time on the foot bar for two pictures, then resets all
 * three.
 */
#include "practiceshots.h"
#include "settle.h"

#include "app/win.h"
#include "player/wmain.h"

#include <QApplication>

void PracticeShots(Win &win, const QString &prefix,
                   const std::function<void(const QString &, QWidget *)> &save)
{
    win.main->Controls(true);
    // An end of -1 leaves the loop open; -1 for both, as below, removes it.
    win.main->Loop(75.4, -1);
    Settle();
    save(prefix + "practice-loop-start", &win);
    win.main->Loop(75.4, 142.8);
    win.main->Quiet(true);
    win.main->Saved(83.6);
    Settle();
    save(prefix + "practice-loop-quiet", &win);
    win.main->Loop(-1, -1);
    win.main->Quiet(false);
    win.main->Saved(0);
    Settle();
}
