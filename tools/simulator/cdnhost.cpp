/*
 * Serves course files for one numbered host and bends each answer to the scenario in force. Every
 * GET goes to handle, which logs it, takes the next scenario and then sends a forced status, or
 * resolves the path and hands the file to stream. The body goes out after the handler has
 * returned: httplib pulls it through callbacks that share one Body. For each piece the size is
 * chosen first, then its time is waited for, then it is read and written, and only then does the
 * sent count advance.
 */
#include "cdnhost.h"

#include "coursestore.h"
#include "requestlog.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {
// Largest piece of the body handed to the socket at once.
constexpr size_t kChunk = 64 * 1024;
// Pieces per second when a host is throttled, so the rate is smooth at a 20 ms grain.
constexpr long long kThrottleSlices = 50;
// Longest time a stalled answer holds its connection, and the step at which it checks that the
// client is still there.
constexpr auto kStallLimit = std::chrono::seconds(120);
constexpr auto kStallStep = std::chrono::milliseconds(50);
// Hex digits of a course id and of the access segment.
constexpr size_t kIdDigits = 24;
constexpr size_t kAccessDigits = 32;

using Clock = std::chrono::steady_clock;

bool isHex(const std::string &s, size_t digits)
{
    return s.size() == digits && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<std::string> split(const std::string &path)
{
    std::vector<std::string> parts;
    std::istringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Opens at the end, so the position is the size; -1 when the file cannot be opened, which resolve
// turns into 404.
long long fileSize(const std::string &file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    return in ? static_cast<long long>(in.tellg()) : -1;
}

// The state of one answer body while httplib pulls it.
struct Body
{
    std::ifstream in;
    long long from = 0;
    long long end = 0;  // where the served part of the file ends
    long long sent = 0;
    Scenario shape;
    Clock::time_point started = Clock::now();
    std::vector<char> buffer = std::vector<char>(kChunk);
};

// Fills the buffer with the next `piece` bytes of the body: the file up to its served end, then
// zeros for an endless answer. False when the body has nothing more.
bool fill(Body &b, size_t piece)
{
    // Negative once an endless body has run past the file. With 100 bytes left and a piece of
    // 65536, 100 are read and 65436 are zeros; the next call finds left at -65436 and writes zeros
    // alone.
    const long long left = b.end - (b.from + b.sent);
    const long long fromFile = std::min<long long>(static_cast<long long>(piece), std::max<long long>(left, 0));
    if (fromFile == 0 && !b.shape.endless)
        return false;
    if (fromFile > 0 && !b.in.read(b.buffer.data(), static_cast<std::streamsize>(fromFile)))
        return false;
    std::fill(b.buffer.begin() + fromFile, b.buffer.begin() + static_cast<long long>(piece), 0);
    return true;
}

// Drop and stall count bytes of this answer, not file positions. With drop at 100000 and no
// throttling, a long answer goes out in pieces of 65536 and 34464, then 0, which tells stream to
// stop.
size_t nextPiece(const Body &b, size_t wanted)
{
    long long piece = std::min<long long>(wanted, kChunk);
    for (long long limit : {b.shape.drop, b.shape.stall})
        if (limit >= 0)
            piece = std::min(piece, limit - b.sent);
    // A rate of 1000000 gives pieces of 20000 bytes. The floor of 1 keeps rates under 50 from
    // giving 0, which would end the answer.
    if (b.shape.rate > 0)
        piece = std::min(piece, std::max<long long>(1, b.shape.rate / kThrottleSlices));
    return static_cast<size_t>(std::max<long long>(piece, 0));
}

void throttle(const Body &b, size_t piece)
{
    if (b.shape.rate <= 0)
        return;
    // Due times are measured from the start of the body, so a late piece is caught up instead of
    // delaying all that follow. At 1000000 bytes per second, the piece that brings the total to
    // 40000 is held until 40 ms.
    const auto due = b.started
        + std::chrono::microseconds((b.sent + static_cast<long long>(piece)) * 1000000 / b.shape.rate);
    std::this_thread::sleep_until(due);
}

// Holds the answer open until the client gives up or the stall limit passes.
void stallWhileConnected(httplib::DataSink &sink)
{
    const auto end = Clock::now() + kStallLimit;
    while (Clock::now() < end && sink.is_writable())
        std::this_thread::sleep_for(kStallStep);
}

}

CdnHost::CdnHost(int number, const CourseStore &store)
    : name(std::to_string(number)), store(store)
{
}

void CdnHost::attach(httplib::Server &server, const char *scheme)
{
    // The route keeps this and scheme, so both must outlive the server.
    server.Get(".*", [this, scheme](const httplib::Request &req, httplib::Response &res) {
        handle(req, res, scheme);
    });
}

int CdnHost::resolve(const std::string &path, std::string &file) const
{
    const std::vector<std::string> parts = split(path);
    if (parts.size() != 4 || !isHex(parts[0], kIdDigits) || !isHex(parts[2], kIdDigits)
        || !CourseStore::plainName(parts[3]))
        return 404;
    const Course *course = store.find(parts[0], parts[2]);
    if (!course)
        return 404;
    // A course without a stored access value takes any well-formed segment; otherwise it must
    // match exactly.
    const QString access = course->user.value("access").toString();
    if (!isHex(parts[1], kAccessDigits) || (!access.isEmpty() && access.toStdString() != parts[1]))
        return 403;
    file = course->folder + "/" + parts[3];
    return fileSize(file) < 0 ? 404 : 200;
}

void CdnHost::handle(const httplib::Request &req, httplib::Response &res, const char *scheme)
{
    RequestLog::request(name, scheme, req, false);
    // Taken before the path is checked, so a request that ends in 404 uses up a turn too.
    const Scenario shape = behaviour->next();
    if (shape.status != 0) {
        res.status = shape.status;
        RequestLog::done(name, shape.status, 0, 0, true);
        if (shape.endless)
            res.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink &sink) {
                static const std::vector<char> zeros(kChunk);
                return sink.write(zeros.data(), zeros.size());
            });
        return;
    }
    std::string file;
    res.status = resolve(req.path, file);
    if (res.status != 200) {
        RequestLog::done(name, res.status, 0, 0, true);
        return;
    }
    const std::string bytes = req.get_param_value("bytes");
    long long from = 0;
    if (!bytes.empty() && bytes.find_first_not_of("0123456789") == std::string::npos)
        from = std::stoll(bytes);
    stream(file, from, shape, res);
}

