#include "app/win.h"
#include "engine/errorcode.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/metas.h"
#include "ui/wdialog.h"
#include "player/wmain.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>


void Win::Upload(int code, const QByteArray &body, bool storeOnly)
{
    if (code >= 0) {
        uploads.Post(code, body);
        return;
    }
    const QByteArray envelope = Uploads::Envelope(code, CONFS->token, lid, cid, body);
    if (!uploads.Add(envelope, storeOnly))
        DiskFull();
}

void Win::DiskFull()
{
    if (toldDiskFull || !isVisible())
        return;
    toldDiskFull = true;
    (new WDialog(this))->Button(WDialog::tr("Close"), nullptr)->Message(tr("Disk Full."), true);
}

void Win::RetryStores()
{
    uploads.Retry();
    for (auto it = heldPositions.begin(); it != heldPositions.end();)
        it = Metas::SetNumber(it.key(), it.value()) ? heldPositions.erase(it) : std::next(it);
}

void Win::CheckUpdate()
{
    QString address = API;
    address.replace(address.indexOf('?'), 1, QStringLiteral("player/?"));
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(address)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            UpdateNotice(reply->readAll());
    });
}

void Win::UpdateNotice(const QByteArray &answer)
{
    const QList<QByteArray> parts = answer.split('-');
    if (parts.size() != 2)
        return;
    const int oldest = parts[0].trimmed().toInt();
    const int newest = parts[1].trimmed().toInt();
    if (newest <= BUILD)
        return;
    main->HideAll();
    // The start screen lies above the overlays.
    main->Logo(false);
    if (oldest > BUILD) {
        main->Error(kErrUpdateRequired, 0, "");
        SideShown(false);
    } else {
        main->Error(kErrUpdate, 0, "");
    }
}
