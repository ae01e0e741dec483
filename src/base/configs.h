#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlQuery>
#include <QString>

// The user's settings: one member per key of the `configs` table, loaded once at start-up and
// published through CONFS. The typed setters (Lang, Quality, Buffer, DownloadWindow) bound the
// value to what the player honours, assign, store and announce it in one step; elsewhere a
// writer assigns the member and then stores it with Update. Values are stored as the bytes of
// their text form.
//
// Threads: main thread only. The engine threads never read it: the window hands the engine a
// copy of what it reads (EngineSettings) before every start and whenever a setting changes.
//
// Every stored change is announced by Changed, so that those who copy settings (the engine's
// snapshot) refresh their copy.
class Configs : public QObject
{
    Q_OBJECT
public:
    Configs();

    // Overlays the rows of `configs` on the defaults; unknown keys (and `ver`) are ignored.
    void Load();
    // Creates the install token on first start: 16 bytes from the system's secure generator.
    void EnsureToken();

    void Update(const QString &key, const QByteArray &val);
    void Update(const QString &key, const QString &val);
    void Update(const QString &key, int val);

    // Bounds of the settings the typed setters keep in range.
    static constexpr int kQualityHigh = 1;
    static constexpr int kQualityLow = 3;
    static constexpr int kBufferMin = 1;  // MiB read ahead before playing
    static constexpr int kBufferMax = 99;
    static constexpr int kLastHour = 23;  // the night window's last first hour
    static constexpr int kMidnight = 24;  // its latest end

    void Lang(QString name);
    // The video quality: 1 (high) to 3 (low).
    void Quality(int level);
    // The bytes read ahead before an item plays, in MiB.
    void Buffer(int mib);
    // The night window of the scheduled downloads: `from` an hour (0-23), or -1 (any other value
    // too) for none; `till` its end, any other hour from 1 to midnight (24), past midnight when
    // it is earlier than `from`; a `till` that is none of those becomes the hour after `from`.
    // Both are stored before either is announced.
    void DownloadWindow(int from, int till);
    // The window's first hour as it applies (-1: none), and its end for that first hour.
    int WindowFrom() const;
    static int WindowTill(int from, int till);

    // Closes and deletes the database and restarts the player in place (Relaunch), fresh.
    void Reset();

    bool vgpu = false;
    bool vhwd = false;
    bool vlow = false;
    bool ppause = false;
    bool pcont = true;
    bool pratea = false;
    bool pskip = false; // quiet stretches of the sound played faster
    bool rnotify = false; // a desktop reminder once a day when review cards are due
    bool pnext = true; // the next item of the course starts after a countdown at an item's end
    bool ltr = false; // interface written left to right; derived at start-up, never stored
    int prate = 5;
    int pgain = 50;
    int vquality = 1;
    int pcache = 2;
    int dlfrom = -1;
    int dltill = 0;
    int rnotified = 0; // day (Julian day number) of the last review reminder
    int arate = 0;
    int amono = 0;
    int aamp = 0;
    QString adevice = QStringLiteral("Default Output Device");
    QString asample = QStringLiteral("Auto");
    QString plang;
    QByteArray token; // install token sent to the course service; never shown or logged

signals:
    // A setting was assigned and stored under `key`.
    void Changed(const QString &key);

private:
    void Take(const QString &key, const QVariant &val);
    // Writes the row without announcing it.
    void Store(const QString &key, const QByteArray &val);

    QSqlQuery query;
};

// The single configuration store, set once by start-up.
extern Configs *CONFS;
