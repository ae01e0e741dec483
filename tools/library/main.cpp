// kaverlon-library: adds courses to the library of the user running it, through the code behind
// the player's "Add Course", unless they are in it already. Nothing else of the library changes.

#include "base/coursekey.h"
#include "base/database.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
const char kUsage[] =
    "usage: kaverlon-library add COURSE...\n"
    "Adds each course to your library with its default folder, unless it is in the library\n"
    "already. COURSE is a course key (hex(lid)-hex(cid), or a link holding both), or a course\n"
    "folder that kaverlon-course built, whose title and description the courses list then shows\n"
    "before the course is first opened. Nothing else is changed.\n";
const qint64 kLongestDocument = 64 * 1024 * 1024; // bytes of a course folder's course.json read at most

// A course to add: its key, and the title and description known before its first opening.
struct Course {
    QString key;
    QString info = QStringLiteral("{}");
    QString failure;
};

Course FromFolder(const QString &path)
{
    Course course;
    QFile file(QDir(path).filePath(QStringLiteral("course.json")));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLongestDocument) {
        course.failure = QStringLiteral("%1 cannot be read").arg(file.fileName());
        return course;
    }
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    course.key = document.value(QStringLiteral("lid")).toString() + "-" + document.value(QStringLiteral("cid")).toString();
    const QJsonObject info = document.value(QStringLiteral("info")).toObject();
    course.info = QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
    return course;
}

// Adds one course; returns false after telling why it could not be added.
bool AddCourse(const QString &argument, QTextStream &out, QTextStream &err)
{
    Course course;
    if (QFileInfo(argument).isDir())
        course = FromFolder(argument);
    else
        course.key = argument;
    QByteArray lid;
    QByteArray cid;
    if (course.failure.isEmpty() && CourseKey::Parse(course.key, lid, cid) && CourseKey::Known(lid, cid)) {
        out << argument << ": already in the library\n";
        return true;
    }
    if (course.failure.isEmpty())
        course.failure = CourseKey::Add(course.key, QString(), lid, cid, course.info);
    if (!course.failure.isEmpty()) {
        err << "kaverlon-library: " << argument << ": " << course.failure << "\n";
        return false;
    }
    out << argument << ": added\n";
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
    for (const QString &argument : args.mid(1))
        allAdded = AddCourse(argument, out, err) && allAdded;
    Database::Close();
    return allAdded ? 0 : 1;
}
