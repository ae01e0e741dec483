#pragma once

#include <QObject>
#include <QString>

class QUrl;

// Hands web and mail addresses to the desktop's opener (xdg-open) and watches how it ends: an
// opener that is missing, or that ends in failure because no program took the address, counts as
// a failure, which Browser says with the address to copy. Qt's own hand-over only starts the
// opener and never learns how it ended.
class DesktopOpener : public QObject
{
    Q_OBJECT
public:
    // Routes the web and mail addresses that the program opens through the one opener.
    static void Install();
    // The program run with the address; tests point it elsewhere.
    static QString program;

public slots:
    void Open(const QUrl &url);
};
