/*
 * Stacks the side panel's panes in one vertical layout and moves between them by hiding one and
 * showing another, so a pane keeps its state while it is out of sight. The constructor makes the
 * courses list alone; Init() creates the other panes, and the methods that reach into the course
 * view, the notes, the transcript or the downloads need it to have run. What the learner clicks in
 * a pane leaves as a signal of WSide, while calls about the open course are handed on to SCourse.
 * Home() is the common way back and rebuilds the list.
 */
#include "library/wside.h"

#include "base/watched.h"
#include "downloads/sdownloads.h"
#include "library/courseprogress.h"
#include "library/lessonfetch.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/wcontent.h"
#include "library/wmedia.h"
#include "library/snotes.h"
#include "library/stranscript.h"
#include "library/transcriptview.h"
#include "library/sreview.h"
#include "library/sstorage.h"
#include "library/sstudy.h"
#include "widgets/bbutton.h"
#include "settings/ssettings.h"

#include <QVBoxLayout>

// The signals of the courses list are forwarded here, but its head buttons wait for Init(), since
// the panes they open do not exist yet.
WSide::WSide(QWidget *parent) : QFrame(parent)
{
    setObjectName("side");
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    courses = new SCourses(this);
    layout->addWidget(courses);
    connect(courses, &SCourses::CourseClicked, this, &WSide::CourseClicked);
    connect(courses, &SCourses::DbFailed, this, &WSide::DbFailed);
}

void WSide::Init()
{
    connect(courses->download, &QPushButton::clicked, this, &WSide::Download);
    connect(courses->setting, &QPushButton::clicked, this, &WSide::Setting);
    downloads = new SDownloads;
    // The download list has to exist by now: LessonFetch is given it, and the settings pane below
    // is built from its settings.
    lessons = new LessonFetch(downloads, this);
    layout->addWidget(downloads);
    connect(downloads->back, &QPushButton::clicked, this, &WSide::Home);
    settings = new SSettings(downloads->settings);
    layout->addWidget(settings);
    connect(settings->back, &QPushButton::clicked, this, &WSide::Home);
    course = new SCourse;
    layout->addWidget(course);
    connect(course, &SCourse::StartClicked, this, &WSide::StartClicked);
    connect(course, &SCourse::RemoveClicked, this, &WSide::RemoveClicked);
    connect(course, &SCourse::QueueClicked, downloads, &SDownloads::Queue);
    // The ids are read when the signal arrives, not when it is connected, so a batch belongs to
    // the course that is open at that moment.
    connect(course, &SCourse::BatchAsked, this, [this](const DownloadBatch &batch) {
        batch.Ask(course, downloads, course->Lid(), course->Cid());
    });
    connect(course->back, &QPushButton::clicked, this, &WSide::Leave);
    connect(course->notesButton, &QPushButton::clicked, this, &WSide::ShowNotes);
    notes = new SNotes;
    layout->addWidget(notes);
    // The course view was only hidden while the notes were open, so showing it again needs no
    // refill.
    connect(notes->back, &QPushButton::clicked, this, [this] {
        notes->hide();
        course->show();
    });
    connect(notes, &SNotes::PlayClicked, this, &WSide::NotePlayClicked);
    connect(notes, &SNotes::Changed, this, &WSide::NotesChanged);
    connect(course->transcriptButton, &QPushButton::clicked, this, &WSide::ShowTranscript);
    connect(course, &SCourse::SaidPlayClicked, this, &WSide::NotePlayClicked);
    transcript = new STranscript;
    layout->addWidget(transcript);
    connect(transcript->back, &QPushButton::clicked, this, [this] {
        transcript->hide();
        course->show();
    });
    InitReview();
}

void WSide::HidePanes()
{
    // Panes that are not built yet are null and skipped, which lets this run before Init() as
    // well.
    for (QWidget *pane : {static_cast<QWidget *>(review), static_cast<QWidget *>(study), static_cast<QWidget *>(storage),
                          static_cast<QWidget *>(notes), static_cast<QWidget *>(transcript),
                          static_cast<QWidget *>(course),
                          static_cast<QWidget *>(settings),
                          static_cast<QWidget *>(downloads), static_cast<QWidget *>(courses)})
        if (pane)
            pane->hide();
}

// When the list cannot be filled, the method stops with every pane hidden. On success the list is
// also enabled again, which undoes a CoursesEnabled(false) left from opening a course.
void WSide::Home()
{
    HidePanes();
    courses->CloseSearch();
    if (!courses->Fill())
        return;
    courses->show();
    ShowDueTotal();
    courses->setEnabled(true);
}

void WSide::AddCourse(const QString &key)
{
    Home();
    courses->AddCourse(key);
}

// The button sits in the head of the courses list, so that is the pane to hide. Idling goes out
// before the panes change.
void WSide::Download()
{
    emit Idling();
    courses->hide();
    downloads->show();
}

void WSide::Setting()
{
    emit Idling();
    courses->hide();
    downloads->hide();
    settings->show();
}

// Hides nothing itself: the course view stays until whoever handles LeaveClicked acts.
void WSide::Leave()
{
    emit LeaveClicked();
}

void WSide::Course(const QByteArray &lid, const QByteArray &cid, const QDir &folder, const QJsonObject &info,
                   const QJsonArray &data, const QJsonObject &user)
{
    HidePanes();
    course->Course(lid, cid, folder, info, data, user);
}

void WSide::CoursesEnabled(bool enabled) { courses->setEnabled(enabled); }

void WSide::PauseDownloads(bool pause, const QByteArray &id)
{
    downloads->Pause(pause, id);
    // Playback pauses the queue with the id of the item it opens and resumes it when it stops.
    if (storage)
        storage->playing = pause ? id : QByteArray();
    // With `pause` set, both the storage pane and the lesson fetcher hold the playing item's id;
    // on resuming both get an empty one, whatever `id` was passed.
    lessons->playing = pause ? id : QByteArray();
}

WContent *WSide::Neighbour(WContent *from, int step) const { return course->Neighbour(from, step); }

void WSide::Marks() { course->Marks(); }

// Looks up the stored record of this row alone, so one row can be updated without going through
// the whole course as Marks() does.
void WSide::Mark(WContent *row) { course->Mark(row, Watched::Get(row->id)); }

// The figures come from the exams and records passed in, combined with the open course's index;
// nothing is read from or written to the panes' rows.
CourseLibrary::Figures WSide::Progress(const QJsonArray &passedExams,
                                     const QHash<QByteArray, Watched::Record> &records) const
{
    return CourseProgress::Of(course->Index(), passedExams, records);
}

void WSide::Continue(const QByteArray &lastItem, bool playing) { course->Continue(lastItem, playing); }

void WSide::WithoutDownloadFiles(const std::function<void()> &change) { downloads->WithoutFiles(change); }

// The notes are read anew at each call, before the pane is shown, so RefreshNotes() can use this
// as its rebuild too.
void WSide::ShowNotes()
{
    course->hide();
    notes->Fill(course->Lid(), course->Cid(), course->MediaIds());
    notes->show();
}

void WSide::ShowTranscript()
{
    course->hide();
    notes->hide();
    transcript->show();
    // Focus is set after show(), so it ends on the transcript's view whatever showing the pane did
    // with it.
    transcript->View()->setFocus(Qt::OtherFocusReason);
}

// A hidden pane is left alone, because ShowNotes() fills it anyway the next time it opens.
void WSide::RefreshNotes()
{
    if (notes->isVisible())
        ShowNotes();
}

WMedia *WSide::Media(const QByteArray &id) const { return course->Media(id); }
