#pragma once

#include "examdesk.h"
#include "recorddesk.h"
#include "scenario.h"

#include <functional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}
class CourseStore;

// The course service: POST / takes refreshes (kind 11), online exam checks (0x32) and outbound
// records (110, 111); GET /img/<name> serves pictures, GET /files/<name>
// the files of files pages and GET /player/ the version answer.
// Every request is logged with its body, which is how tests see what the player sent.
class CourseService
{
public:
    CourseService(const CourseStore &store, std::string versionAnswer, ExamDesk &exams,
                  RecordDesk records);
    void setScenario(const Scenario &scenario) { behaviour.set(scenario); }
    void attach(httplib::Server &server);

private:
    void post(const httplib::Request &req, httplib::Response &res);
    // Answers as the scenario says: its status, or `answer`'s answer, sent slowly at its rate.
    void shaped(httplib::Response &res, const std::function<void()> &answer);
    static void trickle(httplib::Response &res, long long rate);

    const CourseStore &store;
    const std::string versionAnswer;
    ExamDesk &exams;
    const RecordDesk records;
    HostBehaviour behaviour;
};
