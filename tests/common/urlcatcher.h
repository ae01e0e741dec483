#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses that the program hands to the desktop (QDesktopServices::openUrl)
// instead of the browser, once registered with QDesktopServices::setUrlHandler(scheme, catcher,
// "Open").
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl &url) { opened << url; }
};
