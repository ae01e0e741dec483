#include "app/win.h"

#include "app/hosts.h"

#include <QDesktopServices>
#include <QUrl>

void Win::Course(const QByteArray &, const QByteArray &) {}

void Win::Support()
{
    QDesktopServices::openUrl(
        QUrl("https://" + Hosts::supportHost + "/" + lid.toHex() + "/" + cid.toHex()));
}
