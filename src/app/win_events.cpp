#include "app/win.h"

#include "base/configs.h"
#include "base/displaysleep.h"
#include "engine/engine.h"
#include "library/wmedia.h"
#include "player/wmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QTimerEvent>
#include <QWheelEvent>

// Length of a keyboard or mouse-button step through the item, in seconds.
static constexpr int kStepSeconds = 10;

bool Win::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Timer:
        if (static_cast<QTimerEvent *>(event)->timerId() != tick)
            return QFrame::event(event);
        setAttribute(Qt::WA_Mapped);
        if (playing)
            main->Controls(false);
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button != Qt::BackButton && button != Qt::ForwardButton)
            return false;
        Step(button == Qt::BackButton ? -kStepSeconds : kStepSeconds);
        return true;
    }
    case QEvent::KeyPress:
        main->Controls(true);
        return Key(static_cast<QKeyEvent *>(event)->key());
    case QEvent::Resize:
        Layout();
        if (grip)
            grip->move(width() - grip->width(), height() - grip->height());
        return true;
    case QEvent::Close:
        Closing(event);
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        Activation(event->type() == QEvent::WindowActivate);
        return true;
    case QEvent::WindowStateChange:
        WindowState();
        return true;
    default:
        return QFrame::event(event);
    }
}

bool Win::Key(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (isFullScreen())
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        Step(key == Qt::Key_Left ? -kStepSeconds : kStepSeconds);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        main->StepVolume(key == Qt::Key_Up);
        return true;
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        Toggle();
        return true;
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
        main->StepRate(key == Qt::Key_BracketRight);
        return true;
    default:
        return false;
    }
}

bool Win::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != main)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return Mouse(event);
    case QEvent::Wheel: {
        main->StepVolume(static_cast<QWheelEvent *>(event)->angleDelta().y() > 0);
        return true;
    }
    case QEvent::HoverMove:
        main->Controls(true);
        return true;
    case QEvent::Resize:
        Scale();
        return false;
    default:
        return false;
    }
}

bool Win::Mouse(QEvent *event)
{
    const QMouseEvent *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging = mouse->button() == Qt::LeftButton && !isFullScreen();
        dragFrom = mouse->globalPos();
        return true;
    case QEvent::MouseButtonRelease:
        dragging = false;
        if (mouse->button() == Qt::MiddleButton)
            setWindowState(windowState() ^ Qt::WindowFullScreen);
        // The back and forward buttons go on to the window, which steps through the item.
        return mouse->button() != Qt::BackButton && mouse->button() != Qt::ForwardButton;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton || !decoder)
            return false;
        main->Controls(true);
        Toggle();
        return true;
    default:
        if (!dragging)
            return false;
        move(pos() + mouse->globalPos() - dragFrom);
        dragFrom = mouse->globalPos();
        return true;
    }
}

bool Win::Finished() const
{
    return decoder->stopping || !engine->player.running;
}

void Win::Toggle()
{
    if (!decoder)
        return;
    main->Controls(true);
    if (Finished()) {
        playing = false;
    } else if (engine->player.playing) {
        engine->player.Pause();
        playing = false;
    } else {
        engine->player.Resume();
        playing = true;
    }
    main->PlayState(playing);
    Assert();
}

void Win::Assert()
{
    const bool video = media && !media->audio;
    if (playing && video) {
        if (r != 0)
            r = DisplaySleep::Create("Palying Video", &aid);
    } else if (r == 0) {
        DisplaySleep::Release(aid);
        r = -1;
    }
}

void Win::Step(int seconds)
{
    if (!decoder || decoder->stopping || !decoder->opened || decoder->seekPending)
        return;
    const int target = position + seconds;
    if (target > decoder->maxTime)
        return;
    decoder->SeekTo(target, seconds < 0 ? Decoder::SEEK_BACKWARD : Decoder::SEEK_FORWARD);
}

void Win::Pause()
{
    if (engine->player.running)
        engine->player.Pause();
    playing = false;
    main->PlayState(false);
    Assert();
}

void Win::Activation(bool active)
{
    // Activation can arrive while the window is still being built, before the engine exists.
    if (!CONFS->ppause || !decoder || decoder->stopping)
        return;
    main->Controls(true);
    if (!active) {
        Pause();
        return;
    }
    if (Finished())
        return;
    engine->player.Resume();
    playing = true;
    main->PlayState(true);
    Assert();
}

void Win::WindowState()
{
    const Qt::WindowStates state = windowState();
    const bool maximised = state & Qt::WindowMaximized;
    const bool full = state & Qt::WindowFullScreen;
    main->WindowState(maximised, full);
}

void Win::Closing(QEvent *event)
{
    event->ignore();
    if (ExamActive())
        return;
    hide();
    QApplication::processEvents();
    Stop(true, true);
    CONFS->Update("prate", CONFS->prate);
    CONFS->Update("pgain", CONFS->pgain);
    QApplication::quit();
}
