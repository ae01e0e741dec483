#include "app/win.h"

#include "app/captioning.h"
#include "app/outbound.h"
#include "app/reviewsession.h"
#include "captions/captionfile.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/hosts.h"
#include "ui/icon.h"
#include "base/relaunch.h"
#include "base/viewstate.h"
#include "ui/wdialog.h"
#include "engine/engine.h"
#include "library/wsearch.h"
#include "library/wside.h"
#include "player/wmain.h"
#include "playback/playback.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSizeGrip>
#include <QSqlError>
#include <cmath>

// Narrowest window that keeps the side panel beside the player.
static constexpr int kWideWidth = 651;
// Width of the side panel beside the player.
static constexpr int kSideWidth = 350;
// Side of the size grip in the bottom-right corner.
static constexpr int kGripSize = 16;
// Time the player area's size must hold before a paused picture is decoded again at it.
static constexpr int kRedrawMs = 120;
// Average character width, in pixels, of the eliding metrics.
static constexpr double kCharWidth = 78;
// Font size at which the average character width is measured.
static constexpr int kProbePoints = 100;

static void MakeMetrics()
{
    const QFontMetrics probe(QFont("qofont", kProbePoints));
    const int points = int(std::lround(kCharWidth * kProbePoints / probe.averageCharWidth()));
    delete WSearch::fmetrics;
    WSearch::fmetrics = new QFontMetrics(QFont("qofont", points));
}

Win::Win() : grip(nullptr), grid(nullptr), main(nullptr), side(nullptr)
{
    hide();
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setWindowModality(Qt::NonModal);
    setWindowFlags(Qt::FramelessWindowHint);
    // Screen readers name the window after the program (the frameless window has no title bar).
    setAccessibleName(QCoreApplication::applicationName());
    setFocusPolicy(Qt::ClickFocus);
    setLayoutDirection(Qt::LeftToRight);
    setMinimumSize(352, 198);
    resize(900, 600);
    MakeMetrics();
    Build();
    ConnectSide();
    RestorePlace();
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (Relaunch::Requested())
            KeepRestartPlace();
    });
    Layout();
    grip = new QSizeGrip(this);
    grip->setFixedSize(kGripSize, kGripSize);
    grip->move(width() - kGripSize, height() - kGripSize);
    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Icon::Fill();
    side->Home();
    side->Init();
    main->Init();
    MakeEngine();
    redraw.setSingleShot(true);
    redraw.setInterval(kRedrawMs);
    connect(&redraw, &QTimer::timeout, this, &Win::Redraw);
    Connect();
    Scale();
    // The window's keys work wherever the focus is inside it; the player area's mouse and size
    // come through the same filter.
    qApp->installEventFilter(this);
    // The keys go to the player area until the learner moves the focus.
    main->setFocus(Qt::ActiveWindowFocusReason);
    outbound = new Outbound(this);
    connect(outbound, &Outbound::DiskFull, this, &Win::DiskFull);
    connect(outbound, &Outbound::UpdateAnswered, this, &Win::UpdateNotice);
    courses = new CourseLibrary(outbound->Net(), this);
    ConnectCourses();
    outbound->Begin();
    tick = startTimer(1000, Qt::CoarseTimer);
    QApplication::restoreOverrideCursor();
}

Win::~Win()
{
    Stop(true, true);
    delete engine;
}

void Win::Build()
{
    grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    main = new WMain;
    grid->addWidget(main, 0, 0);
    side = new WSide;
    side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    side->setFixedWidth(kSideWidth);
    side->setMinimumHeight(0);
    side->setLayoutDirection(CONFS->ltr ? Qt::LeftToRight : Qt::RightToLeft);
}

void Win::MakeEngine()
{
    engine = new Engine(Hosts::cdnHost);
    decoder = &engine->decoder();
    playback = new Playback(decoder, this);
    captioning = new Captioning(playback, decoder, main, side->transcript, CaptionFile::InterfaceTag(CONFS->plang), this);
    Reconfigure();
    connect(CONFS, &Configs::Changed, this, &Win::Reconfigure);
}

// The window opens where and as large as the learner left it, maximised as it was, in full
// screen only after a restart in place.
void Win::RestorePlace()
{
    restoreGeometry(ViewState::Get(QStringLiteral("window")));
    if (ViewState::Get(QStringLiteral("restart")).isEmpty())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    ViewState::Set(QStringLiteral("restart"), QByteArray());
}

void Win::KeepPlace() { ViewState::Set(QStringLiteral("window"), saveGeometry()); }

void Win::KeepRestartPlace()
{
    KeepPlace();
    ViewState::Set(QStringLiteral("restart"), QByteArray("1"));
}

EngineSettings Win::EngineSnapshot() const
{
    EngineSettings settings;
    settings.gpu = CONFS->vgpu;
    settings.low = CONFS->vlow;
    settings.quality = CONFS->vquality;
    settings.cacheMiB = CONFS->pcache;
    settings.sampleRate = CONFS->arate;
    settings.mono = CONFS->amono;
    settings.amplify = CONFS->aamp;
    settings.skipSilence = CONFS->pskip;
    settings.device = CONFS->adevice;
    settings.sample = CONFS->asample;
    return settings;
}

void Win::Reconfigure() { decoder->Configure(EngineSnapshot()); }

void Win::Scale()
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    decoder->SetScale(int(std::lround(main->width() * ratio)),
                      int(std::lround(main->height() * ratio)));
    if (media && !playback->Playing() && main->HasFrame() && !decoder->Configured().gpu)
        redraw.start();
}

void Win::Redraw()
{
    if (media && !playback->Playing())
        decoder->StepFrame(0);
}

void Win::Layout()
{
    const int now = width() < kWideWidth ? 1 : 0;
    if (now == narrow)
        return;
    narrow = now;
    main->narrow = narrow;
    main->SideIcons();
    grid->removeWidget(side);
    if (narrow) {
        side->setMinimumWidth(0);
        side->setMaximumWidth(QWIDGETSIZE_MAX);
        grid->addWidget(side, 1, 0);
    } else {
        side->setFixedWidth(kSideWidth);
        grid->addWidget(side, 0, 1);
    }
}

void Win::SideShown(bool shown)
{
    side->setVisible(shown);
    main->sideOpen = shown;
    main->SideIcons();
}

void Win::SideTog() { SideShown(side->isHidden()); }

void Win::Error(int code, int detail, const QString &text)
{
    Stop(false, false);
    reviews->Failed();
    SideShown(true);
    main->HideAll();
    // The start screen lies above the overlays: an error before the first item would be hidden.
    main->Logo(false);
    main->Error(code, detail, text);
}

bool Win::DbError(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    if (WDialog *dialog = WDialog::Once(this, "database"))
        dialog->Button(tr("Reset APP"), [] { CONFS->Reset(); })
            ->Message(tr("DB %1 Error.").arg(int(error.type())) + "<br>" + error.driverText().toHtmlEscaped(),
                      true);
    return true;
}
