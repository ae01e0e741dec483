#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <memory>

class Win;

// Opens a stored course of a given number of items in the real window, against a course
// service on loopback that answers "nothing newer", and prints how long the opening took
// (from Win::Course until the view has been shown and painted), the longest stretch in which
// the window's event loop did not turn, and the memory that the view took. Two such courses are
// stored, one with nothing watched or opened and one with a record for every item, so that its
// rows show their marks; after one opening to warm up they are opened in turn, five times each,
// and the fastest opening of each is printed. Then a search over the open course and expanding
// all its segments are timed, and the showing of the courses list and the download list.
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
    bool Store(const QByteArray &cid, int idBase);
    void Answer();
    void Tick();
    void Open();
    void Poll();
    // Stores a watched or opened record for every item of the course.
    void StoreMarks();
    // After the openings: a search and expanding every segment of the open course, then the
    // courses list and the download list.
    void Afterwards();
    // Milliseconds that a step and the window's repainting take.
    double Timed(const std::function<void()> &step);

    int items;
    QTcpServer service;
    std::unique_ptr<Win> win;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int run = 0; // 0: warming up, then odd: the marked course, even: the other
    double openMs = 0;
    double openMarksMs = 0;
    double rssBefore = 0;
    double rssAfter = 0;
    double searchMs = 0;
    double expandAllMs = 0;
    double coursesListMs = 0;
    // The courses list holding the two generated courses, as it is shown from the player's own
    // table, and the first time after an older build (each row copied past its document, the
    // figures worked out from it).
    double largeListMs = 0;
    double largeListFirstMs = 0;
    double downloadsListMs = 0;
    double storagePaneMs = 0;
    double reviewPaneMs = 0; // the Review pane over ten thousand cards due
    double studyPaneMs = 0;
};
