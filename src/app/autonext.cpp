/*
 * Offers the next media row when an item ends and starts it once the countdown runs out.
 * Playback::Ended leads to Ended, which stores the row found by After in next and has WMain count
 * down with its name; WMain's NextDue then leads to Due, which starts that row.
 */
#include "app/autonext.h"

#include "app/win.h"

#include "base/configs.h"
#include "base/shorttitle.h"
#include "library/wcontent.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wmain.h"
#include "playback/playback.h"

AutoNext::AutoNext(Win *win) : QObject(win), win(win)
{
    Playback *playback = win->Controller();
    connect(playback, &Playback::Ended, this, &AutoNext::Ended);
    connect(playback, &Playback::ItemChanged, win->main, &WMain::CancelCountDown);
    connect(playback, &Playback::Seeked, win->main, &WMain::CancelCountDown);
    connect(playback, &Playback::PlayingChanged, win->main, [this](bool playing) {
        if (playing)
            this->win->main->CancelCountDown();
    });
    connect(win->main, &WMain::NextDue, this, &AutoNext::Due);
}

WContent *AutoNext::After(WContent *from) const
{
    if (!win->Open()->IsOpen() || !from)
        return nullptr;
    for (WContent *row = win->side->Neighbour(from, 1); row; row = win->side->Neighbour(row, 1)) {
        if (row->type != WContent::MEDIA)
            continue;
        const WExam *gate = row->Gate();
        if (!gate || gate->passed)
            return row;
    }
    return nullptr;
}

void AutoNext::Ended()
{
    if (!CONFS->pnext)
        return;
    next = After(win->Current());
    if (next)
        win->main->CountDown(ShortTitle::Cut(next->name));
}

void AutoNext::Due()
{
    // The row may be deleted while the countdown runs; the QPointer is then null and nothing
    // starts.
    if (next)
        win->Start(next);
}
