#pragma once

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps the machine from sleeping while the night window downloads. It asks logind on the system
// bus for a "sleep" inhibitor in "block" mode and holds the file descriptor it answers with until
// Release closes it; where logind does not answer it falls back to the desktop's screen-saver
// service on the session bus (DisplaySleep), which most desktops also read as "do not suspend".
// logind is asked without waiting: its answer is taken from the event loop, so a logind that is
// slow or never answers never holds the window up.
class SleepInhibitor : public QObject
{
    Q_OBJECT
public:
    ~SleepInhibitor() override;

    // Holds (true) or lets go (false); asking for what is already so does nothing.
    void Hold(bool hold, const QString &reason);
    // An inhibitor is held now (logind's once it has answered, or the screen saver's).
    bool Held() const { return logind.isValid() || saver; }

private:
    void Take(const QString &reason);
    void Taken(const QDBusMessage &reply, const QString &reason);
    void Release();

    QDBusUnixFileDescriptor logind; // valid while logind's inhibitor is held
    bool saver = false;             // the screen-saver fallback is held, under `cookie`
    unsigned int cookie = 0;
    bool wanted = false;
    int asked = 0; // requests made: only the answer to the latest counts
};
