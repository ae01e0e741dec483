#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QString>
#include <memory>

class QDeadlineTimer;
class QLocalSocket;

// One player per user. The first start holds a lock file and listens on a local socket, both in
// the user's private runtime folder (RuntimeFolder); a later start hands its argument (a course
// link, or nothing) to the first through the socket and exits, so two processes never open one
// database. A lock or a socket left behind by a killed process does not stop the next start: the
// lock names a process that is gone and the socket file is replaced.
//
// The argument travels as one line of percent-encoded UTF-8, so a newline in it arrives as sent.
// The first takes a few connections at once and closes each that has not sent its line within
// the I/O time-out; what it received reaches Arrived from the event loop, never from inside the
// socket's own handler.
class Instance : public QObject
{
    Q_OBJECT
public:
    // The folder of the lock and the socket (RuntimeFolder::Find); empty when none can be had.
    static QString Folder();

    enum Claimed { First, HandedOver, Unanswered, NoFolder };
    Instance();
    ~Instance() override;

    // First: this process is the first and from then on takes the later starts' arguments (its
    // own argument is the first of them). HandedOver: the argument went to the first, and this
    // process exits. Unanswered: a first holds the lock but did not answer within claimMs (said
    // on standard error); NoFolder: no private folder could be had (said too). This process exits
    // on both.
    Claimed Claim(const QString &argument);
    // The arguments received so far; later ones arrive through Arrived.
    QStringList Take();

    // How long either side waits for the other's bytes, and how long a later start tries in all,
    // in milliseconds. Tests shorten them.
    static int ioMs;
    static int claimMs;

signals:
    void Arrived(const QString &argument);

private:
    void Listen();
    bool HandOver(const QString &argument, const QDeadlineTimer &deadline);
    void Accept();
    void Read(QLocalSocket *socket);
    void Deliver(const QString &argument);

    const QString folder;
    std::unique_ptr<QLockFile> lock;
    QLocalServer server;
    QStringList pending;
    bool taking = false;
    int peers = 0; // connections open now
};
