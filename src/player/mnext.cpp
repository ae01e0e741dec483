/*
 * Counts down over the picture and emits Due when the next item should start. Start resets the
 * count and the timer, Tick takes one second off, and Cancel is the common way out for both
 * buttons and for the end of the count. The running timer is itself the sign that a count is on,
 * so stopping it is enough to make Counting false.
 */
#include "player/mnext.h"

#include "ui/stylesheet.h"
#include "base/configs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Widest the overlay grows, its height and its gap to the foot bar and the area's sides, in pixels.
static constexpr int kNextWidest = 420;
static constexpr int kNextHeight = 150;
static constexpr int kNextGap = 10;
static constexpr int kNextSecondMs = 1000;

MNext::MNext(QWidget *parent)
    : QFrame(parent), heading(new QLabel(tr("Up Next"))), title(new QLabel), count(new QLabel),
      now(new QPushButton(tr("Play Now"))), cancel(new QPushButton(tr("Cancel")))
{
    setObjectName("next");
    // The transparent border reserves the room of the focus border, so a button keeps its size
    // when it gains focus. The #title, #count and #cancel rules depend on the object names set
    // below.
    setStyleSheet("#next {background: rgba(0, 0, 0, 0.8); border-radius: 6px;}"
                  "QLabel {color: #FFF; font-size: 14px;}"
                  "QLabel#count {font-size: 30px; font-weight: bold;}"
                  "QLabel#title {font-size: 16px; font-weight: bold;}"
                  "QPushButton {color: #FFF; background: " + StyleColours::Accent().name() + "; border: 2px solid transparent;"
                  " border-radius: 4px; padding: 4px 14px; font-size: 14px;}"
                  "QPushButton#cancel {background: rgba(255, 255, 255, 0.18);}"
                  "QPushButton:focus {border-color: #FFF;}");
    setLayoutDirection(CONFS && !CONFS->ltr ? Qt::RightToLeft : Qt::LeftToRight);
    cancel->setObjectName("cancel");
    title->setObjectName("title");
    count->setObjectName("count");
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    heading->setAlignment(Qt::AlignCenter);
    count->setAlignment(Qt::AlignCenter);
    for (QPushButton *button : {now, cancel}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(button->text());
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(now);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 10);
    column->addWidget(heading);
    column->addWidget(title);
    column->addWidget(count);
    column->addLayout(buttons);
    timer.setInterval(kNextSecondMs);
    connect(&timer, &QTimer::timeout, this, &MNext::Tick);
    connect(now, &QPushButton::clicked, this, [this] {
        // The count ends before Due goes out, so a receiver that calls Start again does not have
        // its new count cancelled.
        Cancel();
        emit Due();
    });
    connect(cancel, &QPushButton::clicked, this, &MNext::Cancel);
    hide();
}

void MNext::Start(const QString &name)
{
    left = kSeconds;
    // The visible title is cut to 380 pixels, while the accessible name below keeps it whole.
    title->setText(fontMetrics().elidedText(name, Qt::ElideRight, kNextWidest - 40));
    setAccessibleName(tr("Up Next") + ": " + name);
    ShowLeft();
    show();
    raise();
    // Starting a running timer begins a full second again, so a new item gets its whole count.
    timer.start();
}

void MNext::Cancel()
{
    timer.stop();
    hide();
}

void MNext::Tick()
{
    // Tick can also be called from outside; without a count it must neither lower left nor emit
    // Due.
    if (!Counting())
        return;
    // From 5 the label goes down to 1, and the fifth tick emits Due without showing 0.
    if (--left > 0) {
        ShowLeft();
        return;
    }
    Cancel();
    emit Due();
}

void MNext::ShowLeft() { count->setText(QString::number(left)); }

void MNext::Place(int areaWidth, int bottom)
{
    const int width = std::min(kNextWidest, areaWidth - 2 * kNextGap);
    // With an area 1000 wide and bottom at 600 this gives x 290, y 440 and width 420. With bottom
    // at 120 the top would be -40, so it is held at 10.
    setGeometry((areaWidth - width) / 2, std::max(kNextGap, bottom - kNextHeight - kNextGap), width, kNextHeight);
}
