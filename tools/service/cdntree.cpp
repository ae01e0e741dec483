#include "cdntree.h"

#include "coursestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char *const kNoAccess = "00000000000000000000000000000000";
const QFile::Permissions kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Removes the links and the folders that held them; false when the folder holds anything else,
// which is then left alone.
bool clear(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink() ? !QFile::remove(entry.filePath()) : !entry.isDir() || !clear(entry.filePath()))
            return false;
    }
    return dir.rmdir(folder);
}
}

bool CdnTree::write(const CourseStore &store, const std::string &root, std::string &error)
{
    QDir tree(QString::fromStdString(root));
    if (tree.exists() && !clear(tree.absolutePath())) {
        error = root + ": holds more than the links of the courses, or cannot be emptied";
        return false;
    }
    for (const Course &course : store.all()) {
        if (course.lid.empty())
            continue;
        const QString access = course.user.value("access").toString(kNoAccess).toLower();
        const QString parent = tree.filePath(QString::fromStdString(course.lid) + "/" + access);
        const QString link = parent + "/" + QString::fromStdString(course.cid);
        const QString target = QFileInfo(QString::fromStdString(course.folder)).absoluteFilePath();
        if (!QDir().mkpath(parent) || !QFile::link(target, link)) {
            error = link.toStdString() + ": cannot be made";
            return false;
        }
        // The web server reads the links whatever the service's umask, which keeps the
        // records to the service.
        for (const QString &folder : {tree.absolutePath(), QFileInfo(parent).path(), parent})
            QFile::setPermissions(folder, kOpen);
    }
    return true;
}
