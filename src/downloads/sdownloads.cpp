/*
 * Builds the download pane and keeps its list in two parts: rows already built, then files in
 * `waiting`, with the `downloads` table behind both. Files enter through Load or Insert, and
 * BuildNext turns them into rows from the front of `waiting`, so list order holds. A window
 * setting travels through Follow and Set to Schedule, then Pause, and on to Next when the queue
 * may run. Stopping the downloader is a request; its `busy` flag tells when it has let go. Load,
 * Insert and Delete share one `query`, so each finishes it after use.
 */
#include "downloads/sdownloads.h"

#include "base/configs.h"
#include "base/hosts.h"
#include "downloads/nightdownloader.h"
#include "downloads/nightsettings.h"
#include "downloads/wdonelist.h"
#include "downloads/wdownload.h"
#include "widgets/bbutton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// Head buttons: icon side and button side.
constexpr int kHeadIcon = 18;
constexpr int kHeadButton = 30;
// Margins of the messages and of the content, and the space between rows.
constexpr int kMargin = 15;
// The least height of a row with the space after it, in pixels: the rows built reach at least
// as far down as this many pixels a row would.
constexpr int kFloor = 30;
// The least height of the screen that rows are built for, and how far beyond its bottom.
constexpr int kLeastScreen = 800;
constexpr int kBeyond = 400;
}

SDownloads::SDownloads(QWidget *parent) : WPane(tr("Download List"), parent)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&timer, &QTimer::timeout, this, &SDownloads::Schedule);
    resetButton = new BButton("refresh", tr("Reset Errors"), kHeadIcon, kHeadButton);
    resetButton->hide();
    pauseButton = new BButton("pause", tr("Pause/Download"), kHeadIcon, kHeadButton);
    helpButton = new BButton("help", tr("Downloads Help"), kHeadIcon, kHeadButton);
    for (BButton *button : {resetButton, pauseButton, helpButton})
        titleLayout->addWidget(button);
    connect(resetButton, &QPushButton::clicked, this, &SDownloads::Reset);
    connect(pauseButton, &QPushButton::clicked, this, [this] { Pause(!paused, QByteArray()); });
    connect(helpButton, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl("https://" + Hosts::helpHost + "/player/help/downloads"));
    });
    empty = Message(tr("Downloads Empty."));
    off = Message(tr("Downloads Off."));
    auto *area = new QVBoxLayout(content);
    area->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    area->setSpacing(0);
    auto *holder = new QWidget;
    rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kMargin);
    area->addWidget(holder);
    settings = new NightSettings(this);
    done = new WDoneList;
    connect(done, &WDoneList::Changed, this, &SDownloads::ShowEmpty);
    area->addWidget(done);
    area->addStretch();
    downloader = new NightDownloader([this](double progress, int kind, int code) { Update(progress, kind, code); });
    if (CONFS) {
        connect(CONFS, &Configs::Changed, this, [this](const QString &key) {
            if (key == QLatin1String("dlfrom") || key == QLatin1String("dltill"))
                Follow();
        });
        // Follow runs through Schedule and Pause at once, so the Done section and the downloader
        // have to exist by now.
        Follow();
    }
    captions = new NightCaptions(this);
    growTimer.setSingleShot(true);
    // With a zero interval and a single shot, several starts in one turn of the event loop end in
    // one Grow.
    growTimer.setInterval(0);
    connect(&growTimer, &QTimer::timeout, this, &SDownloads::Grow);
    WatchView(&growTimer);
    Load();
}

SDownloads::~SDownloads()
{
    // The destructor body runs before members are destroyed, so the atomics that Update reads on
    // the downloader's thread still exist here.
    delete downloader;
}

QLabel *SDownloads::Message(const QString &html)
{
    auto *label = new QLabel(html);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    label->setStyleSheet("background: #402; border-top: 1px solid #102;");
    layout->insertWidget(1, label);
    return label;
}

