/*
 * Wires the window's parts together: requests from the side panel and the player area go to the
 * window or the playback controller, and what the decoder and the controller announce comes back
 * to the window and the player area. ConnectSide stands apart and runs first, before the engine
 * exists; Connect needs the decoder and the controller already made. Handlers that use objects
 * created later reach them through the window when the signal arrives.
 */
#include "app/win.h"
#include "app/outbound.h"

#include "app/autonext.h"
#include "app/reviewsession.h"

#include "base/configs.h"
#include "engine/errorcode.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wmain.h"
#include "playback/playback.h"

extern "C" {
#include <libavutil/frame.h>
}

void Win::Connect()
{
    connect(decoder, &Decoder::Paint, main, &WMain::Paint);
    connect(decoder, &Decoder::Loading, this, &Win::Loading);
    connect(decoder, &Decoder::Error, this, &Win::Error);
    connect(decoder, &Decoder::Started, this, &Win::Started);
    connect(decoder, &Decoder::Downloading, this, &Win::Downloading);
    ConnectPlayback();
    ConnectHead();
    ConnectFoot();
    ConnectError();
    ConnectNotes();
    ConnectExam();
    // Win::Error calls into reviews without a null check, so this must exist before the first
    // decoder error is delivered.
    reviews = new ReviewSession(this);
    new AutoNext(this);
}

// Called as soon as the side panel exists: its first list may already fail to be read.
void Win::ConnectSide()
{
    connect(side, &WSide::CourseClicked, this, &Win::Course);
    connect(side, &WSide::StartClicked, this, &Win::Start);
    connect(side, &WSide::RemoveClicked, this, &Win::Remove);
    connect(side, &WSide::LeaveClicked, this, [this] {
        // CloseCourse refuses while an exam runs or when no course is open; the panel then stays
        // as it is.
        if (CloseCourse())
            side->Home();
    });
    connect(side, &WSide::Idling, this, &Win::Idle);
    connect(side, &WSide::DbFailed, this, &Win::DbError);
}

void Win::ConnectExam()
{
    connect(main, &WMain::ExamCheckAsked, this, &Win::ExamCheck);
    // The outbox is created after Connect has run, so its pointer is read when a result arrives;
    // naming it as the receiver here would connect to null. The course ids are likewise those open
    // at that moment.
    connect(main, &WMain::ExamResultReady, this, [this](const QByteArray &record) { outbound->Send(kExamRecord, open.Lid(), open.Cid(), record, false); });
    connect(main, &WMain::ExamPassed, this, &Win::ExamPassed);
}

void Win::ConnectHead()
{
    connect(main, &WMain::PinClicked, this, [this] {
        onTop = !onTop;
        // Changing a window flag hides the window, hence the show() that follows.
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        show();
        main->Pin(onTop);
    });
    connect(main, &WMain::MinimizeClicked, this, [this] {
        // The window has its frame back while it is minimised and loses it again afterwards. Each
        // flag change hides the window, so each is followed by show(), which leaves the minimised
        // state in place.
        setWindowFlag(Qt::FramelessWindowHint, false);
        show();
        showMinimized();
        setWindowFlag(Qt::FramelessWindowHint, true);
        show();
    });
    connect(main, &WMain::MaximizeClicked, this, &Win::showMaximized);
    connect(main, &WMain::RestoreClicked, this, &Win::showNormal);
    connect(main, &WMain::FullScreenClicked, this, &Win::showFullScreen);
    connect(main, &WMain::CloseClicked, this, &Win::close);
}

void Win::ConnectFoot()
{
    connect(main, &WMain::PlayClicked, this, &Win::Toggle);
    connect(main, &WMain::SeekMoved, this, &Win::Jump);
    connect(main, &WMain::VolumeMoved, playback, &Playback::SetVolume);
    connect(main, &WMain::MuteClicked, playback, &Playback::ToggleMute);
    connect(main, &WMain::RateMoved, playback, &Playback::SetRateStep);
    connect(main, &WMain::QuietClicked, playback, [this] { playback->SetSkipSilence(!playback->SkipSilence()); });
    connect(main, &WMain::SideClicked, this, &Win::SideTog);
}

// The player area shows what the controller announces; the window keeps the session's records.
void Win::ConnectPlayback()
{
    connect(playback, &Playback::PlayingChanged, this, &Win::ShowPlayState);
    connect(playback, &Playback::StateReported, this, &Win::StateReported);
    connect(playback, &Playback::PositionChanged, this, &Win::Moved);
    connect(playback, &Playback::RateChosen, this, &Win::RateChosen);
    connect(playback, &Playback::RateChanged, main, &WMain::ShowRate);
    connect(playback, &Playback::VolumeChanged, main, &WMain::ShowVolume);
    connect(playback, &Playback::LoopChanged, main, &WMain::Loop);
    connect(playback, &Playback::SavedChanged, main, &WMain::Saved);
    connect(playback, &Playback::SkipSilenceChanged, main, &WMain::Quiet);
    // The signals report changes only, so the values already in force are pushed once; otherwise
    // the controls would not reflect them until the first change.
    main->ShowRate(playback->RateStep(), playback->Rate());
    main->ShowVolume(playback->Volume());
    main->Quiet(playback->SkipSilence());
}

void Win::ConnectError()
{
    // The error screen also serves failed course openings, when there may be no media item to
    // start again.
    connect(main, &WMain::RetryClicked, this, [this] {
        if (media)
            Start(media);
    });
    connect(main, &WMain::RedownloadClicked, this, [this] {
        if (!media)
            return;
        Remove(media);
        Start(media);
    });
    connect(main, &WMain::ExamClicked, this, [this] {
        if (pendingItem)
            Start(pendingItem);
    });
    connect(main, &WMain::CourseRetryClicked, this, [this] {
        // A course whose refresh failed is shown with an error but is still open, and Course
        // returns at once for an open course, so it is ended first. The ids are read after End,
        // which must therefore leave them in place.
        open.End();
        Course(open.Lid(), open.Cid());
    });
    connect(main, &WMain::SupportClicked, this, &Win::Support);
}

void Win::ConnectNotes()
{
    connect(main, &WMain::NoteClicked, this, &Win::AddNote);
    connect(main, &WMain::NoteKept, this, &Win::KeepNote);
    connect(side, &WSide::NotePlayClicked, this, &Win::PlayNote);
    connect(side, &WSide::NotesChanged, this, &Win::ShowTicks);
}
