#pragma once

#include "app/uploads.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>

// What the player owes the course service and the database: the outbound queue of records
// (Uploads), the positions the database refused (a full disk) until it takes them, and the
// question whether a newer build exists. Every request of the session goes through its network
// access manager.
//
// Threads: main thread only.
class Outbound : public QObject
{
    Q_OBJECT

public:
    explicit Outbound(QObject *parent = nullptr);

    QNetworkAccessManager *Net() { return &net; }
    // Posts the records an earlier run left stored, and asks once whether a newer build exists.
    void Begin();
    // Wraps a payload of a kind of the code table (kViewRecord, kExamRecord) for a course,
    // stores it and, unless storeOnly, posts it.
    void Send(int kind, const QByteArray &lid, const QByteArray &cid, const QByteArray &payload, bool storeOnly);
    // Writes an item's position to `metas`; one the database refuses is held and written again
    // by Retry.
    void StorePosition(const QByteArray &id, qint64 seconds);
    // The position last given for an item while the database refuses it; false when none is held.
    bool HeldPosition(const QByteArray &id, qint64 &seconds) const;
    // Records and positions the database refused, not yet stored (records: nor accepted).
    int Held() const { return uploads.Held() + int(heldPositions.size()); }
    // Stores again what the database refused.
    void Retry();

signals:
    // The database refused a record or a position.
    void DiskFull();
    // The course service's answer about builds ("oldest-newest").
    void UpdateAnswered(const QByteArray &answer);

private:
    void CheckUpdate();

    QNetworkAccessManager net;
    Uploads uploads{&net};
    QHash<QByteArray, qint64> heldPositions;
};
