#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

// One course folder served by the simulator. The folder holds the media files (hex id +
// ".qiro") and a "data" folder of pictures; an optional "course.json" describes the course:
// {"lid": hex, "cid": hex, "sync": number, "info": {...}, "data": [...], "user": {...}}.
// A folder without it serves its files for any course path.
struct Course
{
    std::string folder;
    std::string lid;      // lower-case hex; empty = any course
    std::string cid;      // lower-case hex; empty = any course
    long long sync = 0;   // stamp of the current document
    QJsonObject info;
    QJsonArray data;
    QJsonObject user;     // user-state object; its "access" guards the media paths
    bool hasUser = false;
};

// The course folders a server was given.
class CourseStore
{
public:
    bool load(const std::vector<std::string> &folders, std::string &error);
    // The course of (lid, cid), else a folder that serves any course, else null.
    const Course *find(const std::string &lid, const std::string &cid) const;
    // Path of picture `name` in the first course folder that has it; empty when none does.
    std::string picture(const std::string &name) const;
    // Path of file `name` offered by a files page (a course folder's "files" folder); empty when none has it.
    std::string download(const std::string &name) const;
    // A bare file name: not empty, no separator, no "..".
    static bool plainName(const std::string &name);
    // The entry of the course's document, at any depth, with the id (24 hex digits); empty
    // when there is none.
    static QJsonObject entry(const Course &course, const std::string &id);
    const std::vector<Course> &all() const { return courses; }

private:
    std::string fileIn(const char *sub, const std::string &name) const;

    std::vector<Course> courses;
};
