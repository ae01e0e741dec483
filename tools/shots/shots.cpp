/*
 * Drives one real window through its states and saves a numbered picture of each. Run() fixes the
 * order: the language dialog of a first start, the left-to-right states, then a new window in
 * Farsi for the right-to-left ones. The states build on each other, since Playing() creates the
 * `item` that the notes pictures need and later groups reuse the same window. Helpers for other
 * groups get Save() as a callback, so all pictures share one counter and one count of failures.
 */
#include "shots.h"
#include "settle.h"
#include "downloadshots.h"
#include "examshots.h"
#include "sessionshots.h"

#include "libraryshots.h"
#include "notesshots.h"
#include "captionshots.h"
#include "playingshots.h"
#include "practiceshots.h"
#include "reviewshots.h"

#include "ui/browser.h"
#include "base/configs.h"
#include "ui/wdialog.h"
#include "app/startup.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "player/merror.h"
#include "player/mvideo.h"
#include "player/wmain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

extern "C" {
#include <libavutil/frame.h>
}

// Size of the window in the wide states and in the narrow one.
static const QSize kWide(1100, 640);
static const QSize kNarrow(600, 760);

// A frame in the painter surface's format: a colour sweep with bars, at the surface's size.
static AVFrame *TestPicture(const QSize &size)
{
    // Format and size have to be set before av_frame_get_buffer(), which works out the allocation
    // from them.
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = size.width();
    frame->height = size.height();
    av_frame_get_buffer(frame, 0);
    for (int y = 0; y < frame->height; ++y) {
        // Rows are found through linesize, which can be larger than width * 4 when the buffer is
        // padded.
        auto *row = reinterpret_cast<quint32 *>(frame->data[0] + y * frame->linesize[0]);
        for (int x = 0; x < frame->width; ++x) {
            // Eight bars, 0 to 7, with hues 45 degrees apart; brightness runs from 90 at the top
            // to just under 210. At 1100 x 640 the pixel (550, 320) is in bar 4, hue 180,
            // brightness 150.
            const int bar = x * 8 / frame->width;
            const QColor colour = QColor::fromHsv(bar * 45, 160, 90 + 120 * y / frame->height);
            // rgb() is 0xAARRGGBB, which a little-endian machine stores as B, G, R, A, the order
            // of the frame's format.
            row[x] = colour.rgb();
        }
    }
    return frame;
}

Shots::Shots(const QString &outDir) : out(outDir)
{
    // The window runs against a fresh data folder, never the user's own.
    qputenv("HOME", home.path().toUtf8());
    // The XDG variables take precedence over HOME, so changing HOME alone would leave folders set
    // in the user's environment in use.
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    out.mkpath(".");
}

Shots::~Shots()
{
    // Members would go in reverse order, `item` before `win`, while the window can still point at
    // the item. The window is therefore destroyed first, and the settings after both.
    win.reset();
    item.reset();
    delete CONFS;
    CONFS = nullptr;
}

int Shots::Run()
{
    LanguageDialog();
    NewWindow();
    Idle();
    Loading();
    Playing("playing-chapters", "Lesson 3: Shapes and colours",
            {"Welcome", "Setting up the workspace", "First steps"});
    // Dereferences `item`, so Playing() has to come first.
    NotesShots(*win, *item, "", [this](const QString &name, QWidget *w) { Save(name, w); });
    PracticeShots(*win, "", [this](const QString &name, QWidget *w) { Save(name, w); });
    PlayingShots(*win, "", [this](const QString &name, QWidget *w) { Save(name, w); });
    // The first callback paints a new frame at the surface's size at that moment, so it still fits
    // after a change of layout.
    CaptionShots(*win, "", [this] { win->main->Paint(TestPicture(win->main->SurfaceWidget()->size())); },
                 [this](const QString &name, QWidget *w) { Save(name, w); });
    ReviewShots(*win, "", [this](const QString &name, QWidget *w) { Save(name, w); });
    Narrow();
    Errors();
    NoBrowser("");
    SessionShots(*win, home.filePath("course"), [this](const QString &name, QWidget *w) { Save(name, w); });
    LibraryShots(*this).Run();
    ExamShots(*win, "", [this](const QString &name, QWidget *widget) { Save(name, widget); });
    DownloadShots(*win, "", [this](const QString &name, QWidget *widget) { Save(name, widget); });
    // Everything after this runs in the new window with the Farsi translation installed.
    RightToLeft();
    LibraryShots(*this).RightToLeft();
    ExamShots(*win, "rtl-farsi-", [this](const QString &name, QWidget *widget) { Save(name, widget); });
    DownloadShots(*win, "rtl-farsi-", [this](const QString &name, QWidget *widget) { Save(name, widget); });
    return failures;
}

