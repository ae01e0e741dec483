#include "widgets/wslider.h"

#include "base/shorttitle.h"
#include "widgets/clicktoposition.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// Angle of one wheel notch, in eighths of a degree.
static constexpr int kNotch = 120;
// Width of a tick above the groove, and how near the pointer must come to one.
static constexpr int kTickWidth = 3;
// Half the width of a tick's head, and its height.
static constexpr int kTickHead = 4;
static constexpr int kTickReach = 4;
// Half the height of the loop's band over the groove, and how much of it shows through.
static constexpr int kLoopReach = 4;
static constexpr int kLoopAlpha = 110;

WSlider::WSlider(int minimum, int maximum, int value, QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::NoFocus);
    ClickToPosition *clickable = new ClickToPosition;
    clickable->setParent(this);
    setStyle(clickable);
    setRange(minimum, maximum);
    setValue(value);
}

int WSlider::LoadedEnd() const { return int(std::lround(loadedPart * width())); }

int WSlider::ChapterX(int seconds) const
{
    const int top = maximum() > 0 ? maximum() : 1;
    return int(std::lround(double(seconds) * width() / top));
}

void WSlider::Segment(QPainter &painter, int from, int to, int loadedEnd, int playedEnd) const
{
    const int y = height() / 2 - 1;
    auto band = [&](int end, const QColor &colour) {
        if (end > from)
            painter.fillRect(from, y, end - from, 2, colour);
    };
    band(to, track);
    band(std::min(loadedEnd, to), loaded);
    band(std::min(playedEnd, to), played);
}

void WSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int loadedEnd = LoadedEnd();
    const int playedEnd = ChapterX(value());
    int from = 0;
    for (const auto &mark : marks) {
        const int x = ChapterX(mark.second);
        Segment(painter, from, x - 1, loadedEnd, playedEnd);
        from = x + 1;
    }
    Segment(painter, from, width(), loadedEnd, playedEnd);
    const int y = height() / 2 + 2;
    for (const Span &span : watched) {
        const int left = ChapterX(span.first);
        painter.fillRect(left, y, std::max(ChapterX(span.second) - left, 1), 2, seen);
    }
    DrawTicks(painter);
    DrawLoop(painter);

    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void WSlider::DrawTicks(QPainter &painter) const
{
    // From the top edge down to just above the groove.
    const int bottom = height() / 2 - 2;
    // A stem with a wider head at the top, so that a note stands out over a thin bar; the
    // watched band under the groove stays clear.
    painter.setPen(Qt::NoPen);
    painter.setBrush(tick);
    for (const auto &mark : ticks) {
        const int x = std::clamp(ChapterX(mark.first), kTickHead, width() - kTickHead - 1);
        painter.fillRect(x - kTickWidth / 2, 0, kTickWidth, bottom, tick);
        painter.drawPolygon(QPolygon({QPoint(x - kTickHead, 0), QPoint(x + kTickHead + 1, 0), QPoint(x, kTickHead + 1)}));
    }
}

void WSlider::DrawLoop(QPainter &painter) const
{
    if (loopFrom < 0)
        return;
    // A band over the groove from the start to the end, closed by an edge at each; the start's
    // edge alone while the end is not set.
    const double top = maximum() > 0 ? maximum() : 1;
    const auto x = [&](double seconds) { return int(std::lround(seconds * width() / top)); };
    const int y = height() / 2 - kLoopReach;
    const int left = std::clamp(x(loopFrom), 0, width() - kTickWidth);
    painter.fillRect(left, y, kTickWidth, 2 * kLoopReach, loop);
    if (loopTo < 0)
        return;
    const int right = std::clamp(x(loopTo), left + kTickWidth, width());
    QColor band = loop;
    band.setAlpha(kLoopAlpha);
    painter.fillRect(left, y, right - left, 2 * kLoopReach, band);
    painter.fillRect(right - kTickWidth, y, kTickWidth, 2 * kLoopReach, loop);
}

const QString *WSlider::TickAt(int x) const
{
    const QString *found = nullptr;
    int nearest = kTickReach + 1;
    for (const auto &mark : ticks) {
        const int distance = std::abs(ChapterX(mark.first) - x);
        if (distance < nearest) {
            nearest = distance;
            found = &mark.second;
        }
    }
    return found;
}

void WSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->x() >= LoadedEnd()) {
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void WSlider::mouseMoveEvent(QMouseEvent *event)
{
    const int loadedEnd = LoadedEnd();
    if (event->x() <= loadedEnd) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    const QPointF local(loadedEnd, event->localPos().y());
    QMouseEvent clamped(event->type(), local, mapToGlobal(local.toPoint()), event->button(),
                        event->buttons(), event->modifiers());
    QSlider::mouseMoveEvent(&clamped);
}

const QString *WSlider::ChapterAt(int x) const
{
    const int top = maximum() > 0 ? maximum() : 1;
    const QString *name = nullptr;
    for (const auto &mark : marks)
        if (double(mark.second) * (width() - 2) / top <= x)
            name = &mark.first;
    return name;
}

bool WSlider::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || (marks.isEmpty() && ticks.isEmpty()))
        return QSlider::event(event);
    const QHelpEvent *help = static_cast<QHelpEvent *>(event);
    // Chapter names come from the course document and tick texts from the learner: shown as
    // plain text, whatever they hold. A long tick text wraps.
    const QString *tickText = TickAt(help->x());
    const QString *name = tickText ? tickText : chapterTips ? ChapterAt(help->x()) : nullptr;
    if (name)
        QToolTip::showText(help->globalPos(),
                           Qt::convertFromPlainText(ShortTitle::Cut(*name), tickText ? Qt::WhiteSpaceNormal
                                                                   : Qt::WhiteSpaceNoWrap),
                           this);
    else
        QToolTip::hideText();
    return true;
}

void WSlider::wheelEvent(QWheelEvent *event)
{
    // Fine-grained wheels and touchpads send parts of a notch: they add up to whole steps.
    wheelRest += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    while (std::abs(wheelRest) >= kNotch) {
        triggerAction(wheelRest > 0 ? SliderSingleStepAdd : SliderSingleStepSub);
        wheelRest -= wheelRest > 0 ? kNotch : -kNotch;
    }
    event->accept();
}
