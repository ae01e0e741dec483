#pragma once

#include <string>

namespace httplib {
struct Response;
}
class CourseStore;

// What the course service answers from its course folders, whoever serves them: the refresh of
// a course document, the files it names, and the first bytes of every POST body that say what
// it is.
class CourseAnswers
{
public:
    // The kind byte that opens every POST body, and the format byte after it.
    enum Kind : unsigned char { Refresh = 11, ExamCheck = 0x32, ViewingRecord = 110, ExamResult = 111 };
    static constexpr unsigned char kFormat = 2;
    static constexpr size_t kIdBytes = 12;

    static unsigned char kind(const std::string &body);
    // Lower-case hex of the 12-byte id at `offset` (shorter when the body ends first).
    static std::string idAt(const std::string &body, size_t offset);

    // Refresh (kind, format, lid, cid, sync as 8 bytes big-endian, install token): "crs" and
    // "sync" when the stored stamp is older than the course's, "user" when the course has one;
    // 400 for a short body, 404 for a course not served.
    static void refresh(const CourseStore &store, const std::string &body, httplib::Response &res);
    // The file at `path` as the body, or 404 when there is none.
    static void sendFile(const std::string &path, httplib::Response &res);
};
