/*
 * Plays one media item through the engine and measures processor use, start-up times, the offset
 * between picture and sound, seek latency, caption lag and download speed. Run() stages the file,
 * connects the decoder's signals, sets up the polling timers and starts the decoder; the slots
 * then gather samples. The end of the item, enough played seconds or an error leads to Finish(),
 * which stops the decoder and emits Finished() once the engine has come to rest. Trace() and
 * Figures() turn the samples into text. OnPaint() runs on the thread that emits the frame and
 * shares seekAsked with NextSeek().
 */
#include "bench.h"

#include "captions/captionfollower.h"
#include "engine/mediaclock.h"

#include "engine/engine.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace {
// The captions' track: a cue of 500 ms every 700 ms for two hours.
constexpr qint64 kCueStepMs = 700;
// Leaves a gap of 200 ms between cues, so every cue has its own start and end to measure.
constexpr qint64 kCueLengthMs = 500;
constexpr qint64 kCaptionTrackMs = 2 * 3600 * 1000;
}

namespace {
const char *const kItemId = "62656e636800000000000001"; // id under which the file is staged
const int kAudioPollMs = 1;       // resolution of the first-audio figure
const int kSeekSpacingMs = 1500;  // time between two seeks of a run
const int kMaxTick = 2;           // larger position steps are jumps, not playback
const int kIdDigits = 24;         // hex digits of an item id
const double kMB = 1e6;           // bytes in a megabyte, for the fetch figures
// Threads that fetch: our fetcher and the network access manager's own HTTP thread.
const char *const kFetchThreads[] = {"Fetcher", "Qt HTTP thread"};

// User and system time of the whole process, all threads together.
double CpuSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakRssMb()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return usage.ru_maxrss / 1024.0;
}

// CPU seconds spent so far by the fetcher's threads (Linux: per-thread scheduler statistics).
double FetchCpuSeconds()
{
    double total = 0;
    for (const QString &tid : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + tid + "/comm");
        QFile stat("/proc/self/task/" + tid + "/schedstat");
        // A thread may end between the listing and the opening of its files, and is then skipped.
        // Ended threads are missing from the sum.
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        // Linux cuts thread names to 15 characters, so a longer name in kFetchThreads would never
        // match.
        const QByteArray name = comm.readAll().trimmed();
        if (std::any_of(std::begin(kFetchThreads), std::end(kFetchThreads), [&](const char *n) { return name == n; }))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

// Takes the nearest sample and does not interpolate: for four values the median index is 0.5 * 3 +
// 0.5 = 2, the third smallest. The vector is a copy, so sorting leaves the caller's order alone.
// Without samples the result is -1.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * (values.size() - 1) + 0.5))];
}
}

Bench::Bench(const BenchOptions &options) : options(options) {}

Bench::~Bench() = default;

bool Bench::Run()
{
    const QFileInfo source(options.file);
    const bool fetch = !options.cdn.isEmpty();
    // Fetched through a simulator serving FILE's folder, the item takes FILE's id as its name.
    const QString id = fetch ? source.completeBaseName() : QString::fromLatin1(kItemId);
    const QString staged = folder.filePath(id + ".qiro");
    // For a fetched item the name must be 24 lower-case hex digits: fromHex() skips other
    // characters and toHex() writes lower case, so anything else fails the round trip. A local
    // file is linked into the folder under the fixed id, and a failed link ends the run.
    if (!source.isFile() || (fetch ? QByteArray::fromHex(id.toLatin1()).toHex() != id || id.size() != kIdDigits
                                   : !QFile::link(source.absoluteFilePath(), staged)))
        return false;
    fileSize = source.size();
    MediaItem item;
    item.id = QByteArray::fromHex(id.toLatin1());
    item.folder = folder.path();
    item.fileNames[0] = id + ".qiro";
    item.sizes[0] = fileSize;
    item.cdn[0] = 1;
    item.title = QStringLiteral("bench");
    engine = std::make_unique<Engine>(options.cdn);
    if (fetch) {
        item.prefix = Fetcher::CoursePrefix(QByteArray(12, '\0'), QString(32, '0'), QByteArray(12, '\0'));
        auto *fetched = new QTimer(this);
        connect(fetched, &QTimer::timeout, this, &Bench::CheckFetched);
        fetched->start(kAudioPollMs);
    }
    Decoder *decoder = &engine->decoder();
    EngineSettings settings;
    settings.gpu = options.gpu;
    settings.cacheMiB = options.pcache;
    settings.skipSilence = options.skipSilence;
    decoder->Configure(settings);
    decoder->SetRate(options.rate);
    decoder->SetScale(options.boxWidth, options.boxHeight);
    connect(decoder, &Decoder::Started, this, &Bench::OnStarted);
    connect(decoder, &Decoder::Playing, this, &Bench::OnPlaying);
    // A direct connection runs OnPaint() at once on the emitting thread, so the measured times do
    // not include a wait in the event queue.
    connect(decoder, &Decoder::Paint, this, &Bench::OnPaint, Qt::DirectConnection);
    connect(decoder, &Decoder::Error, this, &Bench::OnError);
    auto *audio = new QTimer(this);
    connect(audio, &QTimer::timeout, this, [this, audio] {
        if (engine->audio().Writes() > 0) {
            firstAudioMs = clock.elapsed();
            audio->stop();
        }
    });
    audio->start(kAudioPollMs);
    auto *seeks = new QTimer(this);
    connect(seeks, &QTimer::timeout, this, &Bench::NextSeek);
    seeks->start(kSeekSpacingMs);
    // Taken last, so that the set-up above is not counted. The timers cannot fire earlier, since
    // they need the event loop.
    cpuAtStart = CpuSeconds();
    clock.start();
    decoder->Start(item);
    return true;
}

