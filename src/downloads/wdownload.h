#pragma once

#include <QByteArray>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class SDownloads;
class WLoad;

// One queued file of the download list: delete button, name, progress, and the spinner and
// error icon once they are needed; under them the size, and while the file downloads the bytes
// done, the speed and the time left.
class WDownload : public QWidget
{
    Q_OBJECT

public:
    WDownload(SDownloads *list, int id, const QByteArray &lid, const QByteArray &cid, const QByteArray &mid,
              int low, qint64 size, const QString &name);

    // Hides the error icon and shows the spinner running, or hides it when stopped.
    void Pause(bool stopped);
    // Shows the error icon with the tool tip of the failure kind (none for a bare status).
    void Fail(int kind, int code);
    // Sets the progress label to the whole percent and the line under it to the bytes done, the
    // speed (on WallClock's steady time) and the time left.
    void Progress(double progress);
    // "m:ss", or "h:mm:ss" from an hour.
    static QString Clock(qint64 seconds);
    // The tool tip of a failure kind; empty when the kind has none.
    static QString Tip(int kind, int code);
    // The tool tip of a request that failed with a network error and is made again.
    static QString Retrying(int networkError);

    const int id;
    const qint64 size;
    const int low;
    int state = 0;  // 0 waiting, below 0 stopped without an error, above 0 failed (the kind)
    const QByteArray lid;
    const QByteArray cid;
    const QByteArray mid;
    const QString name;
    QLabel *progress;
    QLabel *detail;
    QLabel *error = nullptr;
    WLoad *spinner = nullptr;
    QHBoxLayout *layout;
    SDownloads *const list;

private:
    // The transfer stands still (stopped or failed): no speed, no time left.
    void Still();
    void ShowDetail();

    qint64 sampled = 0;   // bytes at the last progress
    qint64 sampledMs = 0; // steady time of the last progress
    bool timing = false;  // a progress has been sampled since the transfer last stood still
    double speed = 0;     // bytes per second
};
