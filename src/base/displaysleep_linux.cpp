#include "base/displaysleep.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

// The desktop's screen-saver service on the session bus.
static const char *kService = "org.freedesktop.ScreenSaver";
static const char *kPath = "/org/freedesktop/ScreenSaver";
static const char *kInterface = "org.freedesktop.ScreenSaver";
// Longest wait for the service's answer, in milliseconds.
static constexpr int kTimeoutMs = 2000;
// Result when the service is absent or refuses.
static constexpr int kNotCreated = 1;

int DisplaySleep::Create(const QString &name, unsigned int *id)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
    call << QCoreApplication::applicationName() << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return kNotCreated;
    *id = reply.arguments().first().toUInt();
    return 0;
}

void DisplaySleep::Release(unsigned int id)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
    call << id;
    QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
}
