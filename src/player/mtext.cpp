/*
 * Turns an item's HTML into a page whose pictures sit in centred blocks and fit the viewer's
 * width. Show cleans the text, adds the heading where it is needed and sets the HTML; FindImages
 * then collects the picture fragments, Blocks gives each its own block, and resizeEvent sets their
 * widths. These steps depend on that order, because the fragments in `images` belong to the
 * document just built. The folder kept in `data` serves both loadResource and the size lookup in
 * resizeEvent.
 */
#include "player/mtext.h"

#include "base/shorttitle.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"
#include "widgets/picturefile.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

// Margin around the page.
static constexpr int kDocumentMargin = 20;
// Line height of every block, in percent.
static constexpr int kLineHeight = 125;
// Margins above and below a picture block.
static constexpr int kPictureTop = 5;
static constexpr int kPictureBottom = 10;
// Width the page's pictures leave free: the frame pixel and the scroll bar with its gap.
static constexpr int kPictureInset = 1 + 41;
// Image quality property of a picture: the best.
static constexpr int kQuality = 100;

MText::MText(QWidget *parent) : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    // The context menu offers the actions added to this widget instead of the browser's own
    // entries.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Links are ours to judge: the viewer neither follows nor opens them on its own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &LRichText::Follow);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragging with the left button scrolls the page, as a finger would.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    QScroller::scroller(viewport())->setScrollerProperties(properties);
    // A default style sheet applies only to HTML set after it, so it is in place before the first
    // Show. It makes the text of pre elements wrap instead of running past the edge, where no
    // horizontal scroll bar could reach it.
    document()->setDefaultStyleSheet(QStringLiteral("pre {white-space: normal}"));
    document()->setDocumentMargin(kDocumentMargin);
}

void MText::Show(const QString &name, QString &text, const QDir &folder)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br/?>\\s*<(pre|img)"));
    // The folder is set before the HTML because loadResource resolves the page's pictures against
    // it. The old fragments go too, since setHtml replaces the content they refer to.
    data = folder;
    images.clear();
    text.replace(lineBreak, QStringLiteral("<\\1"));
    // A page that opens with its own title as a heading is not given the title a second time.
    const QString heading = OpensWith(text, name) ? QString()
                            : "<h2 style='text-align: center;'>" + ShortTitle::Html(name) + "</h2>";
    setHtml(heading + text);
    FindImages();
    Blocks();
    show();
    // No resize need follow a new page, so the picture widths are set by a direct call; the null
    // event tells resizeEvent to leave out the base class.
    resizeEvent(nullptr);
}

// Only a heading at the very start counts, after white space and opening div, section, header or
// article tags. For the title "intro", "<div><h2>Intro </h2>" matches, since case and surplus
// spaces are ignored; a paragraph before the heading prevents a match.
bool MText::OpensWith(const QString &html, const QString &title)
{
    static const QRegularExpression firstHeading(
        QStringLiteral("^\\s*(?:<(?:div|section|header|article)[^>]*>\\s*)*<h[1-6][^>]*>(.*?)</h[1-6]>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = firstHeading.match(html);
    if (!match.hasMatch())
        return false;
    // The heading's words only: its tags dropped (nothing it names is loaded) and the common
    // entities read.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString words = match.captured(1).remove(tag);
    // The ampersand is read last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;", not
    // as "<".
    words.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return words.simplified().compare(title.simplified(), Qt::CaseInsensitive) == 0;
}

void MText::FindImages()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == QTextFormat::ImageObject)
                images.append(it.fragment());
}

// Merging the line height leaves the other block properties as the HTML set them. Picture blocks
// get a fresh format without that line height. Each insertion shifts the text behind it by one
// position, but a fragment reports its current position, so the loop asks for it anew each time.
void MText::Blocks()
{
    QTextBlockFormat normal;
    normal.setLineHeight(kLineHeight, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(normal);
    QTextBlockFormat picture;
    picture.setTopMargin(kPictureTop);
    picture.setBottomMargin(kPictureBottom);
    picture.setAlignment(Qt::AlignCenter);
    for (int i = 0; i < images.size(); ++i) {
        cursor.setPosition(images[i].position());
        cursor.insertBlock(picture);
        // A picture directly after this one opens its own block in the next round; closing this
        // one here as well would leave an empty block between the two.
        const bool nextFollows =
            i + 1 < images.size() && images[i + 1].position() == images[i].position() + 1;
        if (nextFollows)
            continue;
        cursor.setPosition(images[i].position() + 1);
        cursor.insertBlock(normal);
    }
}

void MText::resizeEvent(QResizeEvent *event)
{
    // With a viewer 800 wide, 758 are available: a picture 1000 wide is shown at 758, one 400 wide
    // keeps its 400.
    const int available = width() - kPictureInset;
    for (const QTextFragment &fragment : qAsConst(images)) {
        QTextImageFormat format = fragment.charFormat().toImageFormat();
        int natural = format.intProperty(QTextFormat::UserProperty);
        // The file's width is stored in the format itself, so later resizes need not read the file
        // again. An address with a scheme or a picture without a readable size gives 0 and is
        // looked up anew each time.
        if (natural == 0) {
            const QUrl url(format.name());
            const QString path = url.scheme().isEmpty()
                                     ? CourseDocument::PicturePath(data, url.path(QUrl::FullyDecoded))
                                     : QString();
            natural = path.isEmpty() ? 0 : qMax(0, PictureFile::Size(path).width());
            format.setProperty(QTextFormat::UserProperty, natural);
        }
        format.setQuality(kQuality);
        format.setWidth(qMin(natural, available));
        QTextCursor cursor(document());
        // A picture takes up one character of the document, so selecting that character replaces
        // just its format.
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    if (event)
        QTextEdit::resizeEvent(event);
}

QVariant MText::loadResource(int type, const QUrl &name)
{
    return CourseDocument::Load(data, type, name);
}
