// The download list's queue: the night window, the choice of the next row and the downloader's
// reports.
#include "downloads/sdownloads.h"

#include "base/courselibrary.h"
#include "base/hosts.h"
#include "base/metas.h"
#include "base/wallclock.h"
#include "downloads/diskroom.h"
#include "downloads/nightdownloader.h"
#include "downloads/nightsettings.h"
#include "downloads/nightwindow.h"
#include "downloads/wdonelist.h"
#include "downloads/wdownload.h"
#include "engine/fetcher.h"
#include "engine/mediaitem.h"
#include "widgets/bbutton.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// The timer fires this long after an edge of the window, so that the edge is behind it.
constexpr qint64 kEdgeMs = 1000;
// The edges are worked out again at least this often, so that a clock set forward or back (or a
// machine that slept) moves them within minutes.
constexpr qint64 kRecheckMs = 5 * 60 * 1000;
}

void SDownloads::Schedule()
{
    const QDateTime now = WallClock::Now();
    window = NightWindow::At(from, till, now);
    inWindow = window.open;
    // The files done in an earlier window leave the Done section when a new one opens.
    const bool opened = inWindow && summary.Begin(window.start);
    if (opened)
        done->Night(window.start);
    const qint64 toEdge = now.msecsTo(inWindow ? window.end : window.start) + kEdgeMs;
    timer.start(int(qBound(kEdgeMs, toEdge, kRecheckMs)));
    Pause(paused, QByteArray());
    if (opened)
        emit WindowOpened();
}

void SDownloads::Next()
{
    if (paused || !inWindow || downloader->busy) {
        KeepAwake();
        return;
    }
    WDownload *row = nullptr;
    for (WDownload *candidate : Rows())
        if (candidate->state <= 0) {
            row = candidate;
            break;
        }
    // A file still waiting for its row has not been tried: it is next.
    if (!row && !waiting.isEmpty())
        row = BuildNext();
    if (!row) {
        // Nothing left to fetch tonight: all done, or only failed rows are left.
        summary.Ended();
        KeepAwake();
        return;
    }
    const QString folder = Folder(row);
    const QString name = MediaItem::FileName(row->mid, row->low == 1);
    const QString path = QDir(folder).absoluteFilePath(name);
    // The course has left the library (there is nowhere to put the file), or the rest of the
    // file would leave the disk less than the reserve.
    const int refused = folder.isEmpty() ? kDlOpenFailed : Leaves(path, row->size) ? 0 : kDlNoSpace;
    if (refused != 0) {
        Failed(row, refused, QFileDevice::OpenError);
        Next();
        return;
    }
    current = row;
    currentId = row->id;
    const QString address = "http%1://dl%2." + Hosts::dlDomain +
                            Fetcher::CoursePrefix(row->lid, Metas::Access(Metas::User(row->lid)), row->cid) + name;
    const qint64 size = row->size;
    ++handed;
    downloader->busy = true;
    downloader->running = true;
    NightDownloader *d = downloader;
    QMetaObject::invokeMethod(d, [=] { d->Start(address, path, size); }, Qt::QueuedConnection);
    row->Pause(false);
    KeepAwake();
}

bool SDownloads::Leaves(const QString &path, qint64 size) const
{
    const QFileInfo file(path);
    const DiskRoom::Room room = DiskRoom::Of(file.path());
    // Nothing measured (the folder cannot be written): the downloader's open says why.
    return !room.usable || DiskRoom::Fits(size - (file.exists() ? file.size() : 0), room, settings->ReserveGb());
}

QString SDownloads::Folder(const WDownload *row) { return CourseLibrary::Path(row->lid, row->cid); }

void SDownloads::Update(double progress, int kind, int code)
{
    const int id = currentId;
    const int transfer = handed;
    QMetaObject::invokeMethod(this, [=] { Apply(id, transfer, progress, kind, code); }, Qt::QueuedConnection);
}

void SDownloads::Apply(int id, int transfer, double progress, int kind, int code)
{
    const bool final = NightDownloader::Final(kind);
    // A final report is sent just before the downloader clears busy: let it finish, so that the
    // next row can be handed over at once (unless the next transfer has begun already).
    while (final && downloader->busy && handed == transfer)
        QThread::msleep(1);
    WDownload *row = Find(id);
    if (!row) {
        // The row was deleted during its transfer; this is the transfer's final report.
        if (final)
            Next();
        return;
    }
    if (!final) {
        row->Progress(progress);
        // A failed request shows its reason while the next one waits; bytes put the spinner back.
        if (kind == kDlProgress)
            row->Pause(false);
        else
            row->Fail(kind, code);
        return;
    }
    if (progress >= 1) {
        summary.Finished();
        done->Add(window.start, {row->name, row->size, 0, 0});
        captions->Take(row->lid, row->cid, row->mid, Folder(row));
        Delete(row);
    } else {
        row->Progress(progress);
        row->Pause(true);
        row->state = kind;
        if (kind > 0)
            Failed(row, kind, code);
        Next();
    }
}

void SDownloads::Failed(WDownload *row, int kind, int code)
{
    row->state = kind;
    row->Fail(kind, code);
    summary.Failed();
    // The morning finds it among the night's files with its reason, as well as in its place.
    done->Add(window.start, {row->name, row->size, kind, code});
    resetButton->show();
}
