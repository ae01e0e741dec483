/*
 * Posts one request to the course service on construction and reports the outcome through Done.
 * The size and time limits both abort the reply, which ends in the same finished handler as an
 * answer or a network error, so the result is decided in one place. The handler runs from the
 * event loop, which leaves the creator time to connect to Done.
 */
#include "library/courselookup.h"

#include "base/courselibrary.h"

#include "base/globals.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

namespace {
// Answers larger than this are cut off (a course document is far smaller).
const qint64 kMaxAnswerBytes = 64 * 1024 * 1024;
// The status of a course the service does not serve.
const int kNotServed = 404;
}

int CourseLookup::answerMs = 30000;

CourseLookup::CourseLookup(const QByteArray &lid, const QByteArray &cid, QObject *parent) : QObject(parent)
{
    const QByteArray body = CourseLibrary::RefreshRequest(lid, cid, 0);
    QNetworkRequest request{QUrl(API)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    QNetworkReply *reply = net.post(request, body);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes)
            reply->abort();
    });
    // The reply is the timer's context, so the timeout is dropped if the reply is deleted first.
    QTimer::singleShot(answerMs, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Tested before the general error, since Qt reports a 404 as an error too and it would
        // otherwise come out as Unreachable.
        if (status == kNotServed) {
            emit Done(Result::Unknown, QStringLiteral("{}"));
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status >= 300) {
            emit Done(Result::Unreachable, QStringLiteral("{}"));
            return;
        }
        const QJsonObject crs = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("crs")).toObject();
        const QJsonValue info = crs.value(QStringLiteral("info"));
        emit Done(Result::Served, info.isObject()
                                      ? QString::fromUtf8(QJsonDocument(info.toObject()).toJson(QJsonDocument::Compact))
                                      : QStringLiteral("{}"));
    });
}
