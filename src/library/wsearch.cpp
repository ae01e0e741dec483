#include "library/wsearch.h"

#include "base/browser.h"
#include "base/configs.h"
#include "base/session.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

// Width, in units of the eliding metrics, to which titles are cut (about 29 characters).
static constexpr int kTitleWidth = 2300;
// Colour of links inside descriptions.
static const char *const kLinkColour = "#FF0";

WSearch::WSearch(QWidget *parent) : QFrame(parent) {}

bool WSearch::Search(const QString &query)
{
    const bool visible =
        query.isEmpty() || searchName.contains(query) || searchDesc.contains(query);
    setVisible(visible);
    return visible;
}

bool WSearch::Visible(const QString &html)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return !QTextDocumentFragment::fromHtml(html).toPlainText().remove(space).isEmpty();
}

QLabel *WSearch::Description(const QString &html, const QString &mark)
{
    auto *label = new QLabel(QStringLiteral("<style>a {color: ") + kLinkColour +
                             QStringLiteral("}</style><div style='line-height: 1.1;'>") + mark +
                             html + QStringLiteral("</div>"));
    label->setObjectName("desc");
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, &WSearch::OpenLink);
    return label;
}

QString WSearch::Elide(const QString &text)
{
    if (!Session::fmetrics)
        return text;
    return Session::fmetrics->elidedText(text, Qt::ElideRight, kTitleWidth);
}

QString WSearch::PlainTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<span>") + text.toHtmlEscaped() + QStringLiteral("</span>");
}

void WSearch::OpenLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        Browser::Open(url);
}

QString WSearch::DirectionMark() { return CONFS && !CONFS->ltr ? QString(QChar(0x200F)) : QString(QChar(0x200E)); }
