#pragma once

#include "base/courselibrary.h"
#include "base/watched.h"

#include <QFrame>
#include <QHash>
#include <QJsonArray>

#include <functional>

class BButton;
class LessonFetch;
class QDir;
class QJsonArray;
class QJsonObject;
class QSqlError;
class QVBoxLayout;
class SCourse;
class SCourses;
class SDownloads;
class SNotes;
class STranscript;
class SReview;
class SStorage;
class SStudy;
class SSettings;
class WContent;
class WMedia;

// The side panel: one pane at a time out of the courses list (home), the download list, the
// settings and the open course.
class WSide : public QFrame
{
    Q_OBJECT
public:
    explicit WSide(QWidget *parent = nullptr);

    // Builds the download list, the settings and the course view, and connects the head buttons.
    void Init();
    // Shows the courses list, rebuilt from the database.
    void Home();
    // Shows the download list or the settings over an idle player area.
    void Download();
    void Setting();
    // The course view's way back: asks the window to close the open course (LeaveClicked).
    void Leave();
    // Shows the courses list with the "Add Course" dialog over the window, the key filled in.
    void AddCourse(const QString &key);
    // Hides every pane.
    void HidePanes();
    // Shows a course that the window opened in the course view.
    void Course(const QByteArray &lid, const QByteArray &cid, const QDir &folder, const QJsonObject &info,
                const QJsonArray &data, const QJsonObject &user);
    // While a course opens, the courses list takes no clicks.
    void CoursesEnabled(bool enabled);
    // Has the scheduled downloader let go of the file `id` (pause) or go on (resume; an empty
    // id).
    void PauseDownloads(bool pause, const QByteArray &id);
    // The open course's row `step` rows after (negative: before) `from`; null past either end.
    WContent *Neighbour(WContent *from, int step) const;
    // The open course's rows show what the learner has done: all of them, or one.
    void Marks();
    void Mark(WContent *row);
    // The open course's progress, with those exams passed and those stretches watched.
    CourseLibrary::Figures Progress(const QJsonArray &passedExams,
                                  const QHash<QByteArray, Watched::Record> &records) const;
    // The open course's "Continue", from the item played last (`playing`: the item that has just
    // started, named whether it was finished before or not).
    void Continue(const QByteArray &lastItem, bool playing = false);
    // Runs `change`, which may delete media files, while the scheduled downloader holds none.
    void WithoutDownloadFiles(const std::function<void()> &change);
    // Shows the open course's notes; the pane's back button returns to the course view.
    void ShowNotes();
    // Rebuilds the notes pane, when it is shown, after a note was added.
    void RefreshNotes();
    // Shows the transcript of the item playing; the pane's back button returns to the course view.
    void ShowTranscript();
    // The open course's media row of an item id; null when the course has no such item.
    WMedia *Media(const QByteArray &id) const;

    // Review and study (wside_review.cpp). Shows the Review pane (read afresh, or as it is);
    // its back button returns to the pane shown before it.
    void ShowReview(bool fill = true);
    void ShowStudy();
    // The Storage pane, read afresh; with a course's key, that course's row selected and expanded.
    void ShowStorage(const QByteArray &lid = {}, const QByteArray &cid = {});
    // A key for the Review pane while it is shown; false when it does not take it.
    bool ReviewKey(int key);
    // The card on show in the Review pane could not be played.
    void CardUnplayable(const QString &why);
    // The courses list's review button tells how many cards are due.
    void ShowDueTotal();

signals:
    // What the learner asks of the window through the panes and their rows: open a course,
    // start a row's item, delete a media item's files, leave the open course.
    void CourseClicked(const QByteArray &lid, const QByteArray &cid);
    void StartClicked(WContent *row);
    void RemoveClicked(WMedia *row);
    void LeaveClicked();
    // The download list or the settings took the panel: the player area goes idle.
    void Idling();
    // The courses list could not be read from the database.
    void DbFailed(const QSqlError &error);
    // The learner asks to play an item of the open course from a note's moment.
    void NotePlayClicked(const QByteArray &item, int seconds);
    // A note was edited or deleted in the notes pane.
    void NotesChanged();
    // The Review pane asks to replay a card's moment as a loop from `from` to `to` seconds.
    void CardPlayClicked(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int from, int to);

public:

    QVBoxLayout *layout;
    SCourses *courses;
    SDownloads *downloads = nullptr;
    LessonFetch *lessons = nullptr; // the next lessons, queued when a night window opens
    SSettings *settings = nullptr;
    SCourse *course = nullptr;
    SNotes *notes = nullptr;
    STranscript *transcript = nullptr;
    SReview *review = nullptr;
    SStudy *study = nullptr;
    SStorage *storage = nullptr;
    BButton *reviewButton = nullptr;
    BButton *studyButton = nullptr;
    BButton *storageButton = nullptr;

private:
    void InitReview();
    QWidget *beforeReview = nullptr; // the pane the Review and Study panes return to
};
