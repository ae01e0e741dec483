#pragma once

#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}
class CourseStore;
class RecordStore;

// The course service's answers, from course folders and the record store: POST / takes
// refreshes (kind 11), online exam checks (0x32) and outbound records (110, 111), each record
// stored before the answer; GET /img/NAME serves pictures, GET /files/NAME the files of files
// pages and GET /player/ the version answer. A body over kMaxBody bytes, a record that is not
// one whole record and an unknown kind get 400 and store nothing.
class ServiceApi
{
public:
    static constexpr size_t kMaxBody = 64 * 1024;

    ServiceApi(const CourseStore &courses, RecordStore &records, std::string versionAnswer);
    void attach(httplib::Server &server);

private:
    void post(const httplib::Request &req, httplib::Response &res);
    void examCheck(const std::string &body, httplib::Response &res) const;
    void record(const std::string &body, httplib::Response &res);
    static void refuse(httplib::Response &res, int status, const std::string &why);

    const CourseStore &courses;
    RecordStore &records;
    const std::string versionAnswer;
};
