/*
 * Keeps the courses in two tables and opens one from its stored row, refreshed by the course
 * service. The static methods run their statements on the default connection; List, Path and
 * SetProgress first have TrackCourses bring course_list in line with courses. An opening runs from
 * Open through Post to Refreshed, which lets Answer overwrite the documents read earlier and then
 * emits Opened, or ends in one of the failure signals. While the reply is awaited `refreshing`
 * points to it, and Cancel and Opening go by that pointer.
 */
#include "base/courselibrary.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/metas.h"
#include "base/owntable.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace {
// First bytes of a refresh request: its kind (kRefreshRequest of the code table, which this
// layer does not see) and the body format.
const char kRefreshKind = 11;
const char kRefreshFormat = 2;
// Refresh answers and pictures larger than this are cut off.
const qint64 kMaxAnswerBytes = 64 * 1024 * 1024;
const qint64 kMaxPictureBytes = 32 * 1024 * 1024;

// Returns the statement prepared but not run. Its placeholders must be lid and then cid, because
// values are bound by position.
QSqlQuery CourseKeyed(const QString &statement, const QByteArray &lid, const QByteArray &cid)
{
    QSqlQuery query;
    query.prepare(statement);
    query.addBindValue(lid);
    query.addBindValue(cid);
    return query;
}

// Runs a statement that sets one value of a course, on both tables or on the one named.
bool SetCourseValue(const QString &column, const QVariant &value, const QByteArray &lid, const QByteArray &cid,
                    const QStringList &tables = {QStringLiteral("courses"), QStringLiteral("course_list")})
{
    bool done = true;
    for (const QString &table : tables) {
        QSqlQuery query;
        // Table and column names cannot be bound as values, so they go into the text; callers pass
        // fixed names here.
        query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE lid = ? AND cid = ?").arg(table, column));
        query.addBindValue(value);
        query.addBindValue(lid);
        query.addBindValue(cid);
        // exec stands left of && so that the second table is still written after the first has
        // failed. An UPDATE that matches no row counts as done.
        done = query.exec() && done;
    }
    return done;
}

// Copies what the list shows of the library's courses that `course_list` has no row of yet
// (added by an older build or another program), and drops the rows of courses gone. A course's
// row is read past its document only here, once.
void TrackCourses()
{
    // The four figures are not copied and stay NULL, which Progress reports as none kept.
    QSqlQuery(QStringLiteral("INSERT OR IGNORE INTO course_list (lid, cid, info, path, last) "
                             "SELECT lid, cid, info, path, last FROM courses c WHERE NOT EXISTS "
                             "(SELECT 1 FROM course_list l WHERE l.lid = c.lid AND l.cid = c.cid)"));
    QSqlQuery(QStringLiteral("DELETE FROM course_list WHERE NOT EXISTS "
                             "(SELECT 1 FROM courses c WHERE c.lid = course_list.lid AND c.cid = course_list.cid)"));
}
}

int CourseLibrary::answerMs = 180000;

bool CourseLibrary::CreateTable()
{
    // The key on (lid, cid) is what lets REPLACE in Add and INSERT OR IGNORE in TrackCourses
    // recognise a course already listed. The figures may be NULL: not worked out yet.
    return OwnTable{"course_list",
                    "CREATE TABLE course_list (lid BLOB, cid BLOB, info TEXT, path TEXT, last INTEGER, "
                    "media INTEGER, watched INTEGER, exams INTEGER, passed INTEGER, PRIMARY KEY (lid, cid))",
                    "lid cid info path last media watched exams passed", "lid cid", {}}
        .Ensure();
}

bool CourseLibrary::List(QList<Listed> &courses, QSqlError *error)
{
    TrackCourses();
    // The courses' keys come from the index of their table, the rest from the player's own.
    QSqlQuery query;
    // The join also leaves out a listed row whose course is gone, should the clean-up in
    // TrackCourses have failed.
    if (!query.exec(QStringLiteral("SELECT l.lid, l.cid, l.path, l.info FROM course_list l JOIN courses c "
                                   "ON c.lid = l.lid AND c.cid = l.cid ORDER BY l.last DESC"))) {
        *error = query.lastError();
        return false;
    }
    // Rows are appended; what the caller's list already holds stays in it.
    while (query.next())
        courses.append({query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2).toString(),
                        query.value(3).toString()});
    return true;
}

