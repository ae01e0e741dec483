#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class QFile;
class QiroInput;

// Small pictures of an item's moments for the seek bar: the key frame at or before a moment,
// decoded alone by a decoder of its own on a thread of the lowest priority, from the part of the
// item's file that is on disk (the caller asks only for moments it holds), scaled to kWidth
// pixels across. Only the last moment asked for waits; decodes are at least kGapMs apart and a
// moment's picture is kept for the item, so hovering costs little of one core.
//
// Threads: Request and SetFile are called on the owner's thread; the worker thread opens,
// seeks and decodes; Ready arrives queued on the owner's thread.
class Thumbnailer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kGapMs = 250;

    explicit Thumbnailer(QObject *parent = nullptr);
    ~Thumbnailer() override;

    // The file of the item playing; an empty path: none. Pictures of the file before go.
    void SetFile(const QString &path);
    // Asks for the picture of `seconds`; a request still waiting is replaced.
    void Request(int seconds);
    // CPU time the worker thread has used so far, in milliseconds (for the figures).
    qint64 WorkerCpuMs() const;

signals:
    // The picture of a moment asked for (null when none could be made).
    void Ready(int seconds, const QImage &picture);

private:
    class Worker;
    QThread thread;
    Worker *worker;
};
