#include "courseservice.h"

#include "coursestore.h"
#include "requestlog.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <sstream>

namespace {
// Message kinds: the first byte of a POST body.
constexpr unsigned char kRefresh = 11;
constexpr unsigned char kExamCheck = 0x32;
constexpr unsigned char kViewingRecord = 110;
constexpr unsigned char kExamResult = 111;
// Refresh body: kind, format, lid (12), cid (12), sync (8, big-endian), install token.
constexpr size_t kIdBytes = 12;
constexpr size_t kSyncOffset = 2 + 2 * kIdBytes;
constexpr size_t kSyncBytes = 8;
const char *const kService = "api";

std::string hexAt(const std::string &body, size_t offset)
{
    return QByteArray::fromStdString(body.substr(offset, kIdBytes)).toHex().toStdString();
}

long long bigEndian(const std::string &body, size_t offset)
{
    unsigned long long n = 0;
    for (size_t i = 0; i < kSyncBytes; ++i)
        n = (n << 8) | static_cast<unsigned char>(body[offset + i]);
    return static_cast<long long>(n);
}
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
        shaped(res, [&] { send(store.picture(req.path.substr(std::string("/img/").size())), res); });
    });
    server.Get("/files/.*", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, false);
        shaped(res, [&] { send(store.download(req.path.substr(std::string("/files/").size())), res); });
    });
    server.Get("/player/", [this](const httplib::Request &req, httplib::Response &res) {
        RequestLog::request(kService, "http", req, false);
        shaped(res, [&] { res.set_content(versionAnswer, "text/plain"); });
    });
}

void CourseService::shaped(httplib::Response &res, const std::function<void()> &answer)
{
    const Scenario shape = behaviour.next();
    if (shape.status != 0) {
        res.status = shape.status;
        return;
    }
    answer();
    if (shape.rate > 0 && !res.body.empty())
        trickle(res, shape.rate);
}

// Sends the answer's body at `rate` bytes per second, one piece per second, until the client
// goes away.
void CourseService::trickle(httplib::Response &res, long long rate)
{
    auto body = std::make_shared<std::string>(std::move(res.body));
    const std::string type = res.get_header_value("Content-Type");
    res.body.clear();
    res.set_content_provider(body->size(), type.c_str(), [body, rate](size_t offset, size_t wanted, httplib::DataSink &sink) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const size_t piece = std::min<size_t>(wanted, static_cast<size_t>(rate));
        return sink.write(body->data() + offset, piece);
    });
}

void CourseService::post(const httplib::Request &req, httplib::Response &res)
{
    const unsigned char kind = req.body.empty() ? 0 : static_cast<unsigned char>(req.body[0]);
    if (kind == kRefresh)
        refresh(req.body, res);
    else if (kind == kExamCheck)
        exams.answer(res);
    else if (kind == kViewingRecord || kind == kExamResult)
        records.answer(req.body, res);
    else
        res.status = 400;
}

void CourseService::refresh(const std::string &body, httplib::Response &res) const
{
    if (body.size() < kSyncOffset + kSyncBytes) {
        res.status = 400;
        return;
    }
    const Course *course = store.find(hexAt(body, 2), hexAt(body, 2 + kIdBytes));
    if (!course || course->lid.empty()) {
        res.status = 404;
        return;
    }
    QJsonObject answer;
    if (bigEndian(body, kSyncOffset) < course->sync) {
        answer.insert("crs", QJsonObject{{"info", course->info}, {"data", course->data}});
        answer.insert("sync", static_cast<double>(course->sync));
    }
    if (course->hasUser)
        answer.insert("user", course->user);
    res.set_content(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void CourseService::send(const std::string &path, httplib::Response &res)
{
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        res.status = 404;
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), "application/octet-stream");
}
