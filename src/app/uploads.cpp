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
    envelope.append(char(kTypeBase - code));
    envelope.append(kVersion);
    envelope.append(token);
    envelope.append(lid);
    envelope.append(cid);
    envelope.append(payload);
    return envelope;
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
    QNetworkRequest request{QUrl(API)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    QNetworkReply *reply = net->post(request, envelope);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, id] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError || id <= 0)
            return;
        QSqlQuery query;
        query.prepare(QStringLiteral("DELETE FROM uploads WHERE id = ?"));
        query.addBindValue(id);
        query.exec();
    });
}

void Uploads::Resend()
{
    QSqlQuery rows;
    rows.exec(QStringLiteral("SELECT id, body FROM uploads"));
    while (rows.next())
        Post(rows.value(0).toLongLong(), rows.value(1).toByteArray());
}
