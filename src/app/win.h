#pragma once

#include <QByteArray>
#include <QDir>
#include <QFrame>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QTimer>
#include <functional>

#include "base/courselink.h"
#include "base/notes.h"
#include "base/watched.h"
#include "app/opencourse.h"
#include "app/vview.h"

class Captioning;
class Decoder;
class CourseLibrary;
class Outbound;
class Engine;
class Playback;
class QFontMetrics;
class QGridLayout;
class QKeyEvent;
class QSizeGrip;
class QSqlError;
class WContent;
class WMain;
class WMedia;
class WSide;
class QNetworkReply;
class ReviewSession;
struct EngineSettings;
struct MediaItem;
enum class KeyAction;

// The application's single frameless window: the player area with its head bar, the side
// panel beside or below it, the engine objects and every connection between them, the
// keyboard and the mouse gestures on the player area, activation and closing.
//
// Threads: everything here runs on the main thread. The engine's signals arrive queued; the
// play/pause toggle, the ten-second steps and the focus pause go to the engine through the
// decoder's request methods, which return at once.
class Win : public QFrame
{
    Q_OBJECT
public:
    Win();
    ~Win() override;

    // Shows a database error and offers the reset; false (and nothing shown) without an error.
    bool DbError(const QSqlError &error);
    // Stops the session and shows an error over the player area.
    void Error(int code, int detail, const QString &text);
    // Shows or hides the side panel.
    void SideTog();

    // What plays and how: every control asks it.
    Playback *Controller() const { return playback; }

    // Playback session.
    void Started(const MediaItem &item, int width, int height);
    void Downloading(int seconds);
    // The engine's loading report, shown only while the item on screen is the media item last
    // started: a late report of a stopped item never lands on the next one.
    void Loading(double fraction, const QString &text);
    void Jump(int seconds);
    void Start(WContent *item);
    void Remove(WMedia *item);
    void Stop(bool keepScreen, bool closing);

    // Opens a course from the library through CourseLibrary, which reads its row and
    // refreshes it from the course service, and builds the course view (win_course.cpp).
    void Course(const QByteArray &lid, const QByteArray &cid);
    // Ends an opening; a non-zero code shows that error and closes the course again.
    void CourseLoad(int code, int number, const QString &text);
    // Hides every overlay of the player area and shows its idle logo screen.
    void Idle();
    // Closes the open course (refused while an exam runs); true when the course is closed.
    bool CloseCourse();
    // The course being opened or open.
    OpenCourse *Open() { return &open; }
    // Opens the open course's page on the support site.
    void Support();
    // What the session owes the course service and the database.
    Outbound *Outbox() const { return outbound; }
    // Tells the learner, once, that the disk is full and what is kept meanwhile.
    void DiskFull();
    // Shows the notice that a version answer ("oldest-newest") calls for, if any.
    void UpdateNotice(const QByteArray &answer);
    // True while an exam attempt runs; it then tells the user that the exam is not over.
    bool ExamActive();
    // Longest time of an online exam check's answer, in milliseconds: an answer still running
    // then is cut off and counts as a network failure. Tests shorten it.
    static int checkMs;
    // Posts the online check of an exam and hands its outcome to done.
    void ExamCheck(const QByteArray &examId, const std::function<void(int, int)> &done);
    // Records a passed exam (24 hex digits) in the open course's user state and stores it.
    void ExamPassed(const QByteArray &examHex);

    // Brings the window to the front: shown, raised and active.
    void Bring();
    // Takes a start's argument (win_link.cpp): brings the window up and, for a kaverlon: course
    // link, opens the course when the library holds it, else "Add Course" with the key filled in
    // (a malformed key shows the dialog's message).
    void Link(const QString &argument);

    // Play/pause toggle of the foot bar's button, Space, the media key and a double-click.
    void Toggle();
    // Ten seconds back (negative) or forward from the current position.
    void Step(int seconds);
    // Starts the next (1) or previous (-1) media row of the open course after or before the
    // current item, if there is one.
    void Skip(int step);
    // The media row on screen (playing, paused or ended), null when none is.
    WMedia *Current() const;
    // The media row Skip(step) would start, null when there is none.
    WMedia *Playable(int step) const;

signals:
    // The item on screen changed (MPRIS follows the controller's own announcements besides).
    void Changed();

public:

