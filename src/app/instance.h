#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QString>

// One player per user. The first start holds a lock file and listens on a local socket, both in
// the user's runtime folder; a later start hands its argument (a course link, or nothing) to the
// first through the socket and exits, so two processes never open one database. A lock or a
// socket left behind by a killed process does not stop the next start: the lock names a process
// that is gone and the socket file is replaced.
class Instance : public QObject
{
    Q_OBJECT
public:
    // The folder of the lock and the socket: the runtime folder, or the temporary folder when the
    // runtime folder cannot be written.
    static QString Folder();

    enum Claimed { First, HandedOver, Unanswered };
    Instance();
    ~Instance() override;

    // First: this process is the first and from then on takes the later starts' arguments (its
    // own argument is the first of them). HandedOver: the argument went to the first, and this
    // process exits. Unanswered: a first holds the lock but did not answer within a few seconds
    // (said on standard error); this process exits too.
    Claimed Claim(const QString &argument);
    // The arguments received so far; later ones arrive through Arrived.
    QStringList Take();

signals:
    void Arrived(const QString &argument);

private:
    void Listen();
    bool HandOver(const QString &argument);
    void Accept();

    QLockFile lock;
    QLocalServer server;
    QStringList pending;
    bool taking = false;
};
