/*
 * Lays out a course document at the label's width and paints it in place of the label's own text.
 * Size requests, painting and link lookup set the text width through Layout, so they agree on
 * where lines break. A link takes two events to open: the press stores the link under the pointer,
 * and the release opens it through Follow if it is still the same one.
 */
#include "widgets/lrichtext.h"

#include "ui/browser.h"
#include "widgets/coursedocument.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <QUrl>
#include <cmath>

// Widest a label asks for, in average characters, as a word-wrapped QLabel does.
static constexpr int kWidestChars = 80;

LRichText::LRichText(const QString &html, const QDir &data, QWidget *parent)
    : QLabel(parent), document(new CourseDocument(data, this))
{
    setWordWrap(true);
    setMouseTracking(true);
    document->setDocumentMargin(0);
    document->setDefaultFont(font());
    TextOption();
    document->setHtml(html);
}

bool LRichText::Follow(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return false;
    return Browser::Open(link);
}

void LRichText::TextOption()
{
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(layoutDirection());
    // A word wider than the label breaks inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
}

void LRichText::Layout(int width) const
{
    const QMargins margins = contentsMargins();
    // A label 200 wide with side margins of 10 and no frame leaves 180 for the text. The floor of
    // 1 matters because a text width of -1 turns wrapping off.
    const int inner = qMax(1, width - margins.left() - margins.right() - 2 * frameWidth());
    // Painting and every mouse move come through here, so an unchanged width must not cost a new
    // layout.
    if (!qFuzzyCompare(document->textWidth(), qreal(inner)))
        document->setTextWidth(inner);
}

int LRichText::heightForWidth(int width) const
{
    Layout(width);
    const QMargins margins = contentsMargins();
    return int(std::ceil(document->size().height())) + margins.top() + margins.bottom() +
           2 * frameWidth();
}

QSize LRichText::sizeHint() const
{
    // Without a text width idealWidth gives the unwrapped width. With characters averaging 7
    // pixels it is capped at 560. The call to heightForWidth then sets a real width again.
    document->setTextWidth(-1);
    const QMargins margins = contentsMargins();
    const int widest = fontMetrics().averageCharWidth() * kWidestChars;
    const int width = qMin(int(std::ceil(document->idealWidth())), widest) + margins.left() +
                      margins.right() + 2 * frameWidth();
    return {width, heightForWidth(width)};
}

QSize LRichText::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + 2 * frameWidth(),
            fontMetrics().height() + margins.top() + margins.bottom() + 2 * frameWidth()};
}

void LRichText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        document->setDefaultFont(font());
        updateGeometry();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        TextOption();
        update();
    }
    QLabel::changeEvent(event);
}

void LRichText::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    Layout(width());
    // Text shorter than the label is centred: 60 high in an area of 100, it starts 20 down. Taller
    // text starts at the top. Anchor uses the same offset and must change with this one, or clicks
    // would miss the links.
    const qreal spare = area.height() - document->size().height();
    painter.translate(area.left(), area.top() + qMax(0.0, spare / 2));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document layout paints with the Text role, while a label's colour is that of its
    // foreground role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(0, 0, area.width(), area.height());
    painter.setClipRect(context.clip);
    document->documentLayout()->draw(&painter, context);
}

QString LRichText::Anchor(const QPoint &point) const
{
    const QRect area = contentsRect();
    Layout(width());
    const qreal spare = area.height() - document->size().height();
    const QPointF inside = point - QPointF(area.left(), area.top() + qMax(0.0, spare / 2));
    return document->documentLayout()->anchorAt(inside);
}

void LRichText::mouseMoveEvent(QMouseEvent *event)
{
    if (Anchor(event->pos()).isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    event->ignore();
}

void LRichText::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton ? Anchor(event->pos()) : QString();
    event->setAccepted(!pressed.isEmpty());
}

void LRichText::mouseReleaseEvent(QMouseEvent *event)
{
    const QString link = Anchor(event->pos());
    // Press and release must hit the same link, so dragging off a link before letting go cancels
    // it.
    const bool follow = event->button() == Qt::LeftButton && !link.isEmpty() && link == pressed;
    pressed.clear();
    if (follow)
        Follow(QUrl(link));
    event->setAccepted(follow);
}
