/*
 * Picks the media files of a course stretch that still need fetching and offers them for download.
 * Of compares the listed sizes with the files on disk, Message words the result against the free
 * space and decides whether to offer, and Ask shows it and queues the files on the learner's
 * click. The batch is a snapshot, so a file that arrives after Of stays in the list.
 */
#include "library/downloadbatch.h"

#include "ui/wdialog.h"
#include "downloads/filesize.h"
#include "downloads/nightsettings.h"
#include "engine/mediaitem.h"
#include "library/courseindex.h"

#include <QFileInfo>
#include <QJsonArray>

DownloadBatch DownloadBatch::Of(const CourseIndex &index, int first, int end, const QDir &folder, bool preferLow)
{
    DownloadBatch batch;
    batch.folder = folder.path();
    // The range is clamped to the index, so a caller may pass an end past the last item.
    for (int i = qMax(first, 0); i < qMin(end, index.items.size()); ++i) {
        const CourseIndex::Item &item = index.items.at(i);
        if (item.type != WContent::MEDIA)
            continue;
        const QJsonArray sizes = item.entry.value(QStringLiteral("size")).toArray();
        // The low variant is taken only if it has a size: with sizes 900 and 0 the full one is
        // chosen even when low is preferred.
        const bool low = preferLow && qint64(sizes.at(1).toDouble()) != 0;
        const qint64 size = qint64(sizes.at(low ? 1 : 0).toDouble());
        if (!FileSize::Known(size)) {
            ++batch.unknown;
            continue;
        }
        const QFileInfo file(folder.filePath(MediaItem::FileName(item.id, low)));
        // A partial file counts towards the total: of 1000 bytes with 400 on disk, 600 are added
        // to `bytes`, while the list keeps the full 1000.
        const qint64 have = file.exists() ? file.size() : 0;
        if (have >= size)
            continue;
        batch.files.append({item.id, low ? 1 : 0, size, item.entry.value(QStringLiteral("name")).toString()});
        batch.bytes += size - have;
    }
    return batch;
}

QString DownloadBatch::Message(const DiskRoom::Room &room, int reserveGb, bool *offer) const
{
    *offer = false;
    QString text;
    // Tested first, so a full or unwritable disk is not mentioned when there is nothing to fetch.
    if (files.isEmpty())
        text = tr("Every media file here is on disk already.");
    else if (!room.usable)
        text = tr("The storage folder cannot be written: %1").arg(folder.toHtmlEscaped());
    else if (!DiskRoom::Fits(bytes, room, reserveGb))
        text = tr("Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).")
                   .arg(FileSize::Text(bytes), FileSize::Text(DiskRoom::Reserve(room.total, reserveGb)),
                        FileSize::Text(room.free));
    else {
        *offer = true;
        text = tr("Files to download: %1, %2 in all.").arg(files.size()).arg(FileSize::Text(bytes)) +
               QStringLiteral("<br>") + tr("Free on this disk: %1.").arg(FileSize::Text(room.free));
    }
    if (unknown > 0)
        text += QStringLiteral("<br>") + tr("Files of unknown size left out: %1.").arg(unknown);
    return text;
}

void DownloadBatch::Ask(QWidget *parent, SDownloads *list, const QByteArray &lid, const QByteArray &cid) const
{
    bool offer = false;
    const QString text = Message(DiskRoom::Of(folder), list->settings->ReserveGb(), &offer);
    auto *dialog = new WDialog(parent);
    if (offer) {
        // The button is pressed after Ask has returned and the batch may be gone, so the handler
        // holds its own copy. `list` is held as a pointer and must outlive the dialog.
        const QList<SDownloads::File> queued = files;
        dialog->Button(tr("Cancel"), nullptr)->Button(tr("Download"), [list, lid, cid, queued] {
            list->QueueMany(lid, cid, queued);
        });
    } else {
        dialog->Button(tr("OK"), nullptr);
    }
    dialog->Message(text, true);
}
