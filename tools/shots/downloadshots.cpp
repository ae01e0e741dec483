#include "downloadshots.h"
#include "settle.h"
#include "tooltipshot.h"

#include "app/win.h"
#include "base/wallclock.h"
#include "downloads/nightsettings.h"
#include "downloads/sdownloads.h"
#include "downloads/wdonelist.h"
#include "downloads/wdownload.h"
#include "engine/errorcode.h"
#include "library/wside.h"
#include "widgets/bbutton.h"
#include "settings/ssettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>

// A moment outside the window from 1 till 5, so that nothing is fetched while the rows pose.
static const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0));

static QByteArray Id(int n) { return QByteArray::fromHex(QString("%1").arg(n, 24, 16, QChar('0')).toLatin1()); }

static void Rows(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save)
{
    SDownloads *list = win.side->downloads;
    const QStringList names{"Welcome to the course", "Lesson 3: Shapes and colours",
                            "Interview with the illustrator", "Choosing a typeface"};
    for (int i = 0; i < names.size(); ++i)
        list->Queue(Id(1), Id(51), Id(i + 1), 0, 4000000, names[i]);
    const QList<WDownload *> rows = list->Rows();
    // Two reports three seconds apart: the first row shows its speed and the time left.
    rows[0]->Progress(0.30);
    WallClock::Set(WallClock::Now().addSecs(3));
    rows[0]->Progress(0.42);
    rows[0]->Pause(false);
    // What the night has fetched so far.
    const QDateTime night(kNoon.date(), QTime(1, 0));
    list->done->Add(night, {"Course overview", 52400000, 0, 0});
    list->done->Add(night, {"Lesson 1: Lines and points", 187300000, 0, 0});
    // The two rows that fail below, listed with their reasons too.
    list->done->Add(night, {names[1], 4000000, 499, 0});
    list->done->Add(night, {names[2], 4000000, kDlWriteFailed, 4});
    rows[1]->Progress(0.07);
    rows[1]->Pause(true);
    rows[1]->Fail(499, 0);
    rows[2]->Progress(0.9);
    rows[2]->Pause(true);
    rows[2]->Fail(kDlWriteFailed, 4);
    // A running row whose host cannot be found: the reason in place of the spinner while the
    // retries go on.
    rows[3]->Progress(0);
    rows[3]->Pause(false);
    rows[3]->Fail(kDlRetrying, QNetworkReply::HostNotFoundError);
    list->resetButton->show();
    Settle();
    save(prefix + "downloads-rows", &win);
    for (const auto &[row, name] : {std::make_pair(rows[1], "downloads-failed-tip"), std::make_pair(rows[3], "downloads-retrying-tip")}) {
        // Under the row's left end, so that the tip stays inside the window in either direction.
        const QPoint at = row->mapToGlobal(QPoint(0, row->height()));
        QToolTip::showText(at, row->error->toolTip(), row->error);
        Settle();
        std::unique_ptr<QLabel> picture(WithToolTip(win));
        save(prefix + name, picture.get());
        QToolTip::hideText();
    }
    for (WDownload *row : rows)
        list->Delete(row);
    list->resetButton->hide();
    Settle();
    save(prefix + "downloads-done", &win);
    list->done->Clear();
}

void DownloadShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save)
{
    SDownloads *list = win.side->downloads;
    // The list is reached from the courses list, so no other pane is up.
    win.side->Home();
    win.side->Download();
    Settle();
    save(prefix + "downloads-off", &win);
    WallClock::Set(kNoon);
    list->Set(1, 5);
    Settle();
    save(prefix + "downloads-empty", &win);
    Rows(win, prefix, save);
    list->Set(-1, 5);
    WallClock::Reset();

    win.side->Setting();
    Settle();
    save(prefix + "settings", &win);
    // The focus frame on the night window's first hour.
    FocusAsByTab(win.side->settings->fromBox);
    save(prefix + "settings-focus", &win);
    QScrollBar *bar = win.side->settings->scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    Settle();
    save(prefix + "settings-end", &win);
    // The next lessons fetched by themselves, turned on: the budget and the count enabled.
    SSettings *settings = win.side->settings;
    list->settings->SetAhead(true);
    bar->setValue(settings->aheadBox->mapTo(settings->scroll->widget(), QPoint()).y() - 120);
    settings->budgetBox->setFocus();
    Settle();
    save(prefix + "settings-next-lessons", &win);
    list->settings->SetAhead(false);
    bar->setValue(0);
    win.side->Home();
    Settle();
}
