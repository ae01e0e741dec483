#include "testhome.h"

#include <QDir>
#include <QStandardPaths>

TestHome::TestHome() : oldHome(qgetenv("HOME"))
{
    const QString root = dir.path();
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toUtf8());
    QDir().mkpath(root + "/Movies");
}

TestHome::~TestHome() { qputenv("HOME", oldHome); }

QString TestHome::dataDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}
