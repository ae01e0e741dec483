#include "player/wfold.h"

#include "widgets/wslider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

WFold::WFold(int restWidth, int openWidth, QWidget *parent)
    : QWidget(parent), slider(nullptr), restWidth(restWidth), openWidth(openWidth)
{
}

void WFold::Watch(QAbstractButton *button)
{
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
    slider->setFocusPolicy(Qt::TabFocus);
    slider->installEventFilter(this);
    slider->hide();
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (!Held())
            Open(false);
    });
}

// Whether the pointer or the keyboard focus keeps the slider open.
bool WFold::Held() const
{
    const QWidget *focus = QApplication::focusWidget();
    return underMouse() || slider->isSliderDown() || (focus && isAncestorOf(focus));
}

void WFold::Open(bool open)
{
    setFixedWidth(open ? openWidth : restWidth);
    slider->setVisible(open);
}

void WFold::enterEvent(QEvent *) { Open(true); }

void WFold::leaveEvent(QEvent *)
{
    // A drag that runs past the control's edge keeps the slider until it is released.
    if (!Held())
        Open(false);
}

bool WFold::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        Open(true);
    else if (event->type() == QEvent::FocusOut && !Held())
        Open(false);
    return false;
}
