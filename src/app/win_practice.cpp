/*
 * Passes the loop key to playback and opens a dialog only when the marked loop is refused as too
 * short.
 */
#include "app/win.h"

#include "ui/wdialog.h"
#include "playback/playback.h"

void Win::LoopKey()
{
    if (playback->MarkLoop() != Playback::LoopMark::TooShort)
        return;
    if (WDialog *dialog = WDialog::Once(this, "loop too short"))
        dialog->Button(tr("OK"), nullptr)
            ->Message(tr("Loop Too Short: its end must lie at least one frame after its start."), true);
}