    // Notes (win_notes.cpp). Opens the note editor at the playing item's position.
    void AddNote();
    // Stores the note that the editor opened for, with the text it closed with.
    void KeepNote(const QString &text, bool review);
    // Plays a media item of the open course from a note's moment.
    void PlayNote(const QByteArray &item, int seconds);
    // Plays the moment a course link names in the open course; an item the course no longer
    // has is said.
    void PlayLinked(const CourseLink &link);
    // Puts the playing item's notes on the seek slider.
    void ShowTicks();

    // Practice (win_practice.cpp). `l`: the loop's start, then its end, then no loop; a loop
    // too short is refused with a message.
    void LoopKey();

    bool onTop = false;
    int intervalStart = 0;
    int narrow = -1;
    bool dragging = false;
    CourseLibrary *courses = nullptr;
    Engine *engine = nullptr;
    Decoder *decoder = nullptr; // the engine's decoder
    WMedia *media = nullptr;
    WContent *content = nullptr;
    WContent *pendingItem = nullptr;
    Spans watched;      // stretches of the media item watched before, as stored
    QSizeGrip *grip;
    QGridLayout *grid;
    WMain *main;
    WSide *side;
    int r = -1;
    Note pendingNote;  // the note whose text the editor is taking
    int startAt = -1; // where the next start plays from instead of the stored position

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Playback *playback = nullptr;
    OpenCourse open;
    Outbound *outbound = nullptr;
    int savedPosition = 0; // position last written to `metas` while playing
    QPoint dragFrom;
    QList<VView> views; // watched intervals of the media item, not yet reported
    bool toldDiskFull = false; // the learner has been told once that the disk is full
    unsigned int aid = 0;
    int tick = 0; // the one-second timer
    // After the player area's size settles while a video is paused, the picture shown is decoded
    // again at the new size, so that it is not left stretched from the old one.
    QTimer redraw;
    ReviewSession *reviews = nullptr; // review cards and the study log
    Captioning *captioning = nullptr; // the playing item's captions and transcript
    CourseLink linked; // the moment a course link asked for, played once its course is open

    void Build();
public:
    // Keeps the window's place and state, full screen included, for the restart in place (the
    // language change) that follows.
    void KeepRestartPlace();

private:
    // The window's place, size and state, as the last session left them.
    void RestorePlace();
    void KeepPlace();
    void MakeEngine();
    // The settings the engine reads, as they stand.
    EngineSettings EngineSnapshot() const;
    // Hands the engine the settings it reads: before an item starts and whenever one changes.
    void Reconfigure();
    void Connect();
    void ConnectHead();
    void ConnectFoot();
    void ConnectError();
    void ConnectNotes();
    // The side panel's requests and the exam page's.
    void ConnectSide();
    void ConnectExam();
    void ConnectPlayback();
    // The engine reported a new state of the item.
    void StateReported();
    // Shows whether the item plays, and holds the display awake while a video does.
    void ShowPlayState();
    // The engine reported a position: the watched stretch, the stored position, the foot bar.
    void Moved(int seconds, int from, bool seeked);
    // The learner chose a rate above normal: warned once.
    void RateChosen(int step);
    void Scale();
    void Redraw();
    void Layout();
    void SideShown(bool shown);
    // A key of the window's key table; false for any other key.
    bool Key(int key);
    void Act(KeyAction action);
    // A key sent to a widget of the window: the window's key unless a text field or a side panel
    // row with the focus takes it.
    bool ChildKey(QObject *watched, QKeyEvent *event);
    // Starts the next (1) or previous (-1) item of the open course.
    void Neighbour(int step);
    bool Mouse(QEvent *event);
    void Activation(bool active);
    void WindowState();
    void Closing(QEvent *event);
    // Holds the display awake while a video plays, and lets it go otherwise.
    void Assert();
    // The position remembered for an item, 0 when none is or resuming is off.
    int StoredPosition(const QByteArray &id) const;
    // Stores the position, reports the watched intervals and stops the engine.
    void StopMedia(bool closing);
    // Writes the media item's position to `metas`.
    void StorePosition();
    // Records the interval played since the last jump up to `end`, when it lasted more than 5
    // seconds.
    void CloseInterval(int end);
    // Stores the stretch played since the last jump up to `end` with what was watched before.
    void StoreWatched(int end);
    // The watched map of the item: what was stored and the stretch now being played.
    void ShowWatched();
    void ConnectCourses();
    // The rest of an opening once CourseLibrary has the document: hands the course to the
    // course view and the player area.
    void Arrived(const QDir &folder, const QJsonObject &info, const QJsonArray &data, const QJsonObject &user,
                 int networkError);
    // Keeps the open course's progress figures for the courses list, when they changed.
    void KeepProgress();
};
