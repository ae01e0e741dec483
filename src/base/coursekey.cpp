#include "base/coursekey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QStandardPaths>

// An identifier: 24 hexadecimal digits, not part of a longer run of them.
static const char *const kIdPattern = "(?<![0-9A-Fa-f])[0-9A-Fa-f]{24}(?![0-9A-Fa-f])";
// Folder under the user's movies location that holds the courses' default folders.
static const char *const kLibraryFolder = "/KAVERLON/";

bool CourseKey::Parse(const QString &text, QByteArray &lid, QByteArray &cid)
{
    static const QRegularExpression id(QString::fromLatin1(kIdPattern));
    QStringList found;
    QRegularExpressionMatchIterator it = id.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    if (found.size() != 2)
        return false;
    lid = QByteArray::fromHex(found[0].toLatin1());
    cid = QByteArray::fromHex(found[1].toLatin1());
    return true;
}

QString CourseKey::DefaultFolder(const QByteArray &cid)
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + kLibraryFolder +
           QString::fromLatin1(cid.toHex());
}

QString CourseKey::Add(const QString &key, const QString &folder, QByteArray &lid, QByteArray &cid,
                       const QString &info)
{
    if (!Parse(key, lid, cid))
        return QCoreApplication::translate("CourseKey", "Course Key Invalid.");
    const QString path = folder.trimmed().isEmpty() ? DefaultFolder(cid) : QDir::cleanPath(folder.trimmed());
    if (!QDir().mkpath(path))
        return QCoreApplication::translate("CourseKey", "Folder %1 Failed.").arg(path);
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, path, last) VALUES (?, ?, ?, ?, ?)");
    query.addBindValue(lid);
    query.addBindValue(cid);
    query.addBindValue(info);
    query.addBindValue(path);
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!query.exec())
        return QCoreApplication::translate("CourseKey", "DB %1 Error.").arg(int(query.lastError().type()));
    return QString();
}

bool CourseKey::Known(const QByteArray &lid, const QByteArray &cid)
{
    QSqlQuery query;
    query.prepare("SELECT 1 FROM courses WHERE lid=? AND cid=?");
    query.addBindValue(lid);
    query.addBindValue(cid);
    return query.exec() && query.next();
}