void Bench::CheckFetched()
{
    // Records only the first moment at which all bytes are there. The processor time is read at
    // once, because a thread's statistics vanish when it ends.
    if (fetchedMs >= 0 || engine->fetcher().Bytes() < fileSize)
        return;
    fetchedMs = clock.elapsed();
    fetchCpuSeconds = FetchCpuSeconds();
}

void Bench::OnStarted()
{
    frameRate = engine->decoder().FrameRate();
    QVector<Cue> cues;
    // Makes 10286 cues, the last one starting at 7199500 ms.
    for (qint64 at = 0; at < kCaptionTrackMs; at += kCueStepMs)
        cues.append({ at, at + kCueLengthMs, QStringLiteral("cue"), QString(), {}, {} });
    Decoder *decoder = &engine->decoder();
    // The decoder gives microseconds and the follower takes milliseconds, with -1 for an unknown
    // position. The function keeps the decoder's pointer, so the engine must outlive its use.
    captions = std::make_unique<CaptionFollower>([decoder] {
        const qint64 heard = decoder->Heard();
        return heard == MediaClock::kUnknown ? qint64(-1) : heard / 1000;
    });
    captions->SetTrack(CaptionTrack(cues));
    captions->SetRunning(true, options.rate);
}

void Bench::OnPlaying(int seconds, bool seeked)
{
    if (seconds == Decoder::ITEM_ENDS) {
        Finish();
        return;
    }
    if (seconds < 0)
        return;
    // Counts played time and not the position: going from 10 to 12 adds 2, while going from 10 to
    // 13, or a seek, adds nothing.
    if (!seeked && lastSecond >= 0 && seconds > lastSecond && seconds - lastSecond <= kMaxTick)
        mediaSeconds += seconds - lastSecond;
    lastSecond = seconds;
    if (options.seconds > 0 && mediaSeconds >= options.seconds)
        Finish();
}

void Bench::OnPaint(AVFrame *frame)
{
    // Reads and clears the mark in one step, so one request gives one sample, taken at the first
    // frame painted after it.
    const qint64 asked = seekAsked.exchange(-1);
    if (asked >= 0) {
        seekLatency.push_back((clock.nsecsElapsed() - asked) / 1e6);
    } else if (seeksDone == 0 && frameRate > 0 && frame->pts != MediaClock::kUnknown &&
               engine->audio().HeardMedia() != MediaClock::kUnknown) {
        // Against the frame's presentation timestamp: the media time the engine gave it.
        const double behind = double(engine->audio().HeardMedia() - frame->pts);
        // Offsets are sampled only until the first seek, and go from microseconds to milliseconds.
        // The limit for a late frame grows with the rate: at 25 frames per second and double speed
        // it is 80000 microseconds of media, which is 40 ms of real time.
        offsets.push_back(std::abs(behind) / 1000.0);
        heardOffsets.push_back(std::abs(double(engine->audio().HeardSince(frame->pts))) / 1000.0);
        // Late: shown more than one frame interval after its audio was heard.
        if (behind * frameRate > 1e6 * options.rate)
            ++late;
    }
    if (firstFrameMs < 0)
        firstFrameMs = clock.elapsed();
    ++shown;
    // The frame belongs to this slot, and would leak if it were not freed here.
    av_frame_free(&frame);
}

void Bench::OnError(int code, int, const QString &)
{
    error = code;
    Finish();
}

void Bench::NextSeek()
{
    // Waits for the first frame and for the answer to the previous seek, so that samples do not
    // mix.
    if (seeksDone >= options.seeks || firstFrameMs < 0 || seekAsked >= 0 || finished)
        return;
    ++seeksDone;
    Decoder &decoder = engine->decoder();
    // Spreads the targets evenly and keeps away from the end: three seeks in 100 seconds go to 20,
    // 40 and 60.
    const int target = decoder.Duration() * seeksDone / (options.seeks + 2);
    // Set before the call, because the other thread may paint the new frame before SeekTo()
    // returns. If no seek is pending afterwards the mark is cleared, or it would block later
    // seeks.
    seekAsked = clock.nsecsElapsed();
    decoder.SeekTo(target);
    if (!decoder.SeekPending())
        seekAsked = -1;
}

