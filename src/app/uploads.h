#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class QNetworkAccessManager;

// The outbound queue: records for the course service (viewing records, exam results) are
// stored in the `uploads` table before they are posted and leave it only when the service has
// accepted them. Rows left by an earlier run are posted again at start.
//
// Durability: each insert is its own SQLite transaction (autocommit) on the default
// connection, which runs with a write-ahead log and `synchronous = FULL`: once Store returns
// the row is in the log and synced, so neither a killed process nor a power cut loses it. A
// record the database refuses (a full disk) is held in memory, posted all the same, and stored
// again at every Retry until it is stored or the service has accepted it.
//
// Threads: main thread only; replies arrive through the network access manager's signals.
class Uploads
{
public:
    // Posts go through `net`, which outlives the queue.
    explicit Uploads(QNetworkAccessManager *net);

    // Type byte of a record of kind `code` (negative): 109 - code.
    static constexpr int kTypeBase = 109;
    // Envelope format version.
    static constexpr char kVersion = 2;

    // The envelope of a payload: type byte, version, install token, lid, cid, payload.
    static QByteArray Envelope(int code, const QByteArray &token, const QByteArray &lid,
                               const QByteArray &cid, const QByteArray &payload);
    // Stores an envelope and, unless storeOnly, posts it. False when the database refused it:
    // it is then held in memory (and posted, even when storeOnly).
    bool Add(const QByteArray &envelope, bool storeOnly);
    // Stores an envelope; returns its row id, or 0 when the insert failed.
    static qint64 Store(const QByteArray &envelope);
    // Posts a stored row; it is deleted once the service accepts it.
    void Post(qint64 id, const QByteArray &envelope);
    // Posts every stored row, all at once, in table order.
    void Resend();
    // Tries again to store the records held in memory; true when none is held any more.
    bool Retry();
    // Records held in memory: neither stored nor accepted yet.
    int Held() const { return int(held->size()); }

private:
    // One record on its way: its row once stored (0 before).
    struct Record
    {
        QByteArray envelope;
        qint64 row = 0;
    };
    using Records = QList<std::shared_ptr<Record>>;
    void Send(const std::shared_ptr<Record> &record);
    // Deletes the row of an accepted record, and lets go of it when it was held.
    static void Accepted(const std::shared_ptr<Record> &record, const std::shared_ptr<Records> &held);

    QNetworkAccessManager *net;
    const std::shared_ptr<Records> held = std::make_shared<Records>();
};
