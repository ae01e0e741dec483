#include "base/desktopnotice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

// The notification service.
static const char *const kService = "org.freedesktop.Notifications";
static const char *const kPath = "/org/freedesktop/Notifications";
// How long the desktop shows it: its own default.
static constexpr int kDesktopDefault = -1;

void DesktopNotice::Show(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QString::fromLatin1(kService)))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    call << QCoreApplication::applicationName() << 0u << QGuiApplication::desktopFileName() << summary << body
         << QStringList() << hints << kDesktopDefault;
    bus.call(call, QDBus::NoBlock);
}
