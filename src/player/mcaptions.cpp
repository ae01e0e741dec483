#include "player/mcaptions.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {
// The text's height as a share of the area's, small to large, and the least size.
constexpr double kShares[] = { 0.035, 0.05, 0.068 };
constexpr int kLeastPixels = 11;
// Share of the width a line may take, and the box's padding around a line, as a share of the
// text's size.
constexpr double kWidthShare = 0.84;
constexpr double kPadding = 0.3;
// Distance kept from the area's edges and from what lies below, as a share of the text's size.
constexpr double kMargin = 0.8;
// The box behind the text: black at this opacity, and its corners.
constexpr int kBoxAlpha = 170;
constexpr double kCorner = 0.15;
}

MCaptions::MCaptions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("captions"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Captions"));
    hide();
}

void MCaptions::Show(const QVector<Cue> &value)
{
    cues = value;
    QStringList texts;
    for (const Cue &cue : cues)
        texts << cue.text;
    setAccessibleDescription(texts.join(QChar('\n')));
    setVisible(!cues.isEmpty());
    if (!cues.isEmpty())
        raise();
    update();
}

void MCaptions::SetTextSize(int size)
{
    textSize = qBound(0, size, 2);
    update();
}

void MCaptions::SetBottom(int y)
{
    bottom = y;
    update();
}

int MCaptions::PixelSize(int height) const
{
    return std::max(kLeastPixels, int(height * kShares[textSize]));
}

QSizeF MCaptions::Layout(QTextLayout &layout, const Cue &cue, qreal width) const
{
    QFont font = this->font();
    font.setPixelSize(PixelSize(height()));
    layout.setFont(font);
    QString text = cue.text;
    text.replace(QChar('\n'), QChar::LineSeparator);
    layout.setText(text);
    QTextOption option(Qt::AlignHCenter);
    // Each cue runs in the direction of its own first strong letter.
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QVector<QTextLayout::FormatRange> formats;
    for (const CueRun &run : cue.runs) {
        QTextLayout::FormatRange range;
        range.start = run.from;
        range.length = run.length;
        range.format.setFontItalic(run.style & CueRun::Italic);
        range.format.setFontWeight(run.style & CueRun::Bold ? QFont::Bold : QFont::Normal);
        range.format.setFontUnderline(run.style & CueRun::Underline);
        formats << range;
    }
    layout.setFormats(formats);
    const qreal padding = font.pixelSize() * kPadding;
    qreal y = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width - 2 * padding);
        line.setPosition(QPointF(padding, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest + 2 * padding, y);
}

qreal MCaptions::Top(const Cue &cue, qreal height, qreal lineHeight, qreal free, qreal base) const
{
    qreal top = free - height;
    if (cue.line.kind == CueLine::Number)
        top = cue.line.value >= 0 ? cue.line.value * lineHeight : base + (cue.line.value + 1) * lineHeight - height;
    else if (cue.line.kind == CueLine::Percent)
        top = this->height() * cue.line.value / 100;
    return std::clamp<qreal>(top, 0, std::max<qreal>(base - height, 0));
}

void MCaptions::Draw(QPainter &painter, QTextLayout &layout, qreal top) const
{
    const qreal size = layout.font().pixelSize();
    const qreal padding = size * kPadding;
    const qreal left = (width() - width() * kWidthShare) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, kBoxAlpha));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QRectF text = layout.lineAt(i).naturalTextRect().translated(left, top);
        painter.drawRoundedRect(text.adjusted(-padding, 0, padding, 0), size * kCorner, size * kCorner);
    }
    painter.setPen(Qt::white);
    layout.draw(&painter, QPointF(left, top));
}

void MCaptions::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal areaWidth = width() * kWidthShare;
    const qreal margin = PixelSize(height()) * kMargin;
    const int lowest = bottom >= 0 ? std::min(bottom, height()) : height();
    const qreal base = lowest - margin;
    qreal free = base;
    // A cue taller than the room above the foot bar is cut there, never drawn over it.
    painter.setClipRect(0, 0, width(), lowest);
    // Cues at the bottom stack upwards from the last one.
    for (int i = cues.size() - 1; i >= 0; --i) {
        QTextLayout layout;
        const QSizeF size = Layout(layout, cues[i], areaWidth);
        const qreal lineHeight = layout.lineCount() > 0 ? layout.lineAt(0).height() : size.height();
        const qreal top = Top(cues[i], size.height(), lineHeight, free, base);
        Draw(painter, layout, top);
        if (cues[i].line.kind == CueLine::Auto)
            free = top;
    }
}
