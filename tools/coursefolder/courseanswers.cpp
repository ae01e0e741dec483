/*
 * Parses binary request bodies and writes the HTTP answers for course refreshes and file
 * downloads. A refresh takes the two ids from fixed offsets, looks the course up in the store, and
 * compares the client's stamp with the course's to decide whether the document is sent.
 */
#include "courseanswers.h"

#include "coursestore.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>

#include <fstream>
#include <sstream>

namespace {
// Refresh body: kind, format, lid (12), cid (12), sync (8, big-endian), install token.
constexpr size_t kLidOffset = 2;
// With 12-byte ids, lid fills bytes 2 to 13, cid 14 to 25 and sync 26 to 33, so refresh needs at
// least 34 bytes.
constexpr size_t kCidOffset = kLidOffset + CourseAnswers::kIdBytes;
constexpr size_t kSyncOffset = kCidOffset + CourseAnswers::kIdBytes;
constexpr size_t kSyncBytes = 8;

long long bigEndian(const std::string &body, size_t offset)
{
    unsigned long long n = 0;
    // The unsigned cast stops bytes from 0x80 up being sign-extended over the higher ones. Final
    // bytes 01 02 after zeros give 258.
    for (size_t i = 0; i < kSyncBytes; ++i)
        n = (n << 8) | static_cast<unsigned char>(body[offset + i]);
    return static_cast<long long>(n);
}
}

unsigned char CourseAnswers::kind(const std::string &body)
{
    return body.empty() ? 0 : static_cast<unsigned char>(body[0]);
}

std::string CourseAnswers::idAt(const std::string &body, size_t offset)
{
    // substr throws when the offset lies past the end.
    if (offset >= body.size())
        return {};
    return QByteArray::fromStdString(body.substr(offset, kIdBytes)).toHex().toStdString();
}

void CourseAnswers::refresh(const CourseStore &store, const std::string &body, httplib::Response &res)
{
    if (body.size() < kSyncOffset + kSyncBytes) {
        res.status = 400;
        return;
    }
    const Course *course = store.find(idAt(body, kLidOffset), idAt(body, kCidOffset));
    // A folder that serves any course has an empty lid and no document to send.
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

void CourseAnswers::sendFile(const std::string &path, httplib::Response &res)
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
