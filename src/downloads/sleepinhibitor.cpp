#include "downloads/sleepinhibitor.h"

#include "base/displaysleep.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

// logind's manager on the system bus.
static const char *const kLogind = "org.freedesktop.login1";
static const char *const kLogindPath = "/org/freedesktop/login1";
static const char *const kLogindManager = "org.freedesktop.login1.Manager";
// Longest wait for logind's answer, in milliseconds.
static constexpr int kTimeoutMs = 2000;

SleepInhibitor::~SleepInhibitor() { Release(); }

void SleepInhibitor::Hold(bool hold, const QString &reason)
{
    if (hold == wanted)
        return;
    wanted = hold;
    if (hold)
        Take(reason);
    else
        Release();
}

void SleepInhibitor::Take(const QString &reason)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kLogindPath, kLogindManager, "Inhibit");
    call << QStringLiteral("sleep") << QCoreApplication::applicationName() << reason << QStringLiteral("block");
    const int request = ++asked;
    // A child of this object: no answer arrives once it is gone.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request, reason] {
        watcher->deleteLater();
        // An answer to an earlier request, or to one let go since, is dropped (and with it
        // logind's descriptor).
        if (request == asked && wanted)
            Taken(watcher->reply(), reason);
    });
}

void SleepInhibitor::Taken(const QDBusMessage &reply, const QString &reason)
{
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        logind = reply.arguments().first().value<QDBusUnixFileDescriptor>();
        if (logind.isValid())
            return;
    }
    saver = DisplaySleep::Create(reason, &cookie) == 0;
}

void SleepInhibitor::Release()
{
    // The inhibitor lasts as long as some process holds its descriptor open: ours is the only copy.
    logind = QDBusUnixFileDescriptor();
    if (saver)
        DisplaySleep::Release(cookie);
    saver = false;
}
