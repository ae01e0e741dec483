#pragma once

#include <string>

class CourseStore;

// The folder a web server serves the content-delivery paths from: for every course a link
// LID/ACCESS/CID to its folder, so that GET /LID/ACCESS/CID/FILE names FILE in the course's
// folder, and a path with another access segment names nothing. ACCESS is the course's
// user-state "access", or 32 zeros for a course without one.
class CdnTree
{
public:
    // Makes the links under `root` afresh (links left from courses no longer served go).
    static bool write(const CourseStore &store, const std::string &root, std::string &error);
};
