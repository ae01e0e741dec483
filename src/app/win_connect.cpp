#include "app/win.h"

#include "base/configs.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wmain.h"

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
    connect(decoder, &Decoder::Playing, this, &Win::Playing);
    ConnectHead();
    ConnectFoot();
    ConnectError();
    ConnectNotes();
}

void Win::ConnectHead()
{
    connect(main, &WMain::PinClicked, this, [this] {
        onTop = !onTop;
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        show();
        main->Pin(onTop);
    });
    connect(main, &WMain::MinimizeClicked, this, [this] {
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
    connect(main, &WMain::VolumeMoved, this, &Win::Gain);
    main->SetVolume(CONFS->pgain);
    // The engine starts at full volume: it takes the slider's volume even when the stored one
    // equals the slider's initial value and no change is signalled.
    Gain(main->Volume());
    connect(main, &WMain::RateMoved, this, &Win::Rate);
    main->SetRate(CONFS->prate);
    connect(main, &WMain::SideClicked, this, &Win::SideTog);
}

void Win::ConnectError()
{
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
        courseOpen = false;
        Course(lid, cid);
    });
    connect(main, &WMain::SupportClicked, this, &Win::Support);
}

void Win::ConnectNotes()
{
    connect(main, &WMain::NoteClicked, this, &Win::AddNote);
    connect(main, &WMain::QuietClicked, this, &Win::ToggleQuiet);
    connect(main, &WMain::NoteKept, this, &Win::KeepNote);
    connect(side, &WSide::NotePlayClicked, this, &Win::PlayNote);
    connect(side, &WSide::NotesChanged, this, &Win::ShowTicks);
}
