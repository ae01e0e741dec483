#include "app/win.h"
#include "app/outbound.h"

#include "app/captioning.h"
#include "app/keyfeedback.h"
#include "app/reviewsession.h"

#include "base/configs.h"
#include "base/displaysleep.h"
#include "engine/engine.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/keyroute.h"
#include "player/keytable.h"
#include "player/wfoot.h"
#include "player/whead.h"
#include "player/wmain.h"
#include "widgets/focusorder.h"
#include "playback/playback.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QTimerEvent>
#include <QWheelEvent>

// Length of a keyboard or mouse-button step through the item, in seconds.
static constexpr int kStepSeconds = 10;
// The End key goes to this many seconds before the end of the item.
static constexpr int kEndLead = 5;

bool Win::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Timer:
        if (static_cast<QTimerEvent *>(event)->timerId() != tick)
            return QFrame::event(event);
        setAttribute(Qt::WA_Mapped);
        if (playback->Playing())
            main->Controls(false);
        if (outbound->Held() > 0)
            outbound->Retry();
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button != Qt::BackButton && button != Qt::ForwardButton)
            return false;
        Step(button == Qt::BackButton ? -kStepSeconds : kStepSeconds);
        return true;
    }
    case QEvent::KeyPress: {
        // A key that the focused control left to its parents is still not the window's when
        // that control takes such keys.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!KeyRoute::ForWindow(QApplication::focusWidget(), main, key->key(), key->modifiers()))
            return false;
        main->Controls(true);
        return Key(KeyTable::Code(*key));
    }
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
    // The keys overlay takes the first key after it opened, whichever it is, and closes; a
    // modifier alone (the Shift of a second "?") is not a key yet.
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                          key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (main->HelpShown() && !modifier) {
        main->HideHelp();
        return true;
    }
    if (reviews && reviews->Key(key))
        return true;
    KeyAction action;
    if (!KeyTable::Find(key, action))
        return false;
    // Out of full screen, Escape is the focused pane's: it goes back.
    if (action == KeyAction::LeaveFullScreen && !isFullScreen())
        return false;
    Act(action);
    return true;
}

void Win::Act(KeyAction action)
{
    switch (action) {
    case KeyAction::LeaveFullScreen:
        if (isFullScreen())
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        break;
    case KeyAction::FullScreen:
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        break;
    case KeyAction::StepBack:
    case KeyAction::StepForward:
        if (playback->Step(action == KeyAction::StepBack ? -kStepSeconds : kStepSeconds))
            KeyFeedback::Show(main, *playback, action);
        break;
    case KeyAction::ToStart:
        Step(-playback->Position());
        break;
    case KeyAction::ToEnd:
        playback->ToEnd(kEndLead);
        break;
    case KeyAction::VolumeUp:
    case KeyAction::VolumeDown:
        playback->StepVolume(action == KeyAction::VolumeUp ? 1 : -1);
        KeyFeedback::Show(main, *playback, action);
        break;
    case KeyAction::Mute:
        playback->ToggleMute();
        KeyFeedback::Show(main, *playback, action);
        break;
    case KeyAction::PlayPause:
        Toggle();
        break;
    case KeyAction::Slower:
    case KeyAction::Faster:
        playback->StepRate(action == KeyAction::Faster ? 1 : -1);
        KeyFeedback::Show(main, *playback, action);
        break;
    case KeyAction::NextItem:
    case KeyAction::PreviousItem:
        Neighbour(action == KeyAction::NextItem ? 1 : -1);
        break;
    case KeyAction::Note:
        AddNote();
        break;
    case KeyAction::Loop:
        LoopKey();
        break;
    case KeyAction::NextFrame:
    case KeyAction::PreviousFrame:
        playback->StepFrame(action == KeyAction::NextFrame ? 1 : -1);
        break;
    case KeyAction::Captions:
        captioning->Toggle();
        break;
    case KeyAction::PreviousCue:
    case KeyAction::NextCue:
        captioning->Step(action == KeyAction::NextCue ? 1 : -1);
        break;
    case KeyAction::Help:
        main->ShowHelp();
        break;
    }
}

void Win::Neighbour(int step)
{
    if (!open.IsOpen())
        return;
    if (WContent *next = side->Neighbour(content, step))
        Start(next);
}

bool Win::ChildKey(QObject *watched, QKeyEvent *event)
{
    QWidget *widget = qobject_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // A key addressed to a text field is typing, whether or not that field has the focus.
    if (!widget || widget->window() != this ||
        KeyRoute::KindOf(widget, main) == KeyRoute::Control::Typing ||
        !KeyRoute::ForWindow(focus, main, event->key(), event->modifiers()))
        return false;
    main->Controls(true);
    return Key(KeyTable::Code(*event));
}

// Tab goes through the head bar, the player area, the foot bar and the side panel, in that order.
bool Win::focusNextPrevChild(bool next)
{
    return FocusOrder::Move(this, {findChild<WHead *>(), main, findChild<WFoot *>(), side}, next);
}

bool Win::eventFilter(QObject *watched, QEvent *event)
{
    // Keys sent to any widget of the window, the window's own excepted (its event() has them).
    if (event->type() == QEvent::KeyPress && watched != this)
        return ChildKey(watched, static_cast<QKeyEvent *>(event));
    if (watched != main)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return Mouse(event);
    case QEvent::Wheel: {
        playback->StepVolume(static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? 1 : -1);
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
        if (mouse->button() != Qt::LeftButton || !playback)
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

void Win::Toggle()
{
    if (!playback)
        return;
    main->Controls(true);
    playback->Toggle();
}

void Win::Assert()
{
    const bool video = media && !media->audio;
    if (playback->Playing() && video) {
        if (r != 0)
            r = DisplaySleep::Create("Palying Video", &aid);
    } else if (r == 0) {
        DisplaySleep::Release(aid);
        r = -1;
    }
}

void Win::Step(int seconds)
{
    if (playback)
        playback->Step(seconds);
}

void Win::Activation(bool active)
{
    // Activation can arrive while the window is still being built, before the engine exists.
    if (!CONFS->ppause || !decoder || decoder->Stopping())
        return;
    main->Controls(true);
    if (active)
        playback->Resume();
    else
        playback->Pause();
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
    KeepPlace();
    hide();
    QApplication::processEvents();
    Stop(true, true);
    KeepProgress();
    outbound->Retry();
    CONFS->Update("prate", CONFS->prate);
    CONFS->Update("pgain", CONFS->pgain);
    QApplication::quit();
}
