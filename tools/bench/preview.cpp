/*
 * Opens the file once to learn its length, then runs an event loop in which a timer asks
 * Thumbnailer for one second after another while the Ready signal counts the pictures that are not
 * null. The figures are taken once the loop has quit.
 */
#include "preview.h"

#include "engine/thumbnailer.h"
#include "qiro/qiroinput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

extern "C" {
#include <libavformat/avformat.h>
}


// How long the pointer moves, and how often it reaches a new second, in milliseconds.
static constexpr int kHoverMs = 10000;
static constexpr int kMoveMs = 16;

int RunPreview(const QString &path)
{
    QFile file(path);
    QiroInput input(&file);
    if (!file.open(QIODevice::ReadOnly) || input.open() < 0) {
        QTextStream(stderr) << "cannot open " << path << "\n";
        return 1;
    }
    // The duration is in microseconds, so 90,500,000 becomes 90; an unknown or sub-second length
    // counts as 1.
    const int seconds = int(qMax<int64_t>(1, input.format()->duration / AV_TIME_BASE));
    Thumbnailer thumbs;
    thumbs.SetFile(path);
    int pictures = 0;
    QObject::connect(&thumbs, &Thumbnailer::Ready, [&](int, const QImage &picture) { pictures += !picture.isNull(); });
    QElapsedTimer hovering;
    hovering.start();
    QTimer pointer;
    int at = 0;
    QObject::connect(&pointer, &QTimer::timeout, [&] {
        if (hovering.elapsed() >= kHoverMs) {
            QCoreApplication::quit();
            return;
        }
        // Wraps to 0 after the last second: 89, 90, 0 for a 90-second item.
        at = (at + 1) % (seconds + 1);
        thumbs.Request(at);
    });
    pointer.start(kMoveMs);
    QCoreApplication::exec();
    const qint64 cpu = thumbs.WorkerCpuMs();
    QTextStream(stdout) << "preview_pictures=" << pictures << " preview_cpu_ms=" << cpu
                        << " preview_core_percent=" << QString::number(100.0 * cpu / hovering.elapsed(), 'f', 2)
                        << "\n";
    return 0;
}
