#include "practiceshots.h"

#include "app/win.h"
#include "player/wmain.h"

#include <QApplication>
#include <QElapsedTimer>

// Time given to the window to settle before a picture is taken, in milliseconds.
static constexpr int kSettleMs = 300;

static void Settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void PracticeShots(Win &win, const QString &prefix,
                   const std::function<void(const QString &, QWidget *)> &save)
{
    win.main->Controls(true);
    win.main->Loop(75.4, -1);
    Settle();
    save(prefix + "practice-loop-start", &win);
    win.main->Loop(75.4, 142.8);
    win.main->Quiet(true);
    win.main->Saved(83.6);
    Settle();
    save(prefix + "practice-loop-quiet", &win);
    win.main->Loop(-1, -1);
    win.main->Quiet(false);
    win.main->Saved(0);
    Settle();
}
