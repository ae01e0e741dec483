/*
 * Answers questions about the application itself and passes raise and quit requests on to the
 * window.
 */
#include "app/mprisroot.h"

#include "app/startup.h"
#include "app/win.h"

#include <QGuiApplication>

MprisRoot::MprisRoot(QObject *parent, Win *win) : QDBusAbstractAdaptor(parent), win(win) {}

QString MprisRoot::Identity() const { return QGuiApplication::applicationName(); }

// Startup::Identity sets the same constant as the desktop file name.
QString MprisRoot::DesktopEntry() const { return QString::fromLatin1(Startup::kDesktopId); }

QStringList MprisRoot::SupportedUriSchemes() const { return {QStringLiteral("kaverlon")}; }

void MprisRoot::Raise() { win->Bring(); }

void MprisRoot::Quit() { win->close(); }
