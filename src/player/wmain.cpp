/*
 * Stacks and places the parts of the player area and stands between them and the window. Calls
 * from the window go down to the bar, page or overlay concerned, and requests from those come back
 * up as this widget's own signals through Relay. Only the head bar and the start screen exist
 * after construction; Init must run before most other calls, and Surface makes the video surface
 * separately. The active flag, set by Started and cleared by HideAll, decides whether Controls may
 * show the foot bar.
 */
#include "player/wmain.h"

#include "base/configs.h"
#include "widgets/bbutton.h"
#include "player/merror.h"
#include "player/mexam.h"
#include "player/mhelp.h"
#include "player/mcaptions.h"
#include "player/mimage.h"
#include "player/mload.h"
#include "player/mnext.h"
#include "player/mnote.h"
#include "player/mtext.h"
#include "player/seekpreview.h"
#include "player/mvideoc.h"
#include "player/mvideog.h"
#include "player/wfoot.h"
#include "player/wgain.h"
#include "player/whead.h"
#include "player/wlogo.h"
#include "engine/mediaitem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

// Idle ticks of one second after which the controls hide while media plays.
static constexpr int kIdleTicks = 3;
// Distance of the floating side button from the bottom-right corner.
static constexpr int kSideInset = 48;

// The other children stay null until Init, which is why code that can run earlier tests ready or
// the pointer.
WMain::WMain(QWidget *parent) : QWidget(parent), head(new WHead(this)), logo(new WLogo(this))
{
    setObjectName("main");
    // The player area takes the window's keys: Tab and a click give it the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Player"));
    setMinimumSize(250, 197);
    setAttribute(Qt::WA_Hover);
}

void WMain::Init()
{
    // Siblings stack in the order of creation, later ones on top, so moving a line here changes
    // what covers what.
    image = new MImage(this);
    captions = new MCaptions(this);
    text = new MText(this);
    exam = new MExam(this);
    load = new MLoad(this);
    error = new MError(this);
    foot = new WFoot(this);
    note = new MNote(this);
    next = new MNext(this);
    indicator = new MIndicator(this);
    preview = new SeekPreview(foot->seek, this);
    foot->seek->chapterTips = false;
    side = new BButton("side_on", tr("Toggle Sidebar"), 22, 34, 34, 0, this);
    side->setStyleSheet("background: rgba(0, 0, 0, 0.4); border-radius: 3px");
    side->hide();
    help = new MHelp(this);
    // eventFilter learns from these two bars when the pointer enters or leaves them.
    foot->installEventFilter(this);
    head->installEventFilter(this);
    // These two were made in the constructor and would otherwise lie beneath everything created
    // above; the head bar is raised last to stay over the start screen.
    logo->raise();
    head->raise();
    Relay();
    // Has to be set before the resizeEvent call below, which otherwise stops after sizing the
    // start screen and the head bar.
    ready = true;
    HideAll();
    SideIcons();
    // Called directly because the widget may already have its final size, in which case no resize
    // event would come to place the new children.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void WMain::HideAll()
{
    // From here on Controls keeps the foot bar hidden, even on activity, until Started sets the
    // flag again.
    active = false;
    note->Close();
    next->Cancel();
    load->Down();
    for (QWidget *widget : {static_cast<QWidget *>(error), static_cast<QWidget *>(exam),
                            static_cast<QWidget *>(text), static_cast<QWidget *>(image),
                            static_cast<QWidget *>(foot), static_cast<QWidget *>(side)})
        widget->hide();
    if (surface)
        surface->Show(0, 0);
}

// A hidden bar does not count, even if it is still listed in hovered. The foot bar may be null
// here, before Init.
bool WMain::ControlsInUse() const
{
    const QWidget *focus = QApplication::focusWidget();
    for (const QWidget *bar : {static_cast<const QWidget *>(foot), static_cast<const QWidget *>(head)})
        if (bar && bar->isVisible() && (hovered.contains(bar) || (focus && bar->isAncestorOf(focus))))
            return true;
    return false;
}

bool WMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        hovered.insert(watched);
    else if (event->type() == QEvent::Leave)
        hovered.remove(watched);
    // The event is only observed, so the bar still receives it.
    return false;
}

