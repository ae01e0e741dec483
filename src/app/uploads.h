#pragma once

#include <QByteArray>

class QNetworkAccessManager;

// The outbound queue: records for the course service (viewing records, exam results) are
// stored in the `uploads` table before they are posted and leave it only when the service has
// accepted them. Rows left by an earlier run are posted again at start.
//
// Durability: each insert is its own SQLite transaction (autocommit) on the default
// connection, which runs with a write-ahead log and `synchronous = FULL`: once Store returns
// the row is in the log and synced, so neither a killed process nor a power cut loses it.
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
    // Stores an envelope; returns its row id, or 0 when the insert failed.
    qint64 Store(const QByteArray &envelope);
    // Posts an envelope; its row (when id is above 0) is deleted once the service accepts it.
    void Post(qint64 id, const QByteArray &envelope);
    // Posts every stored row, all at once, in table order.
    void Resend();

private:
    QNetworkAccessManager *net;
};
