/*
 * Answers a D-Bus media controller from the window's session and keeps no playback state of its
 * own. Questions about the item go to the window's current item, those about playing, rate and
 * volume to its Playback controller, while stopping and skipping go through the window. Units are
 * converted here in both directions: whole seconds to microseconds, and the volume's integer scale
 * to a fraction from 0 to 1.
 */
#include "app/mprisplayer.h"

#include "app/mpris.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "playback/playback.h"
#include "player/wmain.h"

#include <QDBusMetaType>
#include <QUrl>
#include <cmath>
#include <limits>

// Microseconds in a second, MPRIS's unit against the window's.
static constexpr qint64 kMicro = 1000000;
// The prefix of the items' track ids, followed by the item id in hexadecimal.
static const char *const kTrackPrefix = "/org/kaverlon/Player/item/";

// The controller is read once here, so the window must have it before this adaptor is built and
// must keep the same one afterwards.
MprisPlayer::MprisPlayer(Mpris *parent, Win *win)
    : QDBusAbstractAdaptor(parent), win(win), playback(win->Controller())
{
}

double MprisPlayer::MinimumRate() const { return Playback::RateOf(Playback::kSlowestStep); }

double MprisPlayer::MaximumRate() const { return Playback::RateOf(Playback::kFastestStep); }

bool MprisPlayer::HasItem() const { return win->Current() != nullptr; }

bool MprisPlayer::Paused() const { return HasItem() && !playback->Playing(); }

QString MprisPlayer::PlaybackStatus() const
{
    if (!HasItem())
        return QStringLiteral("Stopped");
    return playback->Playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

double MprisPlayer::Rate() const { return playback->Rate(); }

void MprisPlayer::SetRate(double rate)
{
    // A rate of 0 or less would be a pause, which the player leaves to Pause.
    if (!std::isfinite(rate) || rate <= 0)
        return;
    playback->SetRate(rate);
}

double MprisPlayer::Volume() const { return double(playback->Volume()) / Playback::kLoudest; }

void MprisPlayer::SetVolume(double volume)
{
    // lround has no defined result for NaN, and an infinity is ignored as well rather than
    // clamped.
    if (!std::isfinite(volume))
        return;
    // Clamping comes before scaling, so 1.7 is set as kLoudest and -0.2 as 0. Rounding to the
    // nearest step lets a value read from Volume() be written back unchanged.
    playback->SetVolume(int(std::lround(qBound(0.0, volume, 1.0) * Playback::kLoudest)));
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
    // Widened before the multiplication: one hour is 3,600,000,000 microseconds, more than a
    // 32-bit int holds.
    data.insert(QStringLiteral("mpris:length"), qlonglong(item->seconds) * kMicro);
    data.insert(QStringLiteral("xesam:title"), item->title);
    data.insert(QStringLiteral("xesam:album"), win->Open()->Name());
    const QString picture = win->main->CoverFile();
    if (!picture.isEmpty())
        data.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(picture).toString());
    return data;
}

qlonglong MprisPlayer::Position() const { return HasItem() ? qlonglong(playback->Position()) * kMicro : 0; }

bool MprisPlayer::CanGoNext() const { return win->Playable(1) != nullptr; }

bool MprisPlayer::CanGoPrevious() const { return win->Playable(-1) != nullptr; }

void MprisPlayer::PlayPause()
{
    if (HasItem())
        playback->Toggle();
}

void MprisPlayer::Play()
{
    // Toggle flips the state, so it may be called only from a pause; a second Play would otherwise
    // stop the item. Pause guards the opposite case.
    if (Paused())
        playback->Toggle();
}

void MprisPlayer::Pause()
{
    if (HasItem() && playback->Playing())
        playback->Toggle();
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
    // A sum overflows only when both operands have the same sign, so the sign of the offset tells
    // which limit to take.
    if (__builtin_add_overflow(qlonglong(playback->Position()) * kMicro, offset, &target))
        target = offset > 0 ? std::numeric_limits<qlonglong>::max() : std::numeric_limits<qlonglong>::min();
    // At second 90 of a 100-second item, an offset of 30,000,000 gives 120,000,000, past the end
    // at 100,000,000, so the call acts as Next.
    if (target >= qlonglong(item->seconds) * kMicro) {
        win->Skip(1);
        return;
    }
    // A target before the start becomes 0, and the division drops the fraction: 12,900,000 seeks
    // to second 12.
    playback->Seek(int(qMax<qlonglong>(0, target) / kMicro));
}

void MprisPlayer::SetPosition(const QDBusObjectPath &track, qlonglong position)
{
    const WMedia *item = win->Current();
    // The track must match, so a request sent just before the item changed cannot move the new
    // one. A position outside the item is dropped, not clamped as in Seek; its exact end is still
    // accepted.
    if (!item || track != TrackId() || position < 0 || position > qlonglong(item->seconds) * kMicro)
        return;
    playback->Seek(int(position / kMicro));
}

void MprisPlayer::OpenUri(const QString &uri) { win->Link(uri); }
