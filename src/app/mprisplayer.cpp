#include "app/mprisplayer.h"

#include "app/mpris.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "player/wmain.h"

#include <QDBusMetaType>
#include <QUrl>
#include <cmath>
#include <limits>

// Microseconds in a second, MPRIS's unit against the window's.
static constexpr qint64 kMicro = 1000000;
// The window's rate steps: 0.5x at step 0, a tenth more each step.
static constexpr double kRateStep = 0.1;
// The window's volume steps: 0 to 100.
static constexpr double kGainSteps = 100;
// The prefix of the items' track ids, followed by the item id in hexadecimal.
static const char *const kTrackPrefix = "/org/kaverlon/Player/item/";

MprisPlayer::MprisPlayer(Mpris *parent, Win *win) : QDBusAbstractAdaptor(parent), win(win) {}

bool MprisPlayer::HasItem() const { return win->Current() != nullptr; }

bool MprisPlayer::Paused() const { return HasItem() && !win->playing; }

QString MprisPlayer::PlaybackStatus() const
{
    if (!HasItem())
        return QStringLiteral("Stopped");
    return win->playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

double MprisPlayer::Rate() const { return std::round(win->decoder->Rate() / kRateStep) * kRateStep; }

void MprisPlayer::SetRate(double rate)
{
    if (!std::isfinite(rate) || rate <= 0)
        return;
    rate = qBound(kMinimumRate, rate, kMaximumRate);
    win->SetRateStep(int(std::lround((rate - kMinimumRate) / kRateStep)));
}

double MprisPlayer::Volume() const { return win->main->Volume() / kGainSteps; }

void MprisPlayer::SetVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    win->SetGainStep(int(std::lround(qBound(0.0, volume, 1.0) * kGainSteps)));
}

QDBusObjectPath MprisPlayer::TrackId() const
{
    const WMedia *item = win->Current();
    if (!item)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QString::fromLatin1(kTrackPrefix) + QString::fromLatin1(item->id.toHex()));
}

QVariantMap MprisPlayer::Metadata() const
{
    const WMedia *item = win->Current();
    if (!item)
        return {};
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId()));
    data.insert(QStringLiteral("mpris:length"), qlonglong(item->seconds) * kMicro);
    data.insert(QStringLiteral("xesam:title"), item->title);
    data.insert(QStringLiteral("xesam:album"), win->courseName);
    const QString picture = win->main->CoverFile();
    if (!picture.isEmpty())
        data.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(picture).toString());
    return data;
}

qlonglong MprisPlayer::Position() const { return HasItem() ? qlonglong(win->position) * kMicro : 0; }

bool MprisPlayer::CanGoNext() const { return win->Playable(1) != nullptr; }

bool MprisPlayer::CanGoPrevious() const { return win->Playable(-1) != nullptr; }

void MprisPlayer::PlayPause()
{
    if (HasItem())
        win->Toggle();
}

void MprisPlayer::Play()
{
    if (Paused())
        win->Toggle();
}

void MprisPlayer::Pause()
{
    if (HasItem() && win->playing)
        win->Toggle();
}

void MprisPlayer::Stop()
{
    if (HasItem())
        win->Stop(false, false);
}

void MprisPlayer::Next() { win->Skip(1); }

void MprisPlayer::Previous() { win->Skip(-1); }

void MprisPlayer::Seek(qlonglong offset)
{
    const WMedia *item = win->Current();
    if (!item)
        return;
    // Saturating: an offset near the ends of its range goes past the end or before the start.
    qlonglong target = 0;
    if (__builtin_add_overflow(qlonglong(win->position) * kMicro, offset, &target))
        target = offset > 0 ? std::numeric_limits<qlonglong>::max() : std::numeric_limits<qlonglong>::min();
    if (target >= qlonglong(item->seconds) * kMicro) {
        win->Skip(1);
        return;
    }
    win->Jump(int(qMax<qlonglong>(0, target) / kMicro));
}

void MprisPlayer::SetPosition(const QDBusObjectPath &track, qlonglong position)
{
    const WMedia *item = win->Current();
    if (!item || track != TrackId() || position < 0 || position > qlonglong(item->seconds) * kMicro)
        return;
    win->Jump(int(position / kMicro));
}

void MprisPlayer::OpenUri(const QString &uri) { win->Link(uri); }
