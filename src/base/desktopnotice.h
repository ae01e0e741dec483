#pragma once

#include <QString>

// A message in the desktop's notification area (org.freedesktop.Notifications on the session
// bus). Without a session bus or a notification service nothing is shown and nothing is said.
class DesktopNotice
{
public:
    // Shows a notification with a summary line and a body, under the application's name and icon.
    static void Show(const QString &summary, const QString &body);
};
