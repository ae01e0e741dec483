#include "envelope.h"

#include "courseanswers.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {
std::string hex(const std::string &body, size_t offset, size_t bytes)
{
    return QByteArray::fromStdString(body.substr(offset, bytes)).toHex().toStdString();
}
}

bool Envelope::parse(const std::string &body, Envelope &out, std::string &why)
{
    const unsigned char kind = CourseAnswers::kind(body);
    if (kind != CourseAnswers::ViewingRecord && kind != CourseAnswers::ExamResult) {
        why = "unknown kind " + std::to_string(kind);
        return false;
    }
    if (body.size() < 2 || static_cast<unsigned char>(body[1]) != CourseAnswers::kFormat) {
        why = "unknown format";
        return false;
    }
    const size_t ids = kPayloadOffset + CourseAnswers::kIdBytes;
    const bool viewing = kind == CourseAnswers::ViewingRecord;
    // An exam result has its count of correct answers before its answers.
    const size_t fixed = viewing ? ids : ids + 1;
    const size_t entry = viewing ? kIntervalBytes : kAnswerBytes;
    if (body.size() < fixed || (body.size() - fixed) % entry != 0) {
        why = "a record of " + std::to_string(body.size()) + " bytes is cut short or runs over";
        return false;
    }
    out.kind = kind;
    out.learner = hex(body, 2, kTokenBytes);
    out.lid = hex(body, 2 + kTokenBytes, CourseAnswers::kIdBytes);
    out.cid = hex(body, 2 + kTokenBytes + CourseAnswers::kIdBytes, CourseAnswers::kIdBytes);
    out.item = hex(body, kPayloadOffset, CourseAnswers::kIdBytes);
    out.digest = QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Sha256)
                     .toHex()
                     .toStdString();
    out.body = body;
    return true;
}
