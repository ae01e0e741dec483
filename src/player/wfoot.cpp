/*
 * Builds the foot bar and keeps it in step with the player. Connect turns the learner's clicks and
 * slider moves into signals, while methods such as Playing, ShowVolume and ShowRate bring the
 * player's state back into the controls. Those that set a slider block its signals, so that
 * showing a value is not taken for a request to change it. Start resets what belongs to one item
 * and sets the seek bar's maximum, which Loaded and Watched measure against.
 */
#include "player/wfoot.h"

#include "ui/stylesheet.h"
#include "base/shorttitle.h"

#include "widgets/bbutton.h"
#include "player/ltime.h"
#include "player/wgain.h"
#include "player/wrate.h"
#include "widgets/wslider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Width, in pixels, to which the title and the chapter name are elided.
static constexpr int kNameWidth = 300;
// Mark that keeps a title's direction whatever its first letters are.
static const QChar kRtlMark(0x200F);
// Seconds an arrow key and a page key move the focused seek bar.
static constexpr int kSeekKeyStep = 5;
static constexpr int kSeekPageStep = 60;

// The width is measured with the label's own font, so a style sheet that sets the font has to be
// applied before this call; ensurePolished makes it take effect at once. The mark goes in front
// before eliding and so counts towards the width.
static QString Elided(QLabel *label, const QString &text)
{
    label->ensurePolished();
    return label->fontMetrics().elidedText(kRtlMark + ShortTitle::Cut(text), Qt::ElideRight, kNameWidth);
}

WFoot::WFoot(QWidget *parent)
    : QFrame(parent),
      sideButton(new BButton("side_on", tr("Open Sidebar"), 22, 42, 42, 14)),
      playButton(new BButton("play", tr("Play/Pause"), 20, 42, 42, 14)),
      noteButton(new BButton("note", tr("Add Note"), 20, 42, 42, 14)),
      quietButton(new BButton("quiet", tr("Speed Up Silence"), 20, 42, 42, 14)),
      captionsButton(new BButton("captions", tr("Captions"), 20, 42, 42, 14)),
      saved(new QLabel),
      seek(new WSlider(0, 0, 0)),
      time(new LTime),
      rate(new WRate),
      gain(new WGain),
      title(new QLabel),
      chapterLabel(new QLabel)
{
    setFixedHeight(125);
    setStyleSheet("WFoot {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                  "stop: 0 rgba(0, 0, 0, 0), stop: 1 rgba(0, 0, 0, 0.8));}");
    time->setFixedSize(110, 18);
    time->setStyleSheet("font-size: 14px");
    time->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    title->setTextFormat(Qt::PlainText);
    chapterLabel->setTextFormat(Qt::PlainText);
    chapterLabel->hide();
    QVBoxLayout *names = new QVBoxLayout;
    names->addWidget(title);
    names->addWidget(chapterLabel);
    QHBoxLayout *info = new QHBoxLayout;
    info->setContentsMargins(10, 0, 10, 5);
    info->addWidget(time, 0, Qt::AlignBottom);
    info->addLayout(names);
    // While the handle is dragged the value stays put, so SeekMoved is sent once on release
    // instead of for each point passed.
    seek->setTracking(false);
    seek->setFocusPolicy(Qt::TabFocus);
    seek->setSingleStep(kSeekKeyStep);
    seek->setPageStep(kSeekPageStep);
    seek->setAccessibleName(tr("Position"));
    seek->setAccessibleDescription(tr("The parts already watched are marked under the bar."));
    seek->loadedPart = 0;
    quietButton->setCheckable(true);
    captionsButton->setCheckable(true);
    captionsButton->setAccessibleDescription(tr("The menu key or a right click chooses the language and the size."));
    captionsButton->setContextMenuPolicy(Qt::CustomContextMenu);
    // Hidden until SetCaptions reports that the item has captions.
    captionsButton->hide();
    saved->hide();
    QHBoxLayout *transport = new QHBoxLayout;
    transport->setContentsMargins(0, 0, 0, 0);
    transport->setSpacing(0);
    transport->addWidget(playButton);
    transport->addWidget(gain);
    transport->addStretch();
    transport->addWidget(saved);
    transport->addWidget(captionsButton);
    transport->addWidget(quietButton);
    transport->addWidget(noteButton);
    transport->addWidget(rate);
    transport->addSpacing(5);
    transport->addWidget(sideButton);
    // The widgets were created without a parent; adding them to layouts that end up in this one
    // makes them children of the bar, which then deletes them.
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addLayout(info);
    layout->addWidget(seek);
    layout->addLayout(transport);
    // Playing leaves the seek bar alone while this is set, so playback does not pull the handle
    // from under the pointer.
    connect(seek, &QSlider::sliderPressed, this, [this] { dragging = true; });
    connect(seek, &QSlider::sliderReleased, this, [this] { dragging = false; });
    Connect();
}

void WFoot::Connect()
{
    connect(playButton, &QPushButton::clicked, this, &WFoot::PlayClicked);
    connect(sideButton, &QPushButton::clicked, this, &WFoot::SideClicked);
    connect(noteButton, &QPushButton::clicked, this, &WFoot::NoteClicked);
    connect(quietButton, &QPushButton::clicked, this, &WFoot::QuietClicked);
    connect(captionsButton, &QPushButton::clicked, this, &WFoot::CaptionsClicked);
    // The request comes in the button's coordinates, while a menu is placed in those of the
    // screen.
    connect(captionsButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { emit CaptionsMenu(captionsButton->mapToGlobal(at)); });
    connect(seek, &QSlider::valueChanged, this, &WFoot::SeekMoved);
    connect(gain->slider, &QSlider::valueChanged, this, &WFoot::VolumeMoved);
    connect(gain->button, &QPushButton::clicked, this, &WFoot::MuteClicked);
    connect(rate->slider, &QSlider::valueChanged, this, &WFoot::RateMoved);
}

