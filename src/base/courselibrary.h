#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QSqlError;

// The courses of the library: every statement on the `courses` table; the player's own table
// `course_list`, which keeps what the courses list shows of each course (title document, folder,
// when it was opened last, the figures of its progress), so that the list never reads a course's
// row, where the document stands before those columns; and a course's opening: its stored row,
// the refresh from the course service, the answer stored, the course's pictures fetched into its
// "data" folder.
//
// Threads: main thread, default database connection.
class CourseLibrary : public QObject
{
    Q_OBJECT
public:
    // A row of the courses list.
    struct Listed
    {
        QByteArray lid;
        QByteArray cid;
        QString path;
        QString info;
    };
    // How far the learner has got with a course, as last worked out from its document.
    struct Figures
    {
        qint64 mediaSeconds = 0;
        qint64 watchedSeconds = 0;
        int exams = 0;
        int passed = 0;
    };

    // Makes `course_list` when the database has none and rebuilds one of another shape
    // (OwnTable); false when that fails.
    static bool CreateTable();

    // Every course, the one opened last first; false (with the error) when the table cannot be read.
    static bool List(QList<Listed> &courses, QSqlError *error);
    static bool Known(const QByteArray &lid, const QByteArray &cid);
    // Adds a course (or replaces the row of the same key) with its title document and folder,
    // as opened now; false (with the error) when the database refuses it.
    static bool Add(const QByteArray &lid, const QByteArray &cid, const QString &info, const QString &path,
                    QSqlError *error);
    static bool Remove(const QByteArray &lid, const QByteArray &cid);
    // The course's folder; empty for a course not in the library.
    static QString Path(const QByteArray &lid, const QByteArray &cid);
    static bool SetPath(const QByteArray &lid, const QByteArray &cid, const QString &path);
    // The stored title document and item list; false for a course not in the library.
    static bool Document(const QByteArray &lid, const QByteArray &cid, QByteArray &info, QByteArray &data);
    // The progress figures last kept; false when none were.
    static bool Progress(const QByteArray &lid, const QByteArray &cid, Figures &figures);
    static void SetProgress(const QByteArray &lid, const QByteArray &cid, const Figures &figures);

    // A bare file name, as the pictures of a course's "data" folder are named: not empty, no
    // separator, no "..", not absolute.
    static bool PlainName(const QString &name);
    // The 8 bytes of a number, big-endian, as the course service reads them.
    static QByteArray Num2Buf(qint64 n);
    // Longest time of a whole answer of the course service, in milliseconds: a refresh or a
    // picture. An answer still running then is cut off and counts as a network failure. Tests
    // shorten it.
    static int answerMs;
    // Cuts a reply off once it grows past `bytes` or runs longer than `ms`; it then ends with an
    // error.
    static void Limit(QNetworkReply *reply, qint64 bytes, int ms);

    explicit CourseLibrary(QNetworkAccessManager *net, QObject *parent = nullptr);

    // Opens a course: reads its row and posts the refresh; Opened or a failure follows.
    void Open(const QByteArray &lid, const QByteArray &cid);
    // Ends an opening still waiting for the course service: its answer is not taken. False when
    // none was waiting.
    bool Cancel();
    // An opening waits for the course service.
    bool Opening() const { return !refreshing.isNull(); }
    // Takes a refresh answer for the course: a newer document replaces info and data and is
    // stored, a new user-state object replaces `user` and the stored one. Anything else in it
    // changes nothing.
    static void Answer(const QByteArray &lid, const QByteArray &cid, const QByteArray &body, QJsonObject &info,
                       QJsonArray &data, QJsonObject &user);
    // Makes sure that the picture is in the folder's "data", then calls done.
    void Picture(const QDir &folder, const QString &name, const std::function<void()> &done);
    // Fetches ahead every picture that a content array names.
    void Pictures(const QDir &folder, const QJsonArray &entries);
    // The body of a course's refresh request: kind 11, format 2, lid, cid, the stored document's
    // sync stamp (0: none) big-endian, the install token.
    static QByteArray RefreshRequest(const QByteArray &lid, const QByteArray &cid, qint64 sync);
    // Posts a binary request to the course service.
    QNetworkReply *Post(const QByteArray &body);

signals:
    // The opening ended without a course: the row could not be read, the library has no such
    // course, its folder cannot be written, or the service answered with a status of 300 or more.
    void DatabaseFailed(const QSqlError &error);
    void Missing();
    void FolderFailed();
    void Refused(int status);
    // The course is open: its folder (with "data" made), document and user state. A non-zero
    // networkError is the refresh's failure, the stored document being used.
    void Opened(const QDir &folder, const QJsonObject &info, const QJsonArray &data, const QJsonObject &user,
                int networkError);

private:
    void Refreshed(QNetworkReply *reply, const QByteArray &lid, const QByteArray &cid, const QString &info,
                   const QByteArray &data, const QString &path);

    QNetworkAccessManager *net;
    QPointer<QNetworkReply> refreshing; // the refresh while an opening waits for it
};
