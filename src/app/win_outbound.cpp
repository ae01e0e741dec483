/*
 * Shows two notices from outside playback: a full disk, told once, and a newer build.
 */
#include "app/win.h"
#include "engine/errorcode.h"

#include "base/globals.h"
#include "ui/wdialog.h"
#include "player/wmain.h"


void Win::DiskFull()
{
    // A call while the window is hidden does not use up the single notice.
    if (toldDiskFull || !isVisible())
        return;
    toldDiskFull = true;
    (new WDialog(this))->Button(WDialog::tr("Close"), nullptr)->Message(tr("Disk Full."), true);
}

void Win::UpdateNotice(const QByteArray &answer)
{
    const QList<QByteArray> parts = answer.split('-');
    if (parts.size() != 2)
        return;
    // The answer reads "oldest-newest": with BUILD 40, "38-42" only announces an update, while
    // "41-42" requires it and hides the side panel.
    const int oldest = parts[0].trimmed().toInt();
    const int newest = parts[1].trimmed().toInt();
    if (newest <= BUILD)
        return;
    main->HideAll();
    // The start screen lies above the overlays.
    main->Logo(false);
    if (oldest > BUILD) {
        main->Error(kErrUpdateRequired, 0, "");
        SideShown(false);
    } else {
        main->Error(kErrUpdate, 0, "");
    }
}