void Shots::LanguageDialog()
{
    // The timer is armed before Prepare(), which does not return while its modal dialog is open;
    // the dialog's own event loop fires it. Clicking the first button found then ends the dialog
    // and lets start-up go on. A Prepare() that returns false is counted as a failure.
    QTimer::singleShot(kSettleMs, [this] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        Save("language-dialog", dialog);
        if (auto *select = dialog->findChild<QPushButton *>())
            select->click();
    });
    // A fresh data folder: start-up asks for the language, and the picture is taken of that.
    if (!startup.Prepare())
        ++failures;
}

void Shots::NewWindow()
{
    // Assigning alone would build the new window while the old one still existed; the reset makes
    // sure there is one at a time.
    win.reset();
    win = std::make_unique<Win>();
    win->resize(kWide);
    win->move(0, 0);
    Settle();
}

void Shots::Idle() { Save("idle-logo", win.get()); }

void Shots::Loading()
{
    win->main->Loading(0.4, "Waiting for the content server (attempt 2)");
    Settle();
    Save("loading-40", win.get());
}

void Shots::Playing(const QString &name, const QString &title, const QStringList &chapters)
{
    // One start for each chapter, in seconds, so `chapters` may hold three names at most.
    const int starts[] = {0, 140, 390};
    QJsonArray marks;
    for (int i = 0; i < chapters.size(); ++i)
        marks.append(QJsonObject{{"name", chapters[i]}, {"time", starts[i]}});
    const QJsonObject entry{{"_id", "5f3a9c0e7b21d4486a1c0f93"}, {"type", "vid"},
                            {"name", title}, {"time", 600000}, {"items", marks}};
    item = std::make_unique<WMedia>(3, entry, nullptr, nullptr, QDir(home.path()));
    // Turned off before Surface() is called, because TestPicture() makes frames for the painter
    // surface.
    CONFS->vgpu = false;
    win->main->Surface();
    // The order in which a start reaches the screen: the wait, then the open file.
    win->main->HideAll();
    win->main->Loading(0, "");
    // Half of the item watched before, in two stretches, under the seek bar.
    win->watched = {{0, 150}, {300, 450}};
    // The same second that is reported as the playing position below, inside the second chapter.
    win->intervalStart = 205;
    win->Started(item->Value(), 1280, 720);
    win->Downloading(420);
    emit win->decoder->Playing(Decoder::ITEM_BEGINS);
    emit win->decoder->Playing(205);
    win->main->PlayState(true);
    win->main->Paint(TestPicture(win->main->SurfaceWidget()->size()));
    Settle();
    Save(name, win.get());
    win->main->ShowHelp();
    Settle();
    // Playing() runs once for each direction, and the prefix of its name tells the two help
    // pictures apart.
    Save(name.startsWith("rtl-") ? "rtl-farsi-help-keys" : "help-keys", win.get());
    win->main->HideHelp();
}

void Shots::Narrow()
{
    win->resize(kNarrow);
    Settle();
    // The test picture is made to the surface's size, so it is painted again, and only once the
    // resize has settled.
    win->main->Paint(TestPicture(win->main->SurfaceWidget()->size()));
    Settle();
    Save("narrow", win.get());
    win->Error(584, 0, ""); // the longest message, in the smaller player area
    Settle(150);
    Save("narrow-error-long", win.get());
    // The states that follow expect the wide window again.
    win->resize(kWide);
    Settle();
}

