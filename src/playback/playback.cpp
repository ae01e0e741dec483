/*
 * Stands between the controls and the decoder: requests go down as decoder calls, and the
 * decoder's reports come back through Report, which updates the members and emits the signals.
 * Begin stores the item and announces it before the engine starts; the item counts as playing only
 * once the engine reports its begin. Halt shuts out position reports until that begin, so late
 * ones from the item before cannot move the position. Rate and volume go to the decoder and to the
 * stored settings, while loop and saved silence are read back from the decoder, which holds the
 * true values.
 */
#include "playback/playback.h"

#include "base/configs.h"
#include "base/courseplay.h"
#include "engine/decoder.h"
#include "engine/mediaclock.h"

#include <QtGlobal>
#include <cmath>

static constexpr double kSlowestRate = 0.5;
static constexpr double kRatePerStep = 0.1;
static constexpr double kMicrosPerSecond = 1e6;

double Playback::RateOf(int step) { return step * kRatePerStep + kSlowestRate; }

int Playback::StepOf(double rate)
{
    // NaN and the infinities have no nearest step, and a NaN cast to int is undefined, so they
    // give normal speed.
    if (!std::isfinite(rate))
        return kNormalStep;
    // Rounds to the nearest step: 1.26 gives about 7.6, so step 8 (1.3x). The bound is applied
    // while the value is still a double, so a huge rate cannot overflow the cast.
    const double step = std::round((rate - kSlowestRate) / kRatePerStep);
    return int(qBound(double(kSlowestStep), step, double(kFastestStep)));
}

Playback::Playback(Decoder *decoder, QObject *parent) : QObject(parent), decoder(decoder)
{
    rateStep = qBound(kSlowestStep, CONFS->prate, kFastestStep);
    volume = qBound(0, CONFS->pgain, kLoudest);
    // The engine starts at full volume and normal speed: it takes the stored ones whatever they are.
    decoder->SetRate(Rate());
    decoder->SetGain(volume * 0.01);
    connect(decoder, &Decoder::Playing, this, &Playback::Report);
    connect(CONFS, &Configs::Changed, this, [this](const QString &key) {
        if (key == QLatin1String("pskip"))
            emit SkipSilenceChanged(CONFS->pskip);
    });
}

void Playback::Begin(const MediaItem &value, const QByteArray &courseLid, const QByteArray &courseCid,
                     int seconds)
{
    item = value;
    lid = courseLid;
    cid = courseCid;
    // The foot bar starts the item without a loop or time saved; so does what is announced.
    loopStart = -1;
    loopFrom = loopTo = -1;
    saved = 0;
    if (!lid.isEmpty()) {
        const int kept = CoursePlay::Rate(lid, cid);
        // A negative kept rate means the course has none. ApplyRate is used rather than
        // SetRateStep, so that starting an item does not overwrite the learner's stored rate or
        // emit RateChosen.
        ApplyRate(kept >= 0 ? kept : CONFS->prate);
    }
    emit ItemChanged();
    decoder->Start(item, seconds);
}

void Playback::Halt()
{
    // Cleared before anything else, so positions still queued from this item are dropped in
    // Report.
    reportsCurrent = false;
    if (!decoder->Stopping() && decoder->AudioRunning())
        decoder->Pause();
    SetPlaying(false);
}

void Playback::End()
{
    const int from = position;
    position = 0;
    // Announced while Item() still gives the item that ends; ItemChanged follows once it is
    // cleared.
    emit PositionChanged(0, from, false);
    decoder->Stop();
    if (!HasItem())
        return;
    item = MediaItem();
    lid.clear();
    cid.clear();
    emit ItemChanged();
}

void Playback::Report(int seconds, bool seeked)
{
    if (seconds == Decoder::ITEM_BEGINS) {
        // While the decoder counts more than one start, this begin belongs to an earlier item, and
        // its positions stay shut out.
        reportsCurrent = decoder->Starts() <= 1;
        loopStart = -1;
    }
    if (seconds >= 0) {
        if (!reportsCurrent)
            return;
        const int from = position;
        position = seconds;
        ShowPractice();
        emit PositionChanged(seconds, from, seeked);
        if (seeked)
            emit Seeked(seconds);
        return;
    }
    // Tested first, so a begin that arrives while the decoder is stopping does not resume the
    // sound.
    if (decoder->Stopping()) {
        SetPlaying(false);
    } else if (seconds == Decoder::ITEM_BEGINS) {
        decoder->Resume();
        SetPlaying(true);
    } else {
        if (decoder->AudioRunning())
            decoder->Pause();
        SetPlaying(false);
    }
    emit StateReported();
    // Stopping is asked again because a slot of StateReported has run by now and may have stopped
    // the decoder.
    if (seconds == Decoder::ITEM_ENDS && !decoder->Stopping())
        emit Ended();
}

void Playback::SetPlaying(bool on)
{
    if (on == playing)
        return;
    playing = on;
    emit PlayingChanged(on);
}

bool Playback::Finished() const { return decoder->Stopping() || !decoder->AudioRunning(); }

void Playback::Toggle()
{
    if (Finished()) {
        SetPlaying(false);
    } else if (decoder->AudioPlaying()) {
        decoder->Pause();
        SetPlaying(false);
    } else {
        decoder->Resume();
        SetPlaying(true);
    }
}

void Playback::Pause()
{
    if (decoder->AudioRunning())
        decoder->Pause();
    SetPlaying(false);
}

