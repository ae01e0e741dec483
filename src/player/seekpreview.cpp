/*
 * Shows time, chapter and picture for the point of the seek bar under the mouse. The event filter
 * on the bar passes pointer moves to Hover, which sets the text at once and asks the Thumbnailer
 * for a picture; the answer comes later through Picture. `shown` ties the two together: it holds
 * the second last hovered, and an answer for another second is ignored. Start resets this state
 * for each item.
 */
#include "player/seekpreview.h"

#include "base/shorttitle.h"
#include "engine/thumbnailer.h"
#include "player/ltime.h"
#include "widgets/wslider.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTime>
#include <QVBoxLayout>

// Gap between the preview and the bar, in pixels.
static constexpr int kPreviewGap = 6;

SeekPreview::SeekPreview(WSlider *seek, QWidget *area)
    : QFrame(area), seek(seek), thumbs(new Thumbnailer(this)), picture(new QLabel), label(new QLabel)
{
    setObjectName("preview");
    setStyleSheet("#preview {background: rgba(0, 0, 0, 0.85); border: 1px solid #555; border-radius: 4px;}"
                  "QLabel {color: #FFF; font-size: 13px;}");
    // The preview lets the mouse through, so it does not take the pointer from what lies beneath
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    picture->setAlignment(Qt::AlignCenter);
    picture->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    column->addWidget(picture);
    column->addWidget(label);
    // Without tracking, the bar would get move events only while a button is held.
    seek->setMouseTracking(true);
    seek->installEventFilter(this);
    connect(thumbs, &Thumbnailer::Ready, this, &SeekPreview::Picture);
    hide();
}

void SeekPreview::Start(const QString &file, int seconds)
{
    hide();
    pictures = !file.isEmpty();
    thumbs->SetFile(file);
    loaded = 0;
    shown = -1;
    format = LTime::FormatFor(seconds);
}

void SeekPreview::Loaded(int seconds) { loaded = seconds; }

int SeekPreview::SecondsAt(int x) const
{
    if (seek->width() <= 0)
        return 0;
    // On a bar 600 wide with a maximum of 300, x = 150 gives second 75. A drag can report an x
    // outside the bar, so the result is kept between 0 and the maximum.
    return qBound(0, int(double(x) * seek->maximum() / seek->width()), seek->maximum());
}

void SeekPreview::Hover(int x)
{
    hoverX = x;
    const int seconds = SecondsAt(x);
    QString text = QTime(0, 0).addSecs(seconds).toString(format);
    const QString *chapter = nullptr;
    // The last mark at or before this second wins, which relies on the marks being in order of
    // time.
    for (const auto &mark : seek->marks)
        if (mark.second <= seconds)
            chapter = &mark.first;
    if (chapter)
        text += QStringLiteral("  ") + ShortTitle::Cut(*chapter);
    label->setText(fontMetrics().elidedText(text, Qt::ElideRight, 300));
    const bool onDisk = pictures && seconds <= loaded;
    // Moves within the same second ask for nothing new. On a new second, a picture already visible
    // stays until its successor arrives, unless the file does not reach that far yet; then it is
    // hidden.
    if (seconds != shown) {
        shown = seconds;
        picture->setVisible(onDisk && picture->isVisible());
        if (onDisk)
            thumbs->Request(seconds);
    }
    adjustSize();
    Place(x);
    show();
    raise();
}

QString SeekPreview::Text() const { return label->text(); }

bool SeekPreview::HasPicture() const { return !picture->isHidden() && !picture->pixmap(Qt::ReturnByValue).isNull(); }

void SeekPreview::Picture(int seconds, const QImage &image)
{
    // A picture of another moment than the one under the pointer is dropped.
    if (seconds != shown || image.isNull() || isHidden())
        return;
    picture->setPixmap(QPixmap::fromImage(image));
    picture->show();
    // The picture changes the preview's size, so it is placed again around the last pointer
    // position.
    adjustSize();
    Place(hoverX);
}

// Centres the preview on the pointer and keeps it inside the area: with the bar at 10, x = 20 and
// a width of 200, the left edge would be -70 and becomes 0. The inner qMax keeps the upper bound
// from falling below 0 when the preview is wider than the area.
void SeekPreview::Place(int x)
{
    const QPoint bar = seek->mapTo(parentWidget(), QPoint(0, 0));
    const int left = qBound(0, bar.x() + x - width() / 2, qMax(0, parentWidget()->width() - width()));
    move(left, qMax(0, bar.y() - height() - kPreviewGap));
}

bool SeekPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != seek)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        Hover(static_cast<QMouseEvent *>(event)->pos().x());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        hide();
        // Forgetting the second makes the next hover ask for its picture again, even at the same
        // place.
        shown = -1;
        break;
    default:
        break;
    }
    // The events are only observed; the bar still handles them itself.
    return false;
}
