/*
 * Builds the bar with the application's title on the left and six window buttons on the right. The
 * bar changes no window itself: each button's click leaves as a signal of the bar, and the owner
 * reports the outcome back through Pin and WindowState, which alter icons and visibility. Only the
 * title acts on its own, opening a web page.
 */
#include "player/whead.h"

#include "ui/browser.h"
#include "base/hosts.h"
#include "widgets/bbutton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>

// Length of the help site's leading label and dot, dropped to name the publisher's site.
static constexpr int kHelpLabel = 4;

static BButton *WindowButton(const QString &icon, const QString &tip)
{
    return new BButton(icon, tip, 16, 26, 26);
}

WHead::WHead(QWidget *parent)
    : QFrame(parent),
      title(new QPushButton(QIcon(":/skin/icon"), QCoreApplication::applicationName())),
      pin(WindowButton("pin", tr("Always on Top"))),
      min(WindowButton("min", tr("Minimize"))),
      max(WindowButton("max", tr("Maximize"))),
      norm(WindowButton("norm", tr("Normalize"))),
      full(WindowButton("full", tr("Full Screen"))),
      close(WindowButton("close", tr("Exit")))
{
    // The style sheet selects by this name, which keeps the gradient off the child widgets.
    setObjectName("HEAD");
    setFixedHeight(70);
    setStyleSheet("#HEAD {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                  "stop: 0 rgba(0, 0, 0, 0.8), stop: 1 rgba(0, 0, 0, 0));}");
    title->setFlat(true);
    title->setIconSize(QSize(32, 32));
    title->setStyleSheet("color: #FFF; font-weight: bold; font-size: 16px; margin-right:5px;");
    title->setCursor(Qt::PointingHandCursor);
    title->setFocusPolicy(Qt::NoFocus);
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // The margins of 15 above and 23 below leave 32 of the bar's 70 pixels, the height of the
    // title's icon.
    layout->setContentsMargins(18, 15, 15, 23);
    layout->addWidget(title);
    layout->addStretch();
    for (BButton *button : {pin, min, max, norm, full, close})
        layout->addWidget(button);
    // The bar starts out as for a normal window, until WindowState says otherwise.
    norm->hide();
    connect(title, &QPushButton::clicked, this, [] {
        Browser::Open(QUrl("https://" + Hosts::helpHost.mid(kHelpLabel) + "/"));
    });
    connect(pin, &QPushButton::clicked, this, &WHead::PinClicked);
    connect(min, &QPushButton::clicked, this, &WHead::MinimizeClicked);
    connect(max, &QPushButton::clicked, this, &WHead::MaximizeClicked);
    connect(norm, &QPushButton::clicked, this, &WHead::RestoreClicked);
    connect(full, &QPushButton::clicked, this, &WHead::FullScreenClicked);
    connect(close, &QPushButton::clicked, this, &WHead::CloseClicked);
}

void WHead::Pin(bool on) { pin->SetIcon(on ? "pin_on" : "pin"); }

// A normal window shows max and full, a maximised one norm and full, a full-screen one norm and
// max; with both flags set only norm remains of the three. The parameter full hides the member of
// that name, hence this->full.
void WHead::WindowState(bool maximised, bool full)
{
    norm->setVisible(maximised || full);
    max->setVisible(!maximised);
    this->full->setVisible(!full);
}
