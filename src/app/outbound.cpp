/*
 * Sends records to the course service and holds in memory the positions that the database refused.
 * Send and StorePosition report a refusal through DiskFull, and Retry tries both kinds again;
 * nothing here calls it, so the owner chooses the moment.
 */
#include "app/outbound.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/metas.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// Longest silence of a request before it counts as failed, in milliseconds.
static constexpr int kTransferTimeoutMs = 60000;

Outbound::Outbound(QObject *parent) : QObject(parent)
{
    net.setTransferTimeout(kTransferTimeoutMs);
    net.setAutoDeleteReplies(true);
}

void Outbound::Begin()
{
    uploads.Resend();
    CheckUpdate();
}

void Outbound::Send(int kind, const QByteArray &lid, const QByteArray &cid, const QByteArray &payload, bool storeOnly)
{
    if (!uploads.Add(Uploads::Envelope(kind, CONFS->token, lid, cid, payload), storeOnly))
        emit DiskFull();
}

void Outbound::StorePosition(const QByteArray &id, qint64 seconds)
{
    if (Metas::SetNumber(id, seconds)) {
        // An older held value must go, or Retry would write it over the newer position.
        heldPositions.remove(id);
        return;
    }
    heldPositions.insert(id, seconds);
    emit DiskFull();
}

bool Outbound::HeldPosition(const QByteArray &id, qint64 &seconds) const
{
    const auto it = heldPositions.constFind(id);
    if (it == heldPositions.constEnd())
        return false;
    seconds = it.value();
    return true;
}

void Outbound::Retry()
{
    uploads.Retry();
    // erase already returns the next entry, so the loop header does not advance. Entries refused
    // again stay for the next Retry.
    for (auto it = heldPositions.begin(); it != heldPositions.end();)
        it = Metas::SetNumber(it.key(), it.value()) ? heldPositions.erase(it) : std::next(it);
}

void Outbound::CheckUpdate()
{
    QString address = API;
    // Only the first question mark is replaced, which keeps the query behind it: "x/?a" becomes
    // "x/player/?a".
    address.replace(address.indexOf('?'), 1, QStringLiteral("player/?"));
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(address)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply->error() == QNetworkReply::NoError)
            emit UpdateAnswered(reply->readAll());
    });
}
