/*
 * Counts one night's results and words the closing notification, which differs when files failed.
 */
#include "downloads/nightsummary.h"

#include "base/desktopnotice.h"

#include <QCoreApplication>

bool NightSummary::Begin(const QDateTime &start)
{
    if (start == night)
        return false;
    night = start;
    finished = failed = 0;
    // Rearms the notification; nothing else does, so files finished after it on the same night
    // raise no second one.
    told = false;
    return true;
}

void NightSummary::Ended()
{
    // An empty night stays silent and unspent: a later file can still be told.
    if (told || (finished == 0 && failed == 0))
        return;
    told = true;
    const QString done = QCoreApplication::translate("SDownloads", "%n file(s) downloaded.", nullptr, finished);
    if (failed == 0) {
        DesktopNotice::Show(QCoreApplication::translate("SDownloads", "Night downloads finished"), done);
        return;
    }
    DesktopNotice::Show(QCoreApplication::translate("SDownloads", "Night downloads stopped on an error"),
                        done + QLatin1Char(' ') +
                            QCoreApplication::translate("SDownloads", "%n file(s) failed: see the download list.",
                                                        nullptr, failed));
}
