/*
 * Gives the rows of the course view their shared handling of text: whether a description shows
 * anything, how a title is shortened, and which way a text runs. The helpers are static and keep
 * no state per row; Elide() depends on the shared font metrics, which start out null.
 */
#include "library/wsearch.h"

#include "base/configs.h"
#include "base/shorttitle.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"

#include <QFontMetrics>
#include <QRegularExpression>

// Width, in units of the eliding metrics, to which titles are cut (about 29 characters).
static constexpr int kTitleWidth = 2300;
// Colour of links inside descriptions.
static const char *const kLinkColour = "#FF0";

QFontMetrics *WSearch::fmetrics = nullptr;

WSearch::WSearch(QWidget *parent) : QFrame(parent) {}

// Lays the HTML out and looks at the resulting plain text, so "<p> <br></p>" counts as empty
// although the string is not.
bool WSearch::Visible(const QString &html)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    // A document of its own that loads nothing: a fragment would read what the text names.
    CourseDocument document{QDir()};
    document.setHtml(html);
    return !document.toPlainText().remove(space).isEmpty();
}

// The label is returned without a parent, so the caller has to put it into a layout or delete it.
LRichText *WSearch::Description(const QString &html, const QDir &data)
{
    auto *label = new LRichText(QStringLiteral("<style>a {color: ") + kLinkColour +
                                    QStringLiteral("}</style><div dir='") + DirOf(html) +
                                    QStringLiteral("' style='line-height: 1.1;'>") + html +
                                    QStringLiteral("</div>"),
                                data);
    label->setObjectName("desc");
    return label;
}

QString WSearch::Elide(const QString &text)
{
    const QString cut = ShortTitle::Cut(text);
    // Until the metrics are set, titles are only cut, not fitted to the width.
    if (!fmetrics)
        return cut;
    return fmetrics->elidedText(cut, Qt::ElideRight, kTitleWidth);
}

static bool RightToLeft(const QString &html)
{
    // Tags have to go first: in "<p>" followed by Hebrew text, the Latin "p" would otherwise be
    // the first strong letter and make the text left-to-right. Text with no strong letter, such as
    // "2 + 2", counts as left-to-right.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tag).isRightToLeft();
}

QString WSearch::MarkOf(const QString &text) { return QString(QChar(RightToLeft(text) ? 0x200F : 0x200E)); }

QString WSearch::DirOf(const QString &html) { return RightToLeft(html) ? QStringLiteral("rtl") : QStringLiteral("ltr"); }

// Left-to-right also applies when there are no settings.
QString WSearch::DirectionMark() { return CONFS && !CONFS->ltr ? QString(QChar(0x200F)) : QString(QChar(0x200E)); }