void Bench::Finish()
{
    // The end, the time limit and an error can each lead here, and only the first counts.
    if (finished)
        return;
    finished = true;
    cpuSeconds = CpuSeconds() - cpuAtStart;
    engine->decoder().Stop();
    auto *settle = new QTimer(this);
    connect(settle, &QTimer::timeout, this, [this] {
        if (engine->decoder().Starts() == 0 && !engine->audio().isRunning())
            emit Finished();
    });
    settle->start(kAudioPollMs * 10);
}

QString Bench::Trace() const
{
    std::vector<std::pair<int64_t, StartTrace::Step>> reached;
    // Steps that were not reached have a negative time and are left out. The cost is the time
    // since the previous reached step, so steps at 3 and 10 ms give the second a cost of 7.
    for (int step = 0; step < StartTrace::kSteps; ++step) {
        const int64_t at = engine->trace().At(StartTrace::Step(step));
        if (at >= 0)
            reached.emplace_back(at, StartTrace::Step(step));
    }
    std::sort(reached.begin(), reached.end());
    QString lines;
    int64_t before = 0;
    for (const auto &[at, step] : reached) {
        lines += QStringLiteral("trace step=%1 at_ms=%2 cost_ms=%3\n")
                     .arg(QLatin1String(StartTrace::Name(step)))
                     .arg(at / 1e6, 0, 'f', 1)
                     .arg((at - before) / 1e6, 0, 'f', 1);
        before = at;
    }
    return lines;
}

QString Bench::Figures() const
{
    // Keeps the division below valid when no media time was counted.
    const double media = mediaSeconds > 0 ? mediaSeconds : 1;
    QString line = QStringLiteral("media_s=%1 cpu_s=%2 cpu_per_media_s=%3 decoded=%4 shown=%5 "
                                  "dropped=%6 av_median_ms=%7 av_p95_ms=%8 first_audio_ms=%9 ")
                       .arg(mediaSeconds)
                       .arg(cpuSeconds, 0, 'f', 3)
                       .arg(cpuSeconds / media, 0, 'f', 4)
                       .arg(engine->decoder().DecodedFrames())
                       .arg(shown)
                       .arg(engine->decoder().DroppedFrames())
                       .arg(Percentile(offsets, 0.5), 0, 'f', 1)
                       .arg(Percentile(offsets, 0.95), 0, 'f', 1)
                       .arg(firstAudioMs);
    // Every decoded frame is shown, skipped by the rate rule or the low-audio rule, or left
    // unshown (flushed by a seek, or still waiting when the run ended).
    const int dropped = engine->decoder().DroppedFrames();
    // The low-audio drops are part of all drops. With 1000 decoded, 960 shown and 30 dropped, 10
    // of them for low audio, dropped_rate is 20 and unshown is 10.
    const int low = engine->decoder().LowAudioDrops();
    line += QStringLiteral("dropped_rate=%1 dropped_low=%2 late=%3 unshown=%4 ")
                .arg(dropped - low)
                .arg(low)
                .arg(late)
                .arg(engine->decoder().DecodedFrames() - dropped - shown);
    line += QStringLiteral("av_heard_median_ms=%1 av_heard_p95_ms=%2 ")
                .arg(Percentile(heardOffsets, 0.5), 0, 'f', 1)
                .arg(Percentile(heardOffsets, 0.95), 0, 'f', 1);
    // Missing when the run ended before the decoder reported its start.
    if (captions) {
        std::vector<double> lags(captions->Lags().begin(), captions->Lags().end());
        line += QStringLiteral("cue_edges=%1 cue_lag_median_ms=%2 cue_lag_p95_ms=%3 cue_lag_max_ms=%4 ")
                    .arg(lags.size())
                    .arg(Percentile(lags, 0.5), 0, 'f', 1)
                    .arg(Percentile(lags, 0.95), 0, 'f', 1)
                    .arg(lags.empty() ? 0.0 : *std::max_element(lags.begin(), lags.end()), 0, 'f', 1);
    }
    line += QStringLiteral("first_frame_ms=%1 seek_ms=%2 underruns=%3 peak_rss_mb=%4")
                .arg(firstFrameMs)
                .arg(Percentile(seekLatency, 0.5), 0, 'f', 1)
                .arg(engine->audio().Underruns())
                .arg(PeakRssMb(), 0, 'f', 1);
    // Present only when the whole file was fetched. For 50 MB in 2000 ms the speed is 50 / 2000 *
    // 1000 = 25 MB/s, and a time of 0 ms counts as 1.
    if (fetchedMs >= 0)
        line += QStringLiteral(" fetch_ms=%1 fetch_mb_s=%2 fetch_cpu_ms_per_mb=%3")
                    .arg(fetchedMs)
                    .arg(fileSize / kMB / qMax<qint64>(fetchedMs, 1) * 1000, 0, 'f', 1)
                    .arg(fetchCpuSeconds * 1000 / (fileSize / kMB), 0, 'f', 2);
    if (options.skipSilence)
        line += QStringLiteral(" silence_saved_s=%1").arg(engine->decoder().SilenceSaved(), 0, 'f', 2);
    if (error)
        line += QStringLiteral(" error=%1").arg(error);
    return line;
}