void SDownloads::Load()
{
    // The indexes below follow the table's column order: id, lid, cid, mid, low, size, name. Files
    // only join `waiting` here; Grow then builds the first rows.
    query.exec("SELECT * FROM downloads");
    while (query.next())
        waiting.append({query.value(0).toInt(), query.value(1).toByteArray(), query.value(2).toByteArray(),
                        query.value(3).toByteArray(), query.value(4).toInt(), query.value(5).toLongLong(),
                        query.value(6).toString()});
    query.finish();
    Grow();
    ShowEmpty();
}

void SDownloads::ShowEmpty()
{
    // Files done tonight are something to show: the empty message waits until they are cleared.
    empty->setVisible(rows->count() == 0 && waiting.isEmpty() && done->Count() == 0);
}

void SDownloads::Grow()
{
    // Depth is estimated as row count times kFloor, without measuring rows. At scroll 0 with a
    // 600-pixel viewport, reach is 0 + 800 + 400 = 1200, so building stops at 40 rows, or sooner
    // when nothing waits.
    const int reach = scroll->verticalScrollBar()->value() + qMax(kLeastScreen, scroll->viewport()->height()) + kBeyond;
    while (!waiting.isEmpty() && rows->count() * kFloor < reach)
        BuildNext();
}

WDownload *SDownloads::BuildNext()
{
    // Needs a non-empty `waiting`, which the callers check, because takeFirst must not be called
    // on an empty list.
    const Waiting file = waiting.takeFirst();
    auto *row = new WDownload(this, file.id, file.lid, file.cid, file.mid, file.low, file.size, file.name);
    rows->addWidget(row);
    return row;
}

int SDownloads::Insert(const QByteArray &lid, const QByteArray &cid, const File &file)
{
    query.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, ?, ?, ?)");
    for (const QVariant &value : {QVariant(lid), QVariant(cid), QVariant(file.mid), QVariant(file.low),
                                  QVariant(file.size), QVariant(file.name)})
        query.addBindValue(value);
    // The unique index refuses a file that is queued already.
    const bool added = query.exec();
    // Has a meaning only when the insert succeeded; a refused file returns 0 below and never
    // reaches `waiting`.
    const int id = query.lastInsertId().toInt();
    query.finish();
    if (!added)
        return 0;
    waiting.append({id, lid, cid, file.mid, file.low, file.size, file.name});
    // Built at once when every file before it has its row.
    if (waiting.size() == 1)
        BuildNext();
    return id;
}

bool SDownloads::Queue(const QByteArray &lid, const QByteArray &cid, const QByteArray &mid, int low, qint64 size,
                       const QString &name)
{
    return QueueMany(lid, cid, {{mid, low, size, name}}) == 1;
}

int SDownloads::QueueMany(const QByteArray &lid, const QByteArray &cid, const QList<File> &files)
{
    // One commit for the lot: each statement on its own would wait for the disk.
    QSqlDatabase db = QSqlDatabase::database();
    // A single file commits by itself. If the transaction cannot start, `batch` is false and the
    // inserts still run, one commit each.
    const bool batch = files.size() > 1 && db.transaction();
    int added = 0;
    for (const File &file : files)
        added += Insert(lid, cid, file) != 0 ? 1 : 0;
    if (batch)
        db.commit();
    if (added == 0)
        return 0;
    ShowEmpty();
    Next();
    return added;
}

QList<WDownload *> SDownloads::Rows() const
{
    QList<WDownload *> list;
    for (int i = 0; i < rows->count(); ++i)
        if (auto *row = qobject_cast<WDownload *>(rows->itemAt(i)->widget()))
            list.append(row);
    return list;
}

QList<SDownloads::Queued> SDownloads::Pending() const
{
    QList<Queued> files;
    for (const WDownload *row : Rows())
        files.append({row->lid, row->cid, {row->mid, row->low, row->size, row->name}});
    for (const Waiting &file : waiting)
        files.append({file.lid, file.cid, {file.mid, file.low, file.size, file.name}});
    return files;
}