bool CourseLibrary::Known(const QByteArray &lid, const QByteArray &cid)
{
    QSqlQuery query = CourseKeyed(QStringLiteral("SELECT 1 FROM courses WHERE lid = ? AND cid = ?"), lid, cid);
    return query.exec() && query.next();
}

bool CourseLibrary::Add(const QByteArray &lid, const QByteArray &cid, const QString &info, const QString &path,
                      QSqlError *error)
{
    // A course added again starts without a document: its figures are worked out at its opening.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString &table : {QStringLiteral("courses"), QStringLiteral("course_list")}) {
        QSqlQuery query;
        // REPLACE removes the row of the same key first, so columns not named here do not survive:
        // the document in courses, the figures in course_list.
        query.prepare(QStringLiteral("REPLACE INTO %1 (lid, cid, info, path, last) VALUES (?, ?, ?, ?, ?)").arg(table));
        query.addBindValue(lid);
        query.addBindValue(cid);
        query.addBindValue(info);
        query.addBindValue(path);
        query.addBindValue(now);
        if (!query.exec()) {
            *error = query.lastError();
            return false;
        }
    }
    return true;
}

bool CourseLibrary::Remove(const QByteArray &lid, const QByteArray &cid)
{
    // The result of this statement is not needed: a listed row left behind is dropped by the next
    // TrackCourses. The return value tells whether the DELETE on courses ran, which is also true
    // when there was no such course.
    CourseKeyed(QStringLiteral("DELETE FROM course_list WHERE lid = ? AND cid = ?"), lid, cid).exec();
    return CourseKeyed(QStringLiteral("DELETE FROM courses WHERE lid = ? AND cid = ?"), lid, cid).exec();
}

QString CourseLibrary::Path(const QByteArray &lid, const QByteArray &cid)
{
    // The folder is read from course_list, to stay clear of the document in the courses row; a
    // course not listed yet has to be copied there first.
    TrackCourses();
    QSqlQuery query = CourseKeyed(QStringLiteral("SELECT path FROM course_list WHERE lid = ? AND cid = ?"), lid, cid);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

bool CourseLibrary::SetPath(const QByteArray &lid, const QByteArray &cid, const QString &path)
{
    return SetCourseValue(QStringLiteral("path"), path, lid, cid);
}

bool CourseLibrary::Document(const QByteArray &lid, const QByteArray &cid, QByteArray &info, QByteArray &data)
{
    QSqlQuery query = CourseKeyed(QStringLiteral("SELECT info, data FROM courses WHERE lid = ? AND cid = ?"), lid, cid);
    // Both outputs are left as they were when the course cannot be read.
    if (!query.exec() || !query.next())
        return false;
    info = query.value(0).toByteArray();
    data = query.value(1).toByteArray();
    return true;
}

bool CourseLibrary::Progress(const QByteArray &lid, const QByteArray &cid, Figures &figures)
{
    // Testing media alone is enough, since SetProgress writes the four figures together and Answer
    // clears them together.
    QSqlQuery query = CourseKeyed(QStringLiteral("SELECT media, watched, exams, passed FROM course_list "
                                           "WHERE lid = ? AND cid = ? AND media IS NOT NULL"),
                            lid, cid);
    if (!query.exec() || !query.next())
        return false;
    figures = {query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toInt(),
               query.value(3).toInt()};
    return true;
}

void CourseLibrary::SetProgress(const QByteArray &lid, const QByteArray &cid, const Figures &figures)
{
    // The UPDATE below creates no row, so the course must be listed before it or the figures would
    // be lost.
    TrackCourses();
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE course_list SET media = ?, watched = ?, exams = ?, passed = ? "
                                 "WHERE lid = ? AND cid = ?"));
    query.addBindValue(figures.mediaSeconds);
    query.addBindValue(figures.watchedSeconds);
    query.addBindValue(figures.exams);
    query.addBindValue(figures.passed);
    query.addBindValue(lid);
    query.addBindValue(cid);
    query.exec();
}

bool CourseLibrary::PlainName(const QString &name)
{
    // Names come from the course document and become part of a path under "data". The test for
    // ".." looks anywhere in the name, so "a..b.png" is refused as well.
    return !name.isEmpty() && name != "." && !name.contains('/') && !name.contains('\\') &&
           !name.contains("..") && !QDir::isAbsolutePath(name) && !name.contains(QChar(0));
}

