#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>

// Asks the course service about a course before the library takes it, with the request of a
// first opening (nothing stored yet). The answer is one of three: the service serves the course
// (its title and description come with it), it does not know the key, or it could not be asked
// (offline, a failing host): the course is then added as typed and its first opening tries again.
class CourseLookup : public QObject
{
    Q_OBJECT
public:
    enum class Result { Served, Unknown, Unreachable };

    CourseLookup(const QByteArray &lid, const QByteArray &cid, QObject *parent);

    // How long the service has to answer, in milliseconds.
    static int answerMs;

signals:
    // `info` is the course's info object as compact JSON when served, else "{}".
    void Done(CourseLookup::Result result, const QString &info);

private:
    QNetworkAccessManager net;
};
