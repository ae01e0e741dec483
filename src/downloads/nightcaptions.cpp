/*
 * Turns the caption languages listed for one item of a course document into downloads. Take finds
 * the item by its id in hex, then hands the CaptionFetch child a target path and two addresses for
 * each track whose file does not exist yet.
 */
#include "downloads/nightcaptions.h"

#include "base/courselibrary.h"
#include "base/hosts.h"
#include "base/metas.h"
#include "captions/captionfile.h"
#include "engine/captionfetch.h"
#include "engine/fetcher.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Protocol and revision the scheduled hosts are asked with, as for media files.
constexpr int kCaptionProtocol = 31;
constexpr int kCaptionRevision = 3;
}

NightCaptions::NightCaptions(QObject *parent) : QObject(parent), fetch(new CaptionFetch(this)) {}

void NightCaptions::Take(const QByteArray &lid, const QByteArray &cid, const QByteArray &mid, const QString &folder)
{
    QByteArray info, data;
    if (folder.isEmpty() || !CourseLibrary::Document(lid, cid, info, data))
        return;
    const QString id = QString::fromLatin1(mid.toHex());
    const QString prefix = Fetcher::CoursePrefix(lid, Metas::Access(Metas::User(lid)), cid);
    for (const QJsonValue &entry : QJsonDocument::fromJson(data).array()) {
        if (entry.toObject().value(QStringLiteral("_id")).toString() != id)
            continue;
        for (const QString &language : CaptionFile::Languages(entry.toObject().value(CaptionFile::kField))) {
            const QString path = CaptionFile::Path(folder, mid, language);
            // Existence alone decides: a file already at the path is never asked for again here,
            // whatever its length.
            if (path.isEmpty() || QFileInfo::exists(path))
                continue;
            // The two arg calls bind to the query string alone, so the %1 after "http" survives
            // until the Fetch call, which fills it with nothing (http) and then "s" (https).
            const QString address = QStringLiteral("http%1://dl0.") + Hosts::dlDomain + prefix + QFileInfo(path).fileName()
                + QStringLiteral("?r=0&f=%1&v=%2&bytes=0").arg(kCaptionRevision).arg(kCaptionProtocol);
            fetch->Fetch(path, { address.arg(QString()), address.arg(QStringLiteral("s")) });
        }
        return;
    }
}
