#include "downloads/sleepinhibitor.h"

#include "base/displaysleep.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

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
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, kTimeoutMs);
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
