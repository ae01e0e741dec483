/*
 * Loads course folders into memory and answers lookups by course id, file name or entry id. load
 * must run first, since the other lookups search what it stored. Folder order matters: where
 * several folders match, the first one given wins. Only the descriptions are held in memory;
 * pictures and downloads are looked for on disk at each call.
 */
#include "coursestore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {
// Name of the optional course description inside a course folder.
const char *const kCourseFile = "course.json";

// Searches depth first, testing an entry before its "items". Only the stored id is lowered, so the
// caller must pass lower-case hex. An empty object means not found, at each level of the
// recursion.
QJsonObject entryIn(const QJsonArray &entries, const QString &id)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value("_id").toString().toLower() == id)
            return entry;
        const QJsonObject inner = entryIn(entry.value("items").toArray(), id);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

bool readCourse(const std::string &folder, Course &course, std::string &error)
{
    course.folder = folder;
    QFile file(QString::fromStdString(folder) + "/" + kCourseFile);
    // No description is not an error: lid and cid stay empty, which find treats as a folder for
    // any course.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.fileName().toStdString() + ": " + file.errorString().toStdString();
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!doc.isObject()) {
        error = file.fileName().toStdString() + ": " + parse.errorString().toStdString();
        return false;
    }
    const QJsonObject o = doc.object();
    // Lowered because find compares exactly, against ids that CourseAnswers::idAt produces in
    // lower case.
    course.lid = o.value("lid").toString().toLower().toStdString();
    course.cid = o.value("cid").toString().toLower().toStdString();
    course.sync = static_cast<long long>(o.value("sync").toDouble());
    course.info = o.value("info").toObject();
    course.data = o.value("data").toArray();
    course.hasUser = o.value("user").isObject();
    course.user = o.value("user").toObject();
    return true;
}
}

// Stops at the first bad folder; those before it remain in the store.
bool CourseStore::load(const std::vector<std::string> &folders, std::string &error)
{
    for (const std::string &folder : folders) {
        if (!QFileInfo(QString::fromStdString(folder)).isDir()) {
            error = folder + ": not a folder";
            return false;
        }
        Course course;
        if (!readCourse(folder, course, error))
            return false;
        courses.push_back(course);
    }
    return true;
}

// Two passes, so an exact match wins even when a folder for any course was given earlier. The
// pointer refers into the vector, and a later load may invalidate it.
const Course *CourseStore::find(const std::string &lid, const std::string &cid) const
{
    for (const Course &c : courses)
        if (c.lid == lid && c.cid == cid)
            return &c;
    for (const Course &c : courses)
        if (c.lid.empty() && c.cid.empty())
            return &c;
    return nullptr;
}

std::string CourseStore::picture(const std::string &name) const
{
    return fileIn("data", name);
}

std::string CourseStore::download(const std::string &name) const
{
    return fileIn("files", name);
}

std::string CourseStore::fileIn(const char *sub, const std::string &name) const
{
    // The name is joined into a path, so it must be checked before the folders are searched.
    if (!plainName(name))
        return {};
    for (const Course &c : courses) {
        const std::string path = c.folder + "/" + sub + "/" + name;
        if (QFileInfo(QString::fromStdString(path)).isFile())
            return path;
    }
    return {};
}

bool CourseStore::plainName(const std::string &name)
{
    // Any ".." is refused, even inside a name: "a..b" fails while "a.b" passes.
    return !name.empty() && name != "." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

QJsonObject CourseStore::entry(const Course &course, const std::string &id)
{
    return entryIn(course.data, QString::fromStdString(id));
}