void WMain::Controls(bool show)
{
    // An open note editor or a bar in use counts as activity, so a call with false also resets the
    // idle count and shows the bars.
    if (show || (note && note->IsOpen()) || ControlsInUse()) {
        idle = 0;
        show = true;
    } else if (++idle != kIdleTicks) {
        return;
    }
    if (foot) {
        foot->setVisible(show && active);
        PlaceCaptions();
    }
    // Returns when the head bar is already in the wanted state, so the cursor changes only
    // together with the bar. It goes blank only when the bar hides in full screen.
    if (head->isHidden() != show)
        return;
    head->setVisible(show);
    const bool blank = !show && window()->isFullScreen();
    setCursor(blank ? Qt::BlankCursor : Qt::ArrowCursor);
}

void WMain::Paint(AVFrame *frame)
{
    if (surface)
        surface->Paint(frame);
    else
        av_frame_free(&frame); // no surface yet: the frame is ours to free
    // A frame has arrived, so the wait that the loading overlay stands for is over.
    if (!load->hidden)
        load->Down();
}

// A fraction below 1 raises or updates the loading overlay; 1 or more takes it down. Either way
// the start screen and an earlier error make room first.
void WMain::Loading(double fraction, const QString &status)
{
    logo->hide();
    error->hide();
    if (fraction < 1)
        load->Up(fraction, status);
    else if (!load->hidden)
        load->Down();
}

QWidget *WMain::SurfaceWidget() const { return surface ? surface->Widget() : nullptr; }

void WMain::Surface()
{
    if (surface && surfaceGpu == CONFS->vgpu && surfaceHwd == CONFS->vhwd &&
        surfaceQuality == CONFS->vquality)
        return;
    // Must come before surface is assigned anew, since SurfaceWidget finds the old widget through
    // it. On the first call it returns null, which delete accepts.
    delete SurfaceWidget();
    surfaceGpu = CONFS->vgpu;
    surfaceHwd = CONFS->vhwd;
    surfaceQuality = CONFS->vquality;
    QWidget *widget;
    if (surfaceGpu) {
        MVideoG *gl = new MVideoG(this);
        gl->setAttribute(Qt::WA_OpaquePaintEvent);
        surface = gl;
        widget = gl;
    } else {
        MVideoC *painter = new MVideoC(this);
        surface = painter;
        widget = painter;
    }
    widget->setAutoFillBackground(false);
    // A new child starts on top of its siblings; this puts it back under the captions, pages and
    // bars.
    widget->lower();
    // Stays hidden until Started shows it for a video item.
    widget->hide();
    PlaceSurface();
}

// A closed panel has one icon whatever the width; narrow matters only while the panel is open.
// Either button may be missing if this runs before Init.
void WMain::SideIcons()
{
    const QIcon &icon = !sideOpen ? iconSide : narrow ? iconSideOnV : iconSideOn;
    if (side)
        side->setIcon(icon);
    if (foot)
        foot->sideButton->setIcon(icon);
}

// Fits the whole picture into the area, centred, keeping its proportions. For a 1280x720 video, a
// 1600x720 area would need a height of 900, so the width becomes 1280 at x = 160; a 1280x960 area
// takes the full width and a height of 720 at y = 120. Sizes of zero or less count as 1, which
// avoids dividing by zero.
void WMain::PlaceSurface()
{
    if (!ready || !surface)
        return;
    const int W = width();
    const int H = height();
    const double w = videoWidth > 0 ? videoWidth : 1;
    const double h = videoHeight > 0 ? videoHeight : 1;
    const int fitWidth = int(std::lround(H * w / h));
    const int fitHeight = int(std::lround(W * h / w));
    if (H < fitHeight)
        surface->Size(QPoint((W - fitWidth) / 2, 0), QSize(fitWidth, H));
    else
        surface->Size(QPoint(0, (H - fitHeight) / 2), QSize(W, fitHeight));
}

