/*
 * Shows the transcript as a list of wrapped rows and turns what the learner does into signals:
 * Chosen for a click or Enter, Browsed for scrolling or moving by key, Hovered for the pointer.
 * Scrolling started by the code runs with `revealing` set, so that it isn't reported as browsing.
 * The delegate measures a row in sizeHint and draws it in paint; both rest on the same paddings,
 * and a change to one must be made in the other.
 */
#include "library/transcriptview.h"

#include "library/transcriptmodel.h"

#include "ui/stylesheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

namespace {
// Space around a row's content and between the head line and the text, in pixels.
constexpr int kPadding = 8;
constexpr int kGap = 2;
// Width of the hit mark at a row's edge.
constexpr int kHitMark = 4;
// The hit mark's colour.
const QColor kHitColour(0xE9, 0xC4, 0x6A);

// Goes by the text itself, so a right-to-left cue is laid out that way in a left-to-right
// interface too.
Qt::LayoutDirection directionOf(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// The height of `text` wrapped to `width` in `font`.
int wrappedHeight(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    // The rectangle is tall enough not to limit the result. Its width is kept at 1 or more, as a
    // very narrow view would give a negative one.
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height();
}
}

TranscriptView::TranscriptView(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("transcript"));
    setUniformItemSizes(false);
    setWordWrap(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new TranscriptDelegate(this));
    // The side panel's colours; the focus frame is the delegate's.
    setStyleSheet(QStringLiteral("#transcript {background: %1; border: none; outline: none;}").arg(StyleColours::Side().name()));
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The scroll bar reports the wheel, a drag and scrollTo alike; the flag is what tells them
        // apart.
        if (!revealing)
            emit Browsed();
    });
}

void TranscriptView::Reveal(int row)
{
    // A row of -1, for no current line, ends here.
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    revealing = true;
    scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    revealing = false;
}

void TranscriptView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex().isValid())
            emit Chosen(currentIndex().row());
        // Enter stops here and isn't passed on to QListView; without a current row it does
        // nothing.
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Sent once by hand, as a move within the visible rows doesn't scroll. The flag then keeps
        // the scroll bar from sending it a second time.
        emit Browsed();
        revealing = true;
        QListView::keyPressEvent(event);
        revealing = false;
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void TranscriptView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, to finish its own handling of the click before a listener reacts
    // to Chosen. The row is the one under the pointer at release; empty space chooses none.
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit Chosen(index.row());
}

bool TranscriptView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        emit Hovered(true);
    else if (event->type() == QEvent::Leave)
        emit Hovered(false);
    return QListView::viewportEvent(event);
}

void TranscriptView::resizeEvent(QResizeEvent *event)
{
    // Rows wrap to the new width.
    QListView::resizeEvent(event);
    // Row heights depend on the width, so the old layout no longer fits.
    scheduleDelayedItemsLayout();
}

// Leaves room for the hit mark on the left and the head line above. With a font 16 pixels high the
// text starts 8 + 4 = 12 from the left and 8 + 16 + 2 = 26 from the top.
QRect TranscriptDelegate::TextRect(const QRect &row, const QFontMetrics &metrics)
{
    return row.adjusted(kPadding + kHitMark, kPadding + metrics.height() + kGap, -kPadding, -kPadding);
}

QSize TranscriptDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Falls back to the widget's width, then to 300, when the option brings no width.
    const int width = option.rect.width() > 0 ? option.rect.width() : (option.widget ? option.widget->width() : 300);
    const QFontMetrics metrics(option.font);
    // The width TextRect leaves: a row of 300 gives 300 - 16 - 4 = 280. A wider measure here would
    // make rows too low for their text.
    const int text = wrappedHeight(index.data().toString(), option.font, width - 2 * kPadding - kHitMark);
    return QSize(width, 2 * kPadding + metrics.height() + kGap + text);
}

void TranscriptDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The painter is shared with the other rows, so its pen, font and brush are put back at the
    // end.
    painter->save();
    const QRect row = option.rect;
    const bool current = index.data(TranscriptModel::CurrentRole).toBool();
    const bool focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected);
    if (current)
        painter->fillRect(row, StyleColours::Accent().darker(140));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, StyleColours::Side().lighter(130));
    // Drawn after the background, which would cover it.
    if (index.data(TranscriptModel::HitRole).toBool())
        painter->fillRect(QRect(row.left(), row.top(), kHitMark, row.height()), kHitColour);
    const QString text = index.data().toString();
    const Qt::LayoutDirection direction = directionOf(text);
    const QFontMetrics metrics(option.font);
    QFont bold = option.font;
    bold.setBold(true);
    // Head line: the time, then the speaker, from the side the text starts.
    const QRect head(row.left() + kPadding + kHitMark, row.top() + kPadding, row.width() - 2 * kPadding - kHitMark, metrics.height());
    const Qt::Alignment start = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    painter->setPen(current ? Qt::white : StyleColours::Muted());
    const QString time = index.data(TranscriptModel::TimeRole).toString();
    painter->drawText(head, start | Qt::AlignVCenter, time);
    const int timeWidth = metrics.horizontalAdvance(time) + kPadding;
    painter->setFont(bold);
    painter->setPen(current ? Qt::white : StyleColours::Bright());
    // The speaker gets what the time leaves of the head line, taken from the side where the time
    // stands. The name is shortened by the bold font's metrics, as it is drawn in bold.
    const QRect speaker = direction == Qt::RightToLeft ? head.adjusted(0, 0, -timeWidth, 0) : head.adjusted(timeWidth, 0, 0, 0);
    painter->drawText(speaker, start | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(index.data(TranscriptModel::SpeakerRole).toString(), Qt::ElideRight, speaker.width()));
    painter->setFont(option.font);
    painter->setPen(current ? Qt::white : StyleColours::Bright());
    // Without AlignAbsolute, Qt would mirror the alignment for right-to-left text and put it on
    // the left.
    QTextOption wrap(start | Qt::AlignAbsolute | Qt::AlignTop);
    wrap.setTextDirection(direction);
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter->drawText(TextRect(row, metrics), text, wrap);
    if (focused) {
        painter->setPen(QPen(StyleColours::Accent().lighter(150), 2));
        painter->setBrush(Qt::NoBrush);
        // Drawn one pixel inside the row, so the frame's 2 pixel pen isn't cut off at the edges.
        painter->drawRect(row.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}