QByteArray CourseLibrary::Num2Buf(qint64 n)
{
    QByteArray buf;
    // QDataStream writes big-endian by default: 258 becomes 00 00 00 00 00 00 01 02.
    QDataStream(&buf, QIODevice::WriteOnly) << n;
    return buf;
}

void CourseLibrary::Limit(QNetworkReply *reply, qint64 bytes, int ms)
{
    // `received` is the total so far, so an answer of exactly `bytes` passes. abort() makes the
    // reply emit finished with an error, which takes its owner through the ordinary failure path.
    // Using the reply as context ends both guards along with it.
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

CourseLibrary::CourseLibrary(QNetworkAccessManager *net, QObject *parent) : QObject(parent), net(net) {}

QByteArray CourseLibrary::RefreshRequest(const QByteArray &lid, const QByteArray &cid, qint64 sync)
{
    // With two 12-byte ids the fields before the token take 1 + 1 + 12 + 12 + 8 = 34 bytes. No
    // lengths are written, so the order and the sizes are the format. CONFS must be set by then.
    return QByteArray(1, kRefreshKind) + QByteArray(1, kRefreshFormat) + lid + cid + Num2Buf(sync) + CONFS->token;
}

QNetworkReply *CourseLibrary::Post(const QByteArray &body)
{
    // No limit and no handler is attached here; the caller adds both and disposes of the reply.
    QNetworkRequest request{QUrl(API)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    return net->post(request, body);
}

void CourseLibrary::Open(const QByteArray &lid, const QByteArray &cid)
{
    QSqlQuery query = CourseKeyed(QStringLiteral("SELECT info, data, path, sync FROM courses WHERE lid = ? AND cid = ?"),
                            lid, cid);
    if (!query.exec()) {
        emit DatabaseFailed(query.lastError());
        return;
    }
    if (!query.next()) {
        emit Missing();
        return;
    }
    // The row is copied now and travels with the handler, since the answer arrives later. A folder
    // set in the meantime does not affect this opening.
    const QString info = query.value(0).toString();
    const QByteArray data = query.value(1).toByteArray();
    const QString path = query.value(2).toString();
    QNetworkReply *reply = Post(RefreshRequest(lid, cid, query.value(3).toLongLong()));
    refreshing = reply;
    Limit(reply, kMaxAnswerBytes, answerMs);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, lid, cid, info, data, path] { Refreshed(reply, lid, cid, info, data, path); });
}

bool CourseLibrary::Cancel()
{
    if (!refreshing)
        return false;
    // Disconnecting comes first because abort() emits finished at once, which would run Refreshed
    // and open the course after all.
    refreshing->disconnect(this);
    refreshing->abort();
    refreshing = nullptr;
    return true;
}

void CourseLibrary::Refreshed(QNetworkReply *reply, const QByteArray &lid, const QByteArray &cid,
                            const QString &info, const QByteArray &data, const QString &path)
{
    // The reply is still emitting its signal, so it can only be deleted later. The pointer is
    // cleared before any signal goes out, so that a slot already finds Opening() false.
    reply->deleteLater();
    refreshing = nullptr;
    // Without an HTTP answer the attribute is missing and reads as 0. A lost connection therefore
    // passes the test below and opens the stored document, while a 403 ends in Refused.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        emit Refused(status);
        return;
    }
    // Text that does not parse gives an empty object or array, so a course without a stored
    // document carries on with empty ones.
    QJsonObject document = QJsonDocument::fromJson(info.toUtf8()).object();
    QJsonArray entries = QJsonDocument::fromJson(data).array();
    QJsonObject user = Metas::User(lid);
    const QDir folder(path);
    // An empty path must be caught separately, as QDir would take it for the current directory.
    // mkpath also creates the course folder itself. Failing here comes before Answer, so nothing
    // of the reply is stored.
    if (path.isEmpty() || !folder.mkpath(QStringLiteral("data"))) {
        emit FolderFailed();
        return;
    }
    const int error = int(reply->error());
    // Answer changes the three documents in place; after a network error they go to Opened as
    // stored.
    if (error == QNetworkReply::NoError)
        Answer(lid, cid, reply->readAll(), document, entries, user);
    // The list's row takes the time of the opening at once. The library's row holds the document
    // before the column, so that writing it there writes the whole document again: that waits
    // until the course view has been shown.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    SetCourseValue(QStringLiteral("last"), now, lid, cid, {QStringLiteral("course_list")});
    emit Opened(folder, document, entries, user, error);
    // With `this` as context the write is dropped if the library object is destroyed first. The
    // order of the list does not suffer, as List sorts by the time in course_list.
    QTimer::singleShot(0, this, [lid, cid, now] {
        SetCourseValue(QStringLiteral("last"), now, lid, cid, {QStringLiteral("courses")});
    });
}