// Uses the widget's current size and not the event's, so Init and Started can trigger a new layout
// with an event that reports no change.
void WMain::resizeEvent(QResizeEvent *)
{
    logo->resize(size());
    head->resize(width(), head->height());
    if (!ready)
        return;
    PlaceSurface();
    for (QWidget *overlay : {static_cast<QWidget *>(load), static_cast<QWidget *>(image),
                             static_cast<QWidget *>(error), static_cast<QWidget *>(help)})
        overlay->resize(size());
    // Pages begin below the head bar, so that its shade never lies over what they say.
    for (QWidget *page : {static_cast<QWidget *>(exam), static_cast<QWidget *>(text)})
        page->setGeometry(0, head->height(), width(), height() - head->height());
    side->move(width() - kSideInset, height() - kSideInset);
    // The foot bar is placed before the captions, the note editor and the countdown, because all
    // three are positioned from its y.
    foot->setGeometry(0, height() - foot->height(), width(), foot->height());
    PlaceCaptions();
    note->Place(width(), foot->y());
    next->Place(width(), foot->y());
}

// Connects signal to signal, so the window needs to know only this widget. It runs at the end of
// Init because every sender must exist by then.
void WMain::Relay()
{
    connect(foot, &WFoot::PlayClicked, this, &WMain::PlayClicked);
    connect(foot, &WFoot::SeekMoved, this, &WMain::SeekMoved);
    connect(foot, &WFoot::VolumeMoved, this, &WMain::VolumeMoved);
    connect(foot, &WFoot::MuteClicked, this, &WMain::MuteClicked);
    connect(foot, &WFoot::RateMoved, this, &WMain::RateMoved);
    connect(foot, &WFoot::SideClicked, this, &WMain::SideClicked);
    connect(foot, &WFoot::NoteClicked, this, &WMain::NoteClicked);
    connect(foot, &WFoot::QuietClicked, this, &WMain::QuietClicked);
    connect(foot, &WFoot::CaptionsClicked, this, &WMain::CaptionsClicked);
    connect(foot, &WFoot::CaptionsMenu, this, &WMain::CaptionsMenu);
    connect(note, &MNote::Kept, this, &WMain::NoteKept);
    connect(next, &MNext::Due, this, &WMain::NextDue);
    connect(exam, &MExam::CheckAsked, this, &WMain::ExamCheckAsked);
    connect(exam, &MExam::ResultReady, this, &WMain::ExamResultReady);
    connect(exam, &MExam::Passed, this, &WMain::ExamPassed);
    connect(side, &QPushButton::clicked, this, &WMain::SideClicked);
    connect(head, &WHead::PinClicked, this, &WMain::PinClicked);
    connect(head, &WHead::MinimizeClicked, this, &WMain::MinimizeClicked);
    connect(head, &WHead::MaximizeClicked, this, &WMain::MaximizeClicked);
    connect(head, &WHead::RestoreClicked, this, &WMain::RestoreClicked);
    connect(head, &WHead::FullScreenClicked, this, &WMain::FullScreenClicked);
    connect(head, &WHead::CloseClicked, this, &WMain::CloseClicked);
    connect(error, &MError::RetryClicked, this, &WMain::RetryClicked);
    connect(error, &MError::RedownloadClicked, this, &WMain::RedownloadClicked);
    connect(error, &MError::ExamClicked, this, &WMain::ExamClicked);
    connect(error, &MError::CourseRetryClicked, this, &WMain::CourseRetryClicked);
    connect(error, &MError::SupportClicked, this, &WMain::SupportClicked);
}

void WMain::Started(const MediaItem &item, int width, int height)
{
    // Set before Controls(true) below, which shows the foot bar only for an active item. The video
    // size likewise has to be stored before the resize event at the end, from which PlaceSurface
    // computes the picture's place.
    active = true;
    videoWidth = width;
    videoHeight = height;
    foot->Start(item.title, item.seconds, item.parts);
    // The picture file the engine plays: the low-complexity variant when it is preferred and there.
    const QString file = QDir(item.folder).filePath(item.fileNames[item.Low(CONFS->vlow) ? 1 : 0]);
    // An audio item has no picture to preview, so it passes an empty path.
    preview->Start(item.audio ? QString() : file, item.seconds);
    LoadDone();
    image->hide();
    // An audio item without a picture of its own falls back to the course's cover.
    if (item.audio)
        image->Show(item.image.isEmpty() ? cover : item.image);
    else if (surface)
        surface->Show(width, height);
    Controls(true);
    // Through the event system, so that the window's filter sees the new scale too.
    QResizeEvent resize(size(), size());
    QCoreApplication::sendEvent(this, &resize);
}

