#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <memory>

class Win;

// Opens a stored course of a given number of items in the real window, against a course
// service on loopback that answers "nothing newer", and prints how long the opening took
// (from Win::Course until the view has been shown and painted), the longest stretch in which
// the window's event loop did not turn, and the memory that the view took.
class CourseBench : public QObject
{
    Q_OBJECT

public:
    explicit CourseBench(int items);
    ~CourseBench() override;

    // Starts the run; false when the database or the loopback service cannot be set up.
    bool Run();
    QString Figures() const;

signals:
    void Finished();

private:
    bool Store();
    void Answer();
    void Tick();
    void Poll();

    int items;
    QTcpServer service;
    std::unique_ptr<Win> win;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    double openMs = 0;
    double rssBefore = 0;
    double rssAfter = 0;
};
