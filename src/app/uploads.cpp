/*
 * Keeps records for the course service in the uploads table until a post of them is accepted. Add
 * stores an envelope and hands it to Send; one the database refuses goes into the held list
 * instead. Send's reply handler calls Accepted, which clears the record from both places, while a
 * failed reply changes nothing and leaves it for Retry or Resend.
 */
#include "app/uploads.h"

#include "base/globals.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

Uploads::Uploads(QNetworkAccessManager *net) : net(net) {}

QByteArray Uploads::Envelope(int code, const QByteArray &token, const QByteArray &lid,
                             const QByteArray &cid, const QByteArray &payload)
{
    QByteArray envelope;
    envelope.reserve(2 + token.size() + lid.size() + cid.size() + payload.size());
    // Kinds are negative, so the byte lies above the base: code -1 gives 109 + 1 = 110.
    envelope.append(char(kTypeBase - code));
    envelope.append(kVersion);
    envelope.append(token);
    envelope.append(lid);
    envelope.append(cid);
    envelope.append(payload);
    return envelope;
}

bool Uploads::Add(const QByteArray &envelope, bool storeOnly)
{
    auto record = std::make_shared<Record>(Record{envelope, Store(envelope)});
    const bool stored = record->row > 0;
    if (!stored)
        held->append(record);
    if (!stored || !storeOnly)
        Send(record);
    return stored;
}

qint64 Uploads::Store(const QByteArray &envelope)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO uploads (body) VALUES (?)"));
    query.addBindValue(envelope);
    if (!query.exec())
        return 0;
    return query.lastInsertId().toLongLong();
}

void Uploads::Post(qint64 id, const QByteArray &envelope)
{
    Send(std::make_shared<Record>(Record{envelope, id}));
}

void Uploads::Send(const std::shared_ptr<Record> &record)
{
    QNetworkRequest request{QUrl(API)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    QNetworkReply *reply = net->post(request, record->envelope);
    // The queue may be gone when a reply ends with the window.
    const std::weak_ptr<Records> list = held;
    // The handler shares the record and does not capture this, so an accepted row is deleted even
    // when the queue is gone.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, record, list] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            Accepted(record, list.lock());
    });
}

void Uploads::Accepted(const std::shared_ptr<Record> &record, const std::shared_ptr<Records> &held)
{
    if (held)
        held->removeOne(record);
    // The row is read now, not at posting time: Retry may have stored the record while its post
    // was under way.
    if (record->row <= 0)
        return;
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM uploads WHERE id = ?"));
    query.addBindValue(record->row);
    query.exec();
}

bool Uploads::Retry()
{
    Records still;
    for (const std::shared_ptr<Record> &record : qAsConst(*held)) {
        // Written into the shared record, so a reply still to come finds the new row and deletes
        // it.
        record->row = Store(record->envelope);
        if (record->row <= 0)
            still.append(record);
    }
    *held = still;
    return held->isEmpty();
}

// Rows whose post is still unanswered are in the table too, so a call in mid-session posts them
// again.
void Uploads::Resend()
{
    QSqlQuery rows;
    rows.exec(QStringLiteral("SELECT id, body FROM uploads"));
    while (rows.next())
        Post(rows.value(0).toLongLong(), rows.value(1).toByteArray());
}
