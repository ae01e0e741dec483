#include "panes/wpane.h"

#include "base/configs.h"
#include "widgets/bbutton.h"
#include "widgets/focusorder.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>
#include <QVBoxLayout>

// The least height of the screen that rows are built for, and how far beyond its bottom.
static constexpr int kLeastScreen = 800;
static constexpr int kBeyond = 400;

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;
// Space between the back button and the title.
static constexpr int kTitleGap = 3;

static void Kinetic(QScrollArea *scroll)
{
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(scroll->viewport())->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    QScroller::scroller(scroll->viewport())->setScrollerProperties(properties);
}

WPane::WPane(const QString &titleText, QWidget *parent) : QWidget(parent)
{
    hide();
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    head = new QFrame;
    head->setObjectName("SHead");
    headLayout = new QVBoxLayout(head);
    headLayout->setContentsMargins(10, 14, 10, 16);
    titleRow = new QWidget;
    titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    back = new BButton(CONFS->ltr ? "a1l" : "a1r", tr("Back to Courses"), kIconSize, kButtonSize);
    title = new QLabel(titleText);
    title->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(back);
    titleLayout->addSpacing(kTitleGap);
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    headLayout->addWidget(titleRow);
    layout->addWidget(head);
    scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    Kinetic(scroll);
    content = new QWidget;
    scroll->setWidget(content);
    layout->addWidget(scroll);
}

void WPane::SetContent(QWidget *widget)
{
    if (QWidget *old = scroll->takeWidget())
        old->deleteLater();
    content = widget;
    scroll->setWidget(widget);
}

int WPane::ViewReach() const
{
    return scroll->verticalScrollBar()->value() + qMax(kLeastScreen, scroll->viewport()->height()) + kBeyond;
}

void WPane::WatchView(QTimer *timer)
{
    viewTimer = timer;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, timer, qOverload<>(&QTimer::start));
    scroll->viewport()->installEventFilter(this);
}

bool WPane::eventFilter(QObject *watched, QEvent *event)
{
    if (viewTimer && watched == scroll->viewport() && event->type() == QEvent::Resize)
        viewTimer->start();
    return QWidget::eventFilter(watched, event);
}

// The focus a closing pane gives back, taken by the pane shown next.
static QPointer<QWidget> handOver;

// Whether the focus sits where the learner cannot reach it: hidden or turned off.
static bool Stranded(const QWidget *focus) { return focus && (!focus->isVisible() || !focus->isEnabled()); }

void WPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *focus = QApplication::focusWidget();
    QWidget *side = parentWidget();
    if (!focus || !side || !side->isAncestorOf(focus) || isAncestorOf(focus))
        return;
    // Shown beside a pane that keeps the focus (the download list over the course view): nothing moves.
    if (!Stranded(focus) && !qobject_cast<BButton *>(focus))
        return;
    opener = Stranded(focus) && handOver ? handOver.data() : focus;
    TakeFocus(handOver ? handOver.data() : nullptr);
    handOver = nullptr;
}

void WPane::TakeFocus(QWidget *returnTo)
{
    if (returnTo && isAncestorOf(returnTo) && returnTo->isVisibleTo(this) && returnTo->isEnabled()) {
        returnTo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first row or control below the head, else the head's first button.
    QWidget *first = nullptr;
    for (QWidget *control : FocusOrder::Chain(window(), {this})) {
        if (!isAncestorOf(control))
            continue;
        if (!head->isAncestorOf(control)) {
            first = control;
            break;
        }
        if (!first)
            first = control;
    }
    if (!first)
        return;
    first->setFocus(Qt::OtherFocusReason);
    FocusOrder::Reveal(first);
}

bool WPane::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus) || !Stranded(focus))
        return QWidget::focusNextPrevChild(next);
    // The pane is closing, or its rows are turned off while a course opens: the pane shown next
    // takes the focus; if none does, the side panel's first control.
    handOver = opener;
    QPointer<QWidget> side = parentWidget();
    QTimer::singleShot(0, side, [side] {
        QWidget *focus = QApplication::focusWidget();
        if (!side || !Stranded(focus) || !side->isAncestorOf(focus))
            return;
        for (QWidget *control : FocusOrder::Chain(side->window(), {side}))
            if (side->isAncestorOf(control)) {
                control->setFocus(Qt::OtherFocusReason);
                return;
            }
    });
    return true;
}

void WPane::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !back->isVisibleTo(this) || !back->isEnabled())
        return QWidget::keyPressEvent(event);
    back->click();
}
