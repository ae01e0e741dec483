#pragma once

#include <QString>
#include <QStringList>

// A restart of the player in place: the request ends the event loop, and once main() has closed
// the window and let go of the single-instance lock it replaces the process with the same
// executable and the same arguments. The process keeps its id, so whoever started the player
// (a desktop, a script waiting for it) still sees it running.
class Relaunch
{
public:
    // Remembers the executable and the arguments, then quits the event loop.
    static void Request();
    static bool Requested();
    // Replaces the process; returns only when that failed (said on standard error).
    static void Exec();

private:
    static QString program;
    static QStringList arguments;
};
