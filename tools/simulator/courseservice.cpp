/*
 * Answers the course service's requests, each route logging first and then going through shaped.
 * That step draws the next scenario from one behaviour common to all routes, so any count it keeps
 * runs over them together. Only when no status is forced does it run the route's own answer; posts
 * are then sorted by the kind read from their body and passed to the refresh code or to the exam
 * or record desk.
 */
#include "courseservice.h"

#include "courseanswers.h"
#include "coursestore.h"
#include "requestlog.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {
const char *const kService = "api";
}

CourseService::CourseService(const CourseStore &store, std::string versionAnswer, ExamDesk &exams,
                             RecordDesk records)
    : store(store), versionAnswer(std::move(versionAnswer)), exams(exams), records(std::move(records))
{
}

void CourseService::attach(httplib::Server &server)
{
    server.Post("/", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, true);
        shaped(res, [&] { post(req, res); });
    });
    server.Get("/img/.*", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, false);
        shaped(res, [&] { CourseAnswers::sendFile(store.picture(req.path.substr(std::string("/img/").size())), res); });
    });
    server.Get("/files/.*", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, false);
        shaped(res, [&] { CourseAnswers::sendFile(store.download(req.path.substr(std::string("/files/").size())), res); });
    });
    server.Get("/player/", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, false);
        shaped(res, [&] { res.set_content(versionAnswer, "text/plain"); });
    });
}

void CourseService::shaped(httplib::Response &res, const std::function<void()> &answer)
{
    const Scenario shape = behaviour.next();
    // A forced status skips answer, so an exam check stopped here does not use up one of the
    // desk's answers.
    if (shape.status != 0) {
        res.status = shape.status;
        return;
    }
    answer();
    // Slows only what sits in res.body; an answer sent through a content provider leaves it empty
    // and keeps its speed.
    if (shape.rate > 0 && !res.body.empty())
        trickle(res, shape.rate);
}

// Sends the answer's body at `rate` bytes per second, one piece per second, until the client
// goes away.
void CourseService::trickle(httplib::Response &res, long long rate)
{
    // The provider runs after the handler has returned, so the body moves into storage the
    // callback shares.
    auto body = std::make_shared<std::string>(std::move(res.body));
    const std::string type = res.get_header_value("Content-Type");
    res.body.clear();
    res.set_content_provider(body->size(), type.c_str(), [body, rate](size_t offset, size_t wanted, httplib::DataSink &sink) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // At a rate of 1000, a body of 2500 bytes goes out as 1000, 1000 and 500, over three
        // seconds.
        const size_t piece = std::min<size_t>(wanted, static_cast<size_t>(rate));
        return sink.write(body->data() + offset, piece);
    });
}

void CourseService::post(const httplib::Request &req, httplib::Response &res)
{
    const unsigned char kind = CourseAnswers::kind(req.body);
    if (kind == CourseAnswers::Refresh)
        CourseAnswers::refresh(store, req.body, res);
    else if (kind == CourseAnswers::ExamCheck)
        exams.answer(res);
    else if (kind == CourseAnswers::ViewingRecord || kind == CourseAnswers::ExamResult)
        records.answer(req.body, res);
    else
        res.status = 400;
}

