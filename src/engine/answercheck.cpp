/*
 * Judges an answer by its status and headers alone: first the Content-Range, where one is sent or
 * the status demands it, then the announced length. The first mismatch decides the fault.
 */
#include "engine/answercheck.h"

#include "engine/errorcode.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace {
// HTTP status of a partial answer, which must say where it starts.
constexpr int kPartial = 206;
}

int AnswerCheck::Head(const QNetworkReply *reply, qint64 from, qint64 size)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray range = reply->rawHeader("Content-Range");
    if (status == kPartial || !range.isEmpty()) {
        const int fault = Range(range, from, size);
        if (fault != 0)
            return fault;
    }
    // From byte 400 of 1000 the length must be 600: 500 is short, 1000 a length fault.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != size - from)
        return length.toLongLong() < size - from ? kFaultShort : kFaultLength;
    return 0;
}

int AnswerCheck::Range(const QByteArray &header, qint64 from, qint64 size)
{
    // Eighteen digits at most, so that each number fits a qint64.
    static const QRegularExpression bytes(
        QRegularExpression::anchoredPattern(QStringLiteral("bytes (\\d{1,18})-(\\d{1,18})/(\\d{1,18}|\\*)")));
    const QRegularExpressionMatch match = bytes.match(QString::fromLatin1(header.trimmed()));
    if (!match.hasMatch() || match.captured(1).toLongLong() != from)
        return kFaultStart;
    // The end is inclusive: a size of 1000 ends at 999. A total of * is accepted as unknown.
    if (match.captured(2).toLongLong() != size - 1 || (match.captured(3) != "*" && match.captured(3).toLongLong() != size))
        return kFaultLength;
    return 0;
}