void CdnHost::stream(const std::string &file, long long from, const Scenario &shape, httplib::Response &res)
{
    // With a 1000-byte file and a cut of 300 the end is 700, and bytes=900 is pulled back to 700,
    // where no file bytes are left.
    const long long size = std::max<long long>(fileSize(file) - shape.cut, 0);
    from = shape.whole ? 0 : std::min(std::max<long long>(from, 0), size);
    auto body = std::make_shared<Body>();
    body->in.open(file, std::ios::binary);
    body->in.seekg(from);
    body->from = from;
    body->end = size;
    body->shape = shape;
    auto provide = [body](size_t wanted, httplib::DataSink &sink) {
        const size_t piece = nextPiece(*body, wanted);
        if (piece == 0) {
            // No piece left means a drop or stall point was reached. Returning false makes httplib
            // break off the connection; a stall holds it open first.
            if (body->shape.stall >= 0 && body->sent >= body->shape.stall)
                stallWhileConnected(sink);
            return false;
        }
        throttle(*body, piece);
        if (!fill(*body, piece) || !sink.write(body->buffer.data(), piece))
            return false;
        body->sent += static_cast<long long>(piece);
        return true;
    };
    const std::string host = name;
    auto finished = [body, host](bool success) {
        RequestLog::done(host, 200, body->from, body->sent, success);
    };
    const char *type = "application/octet-stream";
    // Without a length to announce, the endless body has to go out chunked.
    if (shape.endless && shape.length < 0) {
        res.set_chunked_content_provider(type, [provide](size_t, httplib::DataSink &sink) { return provide(kChunk, sink); },
                                         finished);
        return;
    }
    const long long length = shape.length >= 0 ? shape.length : size - from;
    res.set_content_provider(static_cast<size_t>(length), type,
                             [provide](size_t, size_t wanted, httplib::DataSink &sink) { return provide(wanted, sink); },
                             finished);
}