void Shots::Errors()
{
    struct State {
        const char *name;
        int code;
        int number;
        const char *detail;
    };
    const State states[] = {
        {"error-generic-read", 12, 5, ""},        {"error-generic-space", 14, 120, "Data"},
        {"error-course-refresh", 18, 99, ""},     {"error-direct-exam", 5, 0, "Entry check"},
        {"error-direct-support", 584, 0, ""},     {"error-direct-no-foot", 580, 0, ""},
        {"error-update-yellow", 1, 0, ""},        {"error-update-required", 550, 0, ""},
        {"error-unknown", 9, 0, ""},              {"error-playing-ffmpeg", 600, -5, ""},
    };
    // The order of the rows sets the order of the pictures, and with it the numbers in their file
    // names.
    for (const State &state : states) {
        win->Error(state.code, state.number, state.detail);
        Settle(150);
        Save(state.name, win.get());
    }
}

void Shots::RightToLeft()
{
    translator.load(":/qm/Farsi.qm");
    // Qt asks the translator installed last first, so this one overrides start-up's. It and the
    // settings are in place before NewWindow(), so the window is built in the new language and
    // direction.
    QCoreApplication::installTranslator(&translator);
    CONFS->plang = QStringLiteral("Farsi"); // what the settings pane shows as the language
    // The translation itself names its direction: any text but "ltr" means right to left.
    CONFS->ltr = QCoreApplication::translate(nullptr, "direction") == QLatin1String("ltr");
    NewWindow();
    win->main->Loading(0.4, "");
    Settle();
    Save("rtl-farsi-loading", win.get());
    win->Error(3, 99, "");
    Settle(150);
    Save("rtl-farsi-error", win.get());
    Playing("rtl-farsi-playing", "درس ۳: شکل‌ها و رنگ‌ها",
            {"خوش‌آمد", "آماده‌سازی محیط کار", "نخستین گام‌ها"});
    NotesShots(*win, *item, "rtl-farsi-", [this](const QString &name, QWidget *w) { Save(name, w); });
    PracticeShots(*win, "rtl-farsi-", [this](const QString &name, QWidget *w) { Save(name, w); });
    PlayingShots(*win, "rtl-farsi-", [this](const QString &name, QWidget *w) { Save(name, w); });
    CaptionShots(*win, "rtl-farsi-", [this] { win->main->Paint(TestPicture(win->main->SurfaceWidget()->size())); },
                 [this](const QString &name, QWidget *w) { Save(name, w); });
    ReviewShots(*win, "rtl-farsi-", [this](const QString &name, QWidget *w) { Save(name, w); });
    NoBrowser("rtl-farsi-");
}

void Shots::NoBrowser(const QString &prefix)
{
    // A machine without any program that opens links: nothing on the search path.
    const QByteArray path = qgetenv("PATH");
    // The search path is empty just for the call to Open() and is put back before anything else
    // runs.
    qputenv("PATH", "");
    Browser::Open(QUrl("https://help.example.org/courses/colour-bars#chapters"));
    qputenv("PATH", path);
    Settle(150);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible()) {
            Save(prefix + "no-browser", dialog);
            dialog->close();
        }
    }
}

// The number goes up before the save, so a failed picture uses one up too. It is padded to two
// digits, as in "01-language-dialog.png". grab() renders the widget itself, so windows lying over
// it on the screen do not show.
void Shots::Save(const QString &name, QWidget *widget)
{
    const QString file = out.filePath(QString("%1-%2.png").arg(++number, 2, 10, QChar('0')).arg(name));
    if (widget->grab().save(file)) {
        QTextStream(stdout) << file << "\n";
        return;
    }
    QTextStream(stderr) << "cannot save " << file << "\n";
    ++failures;
}
