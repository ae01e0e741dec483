#include "app/win.h"
#include "app/reviewsession.h"
#include "engine/errorcode.h"

#include "base/browser.h"
#include "base/configs.h"
#include "base/courseplay.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "base/metas.h"
#include "engine/decoder.h"
#include "engine/fetcher.h"
#include "library/coursefiles.h"
#include "widgets/coursedocument.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/wside.h"
#include "player/wmain.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <QUrl>
#include <utility>

namespace {
// First bytes of a refresh request: the message kind and the body format.
const char kRefreshKind = 11;
const char kRefreshFormat = 2;
// Refresh answers and pictures larger than this are cut off.
const qint64 kMaxAnswerBytes = 64 * 1024 * 1024;
const qint64 kMaxPictureBytes = 32 * 1024 * 1024;
}

int Win::answerMs = 180000;
int Win::checkMs = 30000;

void Win::Limit(QNetworkReply *reply, qint64 bytes, int ms)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, bytes](qint64 received, qint64) {
        if (received > bytes)
            reply->abort();
    });
    // The transfer time-out restarts with every byte; this one does not.
    QTimer::singleShot(ms, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
}

void Win::Course(const QByteArray &lid, const QByteArray &cid)
{
    if (courseOpen)
        return;
    courseOpen = true;
    setCursor(Qt::WaitCursor);
    side->setEnabled(false);
    main->Loading(0, "");
    QSqlQuery query;
    query.prepare("SELECT info, data, path, sync FROM courses WHERE lid = ? AND cid = ?");
    query.addBindValue(lid);
    query.addBindValue(cid);
    this->lid = lid;
    this->cid = cid;
    if (!query.exec()) {
        // The opening stops here, and the window must not stay busy with it.
        courseOpen = false;
        main->HideAll();
        CourseLoad(0, 0, "");
        DbError(query.lastError());
        return;
    }
    if (!query.next()) {
        CourseLoad(kErrCourseMissing, 0, "");
        return;
    }
    const QString info = query.value(0).toString();
    const QByteArray data = query.value(1).toByteArray();
    const QString path = query.value(2).toString();
    const QByteArray body = QByteArray(1, kRefreshKind) + QByteArray(1, kRefreshFormat) + lid + cid +
                            Num2Buf<qint64>(query.value(3).toLongLong()) + CONFS->token;
    QNetworkReply *reply = PostApi(body);
    refreshing = reply;
    Limit(reply, kMaxAnswerBytes, answerMs);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, info, data, path] { Refreshed(reply, info, data, path); });
}

QNetworkReply *Win::PostApi(const QByteArray &body)
{
    QNetworkRequest request{QUrl(API)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    return net.post(request, body);
}

void Win::Refreshed(QNetworkReply *reply, const QString &info, const QByteArray &data,
                    const QString &path)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        CourseLoad(status, 0, "");
        return;
    }
    QJsonObject document = QJsonDocument::fromJson(info.toUtf8()).object();
    QJsonArray entries = QJsonDocument::fromJson(data).array();
    user = Metas::User(lid);
    folder = QDir(path);
    if (path.isEmpty() || !folder.mkpath(QStringLiteral("data"))) {
        CourseLoad(kErrFileWrite, 0, "");
        return;
    }
    if (reply->error() == QNetworkReply::NoError) {
        Answer(reply->readAll(), document, entries);
    } else {
        main->HideAll();
        main->Error(kErrNetUpdate, int(reply->error()), "");
    }
    Present(document, entries);
}

