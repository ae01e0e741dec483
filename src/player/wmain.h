#pragma once

#include <functional>

#include "base/watched.h"
#include "player/mindicator.h"

#include <QIcon>
#include <QSet>
#include <QString>
#include <QWidget>

struct AVFrame;
struct MediaItem;
class QDir;
class WExam;
class BButton;
class MError;
class MExam;
class MHelp;
class MCaptions;
class MImage;
class MLoad;
class MNext;
class MNote;
class MText;
class MVideo;
class SeekPreview;
class WFoot;
class WHead;
class WLogo;

// The player area: a widget without a layout in which every child is placed by hand. From
// bottom to top: the video surface, the image and text viewers, the exam runner, the loading
// overlay, the error overlay, the foot bar, and on top the start screen and the head bar.
class WMain : public QWidget
{
    Q_OBJECT
public:
    explicit WMain(QWidget *parent = nullptr);

    // Builds the overlays and bars, and lays them out once.
    void Init();
    // Puts every overlay down, hides the foot bar and clears the video surface.
    void HideAll();
    // Shows the controls on activity; without it, counts an idle tick and hides the controls
    // after the third one in a row, unless the pointer rests on a bar or a control of one has the
    // keyboard focus.
    void Controls(bool show);
    bool ControlsInUse() const;
    // Slot for the engine's frames: the surface takes ownership.
    void Paint(AVFrame *frame);
    // Slot for the engine's waits: the loading overlay at fraction with the fetcher's status.
    void Loading(double fraction, const QString &text);
    // Makes the video surface for the current settings, or keeps the one that fits them.
    void Surface();
    // Sets the icon of both side-panel buttons from the panel's state and the window width.
    void SideIcons();
    // The surface as a widget (null before the first course).
    QWidget *SurfaceWidget() const;

    // What the window shows in the player area.
    // An item began: the foot bar for it, its picture (audio) or its surface (video).
    void Started(const MediaItem &item, int width, int height);
    void Position(int seconds);
    // The parts of the item watched, under the seek slider.
    void Watched(const Spans &spans);
    void Loaded(int seconds);
    void PlayState(bool playing);
    // The error overlay with the message of `code`, above everything but the head bar.
    void Error(int code, int number, const QString &detail);
    void Logo(bool shown);
    // Takes the loading ring down, if it is up.
    void LoadDone();
    // The open course's pictures folder, from which the viewers read.
    void Pictures(const QDir &folder);
    // The course's own picture, shown while no item is; an empty name shows none.
    void Cover(const QString &picture);
    void ShowCover();
    // The course picture's file, empty when the course has none or it is not in yet.
    QString CoverFile() const;
    void ShowExam(WExam *exam);
    void ShowText(const QString &title, QString &file);
    // The floating side-panel button over a page that has no foot bar.
    void ShowSideButton();
    bool SideButtonShown() const;
    // Whether the surface holds a frame to show (the last one stays after an item ends).
    bool HasFrame() const;
    // The volume (0 to 100) and the rate (its step and what it is) on the foot bar's controls.
    void ShowVolume(int volume);
    void ShowRate(int step, double rate);
    // The keys overlay.
    void ShowHelp();
    void HideHelp();
    bool HelpShown() const;
    // Whether the widget is part of the exam page.
    // Inside the exam page or the note editor, which take every key themselves.
    bool InExam(const QWidget *widget) const;
    void Pin(bool on);
    void WindowState(bool maximised, bool full);
    // Opens the note editor for a note at `seconds` of the playing item.
    void EditNote(int seconds);
    bool EditingNote() const;
    // The ticks of the playing item's notes on the seek slider.
    void NoteTicks(const QList<QPair<int, QString>> &ticks);
    // The A-B loop on the seek slider in seconds (its start alone while to < 0; none while
    // from < 0), the skip-silence toggle and the time it saved in the item playing.
    void Loop(double from, double to);
    void Quiet(bool on);
    // The captions button of the foot bar (shown when the item has captions, marked while they show).
    void CaptionsButton(bool available, bool on);
    void Saved(double seconds);
    // The countdown to the next item, titled `title`, over the picture; NextDue when it ends.
    void CountDown(const QString &title);
    void CancelCountDown();
    bool CountingDown() const;
    // The short answer to a playing key over the picture (the volume icon drawn at `volume`).
    void Indicate(MIndicator::Kind kind, const QString &text, int volume = 0);

signals:
    // What the learner asks of the window through the player area's bars and overlays.
    void PlayClicked();
    void SeekMoved(int seconds);
    void VolumeMoved(int step);
    void MuteClicked();
    void RateMoved(int step);
    void SideClicked();
    void PinClicked();
    void MinimizeClicked();
    void MaximizeClicked();
    void RestoreClicked();
    void FullScreenClicked();
    void CloseClicked();
    void RetryClicked();
    void RedownloadClicked();
    void ExamClicked();
    void CourseRetryClicked();
    void SupportClicked();
    void NoteClicked();
    void QuietClicked();
    // The exam page's attempt (MExam::CheckAsked, ResultReady, Passed).
    void ExamCheckAsked(const QByteArray &examId, const std::function<void(int, int)> &done);
    void ExamResultReady(const QByteArray &record);
    void ExamPassed(const QByteArray &examHex);
    void CaptionsClicked();
    void CaptionsMenu(const QPoint &globalPos);
    // The note editor closed with this text (empty: a mark without text).
    void NoteKept(const QString &text, bool review);
    // The countdown to the next item ran out, or the learner asked for the item now.
    void NextDue();

public:

    bool ready = false;
    bool narrow = false;
    bool sideOpen = true;
    bool surfaceGpu = false;
    bool surfaceHwd = false;
    bool active = false;
    int videoWidth = 1280;
    int videoHeight = 720;
    int surfaceQuality = 0;
    int idle = 0;
    QString cover;
    MVideo *surface = nullptr;
    MLoad *load = nullptr;
    MImage *image = nullptr;
    MCaptions *captions = nullptr; // over the picture, under the pages, overlays and bars
    WHead *head;
    WFoot *foot = nullptr;
    MError *error = nullptr;
    MNote *note = nullptr;
    MNext *next = nullptr;
    MIndicator *indicator = nullptr;
    SeekPreview *preview = nullptr; // what lies under the pointer on the seek bar
    MText *text = nullptr;
    MExam *exam = nullptr;
    MHelp *help = nullptr;
    WLogo *logo;
    BButton *side = nullptr;
    QIcon iconSide{":/img/side.svg"};
    QIcon iconSideOn{":/img/side_on.svg"};
    QIcon iconSideOnV{":/img/side_on_v.svg"};

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Follows the pointer over the bars.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceSurface();
    // The captions cover the area down to the foot bar while it shows.
    void PlaceCaptions();
    QSet<const QObject *> hovered; // the bars under the pointer
    // Passes the bars' and the error overlay's requests on as the player area's own.
    void Relay();
};
