/*
 * Supplies the captions of the item being played and keeps them in step with it. A new item or
 * another language empties the follower's track, then Load() reads the caption file or has it
 * fetched, and Fetched() comes back to Load(). The follower asks Clock() for the time and reports
 * cue changes, while Step() and SeekTo() move playback from cue to cue.
 */
#include "playback/captionsession.h"

#include "playback/captionsettings.h"
#include "playback/playback.h"

#include "base/hosts.h"
#include "captions/captionfile.h"
#include "captions/captionreader.h"
#include "engine/captionfetch.h"
#include "engine/decoder.h"
#include "engine/mediaclock.h"

#include <QFile>

namespace {
constexpr qint64 kMicrosPerMilli = 1000;
constexpr qint64 kMillisPerSecond = 1000;
}

CaptionSession::CaptionSession(Playback *playback, Decoder *decoder, CaptionSettings *settings,
                               const QString &interfaceTag, QObject *parent)
    : QObject(parent), playback(playback), decoder(decoder), settings(settings), interfaceTag(interfaceTag),
      fetch(new CaptionFetch(this)), follower([this] { return Clock(); })
{
    connect(playback, &Playback::ItemChanged, this, &CaptionSession::Begin);
    connect(playback, &Playback::PlayingChanged, this, &CaptionSession::Run);
    connect(playback, &Playback::RateChanged, this, &CaptionSession::Run);
    connect(playback, &Playback::PositionChanged, this, [this] { follower.Follow(); });
    connect(playback, &Playback::LoopChanged, this, [this] { follower.Follow(); });
    connect(fetch, &CaptionFetch::Fetched, this, &CaptionSession::Fetched);
    connect(fetch, &CaptionFetch::Failed, this, &CaptionSession::Failed);
    connect(&follower, &CaptionFollower::Changed, this, &CaptionSession::CuesChanged);
    // Takes up an item that is already there, for which no ItemChanged will come.
    Begin();
}

// Gives whole milliseconds, so 2,500,999 microseconds become 2500, or -1 without an item or a
// known time. Paused with no picture time, it falls back to the sound.
qint64 CaptionSession::Clock() const
{
    const qint64 heard = decoder->Heard();
    const qint64 shown = decoder->Shown();
    // Paused, the picture is what the learner sees; playing, the sound is what they hear.
    const qint64 micros = (playback->Playing() || shown == MediaClock::kUnknown) ? heard : shown;
    if (!playback->HasItem() || micros == MediaClock::kUnknown)
        return -1;
    return micros / kMicrosPerMilli;
}

bool CaptionSession::Shown() const { return settings->Shown(); }

void CaptionSession::Toggle() { settings->SetShown(!settings->Shown()); }

QString CaptionSession::Path(const QString &tag) const
{
    return CaptionFile::Path(playback->Item().folder, playback->Item().id, tag);
}

void CaptionSession::Begin()
{
    told.clear();
    target = -1;
    const QString wanted = settings->Language().isEmpty() ? interfaceTag : settings->Language();
    languages = CaptionFile::Ordered(playback->Item().captions, wanted);
    // value(0) gives an empty tag when the item has no captions.
    language = languages.value(0);
    // The old track goes before Load(), so cues of the previous item cannot stay up while the new
    // ones are fetched.
    follower.SetTrack(CaptionTrack());
    Load();
    Run();
}

void CaptionSession::Choose(const QString &tag)
{
    if (!languages.contains(tag))
        return;
    // Saved even when the language is already on, since that one may have come from the
    // interface's language and not from a choice.
    settings->SetLanguage(tag);
    if (tag == language)
        return;
    language = tag;
    follower.SetTrack(CaptionTrack());
    Load();
}

void CaptionSession::Load()
{
    // Announces the emptied track; a second signal follows below once cues have been read.
    emit TrackChanged();
    const QString path = Path(language);
    if (path.isEmpty())
        return;
    QFile file(path);
    // A missing file has size 0 and passes the first test, but open() fails, so control goes on to
    // the fetch. A file that yields no cues ends there too.
    if (file.size() <= CaptionFetch::kMostBytes && file.open(QIODevice::ReadOnly)) {
        const CaptionTrack track = CaptionReader(qint64(playback->Item().seconds) * kMillisPerSecond).Read(file.readAll());
        if (!track.IsEmpty()) {
            follower.SetTrack(track);
            emit TrackChanged();
            return;
        }
    }
    const MediaItem &item = playback->Item();
    fetch->Fetch(path, CaptionFetch::CdnAddresses(Hosts::cdnHost, item.cdn[0], item.prefix + QFileInfo(path).fileName()));
}

void CaptionSession::Fetched(const QString &path)
{
    // Ignores a file for a language or item left in the meantime, and one that arrives when a
    // track is already loaded.
    if (path == Path(language) && Track().IsEmpty())
        Load();
}

void CaptionSession::Failed(const QString &path)
{
    // Each language is reported once per item; Begin() clears the set.
    if (path != Path(language) || told.contains(language))
        return;
    told.insert(language);
    emit Unavailable(language);
}

void CaptionSession::Run()
{
    follower.SetRunning(playback->Playing(), playback->Rate());
}

void CaptionSession::SeekTo(int cue)
{
    if (cue < 0 || cue >= Track().Size())
        return;
    // Playback seeks in whole seconds, so the exact start is kept in `target`: a cue at 12,700 ms
    // seeks to second 12 and leaves `target` at 12,700.
    target = Track().At(cue).start;
    playback->Seek(int(target / kMillisPerSecond));
}

bool CaptionSession::Step(int direction)
{
    // An unknown time of -1 counts as the start.
    const qint64 clock = std::max<qint64>(Clock(), 0);
    // The cue sought is the place to go on from while its seek is on its way or has landed on
    // the whole second before it; anything else moved the clock since.
    if (!decoder->SeekPending() && (clock >= target || clock < target - kMillisPerSecond))
        target = -1;
    const qint64 now = target >= 0 ? target : clock;
    const int cue = direction > 0 ? Track().Next(now) : Track().Previous(now);
    // No cue lies in that direction, so playback is left where it is.
    if (cue < 0)
        return false;
    SeekTo(cue);
    return true;
}
