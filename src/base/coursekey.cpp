/*
 * Turns a pasted key or link into two binary identifiers and enters the course in the library. Add
 * goes from parsing to folder to database row, and the first step that fails ends it with a
 * translated message, so a folder already made stays when the row is refused.
 */
#include "base/coursekey.h"

#include "base/courselibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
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
    // The count is of matches, not of distinct ids: a third run of 24 digits makes the text
    // ambiguous and is refused. On refusal lid and cid keep what they held.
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
    // A folder of nothing but blanks counts as not chosen.
    const QString path = folder.trimmed().isEmpty() ? DefaultFolder(cid) : QDir::cleanPath(folder.trimmed());
    if (!QDir().mkpath(path))
        return QCoreApplication::translate("CourseKey", "Folder %1 Failed.").arg(path);
    QSqlError error;
    if (!CourseLibrary::Add(lid, cid, info, path, &error))
        return QCoreApplication::translate("CourseKey", "DB %1 Error.").arg(int(error.type()));
    return QString();
}

bool CourseKey::Known(const QByteArray &lid, const QByteArray &cid) { return CourseLibrary::Known(lid, cid); }