void Playback::Resume()
{
    if (Finished())
        return;
    decoder->Resume();
    SetPlaying(true);
}

void Playback::Seek(int seconds) { decoder->SeekTo(seconds); }

bool Playback::Step(int seconds)
{
    // While a seek is pending, position is still the one before it, so a further step would be
    // measured from the wrong place.
    if (decoder->Stopping() || !decoder->Opened() || decoder->SeekPending())
        return false;
    const int target = position + seconds;
    if (target > decoder->Playable())
        return false;
    decoder->SeekTo(target, seconds < 0 ? Decoder::SEEK_BACKWARD : Decoder::SEEK_FORWARD);
    return true;
}

void Playback::ToEnd(int lead)
{
    if (!HasItem())
        return;
    // With 600 seconds, a lead of 10 and 400 seconds playable, the target is 400. The test below
    // lets this move forward only.
    const int target = qMin(decoder->Playable(), item.seconds - lead);
    if (target > position)
        Step(target - position);
}

void Playback::StepFrame(int frames)
{
    if (!HasItem() || playing || !decoder->Opened() || decoder->Stopping())
        return;
    decoder->StepFrame(frames);
}

void Playback::ApplyRate(int step)
{
    step = qBound(kSlowestStep, step, kFastestStep);
    if (step == rateStep)
        return;
    rateStep = step;
    decoder->SetRate(Rate());
    emit RateChanged(step, Rate());
}

void Playback::SetRateStep(int step)
{
    step = qBound(kSlowestStep, step, kFastestStep);
    if (step == rateStep)
        return;
    // RateChanged goes out from here, before the rate is stored; RateChosen follows the stores.
    ApplyRate(step);
    CONFS->prate = step;
    if (HasItem() && !lid.isEmpty())
        CoursePlay::SetRate(lid, cid, step);
    emit RateChosen(step);
}

void Playback::SetVolume(int value)
{
    value = qBound(0, value, kLoudest);
    if (value == volume)
        return;
    // Read before the volume changes, so MutedChanged goes out only when zero is crossed: 30 to 20
    // emits VolumeChanged alone, 20 to 0 emits both.
    const bool wasMuted = Muted();
    volume = value;
    CONFS->pgain = value;
    decoder->SetGain(value * 0.01);
    emit VolumeChanged(value);
    if (Muted() != wasMuted)
        emit MutedChanged(Muted());
}

void Playback::SetMuted(bool on)
{
    // Without this test, unmuting at volume 80 would drop it to 50.
    if (on != Muted())
        SetVolume(on ? 0 : kHalfVolume);
}

Playback::LoopMark Playback::MarkLoop()
{
    if (!HasItem() || !decoder->Opened() || decoder->Stopping())
        return LoopMark::None;
    // The moment: the picture shown while paused (it follows the frame steps), else the sound heard.
    const qint64 shown = decoder->Shown();
    const qint64 heard = decoder->Heard();
    // Falls back to the reported position, which has whole seconds only: 12 becomes 12000000
    // microseconds.
    const qint64 now = !playing && shown != MediaClock::kUnknown ? shown
                       : heard != MediaClock::kUnknown         ? heard
                                                               : qint64(position * kMicrosPerSecond);
    LoopMark mark;
    // The engine's own loop is asked first, so a mark made while one runs clears it, also when
    // SetLoop set it.
    if (decoder->LoopTo() != Decoder::kNoTime) {
        decoder->SetLoop(Decoder::kNoTime, Decoder::kNoTime);
        mark = LoopMark::Cleared;
    } else if (loopStart < 0) {
        loopStart = now;
        mark = LoopMark::Start;
    } else if (decoder->SetLoop(qMin(loopStart, now), qMax(loopStart, now))) {
        loopStart = -1;
        mark = LoopMark::Set;
    } else {
        mark = LoopMark::TooShort;
    }
    ShowPractice();
    return mark;
}

bool Playback::SetLoop(double from, double to)
{
    // Taken from the item's first report on, before the engine counts it as opened.
    if (!HasItem() || decoder->Stopping())
        return false;
    // A start marked by hand is dropped even when the engine refuses the new loop.
    loopStart = -1;
    const bool set = decoder->SetLoop(qint64(from * kMicrosPerSecond), qint64(to * kMicrosPerSecond));
    ShowPractice();
    return set;
}

void Playback::ShowPractice()
{
    const qint64 to = decoder->LoopTo();
    double from = -1;
    double end = -1;
    if (to != Decoder::kNoTime) {
        from = decoder->LoopFrom() / kMicrosPerSecond;
        end = to / kMicrosPerSecond;
    } else if (loopStart >= 0) {
        from = loopStart / kMicrosPerSecond;
    }
    if (from != loopFrom || end != loopTo) {
        loopFrom = from;
        loopTo = end;
        emit LoopChanged(from, end);
    }
    const double now = decoder->SilenceSaved();
    if (now != saved) {
        saved = now;
        emit SavedChanged(now);
    }
}

bool Playback::SkipSilence() const { return CONFS->pskip; }

void Playback::SetSkipSilence(bool on)
{
    if (on == CONFS->pskip)
        return;
    // Set before Update, so that the constructor's slot on Configs::Changed, which emits
    // SkipSilenceChanged, reads the new value.
    CONFS->pskip = on;
    CONFS->Update(QStringLiteral("pskip"), on ? 1 : 0);
}