// Searches built rows only, which is enough for reports, since a file has its row before it is
// handed over. Null tells Apply that the row was deleted meanwhile.
WDownload *SDownloads::Find(int id) const
{
    for (WDownload *row : Rows())
        if (row->id == id)
            return row;
    return nullptr;
}

void SDownloads::Set(int first, int end)
{
    off->setVisible(first == -1);
    pauseButton->setVisible(first != -1);
    from = first;
    till = end;
    // With −1 the timer stays stopped and this stays false, so Next hands nothing over. Otherwise
    // Schedule sets both again, and a running transfer goes on if the new window also holds now.
    inWindow = false;
    timer.stop();
    if (from != -1)
        Schedule();
    else
        downloader->Stop(false);
    KeepAwake();
}

void SDownloads::Follow()
{
    const int first = CONFS->WindowFrom();
    Set(first, Configs::WindowTill(first, CONFS->dltill));
}

void SDownloads::Pause(bool pause, const QByteArray &mid)
{
    paused = pause;
    // Outside the window even a resume takes the stop branch: the choice is kept in `paused`, and
    // Schedule passes it back here when the window opens, which starts the queue.
    if (paused || !inWindow) {
        // Only a request for the file last handed over waits below; the loop blocks the GUI thread
        // until the downloader clears `busy`.
        const bool playing = current && !mid.isEmpty() && current->mid == mid;
        downloader->Stop(false);
        // Playback is about to open this very file: wait until the downloader has closed it.
        while (playing && downloader->busy)
            QThread::msleep(10);
    } else {
        Next();
    }
    ShowPauseIcon();
    KeepAwake();
}

void SDownloads::KeepAwake()
{
    // Repeated calls do no harm: Hold returns at once when the wanted state is unchanged.
    inhibitor.Hold(inWindow && !paused && downloader->busy, tr("Downloading course files in the night window"));
}

void SDownloads::WithoutFiles(const std::function<void()> &change)
{
    const bool wasPaused = paused;
    // Makes Next return early, so no transfer starts while `change` runs. The Pause call at the
    // end puts the earlier choice back and restarts the queue if it may run.
    paused = true;
    downloader->Stop(false);
    while (downloader->busy)
        QThread::msleep(10);
    change();
    Pause(wasPaused, QByteArray());
}

void SDownloads::ShowPauseIcon()
{
    const QString icon = paused ? "play" : "pause";
    // The suffix marks an open window: unpaused inside it gives "pause_on", paused outside it
    // gives "play".
    pauseButton->SetIcon(inWindow ? icon + "_on" : icon);
}

void SDownloads::Reset()
{
    for (WDownload *row : Rows()) {
        // Next passes over rows whose state is above 0, so this makes them eligible again. Files
        // in `waiting` were never tried and need no reset.
        row->state = 0;
        if (row->error)
            row->error->hide();
    }
    resetButton->hide();
    done->ClearFailed();
    // Returns without effect while a transfer is busy, so a reset does not interrupt it.
    Next();
}

void SDownloads::Delete(WDownload *row)
{
    query.prepare("DELETE FROM downloads WHERE id=?");
    query.addBindValue(row->id);
    query.exec();
    query.finish();
    row->hide();
    // Find, Next and ShowEmpty go by this layout, so the row is gone for them although the widget
    // lives until deleteLater takes effect.
    rows->removeWidget(row);
    // Reports name rows by id, so the widget can go now even if its last report is on its way.
    row->deleteLater();
    ShowEmpty();
    growTimer.start();
    // Worked out before `current` is cleared. For an aborted transfer, Next would return at once
    // here because the downloader is still busy; Apply calls it when the final report arrives and
    // finds no row. Otherwise the queue moves on directly.
    const bool running = row == current && downloader->busy;
    if (row == current)
        current = nullptr;
    if (running)
        downloader->Stop(false);
    else
        Next();
}
