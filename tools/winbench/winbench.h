#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class Win;
class WMedia;

// Sets up what the window needs around it for a bench run: the application's appearance, a
// database in memory with the full schema (a run leaves no trace) and fresh settings written
// left to right. False when the database cannot be opened.
bool PrepareBenchWindow();

// What one run plays: the file, the surface, the player area's size and how much to play.
struct WinBenchOptions
{
    QString file;
    bool gpu = false;
    QSize area{900, 506};
    int seconds = 0; // 0: the whole file
};

// Plays one ".qiro" through the real main window, with the real video surface, engine and
// audio output, and prints the process CPU time per second of media as one line of
// key=value figures. Run it beside kaverlon-bench (frame counter, no surface) on the same
// file to see what the surface itself costs.
class WinBench : public QObject
{
    Q_OBJECT

public:
    explicit WinBench(const WinBenchOptions &options);
    ~WinBench() override;

    // Starts the run; false when the file cannot be staged.
    bool Run();
    QString Figures() const;

signals:
    void Finished();

private:
    void OnPlaying(int seconds);
    void Finish();

    WinBenchOptions options;
    QTemporaryDir folder;
    std::unique_ptr<Win> win;
    std::unique_ptr<WMedia> item;
    QElapsedTimer wall;
    double cpuAtStart = -1;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int firstSecond = -1;
    int lastSecond = 0;
    int painted = 0;
    bool done = false;
};
