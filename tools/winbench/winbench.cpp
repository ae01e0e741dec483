/*
 * Plays one file through the main window and measures the processor time the process spends on it.
 * Run stages a copy of the file as a course item, builds the window and starts playback; from
 * there the decoder's signals drive everything. The first reported second sets the baseline, and
 * the end of the item, the wanted length or an error leads to Finish. Figures is meaningful once
 * Finished has been emitted.
 */
#include "winbench.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/courseplay.h"
#include "base/database.h"
#include "base/notes.h"
#include "base/viewstate.h"
#include "base/watched.h"
#include "app/startup.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "player/wmain.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/resource.h>

extern "C" {
#include <libavutil/frame.h>
}

// Identifier under which the file is staged as a course item.
static const char *kItemId = "0123456789abcdef01234567";
// Width of the side panel and the grid's gap beside the player area.
static constexpr int kSideAndGap = 351;

// Covers all threads of the process, user and kernel time together: 1.5 s user and 0.25 s system
// give 1.75.
static double CpuSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

WinBench::WinBench(const WinBenchOptions &options) : options(options) {}

WinBench::~WinBench()
{
    // The window holds a plain pointer to the item, so it must go first. Left to the member order,
    // the item would be destroyed before it.
    win.reset();
    item.reset();
    delete CONFS;
    CONFS = nullptr;
}

bool PrepareBenchWindow()
{
    Startup::Appearance();
    // A database file as the player keeps it (write-ahead log, synced commits, the player's own
    // tables), in a folder of its own, so that reading it costs what it costs the player.
    static QTemporaryDir folder;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
    db.setDatabaseName(folder.filePath("qo5.db"));
    if (!folder.isValid() || !db.open())
        return false;
    QSqlQuery("PRAGMA synchronous = FULL").exec();
    Database::CreateSchema();
    QSqlQuery("PRAGMA journal_mode = WAL").exec();
    Watched::CreateTable();
    CoursePlay::CreateTable();
    CourseLibrary::CreateTable();
    Notes::CreateTable();
    ViewState::CreateTable();
    // The caller takes over this object; WinBench deletes it in its destructor.
    CONFS = new Configs;
    CONFS->ltr = true;
    return true;
}

bool WinBench::Run()
{
    // The file name must carry the same identifier as the entry below. The copy fails if the
    // target exists, so Run works once per object.
    const QString target = folder.filePath(QString(kItemId) + ".qiro");
    if (!folder.isValid() || !QFile::copy(options.file, target))
        return false;
    if (!PrepareBenchWindow())
        return false;
    CONFS->pcont = false;
    CONFS->pratea = true;
    CONFS->vgpu = options.gpu;
    const QJsonObject entry{{"_id", kItemId}, {"type", "vid"}, {"name", "bench"},
                            {"size", QJsonArray{double(QFileInfo(target).size()), 0}},
                            {"cdn", QJsonArray{0, 0}}};
    item = std::make_unique<WMedia>(1, entry, nullptr, nullptr, QDir(folder.path()));
    win = std::make_unique<Win>();
    // Widened so that the player area itself gets the requested size: 900 becomes 1251.
    win->resize(options.area.width() + kSideAndGap, options.area.height());
    QApplication::processEvents();
    win->main->Surface();
    // Connected before Start, so the first signals are counted too.
    connect(win->decoder, &Decoder::Paint, this, [this] { ++painted; });
    connect(win->decoder, &Decoder::Playing, this, &WinBench::OnPlaying);
    connect(win->decoder, &Decoder::Error, this, &WinBench::Finish);
    win->Start(item.get());
    return true;
}

void WinBench::OnPlaying(int seconds)
{
    // Measuring begins at the first reported second, which leaves loading and window setup out of
    // the figures.
    if (seconds >= 0 && firstSecond < 0) {
        firstSecond = seconds;
        cpuAtStart = CpuSeconds();
        wall.start();
    }
    if (seconds >= 0)
        lastSecond = seconds;
    const bool enough = options.seconds > 0 && firstSecond >= 0 &&
                        seconds - firstSecond >= options.seconds;
    // The end marker is not a position, so the duration stands in as the last second.
    if (seconds == Decoder::ITEM_ENDS)
        lastSecond = win->decoder->Duration();
    if (seconds == Decoder::ITEM_ENDS || enough)
        Finish();
}

void WinBench::Finish()
{
    if (done)
        return;
    // Set before Stop, so a signal raised while stopping returns at once and Finished is emitted
    // once.
    done = true;
    // Still negative when an error came before any second was reported; the times then stay 0.
    if (cpuAtStart >= 0) {
        cpuSeconds = CpuSeconds() - cpuAtStart;
        wallSeconds = wall.elapsed() / 1000.0;
    }
    win->Stop(false, false);
    emit Finished();
}

// With no media time the ratio is given as 0 rather than divided; 2.5 s of processor time over 10
// s of media gives 0.2500.
QString WinBench::Figures() const
{
    // Media time played: from the first reported second to the last (the end at end of file).
    const double media = firstSecond < 0 ? 0 : lastSecond - firstSecond;
    return QString("surface=%1 area=%2x%3 media_s=%4 cpu_s=%5 cpu_per_media_s=%6 painted=%7 "
                   "wall_s=%8")
        .arg(options.gpu ? "gpu" : "painter")
        .arg(options.area.width())
        .arg(options.area.height())
        .arg(media, 0, 'f', 2)
        .arg(cpuSeconds, 0, 'f', 3)
        .arg(media > 0 ? cpuSeconds / media : 0, 0, 'f', 4)
        .arg(painted)
        .arg(wallSeconds, 0, 'f', 2);
}
