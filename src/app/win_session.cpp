/*
 * Carries an item from start to stop and records what was watched of it. Start ends the item
 * before, checks the exam gate, then shows a page or exam or hands media to playback; Moved
 * follows the position, and Stop writes the last records. content is the item on screen, while
 * media is the last media item started and outlives Stop, so code that needs media on screen tests
 * that content is set and equals media.
 */
#include "app/win.h"
#include "app/outbound.h"

#include "app/reviewsession.h"

#include "base/configs.h"
#include "base/courseplay.h"
#include "base/metas.h"
#include "ui/wdialog.h"
#include "downloads/sdownloads.h"
#include "engine/engine.h"
#include "engine/errorcode.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "library/wtext.h"
#include "player/wmain.h"
#include "playback/playback.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QSqlQuery>

// While an item plays its position is written at most this often, in seconds of playback, so
// that a crash or a power cut costs at most that much.
static constexpr int kSaveEvery = 10;
// An interval is recorded only when it lasted longer than this, in seconds.
static constexpr int kShortestInterval = 5;

void Win::Started(const MediaItem &item, int width, int height)
{
    main->Started(item, width, height);
    ShowWatched();
    ShowTicks();
    emit Changed();
}

void Win::Downloading(int seconds)
{
    main->Loaded(seconds);
}

void Win::Loading(double fraction, const QString &text)
{
    if (content && content == media && decoder->Starts() <= 1)
        main->Loading(fraction, text);
}

// A seek ends the stretch being watched at from and begins another at seconds. Going from 130 to
// 300 in a stretch begun at 100 records 100 to 130, so the part skipped does not count.
// intervalStart must change last, as both calls before it read it.
void Win::Moved(int seconds, int from, bool seeked)
{
    if (seeked) {
        CloseInterval(from);
        StoreWatched(from);
        intervalStart = seconds;
    }
    main->Position(seconds);
    ShowWatched();
    // The distance counts in both directions: after a save at 40, both 50 and 30 save again, 45
    // does not.
    if (content && content == media && qAbs(seconds - savedPosition) >= kSaveEvery)
        StorePosition();
}

void Win::StateReported()
{
    ShowPlayState();
    SideShown(true);
}

// Assert reads whether playback runs, so Stop calls this after Halt to let the display sleep
// again.
void Win::ShowPlayState()
{
    main->Controls(true);
    main->PlayState(playback->Playing());
    Assert();
    emit Changed();
}

void Win::Jump(int seconds) { playback->Seek(seconds); }

void Win::RateChosen(int step)
{
    // pratea is set by the button, not by showing the dialog, so a faster rate brings the notice
    // up until it is acknowledged.
    if (step <= Playback::kNormalStep || CONFS->pratea)
        return;
    if (WDialog *dialog = WDialog::Once(this, "rate"))
        dialog
            ->Button(tr("Understand"),
                     [] {
                         CONFS->pratea = true;
                         CONFS->Update("pratea", 1);
                     })
            ->Message(tr("Rate Computation."), true);
}

void Win::Start(WContent *item)
{
    if (item == content || decoder->Starts() > 1 || ExamActive())
        return;
    // Comes before content and pendingItem are set: Stop saves the old item's records under
    // content and then clears both.
    Stop(false, false);
    main->Loading(0, "");
    WExam *gate = item->Gate();
    pendingItem = gate;
    // content stays null for a locked item, so choosing it again after the exam is passed is not
    // taken for the item already on screen.
    if (gate && !gate->passed) {
        main->HideAll();
        main->Error(kErrExam, 0, gate->name);
        return;
    }
    content = item;
    item->Mark(true);
    if (item->type != WContent::MEDIA) {
        main->HideAll();
        main->ShowSideButton();
        if (item->type == WContent::EXAM) {
            pendingItem = item;
            main->ShowExam(static_cast<WExam *>(item));
        } else if (item->type == WContent::TEXT) {
            Watched::Open(item->id);
            side->Mark(item);
            auto *page = static_cast<WText *>(item);
            main->ShowText(page->name, page->text);
        }
        main->Controls(true);
        return;
    }
    // The scheduled downloader lets go of this file before the engine opens it.
    side->PauseDownloads(true, item->id);
    media = static_cast<WMedia *>(item);
    watched = Watched::Of(media->id);
    if (open.IsOpen()) {
        CoursePlay::SetLastItem(open.Lid(), open.Cid(), media->id);
        side->Continue(media->id, true);
    }
    Reconfigure();
    MediaItem value = media->Value();
    value.prefix = open.FetchPrefix();
    // startAt is -1 unless a note or link set it; 0 is a real request for the beginning and
    // overrides the stored position.
    playback->Begin(value, open.IsOpen() ? open.Lid() : QByteArray(), open.IsOpen() ? open.Cid() : QByteArray(),
                    startAt >= 0 ? startAt : StoredPosition(media->id));
}