void WFoot::Start(const QString &name, int seconds, const Chapters &chapters)
{
    // Without the blocker, a new maximum or the return to 0 could send SeekMoved and be taken for
    // a seek by the learner.
    const QSignalBlocker blocker(seek);
    seek->setMaximum(seconds);
    seek->setValue(0);
    seek->loadedPart = 0;
    seek->marks = chapters;
    seek->watched.clear();
    seek->ticks.clear();
    seek->loopFrom = seek->loopTo = -1;
    seek->repaint();
    savedSeconds = 0;
    ShowSaved();
    marks = chapters;
    // No chapter is current, so the first one that Chapter finds is written to the label even if
    // its index equals the last item's.
    chapter = -1;
    // The style comes before the text because Elided measures with the font it sets.
    title->setStyleSheet("font-size: 17px; font-weight: bold");
    title->setText(Elided(title, name));
    chapterLabel->hide();
    time->Setup(seconds);
}

void WFoot::Playing(int seconds)
{
    if (!dragging) {
        // Each advance of playback would otherwise come back as SeekMoved.
        const QSignalBlocker blocker(seek);
        seek->setValue(seconds);
    }
    time->Playing(seconds);
    Chapter(seconds);
}

// Picks the last mark at or before the position, given marks in order of time: with marks at 0, 60
// and 300, second 75 gives index 1. The label is rewritten only when the index changes. Before the
// first mark the label is hidden and the index becomes -1, so reaching that mark shows it again.
void WFoot::Chapter(int seconds)
{
    if (marks.isEmpty())
        return;
    int found = -1;
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].second <= seconds)
            found = i;
    if (found < 0) {
        chapterLabel->hide();
    } else if (found != chapter) {
        chapterLabel->setStyleSheet("font-size: 13px; font-weight: bold");
        chapterLabel->setText(Elided(chapterLabel, marks[found].first));
        chapterLabel->show();
    }
    chapter = found;
}

void WFoot::Play(bool playing) { playButton->setIcon(playing ? iconPause : iconPlay); }

void WFoot::Loaded(int seconds)
{
    // The slider takes a fraction: 150 of 600 seconds is 0.25. A length of 0 gives 0 instead of a
    // division by zero.
    seek->loadedPart = seek->maximum() > 0 ? double(seconds) / seek->maximum() : 0;
    seek->repaint();
}

void WFoot::ShowVolume(int volume)
{
    const QSignalBlocker blocker(gain->slider);
    gain->slider->setValue(volume);
    // With the slider's signals blocked nothing else hears of the new value, so the control is
    // told directly.
    gain->Change(volume);
}

void WFoot::ShowRate(int step, double value)
{
    const QSignalBlocker blocker(rate->slider);
    rate->slider->setValue(step);
    // The label shows the rate passed in, not one worked out from the step: at 1.5x the step is 10
    // and the text "1.5x".
    rate->label->setText(QString::asprintf("%01.1fx", value));
}

void WFoot::Watched(const Spans &spans)
{
    // Before "::" the compiler looks only for namespaces and types, so this Watched is not the
    // method of the same name. Clipping uses the seek bar's maximum, so Start has to come first
    // for a new item.
    const Spans shown = Watched::Clip(spans, seek->maximum());
    if (shown == seek->watched)
        return;
    seek->watched = shown;
    seek->update();
}

void WFoot::SetTicks(const Ticks &ticks)
{
    seek->ticks = ticks;
    seek->update();
}

void WFoot::SetLoop(double from, double to)
{
    // An unchanged loop costs no redraw, so this can be called repeatedly with the same ends.
    if (seek->loopFrom == from && seek->loopTo == to)
        return;
    seek->loopFrom = from;
    seek->loopTo = to;
    seek->update();
}

void WFoot::SetCaptions(bool available, bool on)
{
    captionsButton->setVisible(available);
    // A click has already flipped the checkable button by itself; this sets it to the real state.
    // setChecked does not emit clicked, so CaptionsClicked is not sent back.
    captionsButton->setChecked(on);
    captionsButton->SetIcon(on ? QStringLiteral("captions_on") : QStringLiteral("captions"));
}

void WFoot::SetQuiet(bool on)
{
    quietButton->setChecked(on);
    quietButton->SetIcon(on ? QStringLiteral("quiet_on") : QStringLiteral("quiet"));
    // Comes after setChecked, because ShowSaved reads the button to choose visibility and colour.
    ShowSaved();
}

void WFoot::SetSaved(double seconds)
{
    // Fractions are cut off, so 65.9 counts as 65 and a saving below one second still counts as
    // none.
    savedSeconds = int(seconds);
    ShowSaved();
}

void WFoot::ShowSaved()
{
    // While skipping is on the time saved stays in sight, from 0:00, in the toggle's colour; once
    // it is off, what it saved in this item stays until the next one.
    const bool on = quietButton->isChecked();
    saved->setVisible(on || savedSeconds > 0);
    saved->setStyleSheet(on ? "font-size: 13px; font-weight: bold; color: " + StyleColours::Saved().name() : QString("font-size: 13px"));
    // Seconds are padded to two digits and minutes run on without hours: 65 reads "1:05" and 3700
    // reads "61:40".
    saved->setText(tr("%1 saved").arg(QStringLiteral("%1:%2").arg(savedSeconds / 60).arg(savedSeconds % 60, 2, 10, QLatin1Char('0'))));
}
