// kaverlon-library: adds courses to the library of the user running it, through the code behind
// the player's "Add Course", unless they are in it already. Nothing else of the library changes.

#include "app/coursekey.h"
#include "app/database.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

namespace {
const char kUsage[] =
    "usage: kaverlon-library add KEY...\n"
    "Adds each course key (hex(lid)-hex(cid), or a link holding both) to your library with its\n"
    "default folder, unless the course is in the library already. Nothing else is changed.\n";

// Adds one key; returns false after telling why it could not be added.
bool AddKey(const QString &key, QTextStream &out, QTextStream &err)
{
    QByteArray lid;
    QByteArray cid;
    if (CourseKey::Parse(key, lid, cid) && CourseKey::Known(lid, cid)) {
        out << key << ": already in the library\n";
        return true;
    }
    const QString failure = CourseKey::Add(key, QString(), lid, cid);
    if (!failure.isEmpty()) {
        err << "kaverlon-library: " << key << ": " << failure << "\n";
        return false;
    }
    out << key << ": added\n";
    return true;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args[0] != QLatin1String("add")) {
        err << kUsage;
        return 2;
    }
    Startup::Identity();
    if (!Database::Open() || Database::Prepare(QDateTime::currentDateTime()) == Database::Unusable) {
        err << "kaverlon-library: " << Database::FilePath() << " is not a library this program can use\n";
        return 1;
    }
    bool allAdded = true;
    for (const QString &key : args.mid(1))
        allAdded = AddKey(key, out, err) && allAdded;
    Database::Close();
    return allAdded ? 0 : 1;
}
