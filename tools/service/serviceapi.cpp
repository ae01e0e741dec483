#include "serviceapi.h"

#include "courseanswers.h"
#include "coursestore.h"
#include "envelope.h"
#include "recordstore.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>

namespace {
// Online exam check: kind, format, lid (12), exam id (12).
constexpr size_t kExamCheckBytes = 2 + 2 * CourseAnswers::kIdBytes;
// A database that cannot store now: the player keeps the record and posts it again later.
constexpr int kCannotStore = 503;
}

ServiceApi::ServiceApi(const CourseStore &courses, RecordStore &records, std::string versionAnswer)
    : courses(courses), records(records), versionAnswer(std::move(versionAnswer))
{
}

void ServiceApi::attach(httplib::Server &server)
{
    // Refused before the body is read; a chunked body over the limit meets the server's own
    // payload limit.
    server.set_payload_max_length(kMaxBody);
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        const std::string length = req.get_header_value("Content-Length");
        if (std::strtoull(length.c_str(), nullptr, 10) <= kMaxBody)
            return httplib::Server::HandlerResponse::Unhandled;
        refuse(res, 400, "a body of " + req.get_header_value("Content-Length") + " bytes is over the limit");
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post("/", [this](const httplib::Request &req, httplib::Response &res) { post(req, res); });
    server.Get("/img/(.*)", [this](const httplib::Request &req, httplib::Response &res) {
        CourseAnswers::sendFile(courses.picture(req.matches[1]), res);
    });
    server.Get("/files/(.*)", [this](const httplib::Request &req, httplib::Response &res) {
        CourseAnswers::sendFile(courses.download(req.matches[1]), res);
    });
    server.Get("/player/", [this](const httplib::Request &, httplib::Response &res) {
        res.set_content(versionAnswer, "text/plain");
    });
}

void ServiceApi::post(const httplib::Request &req, httplib::Response &res)
{
    switch (CourseAnswers::kind(req.body)) {
    case CourseAnswers::Refresh:
        CourseAnswers::refresh(courses, req.body, res);
        return;
    case CourseAnswers::ExamCheck:
        examCheck(req.body, res);
        return;
    default:
        record(req.body, res);
    }
}

// The check names the course's lid and the exam, not the learner: an exam of a served course
// may be taken now.
void ServiceApi::examCheck(const std::string &body, httplib::Response &res) const
{
    if (body.size() != kExamCheckBytes) {
        refuse(res, 400, "an exam check of " + std::to_string(body.size()) + " bytes");
        return;
    }
    const std::string lid = CourseAnswers::idAt(body, 2);
    const std::string exam = CourseAnswers::idAt(body, 2 + CourseAnswers::kIdBytes);
    for (const Course &course : courses.all())
        if (course.lid == lid && !CourseStore::entry(course, exam).isEmpty()) {
            res.set_header("x-wait", "0");
            return;
        }
    res.status = 404;
}

void ServiceApi::record(const std::string &body, httplib::Response &res)
{
    Envelope envelope;
    std::string why;
    if (!Envelope::parse(body, envelope, why)) {
        refuse(res, 400, why);
        return;
    }
    const Course *course = courses.find(envelope.lid, envelope.cid);
    if (!course || course->lid.empty()) {
        refuse(res, 404, "a record of a course not served: " + envelope.lid + "-" + envelope.cid);
        return;
    }
    QString failure;
    if (records.store(envelope, failure) == RecordStore::Failed)
        refuse(res, kCannotStore, "cannot store a record: " + failure.toStdString());
}

void ServiceApi::refuse(httplib::Response &res, int status, const std::string &why)
{
    res.status = status;
    res.set_content(why + "\n", "text/plain");
    std::fprintf(stderr, "kaverlon-service: %d %s\n", status, why.c_str());
}