void WMain::Position(int seconds) { foot->Playing(seconds); }

void WMain::Watched(const Spans &spans) { foot->Watched(spans); }

void WMain::Loaded(int seconds)
{
    foot->Loaded(seconds);
    preview->Loaded(seconds);
}

void WMain::PlayState(bool playing) { foot->Play(playing); }

void WMain::Error(int code, int number, const QString &detail) { error->Show(code, number, detail); }

void WMain::Logo(bool shown) { logo->setVisible(shown); }

void WMain::LoadDone()
{
    if (!load->hidden)
        load->Down();
}

// Call this before showing a cover, text or exam: CoverFile and ShowText read the folder stored
// here.
void WMain::Pictures(const QDir &folder)
{
    exam->folder = folder;
    image->folder = folder;
}

void WMain::Cover(const QString &picture) { cover = picture; }

void WMain::ShowCover() { image->Show(cover); }

// Looks at the disk on each call, so a picture that arrives later is found without further notice.
QString WMain::CoverFile() const
{
    const QFileInfo file(image->folder.filePath(cover));
    return !cover.isEmpty() && file.isFile() ? file.absoluteFilePath() : QString();
}

void WMain::ShowExam(WExam *item) { exam->Show(item); }

void WMain::ShowText(const QString &title, QString &file) { text->Show(title, file, image->folder); }

void WMain::ShowSideButton() { side->show(); }

bool WMain::SideButtonShown() const { return side->isVisible(); }

bool WMain::HasFrame() const { return surface && surface->frame; }

void WMain::ShowVolume(int volume) { foot->ShowVolume(volume); }

void WMain::ShowRate(int step, double rate) { foot->ShowRate(step, rate); }

void WMain::Pin(bool on) { head->Pin(on); }

void WMain::WindowState(bool maximised, bool full)
{
    head->WindowState(maximised, full);
    // Brings the bars and the cursor back after a change of state, and restarts the idle count.
    Controls(true);
}

void WMain::ShowHelp() { help->Show(); }

void WMain::HideHelp() { help->hide(); }

bool WMain::HelpShown() const { return help->isVisible(); }

bool WMain::InExam(const QWidget *widget) const { return exam->isAncestorOf(widget) || note->isAncestorOf(widget); }

// The editor opens first; from then on Controls treats it as activity and keeps the bars up until
// it closes.
void WMain::EditNote(int seconds)
{
    note->Open(seconds);
    Controls(true);
}

bool WMain::EditingNote() const { return note->IsOpen(); }

void WMain::NoteTicks(const QList<QPair<int, QString>> &ticks) { foot->SetTicks(ticks); }

void WMain::Loop(double from, double to) { foot->SetLoop(from, to); }

void WMain::Quiet(bool on) { foot->SetQuiet(on); }

void WMain::CaptionsButton(bool available, bool on) { foot->SetCaptions(available, on); }

// Has to follow each change of the foot bar's place or visibility, as in Controls and resizeEvent.
// With the bar hidden, the captions' bottom is the area's lower edge.
void WMain::PlaceCaptions()
{
    captions->setGeometry(0, 0, width(), height());
    captions->SetBottom(foot->isVisible() ? foot->y() : height());
}

void WMain::Saved(double seconds) { foot->SetSaved(seconds); }

// HideAll cancels this countdown too, as CancelCountDown does.
void WMain::CountDown(const QString &title) { next->Start(title); }

void WMain::CancelCountDown() { next->Cancel(); }

bool WMain::CountingDown() const { return next->Counting(); }

void WMain::Indicate(MIndicator::Kind kind, const QString &text, int volume) { indicator->Show(kind, text, volume); }