void CourseLibrary::Answer(const QByteArray &lid, const QByteArray &cid, const QByteArray &body, QJsonObject &info,
                         QJsonArray &data, QJsonObject &user)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const QJsonObject crs = answer.value(QStringLiteral("crs")).toObject();
    const QJsonValue newInfo = crs.value(QStringLiteral("info"));
    const QJsonValue newData = crs.value(QStringLiteral("data"));
    // Both parts must be there: taking one alone would pair a title document with the item list of
    // another state.
    if (newInfo.isObject() && newData.isArray()) {
        info = newInfo.toObject();
        data = newData.toArray();
        QSqlQuery query;
        query.prepare(QStringLiteral("UPDATE courses SET info = ?, data = ?, sync = ? WHERE lid = ? AND cid = ?"));
        query.addBindValue(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        // JSON numbers are read as doubles, exact up to 2^53. The stamp goes back with the next
        // RefreshRequest; a missing one is stored as 0, the value for no document.
        query.addBindValue(qint64(answer.value(QStringLiteral("sync")).toDouble()));
        query.addBindValue(lid);
        query.addBindValue(cid);
        query.exec();
        // The figures kept belong to the document replaced.
        QSqlQuery listed;
        // Until SetProgress is called again, Progress returns false for this course.
        listed.prepare(QStringLiteral("UPDATE course_list SET info = ?, media = NULL, watched = NULL, exams = NULL, "
                                      "passed = NULL WHERE lid = ? AND cid = ?"));
        listed.addBindValue(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        listed.addBindValue(lid);
        listed.addBindValue(cid);
        listed.exec();
    }
    // The user state is handled apart from the document: either can arrive without the other.
    const QJsonValue newUser = answer.value(QStringLiteral("user"));
    if (newUser.isObject()) {
        user = newUser.toObject();
        Metas::SetUser(lid, user);
    }
}

void CourseLibrary::Picture(const QDir &folder, const QString &name, const std::function<void()> &done)
{
    // In these cases done runs before Picture returns; after a download it runs later, from the
    // event loop. It is called after a failed download too, so it says nothing about whether the
    // file exists.
    if (name.isEmpty() || !PlainName(name) || QFile::exists(folder.filePath("data/" + name))) {
        done();
        return;
    }
    QString address = API;
    // The path goes in front of the query, so API must contain a '?': an address ending in "/?k=1"
    // and the name "a b.png" give "/img/a%20b.png?k=1". Encoding keeps a '?' or '#' in the name
    // from ending the path.
    address.replace(address.indexOf('?'), 1, "img/" + QString::fromUtf8(QUrl::toPercentEncoding(name)) + "?");
    QNetworkReply *reply = net->get(QNetworkRequest(QUrl(address)));
    Limit(reply, kMaxPictureBytes, answerMs);
    const QString target = folder.filePath("data/" + name);
    connect(reply, &QNetworkReply::finished, this, [reply, target, done] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            // QSaveFile puts the file under its name only at commit. A half-written picture would
            // otherwise pass the exists test above and not be fetched again.
            QSaveFile file(target);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(reply->readAll());
                file.commit();
            }
        }
        done();
    });
}

void CourseLibrary::Pictures(const QDir &folder, const QJsonArray &entries)
{
    // Entries nest through "items", hence the recursion. A missing "imgs" reads as an empty array,
    // and a value that is not an object names no pictures.
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.contains(QStringLiteral("items")))
            Pictures(folder, entry.value(QStringLiteral("items")).toArray());
        if (entry.contains(QStringLiteral("img")))
            Picture(folder, entry.value(QStringLiteral("img")).toString(), [] {});
        for (const QJsonValue &more : entry.value(QStringLiteral("imgs")).toArray())
            Picture(folder, more.toString(), [] {});
    }
}
