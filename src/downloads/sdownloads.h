#pragma once

#include "downloads/nightcaptions.h"
#include "downloads/nightsummary.h"
#include "downloads/nightwindow.h"
#include "downloads/sleepinhibitor.h"
#include "panes/wpane.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QTimer>

#include <atomic>
#include <functional>

class BButton;
class QLabel;
class QVBoxLayout;
class NightDownloader;
class NightSettings;
class WDoneList;
class WDownload;

// The side panel's "Download List": the queue of files to download inside the night window,
// one WDownload row per file, in the order they were added. A row is built once the learner
// scrolls near it or the queue reaches it; until then its file waits as a plain value. Owns the window timer and the
// downloader thread, and chooses the row the downloader fetches next.
//
// Threads: everything runs on the GUI thread except Update, which the downloader calls on its
// own thread and which only queues the report back here, with the id of the row the downloader
// was handed (currentId is written here before the downloader is started and read there).
class SDownloads : public WPane
{
    Q_OBJECT

public:
    explicit SDownloads(QWidget *parent = nullptr);
    ~SDownloads() override;

    // The night window from the settings (NightWindow: an end at or before the start runs past
    // midnight): from −1 turns scheduled downloading off.
    void Set(int from, int till);
    // Takes the night window the settings hold: at construction and at every change of it.
    void Follow();
    // Works out whether now lies in the window, arms the timer for its next edge (or sooner, to
    // follow a clock that was set) and starts or stops the queue accordingly. The timer's timeout
    // calls it again.
    void Schedule();
    // Pauses or resumes the queue. With a media id, waits until the downloader has let go of
    // that file when it is the one being downloaded, so that playback can open it.
    void Pause(bool pause, const QByteArray &mid);
    // Runs `change` (which may delete any course's media files) while the downloader holds no
    // file, then lets the queue go on as it was.
    void WithoutFiles(const std::function<void()> &change);
    // Hands the first row that has not failed to the downloader, when the queue may run.
    void Next();
    // Clears every row's failure and starts again from the first row.
    void Reset();
    // Removes a row from the list and the database; aborts its transfer when it is running.
    void Delete(WDownload *row);
    // Fetcher thread: a report on the current row (see NightDownloader::Report).
    void Update(double progress, int kind, int code);
    // Queues a file of a course (low 1 = its low-complexity variant) at the end of the list and
    // moves the queue on; false, changing nothing, when that file is queued already.
    bool Queue(const QByteArray &lid, const QByteArray &cid, const QByteArray &mid, int low, qint64 size,
               const QString &name);
    // A file to queue.
    struct File {
        QByteArray mid;
        int low;
        qint64 size;
        QString name;
    };
    // Queues files of a course in one transaction, skipping those queued already; the number added.
    int QueueMany(const QByteArray &lid, const QByteArray &cid, const QList<File> &files);

    // The rows built so far, in list order; the files still waiting for their rows follow them.
    QList<WDownload *> Rows() const;
    // A queued file of a course.
    struct Queued {
        QByteArray lid;
        QByteArray cid;
        File file;
    };
    // Every file in the list, built rows and waiting files alike.
    QList<Queued> Pending() const;

signals:
    // A night window opened: once a night, also when the player starts inside one.
    void WindowOpened();

public:
    int from = -1;
    int till = 0;
    bool inWindow = false;
    // The window that holds now, or the next one (worked out by Schedule).
    NightWindow::Span window;
    bool paused = false;
    QTimer timer;
    QLabel *empty;
    QLabel *off;
    BButton *resetButton;
    BButton *pauseButton;
    BButton *helpButton;
    QVBoxLayout *rows;
    // The files finished tonight.
    WDoneList *done;
    // The downloads' own settings (the reserve of free space).
    NightSettings *settings;
    NightDownloader *downloader;
    // The caption tracks of the files finished.
    NightCaptions *captions;
    WDownload *current = nullptr;
    std::atomic<int> currentId{0};
    QSqlQuery query;
    // Held while a file downloads inside the window and the list is not paused.
    SleepInhibitor inhibitor;
    NightSummary summary;

private:
    // A queued file whose row is not built yet.
    struct Waiting {
        int id;
        QByteArray lid;
        QByteArray cid;
        QByteArray mid;
        int low;
        qint64 size;
        QString name;
    };

    // Transfers handed to the downloader so far (GUI thread writes, the downloader's reports read).
    std::atomic<int> handed{0};
    QList<Waiting> waiting;
    QTimer growTimer; // builds the rows that scrolling brought near, once per turn

    // Builds waiting rows down to somewhat beyond the visible part of the list.
    void Grow();
    // Inserts a file's row into `downloads`; its id, or 0 when it is queued already.
    int Insert(const QByteArray &lid, const QByteArray &cid, const File &file);
    // Builds the first waiting file's row at the end of the list.
    WDownload *BuildNext();
    // Shows the empty message when no file is queued.
    void ShowEmpty();

    // Holds the sleep inhibitor exactly while a file downloads inside the window, unpaused.
    void KeepAwake();
    QLabel *Message(const QString &html);
    void Load();
    void Apply(int id, int transfer, double progress, int kind, int code);
    WDownload *Find(int id) const;
    // A row's transfer failed for good tonight: it keeps its place, skipped until Reset, and the
    // Done section lists it with the reason.
    void Failed(WDownload *row, int kind, int code);
    // Whether the rest of a file of `size` bytes at `path` leaves the disk its reserve.
    bool Leaves(const QString &path, qint64 size) const;
    // The folder of a row's course, or an empty string when the course is not in the library.
    QString Folder(const WDownload *row);
    void ShowPauseIcon();
};