void Win::Answer(const QByteArray &body, QJsonObject &info, QJsonArray &data)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const QJsonObject crs = answer.value(QStringLiteral("crs")).toObject();
    const QJsonValue newInfo = crs.value(QStringLiteral("info"));
    const QJsonValue newData = crs.value(QStringLiteral("data"));
    if (newInfo.isObject() && newData.isArray()) {
        info = newInfo.toObject();
        data = newData.toArray();
        QSqlQuery query;
        query.prepare("UPDATE courses SET info=?, data=?, sync=? WHERE lid = ? AND cid = ?");
        query.addBindValue(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        query.addBindValue(qint64(answer.value(QStringLiteral("sync")).toDouble()));
        query.addBindValue(lid);
        query.addBindValue(cid);
        query.exec();
    }
    const QJsonValue newUser = answer.value(QStringLiteral("user"));
    if (newUser.isObject()) {
        user = newUser.toObject();
        Metas::SetUser(lid, user);
    }
}

void Win::Present(const QJsonObject &info, const QJsonArray &data)
{
    fetchPrefix = Fetcher::CoursePrefix(lid, Metas::Access(user), cid);
    courseName = info.value(QStringLiteral("name")).toString();
    side->CoursesEnabled(false);
    side->Course(folder, info, data, user);
    side->Continue(CoursePlay::LastItem(lid, cid));
    // The viewers read the course's pictures from its data folder from the first row on.
    const QDir pictures(folder.filePath(QStringLiteral("data")));
    main->Pictures(pictures);
    unsetCursor();
    side->setEnabled(true);
    const QString picture = info.value(QStringLiteral("img")).toString();
    Image(picture, [this, picture] {
        main->LoadDone();
        main->Cover(CourseDocument::Plain(picture) ? picture : QString());
        if (!content)
            main->ShowCover();
        main->Surface();
    });
    Images(data);
    QSqlQuery query;
    query.prepare("UPDATE courses SET last = ? WHERE lid = ? AND cid = ?");
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    query.addBindValue(lid);
    query.addBindValue(cid);
    query.exec();
    reviews->CourseReady();
    PlayLinked(std::exchange(linked, CourseLink()));
}

void Win::CourseLoad(int code, int number, const QString &text)
{
    if (code != 0)
        reviews->CourseFailed();
    if (code != 0) {
        main->HideAll();
        main->Logo(false);
        main->Error(code, number, text);
        courseOpen = false;
    }
    unsetCursor();
    side->setEnabled(true);
}

void Win::Image(const QString &name, const std::function<void()> &done)
{
    if (name.isEmpty() || !CourseDocument::Plain(name) ||
        QFile::exists(folder.filePath("data/" + name))) {
        done();
        return;
    }
    QString address = API;
    address.replace(address.indexOf('?'), 1, "img/" + QString::fromUtf8(QUrl::toPercentEncoding(name)) + "?");
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(address)));
    Limit(reply, kMaxPictureBytes, answerMs);
    const QString target = folder.filePath("data/" + name);
    connect(reply, &QNetworkReply::finished, this, [reply, target, done] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            QSaveFile file(target);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(reply->readAll());
                file.commit();
            }
        }
        done();
    });
}

void Win::Images(const QJsonArray &entries)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.contains(QStringLiteral("items")))
            Images(entry.value(QStringLiteral("items")).toArray());
        if (entry.contains(QStringLiteral("img")))
            Image(entry.value(QStringLiteral("img")).toString(), [] {});
        for (const QJsonValue &more : entry.value(QStringLiteral("imgs")).toArray())
            Image(more.toString(), [] {});
    }
}

void Win::Idle()
{
    main->HideAll();
    main->Logo(true);
}

bool Win::CloseCourse()
{
    if (!courseOpen || ExamActive())
        return false;
    // An opening still waiting for the course service ends here: its answer is not taken.
    if (refreshing) {
        refreshing->disconnect(this);
        refreshing->abort();
        CourseLoad(0, 0, QString());
    }
    Stop(true, false);
    courseOpen = false;
    Idle();
    SideShown(true);
    return true;
}

void Win::Support()
{
    Browser::Open(
        QUrl("https://" + Hosts::supportHost + "/" + lid.toHex() + "/" + cid.toHex()));
}