void Win::Remove(WMedia *item)
{
    if (item == media)
        Stop(false, false);
    // The scheduled downloader lets go of the file first; a queued row then fetches it afresh
    // instead of finishing a file that is no longer on disk.
    side->WithoutDownloadFiles([item] {
        item->folder.remove(item->FileName(false));
        item->folder.remove(item->FileName(true));
    });
}

void Win::Stop(bool keepScreen, bool closing)
{
    playback->Halt();
    ShowPlayState();
    if (!keepScreen) {
        main->HideAll();
        main->ShowCover();
    }
    // Taken now because content is null by the time the downloads are resumed below.
    const bool stopsMedia = content && content->type == WContent::MEDIA;
    if (content) {
        content->Mark(false);
        if (stopsMedia)
            StopMedia(closing);
        content = nullptr;
        pendingItem = nullptr;
    }
    if (closing) {
        // The engine thread ends with the window, whatever was on screen.
        decoder->Stop();
        decoder->quit();
        decoder->wait();
    }
    // The scheduled downloads go on, even when the user had paused them.
    if (stopsMedia)
        side->PauseDownloads(false, QByteArray());
    emit Changed();
}

// A position still held by outbound wins over the one in Metas, which is read only when none is
// held. With pcont off, or nothing found, playback starts at 0.
int Win::StoredPosition(const QByteArray &id) const
{
    if (!CONFS->pcont)
        return 0;
    qint64 seconds = 0;
    return outbound->HeldPosition(id, seconds) || Metas::Number(id, seconds) ? int(seconds) : 0;
}

// Needs content still set and playback not yet ended, since the position is read and stored under
// content's id. intervalStart is reset only after the last stretch has been stored and closed.
void Win::StopMedia(bool closing)
{
    StorePosition();
    CloseInterval(playback->Position());
    intervalStart = savedPosition = 0;
    watched.clear();
    if (!views.isEmpty()) {
        outbound->Send(kViewRecord, open.Lid(), open.Cid(), VView::Report(content->id, views), closing);
        views.clear();
    }
    playback->End();
}

// Callers make sure that content is a media item; its id is used here unchecked.
void Win::StorePosition()
{
    const int position = playback->Position();
    outbound->StorePosition(content->id, position);
    savedPosition = position;
    StoreWatched(position);
}

// The stretch stays open: intervalStart does not move, so saves at 10 and 20 pass 0 to 10 and then
// 0 to 20. An empty or backward stretch is not added, but reviews gets the position in any case.
void Win::StoreWatched(int end)
{
    reviews->Log(end);
    if (!content || content != media || end <= intervalStart)
        return;
    Watched::Add(content->id, {intervalStart, end});
    watched = Watched::Merge(watched, {intervalStart, end});
    open.Touch();
    side->Mark(content);
}

// Adds the stretch still running for display only; watched itself changes in StoreWatched.
void Win::ShowWatched() { main->Watched(Watched::Merge(watched, {intervalStart, playback->Position()})); }

// Collects a stretch for the view report that StopMedia sends. From 100, an end at 105 is dropped
// and one at 106 kept. The caller moves intervalStart.
void Win::CloseInterval(int end)
{
    if (end - intervalStart > kShortestInterval)
        views.append({VView::Units(intervalStart), VView::Units(end)});
}

WMedia *Win::Playable(int step) const
{
    // With nothing on screen the search starts from the last media item, so skipping still works
    // after a stop.
    WContent *row = content ? content : media;
    if (!open.IsOpen() || !row)
        return nullptr;
    // Only the sign of step counts; exams and texts are passed over until a media row or the end
    // of the list.
    while ((row = side->Neighbour(row, step < 0 ? -1 : 1)))
        if (row->type == WContent::MEDIA)
            return static_cast<WMedia *>(row);
    return nullptr;
}

void Win::Skip(int step)
{
    if (WMedia *next = Playable(step))
        Start(next);
}

WMedia *Win::Current() const
{
    return content && content == media ? media : nullptr;
}
