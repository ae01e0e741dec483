#pragma once

#include <QByteArray>
#include <functional>

class QFontMetrics;
class QSqlError;
class WContent;
class WMedia;

// The window as the panes, rows and overlays below it see it. `Win` implements it and
// publishes itself through SESSION while it exists, so that the layers under the window never
// include the window's own header. Calls arrive on the main thread only.
class Session
{
public:
    virtual ~Session() = default;

    // Font metrics against which titles are elided (about 78 pixels per average character).
    static QFontMetrics *fmetrics;

    virtual void Start(WContent *item) = 0;
    virtual void Stop(bool keepScreen, bool closing) = 0;
    virtual void Remove(WMedia *item) = 0;
    virtual void Course(const QByteArray &lid, const QByteArray &cid) = 0;
    virtual bool ExamActive() = 0;
    // Asks the course service whether the exam may be taken now; done(network error, seconds
    // to wait) runs when the answer is in.
    virtual void ExamCheck(const QByteArray &examId,
                           const std::function<void(int, int)> &done) = 0;
    // Records a passed exam (24 hex digits) in the open course's user state and stores it.
    virtual void ExamPassed(const QByteArray &examHex) = 0;
    virtual bool DbError(const QSqlError &error) = 0;
    virtual void SideTog() = 0;
    // Queues a record of a negative kind for the course service (see Win::Upload).
    virtual void Upload(int code, const QByteArray &body, bool storeOnly) = 0;
    // Hides every overlay of the player area and shows its idle logo screen.
    virtual void Idle() = 0;
    // Closes the open course (refused while an exam runs); true when the course is closed.
    virtual bool CloseCourse() = 0;
    // The course being opened or open.
    virtual QByteArray Lid() const = 0;
    virtual QByteArray Cid() const = 0;
};

// The window while it exists, null before and after.
extern Session *SESSION;
