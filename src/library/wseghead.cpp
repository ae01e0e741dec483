/*
 * Draws a segment's heading and reports clicks and Enter as Toggled. It does not open or close
 * anything itself: the owner reacts to the signal and calls Expand(), which brings the arrow and
 * the accessible state up to date.
 */
#include "library/wseghead.h"

#include "ui/icon.h"
#include "base/shorttitle.h"
#include "library/rowfocus.h"
#include "library/wsearch.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

WSegHead::WSegHead(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName("head");
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 15, 15, 0);
    row->setSpacing(0);
    name = new QLabel(WSearch::Elide(text));
    name->setObjectName("name");
    name->setTextFormat(Qt::PlainText);
    name->setToolTip(ShortTitle::Tip(text));
    arrow = new QLabel;
    fade = new QGraphicsOpacityEffect(arrow);
    fade->setOpacity(1.0);
    arrow->setGraphicsEffect(fade);
    row->addWidget(name);
    row->addStretch();
    row->addWidget(arrow);
    // This has to come after the arrow label is created, since it sets the arrow's picture.
    Expand(false);
    setAccessibleName(ShortTitle::Cut(text));
    // The flag is read at each activation, so clearing it later disables the keyboard as well as
    // the mouse.
    RowFocus::Attach(this, [this] {
        if (clickable)
            emit Toggled();
    });
}

void WSegHead::Expand(bool expanded)
{
    this->expanded = expanded;
    arrow->setPixmap(Icon::Icons.value(expanded ? "dw" : "uw"));
    // A screen reader hears the heading open or close.
    QAccessible::State changed;
    // These bits name the states that have changed, not their new values, so both are set
    // whichever way the heading went.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void WSegHead::mouseReleaseEvent(QMouseEvent *event)
{
    if (!clickable || event->button() != Qt::LeftButton)
        return;
    emit Toggled();
}
