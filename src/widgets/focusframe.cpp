/*
 * One application-wide event filter moves a single overlay widget from control to control. A focus
 * event goes through Focused, which decides by the reason, to Follow, which accepts or drops the
 * control, and on to Place, which sets the geometry. Later moves, resizes and visibility changes
 * of the framed control go straight to Place. The QPointers turn null when their widgets are
 * destroyed.
 */
#include "widgets/focusframe.h"

#include "ui/stylesheet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

// Width of the frame, the gap between it and the control, and its corners' radius.
static constexpr int kWidth = 2;
static constexpr int kGap = 1;
static constexpr qreal kRadius = 3;

static FocusFrame *tracker = nullptr;

namespace {
// The frame itself: drawn only, never clicked, never focused.
class Frame : public QWidget
{
public:
    Frame()
    {
        setObjectName("focusFrame");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(StyleColours::Accent(), kWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by half its width keeps the whole line inside
        // the widget.
        const qreal half = kWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kRadius, kRadius);
    }
};
}

void FocusFrame::Install()
{
    if (tracker)
        return;
    tracker = new FocusFrame(qApp);
    qApp->installEventFilter(tracker);
    // The tracker dies with the application object; clearing the pointer keeps Framed and a later
    // Install from using a dead one.
    connect(tracker, &QObject::destroyed, [] { tracker = nullptr; });
}

QWidget *FocusFrame::Framed() { return tracker && tracker->frame && tracker->frame->isVisible() ? tracker->control.data() : nullptr; }

void FocusFrame::Focused(QWidget *widget, Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
        // A click shows where it landed already.
        remembered = nullptr;
        Follow(nullptr);
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The frame returns only to the control that had it when focus left, so a control focused
        // by a click stays unframed after switching windows.
        Follow(widget == remembered ? widget : nullptr);
        break;
    default:
        Follow(widget);
        break;
    }
}

void FocusFrame::Follow(QWidget *next)
{
    // The frame is a sibling of the control, so a window or a widget without a parent cannot have
    // one.
    control = next && next->parentWidget() && !next->isWindow() ? next : nullptr;
    if (!control) {
        if (frame)
            frame->hide();
        return;
    }
    Place();
}

void FocusFrame::Place()
{
    QWidget *parent = control->parentWidget();
    // The frame is destroyed along with a parent that goes away, and is then made anew here.
    if (!frame)
        frame = new Frame;
    if (frame->parentWidget() != parent)
        frame->setParent(parent);
    const int out = kWidth + kGap;
    // With 2 + 1 = 3 px on each side, a 100 x 30 control at (10, 10) gets a 106 x 36 frame at (7,
    // 7). For a control at (0, 0) the intersection cuts the frame off at the parent's edge.
    frame->setGeometry(control->geometry().adjusted(-out, -out, out, out) & parent->rect());
    frame->setVisible(control->isVisible());
    frame->raise();
    frame->update();
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched->isWidgetType())
            Focused(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == control) {
            const bool leavingWindow = static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason ||
                                       static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason;
            // Must come before Follow(nullptr), which clears `control`.
            remembered = leavingWindow ? control : nullptr;
            Follow(nullptr);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (watched == control)
            Place();
        break;
    default:
        break;
    }
    return false;
}
