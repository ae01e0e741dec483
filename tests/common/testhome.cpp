/*
 * Moves the process into a temporary home by changing its environment, and puts HOME back at the
 * end. The sound server's address and cookie are taken from the old home first, because lookups
 * such as dataDir() follow the new variables afterwards.
 */
#include "testhome.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The sound client finds its server through files under HOME; name them before HOME moves.
static void KeepAudioServer(const QString &realHome)
{
    const QDir pulse(realHome + "/.config/pulse");
    // An address already set in the environment wins over one found here.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        const QStringList runtime = pulse.entryList({"*-runtime"}, QDir::System | QDir::Dirs);
        if (!runtime.isEmpty()) {
            const QFileInfo link(pulse.filePath(runtime.first()));
            // The link is resolved now, so the address names the real folder.
            qputenv("PULSE_SERVER", ("unix:" + link.canonicalFilePath() + "/native").toUtf8());
        }
    }
    if (qEnvironmentVariableIsEmpty("PULSE_COOKIE") && pulse.exists("cookie"))
        qputenv("PULSE_COOKIE", pulse.filePath("cookie").toUtf8());
}

TestHome::TestHome() : oldHome(qgetenv("HOME"))
{
    KeepAudioServer(QString::fromLocal8Bit(oldHome));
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
