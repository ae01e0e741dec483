#include "app/win.h"

#include "base/configs.h"
#include "base/wdialog.h"
#include "engine/engine.h"
#include "engine/mediaclock.h"
#include "player/wmain.h"

static constexpr double kMicrosPerSecond = 1e6;

void Win::LoopKey()
{
    if (!media || !decoder->Opened() || decoder->Stopping())
        return;
    // The moment: the picture shown while paused (it follows the frame steps), else the sound heard.
    const qint64 shown = decoder->Shown();
    const qint64 heard = decoder->Heard();
    const qint64 now = !playing && shown != MediaClock::kUnknown ? shown
                       : heard != MediaClock::kUnknown         ? heard
                                                               : qint64(position * kMicrosPerSecond);
    if (decoder->LoopTo() != Decoder::kNoTime) {
        decoder->SetLoop(Decoder::kNoTime, Decoder::kNoTime);
    } else if (loopStart < 0) {
        loopStart = now;
    } else if (decoder->SetLoop(qMin(loopStart, now), qMax(loopStart, now))) {
        loopStart = -1;
    } else if (WDialog *dialog = WDialog::Once(this, "loop too short")) {
        dialog->Button(tr("OK"), nullptr)
            ->Message(tr("Loop Too Short: its end must lie at least one frame after its start."), true);
    }
    ShowPractice();
}

void Win::StepFrame(int frames)
{
    if (!media || playing || !decoder->Opened() || decoder->Stopping())
        return;
    decoder->StepFrame(frames);
}

void Win::ToggleQuiet()
{
    CONFS->pskip = !CONFS->pskip;
    CONFS->Update(QStringLiteral("pskip"), CONFS->pskip ? 1 : 0);
}

void Win::ShowPractice()
{
    const qint64 to = decoder->LoopTo();
    if (to != Decoder::kNoTime)
        main->Loop(decoder->LoopFrom() / kMicrosPerSecond, to / kMicrosPerSecond);
    else
        main->Loop(loopStart >= 0 ? loopStart / kMicrosPerSecond : -1, -1);
    main->Saved(decoder->SilenceSaved());
}
